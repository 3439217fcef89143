#include "platform/system/DesktopOpen.h"

#include "platform/system/ChildEnvironment.h"
#include "platform/system/Thread.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

namespace platform {

namespace {

std::string OpenerProgram()
{
    const char* own = std::getenv(kOpenerVariable);
    return own && *own ? own : "xdg-open";
}

// The openers still running, and what those that ended in failure were given.
struct Openers {
    std::mutex lock;
    int running = 0;
    std::vector<std::string> failed;
};

// Never destroyed: a reaper still waiting when the program exits notes its
// opener's end while the exit runs, after static objects are gone.
Openers& TheOpeners()
{
    static Openers* const openers = new Openers;
    return *openers;
}

// Waits for the opener on a thread of its own, so no zombie is left and its
// verdict is kept without holding the caller. A failure is kept before the
// opener stops counting as running.
void ReapLater(pid_t child, std::string opener, std::string pathOrUrl)
{
    StartThread("opener-reaper", [child, opener = std::move(opener), pathOrUrl = std::move(pathOrUrl)] {
        int status = 0;
        const bool reaped = waitpid(child, &status, 0) == child;
        const bool failed = reaped && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (failed)
            std::fprintf(stderr, "%s could not open %s (status %d)\n", opener.c_str(), pathOrUrl.c_str(),
                         WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        Openers& openers = TheOpeners();
        const std::lock_guard<std::mutex> hold(openers.lock);
        if (failed)
            openers.failed.push_back(pathOrUrl);
        --openers.running;
    }).Detach();
}

// The child starts clean: only the standard streams (the descriptors of
// the libraries, JACK's sockets among them, are not all close-on-exec), no
// blocked signals, the signals this process ignores back at their defaults,
// and the environment this process was given.
class CleanSpawn {
public:
    CleanSpawn()
    {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &ignored_);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~CleanSpawn()
    {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    CleanSpawn(const CleanSpawn&) = delete;
    CleanSpawn& operator=(const CleanSpawn&) = delete;

    // The child's id; none when the program cannot be found or run.
    std::optional<pid_t> Start(const char* program, const char* const* argv)
    {
        std::vector<std::string> environment = ChildEnvironment();
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawnp(&child, program, &actions_, &attributes_, const_cast<char* const*>(argv), envp.data()) != 0)
            return std::nullopt;
        return child;
    }

private:
    static sigset_t IgnoredSignals()
    {
        sigset_t ignored;
        sigemptyset(&ignored);
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction action { };
            if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
                sigaddset(&ignored, signal);
        }
        return ignored;
    }

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
    sigset_t ignored_ = IgnoredSignals();
};

} // namespace

bool OpenWithDesktop(const std::string& pathOrUrl)
{
    const std::string opener = OpenerProgram();
    const char* argv[] = {opener.c_str(), pathOrUrl.c_str(), nullptr};
    const std::optional<pid_t> child = CleanSpawn().Start(opener.c_str(), argv);
    if (!child)
        return false;
    {
        Openers& openers = TheOpeners();
        const std::lock_guard<std::mutex> hold(openers.lock);
        ++openers.running;
    }
    ReapLater(*child, opener, pathOrUrl);
    return true;
}

std::vector<std::string> TakeFailedOpens()
{
    Openers& openers = TheOpeners();
    const std::lock_guard<std::mutex> hold(openers.lock);
    return std::exchange(openers.failed, {});
}

bool IsAnyOpenerRunning()
{
    Openers& openers = TheOpeners();
    const std::lock_guard<std::mutex> hold(openers.lock);
    return openers.running > 0;
}

} // namespace platform
