#include "tests/support/OwnJackServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace testsupport {

OwnJackServer::OwnJackServer(std::string name, Options options) : name_(std::move(name))
{
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    std::vector<std::string> args{"jackd", "--no-realtime", "--name", name_};
    if (options.synchronous)
        args.push_back("--sync");
    for (const char* arg : {"-d", "dummy", "-r", "48000", "-p"})
        args.emplace_back(arg);
    args.push_back(std::to_string(options.period));
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const char* log = options.logFile.empty() ? "/dev/null" : options.logFile.c_str();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log, O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ) != 0)
        pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
}

void OwnJackServer::Stop()
{
    if (pid_ == 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name)
{
    if (const char* old = std::getenv(name))
        old_ = old;
    setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (old_)
        setenv(name_, old_->c_str(), 1);
    else
        unsetenv(name_);
}

} // namespace testsupport
