/*
 * Starts child programs tied to the parent by a death signal and ends them in two steps: SIGTERM,
 * then SIGKILL once a grace period runs out. StartTiedProcess builds argv and envp before forking.
 * ScopedProcess owns one such child and ends it with a five second grace when destroyed.
 */
#include "tests/support/ScopedProcess.h"

#include <chrono>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace testsupport {

pid_t StartTiedProcess(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& errorFile)
{
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a forked child.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Given entries are placed ahead of the inherited environment, and that order is what lets
    // them win over a duplicate name.
    std::vector<std::string> envStrings(env);
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between fork and prctl, the death signal would never come; comparing
        // getppid with the pid saved before the fork catches that case.
        if (getppid() != parent)
            _exit(127);
        if (!errorFile.empty()) {
            // Truncated on each start, so the file holds only this child's error output.
            const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0 || dup2(fd, 2) < 0)
                _exit(127);
        }
        // execve does no PATH search, so args[0] must be a path to the program; exit code 127
        // reports that exec failed.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

ScopedProcess::ScopedProcess(std::vector<std::string> args) : pid_(StartTiedProcess(std::move(args))) { }

void EndProcess(pid_t pid, std::chrono::milliseconds grace)
{
    kill(pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + grace;
    // Polls every 10 ms; waitpid returning the pid or an error ends the loop, so an already reaped
    // or unknown pid returns at once.
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ScopedProcess::~ScopedProcess()
{
    // Politely first; a child that does not end in five seconds is killed.
    if (pid_ > 0)
        EndProcess(pid_, std::chrono::seconds(5));
}

} // namespace testsupport
