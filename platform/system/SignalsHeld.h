#pragma once

#include <signal.h>

namespace platform {

// Holds the signals a program takes as requests (to end, to hang up, the
// test hooks' reports) away from the calling thread, and so from every
// thread it starts meanwhile: a thread takes the mask of the one that
// starts it. A handler that interrupts a MIDI system's thread waiting on
// its server makes the wait fail, and the client breaks (a synchronous JACK
// server then holds every other client's cycles for seconds). What arrives
// meanwhile waits for a thread that takes it: the main thread, once
// restored.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld() { Restore(); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

    // The calling thread takes the signals again.
    void Restore();

private:
    sigset_t before_{};
    bool holding_ = true;
};

} // namespace platform
