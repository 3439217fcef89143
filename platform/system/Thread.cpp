#include "platform/system/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace platform {

namespace {

void RaiseOwnPriority()
{
    // The nice value is per thread on Linux; lowering it needs a right most
    // users lack, and then the thread simply runs at the normal priority.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    const int current = getpriority(PRIO_PROCESS, tid);
    (void)setpriority(PRIO_PROCESS, tid, current - 5);
}

} // namespace

CThread StartThread(const char* name, std::function<void()> body, ThreadPriority priority)
{
    // The system keeps 15 characters of a thread's name.
    std::string shortName = std::string(name).substr(0, 15);
    return CThread(std::thread([shortName = std::move(shortName), body = std::move(body), priority] {
        (void)pthread_setname_np(pthread_self(), shortName.c_str());
        if (priority == ThreadPriority::AboveNormal)
            RaiseOwnPriority();
        body();
    }));
}

CThread& CThread::operator=(CThread&& other) noexcept
{
    if (this != &other) {
        Join();
        thread_ = std::move(other.thread_);
    }
    return *this;
}

void CThread::Join()
{
    if (!thread_.joinable())
        return;
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void CThread::Detach()
{
    if (thread_.joinable())
        thread_.detach();
}

} // namespace platform
