#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

// A JACK server of a test's own (the CTest fixture's serves the other tests)
// with the dummy driver at 48 kHz, stopped when asked or at the end. In its
// synchronous mode each cycle waits for every client; in the asynchronous
// mode (JACK's default) the next cycle begins on time and the server reports
// a client that had not finished to every client. The server ends with the
// test's process, however that ends (made on the test's main thread: the
// kernel ties the child to the thread that made it).
//
// Its name is the first of "<prefix>-0" .. "<prefix>-7" that no other
// server of the user holds (a lock held for the server's life). The machine
// keeps eight places for JACK servers, for every user together, and gives a
// place back only to a server of the same name: a server killed outright
// leaves its place to the next one of its name, which a name of a process's
// own never has.
class OwnJackServer {
public:
    struct Options {
        bool synchronous = true;
        int period = 256;    // frames
        std::string logFile; // where the server's output goes (none: nowhere)
    };

    OwnJackServer(const std::string& prefix, Options options);
    ~OwnJackServer() { Stop(); }
    OwnJackServer(const OwnJackServer&) = delete;
    OwnJackServer& operator=(const OwnJackServer&) = delete;

    // Started; it answers clients a little later.
    bool IsStarted() const { return pid_ != 0; }
    // Waits, at most `bound`, until it takes a client (one of jack_lsp's,
    // which opens and closes before the test's own clients come).
    bool Answers(std::chrono::milliseconds bound = std::chrono::seconds(10)) const;
    const std::string& Name() const { return name_; }
    pid_t Pid() const { return pid_; }
    void Stop();

private:
    bool TakeName(const std::string& prefix);
    void Start(const Options& options);
    void RemoveLeftFiles() const;
    void ReleaseName();

    std::string name_;
    int nameLock_ = -1;
    pid_t pid_ = 0;
};

// Sets an environment variable for its life.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A server of the test's own that the programs the test starts from now on
// use: JACK_DEFAULT_SERVER names it for its life.
struct ChosenJackServer {
    ChosenJackServer(const std::string& prefix, OwnJackServer::Options options)
        : server(prefix, std::move(options)), chosen("JACK_DEFAULT_SERVER", server.Name())
    { }
    OwnJackServer server;
    const ScopedEnvironment chosen;
};

} // namespace testsupport
