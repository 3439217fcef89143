#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace testsupport {

// A JACK server of a test's own (the CTest fixture's serves the other tests)
// with the dummy driver at 48 kHz, stopped when asked or at the end. In its
// synchronous mode each cycle waits for every client; in the asynchronous
// mode (JACK's default) the next cycle begins on time and the server reports
// a client that had not finished to every client. The server ends with the
// test's process, however that ends (made on the test's main thread: the
// kernel ties the child to the thread that made it).
class OwnJackServer {
public:
    struct Options {
        bool synchronous = true;
        int period = 256;    // frames
        std::string logFile; // where the server's output goes (none: nowhere)
    };

    OwnJackServer(std::string name, Options options);
    ~OwnJackServer() { Stop(); }
    OwnJackServer(const OwnJackServer&) = delete;
    OwnJackServer& operator=(const OwnJackServer&) = delete;

    // Started; it answers clients a little later.
    bool IsStarted() const { return pid_ != 0; }
    pid_t Pid() const { return pid_; }
    void Stop();

private:
    void RemoveLeftFiles() const;

    std::string name_;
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

} // namespace testsupport
