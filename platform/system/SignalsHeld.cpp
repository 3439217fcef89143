/*
 * Blocks six request signals on the calling thread and keeps the mask it had before; Restore puts
 * that mask back once.
 */
#include "platform/system/SignalsHeld.h"

#include <pthread.h>

#include <utility>

namespace platform {

SignalsHeld::SignalsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGCHLD})
        sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
}

void SignalsHeld::Restore()
{
    // The exchange makes a second call do nothing, such as the destructor's after an explicit
    // Restore.
    if (std::exchange(holding_, false))
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

} // namespace platform
