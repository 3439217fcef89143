#include "platform/base/MainThread.h"

#include <thread>

namespace platform {

namespace {

// Static initialisation runs on the thread that goes on to call main.
const std::thread::id g_mainThread = std::this_thread::get_id();

} // namespace

bool IsMainThread()
{
    return std::this_thread::get_id() == g_mainThread;
}

} // namespace platform
