#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform {

// One message posted to a thread: a number and two parameters.
struct ThreadMessage {
    uint32_t message = 0;
    uintptr_t param1 = 0;
    uintptr_t param2 = 0;
};

// A queue of thread messages; any thread posts, one thread (its owner
// started it with StartThread) takes.
class ThreadMessageQueue {
public:
    void Post(const ThreadMessage& message);
    // Blocks until the queue holds at least one message.
    void Wait();
    // Removes the oldest message into `message`; false when the queue is empty.
    bool Peek(ThreadMessage& message);

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<ThreadMessage> messages_;
};

} // namespace platform
