/*
 * Routes SIGTERM, SIGINT and SIGHUP to a handler that sets a flag, which Take reads and clears,
 * and adds 1 to the wake descriptor so that a thread waiting on it returns. The constructor
 * installs the handler only over a default disposition, or over an ignored one where the signal
 * may leave it. The destructor puts back what it replaced.
 */
#include "platform/host/sdl/QuitSignals.h"

#include <atomic>
#include <cstdint>
#include <unistd.h>

namespace platform {

namespace {

volatile sig_atomic_t quitCame = 0;
std::atomic<int> quitWakeFd{-1};

void OnQuitSignal(int)
{
    quitCame = 1;
    const uint64_t one = 1;
    if (const int fd = quitWakeFd.load(); fd >= 0 && write(fd, &one, sizeof one) < 0) {
        // The counter is full: the wait ends anyway.
    }
}

} // namespace

CQuitSignals::CQuitSignals(int wakeFd)
{
    quitWakeFd = wakeFd;
    for (size_t i = 0; i < kSignals.size(); ++i) {
        if (sigaction(kSignals[i].number, nullptr, &before_[i]) != 0)
            continue;
        const bool ignored = before_[i].sa_handler == SIG_IGN;
        // A handler set by other code is kept, as is an ignored SIGHUP.
        if ((ignored && kSignals[i].staysIgnored) || (!ignored && before_[i].sa_handler != SIG_DFL))
            continue; // left as it is
        struct sigaction action { };
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        installed_[i] = sigaction(kSignals[i].number, &action, nullptr) == 0;
    }
}

CQuitSignals::~CQuitSignals()
{
    for (size_t i = 0; i < kSignals.size(); ++i)
        if (installed_[i])
            sigaction(kSignals[i].number, &before_[i], nullptr);
    quitWakeFd = -1;
}

bool CQuitSignals::Take()
{
    if (!quitCame)
        return false;
    quitCame = 0;
    return true;
}

} // namespace platform
