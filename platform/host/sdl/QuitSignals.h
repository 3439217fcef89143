#pragma once

namespace platform {

// SIGHUP (the terminal closed, the session logged out) asks the program to
// end as SIGTERM does, through its quit with the save questions, rather
// than ending it on the spot with unsaved work. SDL takes SIGTERM and
// SIGINT itself; this takes SIGHUP while the desktop is there. A program
// started with SIGHUP ignored (nohup) keeps ignoring it.
class CHangupSignal {
public:
    // `wakeFd`: a descriptor the main thread's wait watches; the signal
    // writes to it (an eventfd) so that the wait ends at once.
    explicit CHangupSignal(int wakeFd);
    ~CHangupSignal();
    CHangupSignal(const CHangupSignal&) = delete;
    CHangupSignal& operator=(const CHangupSignal&) = delete;

    // Whether SIGHUP came since the last call.
    static bool Take();

private:
    bool installed_ = false;
};

} // namespace platform
