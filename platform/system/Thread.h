#pragma once

#include <functional>
#include <thread>

namespace platform {

enum class ThreadPriority { Normal, AboveNormal };

class CThread;

// Starts a thread of the programs, named `name` for the system's tools (at
// most 15 characters are kept), and runs `body` on it: the one place that
// makes a thread, so that every thread the programs run is one of its
// calls, each on the map's list of threads under its name. Throws
// std::system_error when the thread cannot start. A user without the right
// to raise a priority keeps the normal one.
CThread StartThread(const char* name, std::function<void()> body, ThreadPriority priority = ThreadPriority::Normal);

// A thread StartThread started, or none. Its end waits for the thread
// (none left running by accident); `Detach` leaves it running for good.
class CThread {
public:
    CThread() = default;
    ~CThread() { Join(); }
    CThread(CThread&&) noexcept = default;
    // Waits for the thread it held first.
    CThread& operator=(CThread&& other) noexcept;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    bool IsRunning() const { return thread_.joinable(); }
    // Waits for the body to return; from the thread itself it returns at
    // once, the thread then left to end by itself.
    void Join();
    void Detach();

private:
    friend CThread StartThread(const char* name, std::function<void()> body, ThreadPriority priority);
    explicit CThread(std::thread thread) : thread_(std::move(thread)) { }

    std::thread thread_;
};

} // namespace platform
