#pragma once

#include "platform/midi/MidiDevices.h"
#include "platform/midi/MidiPathState.h"

namespace platform {

class MidiInDevice;

// An open output device; destroying it closes it.
class MidiOutDevice {
public:
    virtual ~MidiOutDevice();
    MidiOutDevice(const MidiOutDevice&) = delete;
    MidiOutDevice& operator=(const MidiOutDevice&) = delete;

    // A short message: status in the low byte, then the data bytes.
    virtual MidiResult ShortMessage(uint32_t message) = 0;
    MidiResult Prepare(MidiBuffer& buffer);
    MidiResult Unprepare(MidiBuffer& buffer);
    // Sends buffer.length bytes. The buffer is queued until the device sets
    // it done, which may happen later on another thread.
    MidiResult LongMessage(MidiBuffer& buffer);
    // Gives back every buffer at once (set done).
    MidiResult Reset();
    // What the system has told of the path to the port (any thread).
    virtual MidiPathState PathState() const { return {}; }
    // From now on each long message reaches the port no sooner than the wire
    // time of the message before it plus `pauseMs` after that one, in the
    // MIDI system's own clock where it keeps one (a JACK server's frames,
    // whose cycles may bunch what the sender spaced out), and its buffer is
    // done no sooner than the port has it; kUnpaced ends that. A system
    // without a clock of its own is kept to the pace by the sender's waits.
    static constexpr uint32_t kUnpaced = UINT32_MAX;
    virtual void SetPacing(uint32_t pauseMs) { }

protected:
    MidiOutDevice();

    // Hands the bytes to the device.
    virtual MidiResult SendLong(const uint8_t* bytes, size_t count) = 0;
    // Milliseconds after which a sent buffer is done; kNever keeps it until Reset.
    static constexpr uint32_t kNever = UINT32_MAX;
    virtual uint32_t CompletionDelay(size_t count) = 0;
    // Whether the buffer just sent also waits for the device to call Sent()
    // before it is done.
    virtual bool TellsWhenSent() { return false; }
    // The device has handed on the oldest buffer that waits for it (any
    // thread; a call that comes before the buffer is counted for it).
    void Sent();
    // Buffers sent and not yet done.
    size_t BuffersInFlight();

private:
    class Completer;
    std::unique_ptr<Completer> completer_;
};

} // namespace platform
