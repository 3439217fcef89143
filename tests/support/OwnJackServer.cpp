#include "tests/support/OwnJackServer.h"

#include "tests/support/ScopedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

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
    const std::string log = options.logFile.empty() ? "/dev/null" : options.logFile;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        return;
    if (pid > 0) {
        pid_ = pid;
        return;
    }
    // The server ends with the test's process, however that ends, and
    // politely: a server killed outright keeps its place in the machine's
    // table of JACK servers (eight for every user together) until one of
    // its name starts again, which a name of a process's own never does.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0)
        _exit(127);
    execvp(argv[0], argv.data());
    _exit(127);
}

void OwnJackServer::Stop()
{
    if (pid_ == 0)
        return;
    // A server that does not end in a minute (one held by a client that
    // never answers) is killed rather than left running; sooner would cost
    // its place in the table for good whenever its clients are slow to go.
    EndProcess(pid_, std::chrono::seconds(60));
    pid_ = 0;
    RemoveLeftFiles();
}

void OwnJackServer::RemoveLeftFiles() const
{
    // A server stopped under clients still connected leaves their
    // semaphores in the shared memory folder for good; the name is this
    // server's alone, so what carries it is this server's.
    const std::string uid = std::to_string(getuid());
    const std::string prefixes[] = {"jack_sem." + uid + "_" + name_ + "_", "jack_" + name_ + "_"};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
        const std::string file = entry.path().filename().string();
        for (const std::string& prefix : prefixes)
            if (file.rfind(prefix, 0) == 0)
                std::filesystem::remove(entry.path(), error);
    }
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
