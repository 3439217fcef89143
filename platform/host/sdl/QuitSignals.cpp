#include "platform/host/sdl/HangupSignal.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <unistd.h>

namespace platform {

namespace {

volatile sig_atomic_t hangupCame = 0;
std::atomic<int> hangupWakeFd{-1};

void OnHangup(int)
{
    hangupCame = 1;
    const uint64_t one = 1;
    if (const int fd = hangupWakeFd.load(); fd >= 0 && write(fd, &one, sizeof one) < 0) {
        // The counter is full: the wait ends anyway.
    }
}

} // namespace

CHangupSignal::CHangupSignal(int wakeFd)
{
    struct sigaction current { };
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return; // ignored (nohup) or taken by somebody else: left as it is
    hangupWakeFd = wakeFd;
    struct sigaction action { };
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_ = sigaction(SIGHUP, &action, nullptr) == 0;
}

CHangupSignal::~CHangupSignal()
{
    if (!installed_)
        return;
    std::signal(SIGHUP, SIG_DFL);
    hangupWakeFd = -1;
}

bool CHangupSignal::Take()
{
    if (!hangupCame)
        return false;
    hangupCame = 0;
    return true;
}

} // namespace platform
