#include "tests/support/OwnJackServer.h"

#include "tests/support/ScopedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace testsupport {

OwnJackServer::OwnJackServer(const std::string& prefix, Options options)
{
    if (TakeName(prefix))
        Start(options);
}

namespace {

// A folder of this user's alone for the names' locks, or "" when the one
// found is not (another user may have planted it).
std::string LockFolder()
{
    const std::string folder = "/tmp/torvan-jack-names-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    struct stat seen { };
    if (lstat(folder.c_str(), &seen) != 0 || !S_ISDIR(seen.st_mode) || seen.st_uid != getuid() ||
        (seen.st_mode & 077) != 0)
        return {};
    return folder;
}

} // namespace

bool OwnJackServer::TakeName(const std::string& prefix)
{
    const std::string folder = LockFolder();
    if (folder.empty())
        return false;
    for (int n = 0; n < 8; ++n) {
        const std::string name = prefix + "-" + std::to_string(n);
        const int fd = open((folder + "/" + name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            name_ = name;
            nameLock_ = fd;
            return true;
        }
        close(fd);
    }
    return false;
}

void OwnJackServer::Start(const Options& options)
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
    // politely, so that its place in the machine's table goes back.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0)
        _exit(127);
    execvp(argv[0], argv.data());
    _exit(127);
}

bool OwnJackServer::Answers(std::chrono::milliseconds bound) const
{
    if (pid_ == 0)
        return false;
    const std::string listing = "jack_lsp -s '" + name_ + "' >/dev/null 2>&1";
    for (const auto end = std::chrono::steady_clock::now() + bound;;) {
        if (std::system(listing.c_str()) == 0)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void OwnJackServer::Stop()
{
    if (pid_ == 0) {
        ReleaseName();
        return;
    }
    // A server that does not end in a minute (one held by a client that
    // never answers) is killed rather than left running; sooner would cost
    // its place in the table, until a server of its name starts, whenever
    // its clients are slow to go.
    EndProcess(pid_, std::chrono::seconds(60));
    pid_ = 0;
    RemoveLeftFiles();
    ReleaseName();
}

void OwnJackServer::ReleaseName()
{
    if (nameLock_ >= 0)
        close(nameLock_);
    nameLock_ = -1;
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
