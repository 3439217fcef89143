#pragma once

#include <memory>

namespace platform {

// A look at the machine's MIDI devices that never waits for the MIDI
// system's server: the listing runs where the system's calls run, and its
// result is taken once it has ended. One listing at a time, so a server
// that does not answer holds one call and no more. Made and used on one
// thread; the listing may end after the look has gone.
class MidiDeviceLook {
public:
    MidiDeviceLook();
    ~MidiDeviceLook();
    MidiDeviceLook(const MidiDeviceLook&) = delete;
    MidiDeviceLook& operator=(const MidiDeviceLook&) = delete;

    // Starts a listing of both directions unless one is under way.
    void Start();
    // A listing has been started and has not ended.
    bool IsUnderWay() const;
    // A listing ended since the last call, and its devices are not the ones
    // the device lists numbered at their last count (MidiDevices.h): a count
    // would find a device plugged in, or gone, since.
    bool TakeChange();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace platform
