#pragma once

#include <cstdint>

namespace platform {

// What the MIDI system has told of an open device's path since it opened.
// A system that tells nothing leaves it as it starts.
struct MidiPathState {
    // Times this device's own client missed a cycle of the system while it
    // had messages to send (in JACK's asynchronous mode the cycle goes on
    // without it): what it sent then may never have arrived.
    uint32_t losses = 0;
    // Late cycles of the system's clients (a JACK xrun of a client that had
    // not finished, another program's as often as this one's): data of this
    // device goes through such a cycle whole, late or, where the late client
    // is its receiver, lost; the receiver's own checks tell which.
    uint32_t lateCycles = 0;
    bool peerGone = false;   // the port at the other end went away
    bool systemGone = false; // the MIDI system stopped
    // The system waits for a late client instead of beginning the next cycle
    // without it (JACK's synchronous mode): its late cycles come late and
    // lose nothing, but for a client later than the system's time limit.
    bool lateCyclesWait = false;
};

} // namespace platform
