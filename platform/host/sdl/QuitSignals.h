#pragma once

#include <array>
#include <csignal>

namespace platform {

// SIGTERM, SIGINT (Ctrl+C, kill -INT) and SIGHUP (the terminal closed, the
// session logged out) ask the program to end through its quit with the save
// questions, rather than ending it on the spot with unsaved work. The
// program takes them itself while the desktop is there (SDL's own handlers
// are off), SIGINT and SIGTERM also where the program started with them
// ignored (a script's background job ignores SIGINT): the request asks
// first, so nothing is lost. SIGHUP ignored at the start (nohup) stays
// ignored; a signal taken by somebody else is left as it is.
class CQuitSignals {
public:
    // `wakeFd`: a descriptor the main thread's wait watches; a signal
    // writes to it (an eventfd) so that the wait ends at once.
    explicit CQuitSignals(int wakeFd);
    ~CQuitSignals();
    CQuitSignals(const CQuitSignals&) = delete;
    CQuitSignals& operator=(const CQuitSignals&) = delete;

    // Whether one of them came since the last call.
    static bool Take();

private:
    struct CSignal {
        int number;
        bool staysIgnored; // when ignored at the start
    };
    static constexpr std::array<CSignal, 3> kSignals{{{SIGTERM, false}, {SIGINT, false}, {SIGHUP, true}}};
    std::array<bool, kSignals.size()> installed_{};
    std::array<struct sigaction, kSignals.size()> before_{}; // put back at the end
};

} // namespace platform
