/*
 * A mutex-guarded deque: Post appends and wakes one waiter, Wait only blocks until a message is
 * there, and Peek then removes it, oldest first.
 */
#include "platform/system/ThreadMessageQueue.h"

namespace platform {

void ThreadMessageQueue::Post(const ThreadMessage& message)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        messages_.push_back(message);
    }
    // Notifying after the lock is released lets the woken thread take the mutex at once.
    ready_.notify_one();
}

void ThreadMessageQueue::Wait()
{
    std::unique_lock<std::mutex> guard(mutex_);
    ready_.wait(guard, [this] { return !messages_.empty(); });
}

bool ThreadMessageQueue::Peek(ThreadMessage& message)
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (messages_.empty())
        return false;
    message = messages_.front();
    messages_.pop_front();
    return true;
}

} // namespace platform
