#pragma once

#include "platform/midi/MidiPathState.h"

#include <cstdint>
#include <string>

namespace NSHarrowen {

class CRegisteredMIDIOutput;

// An open MIDI output, used by one thread.
class CMIDIOutput {
public:
    explicit CMIDIOutput(const CRegisteredMIDIOutput& entry);
    virtual ~CMIDIOutput() = default;
    CMIDIOutput(const CMIDIOutput&) = delete;
    CMIDIOutput& operator=(const CMIDIOutput&) = delete;

    // WriteSysex, then waits until the device has sent the last chunk, and
    // returns no earlier than the chunk's wire time (320 µs a byte) after it
    // was handed over, on every MIDI system; true, or XMIDIWriteFailed.
    virtual bool WriteSysexAndWait(const uint8_t* bytes, int32_t count) = 0;
    // Sends status + data1 * 256 + data2 * 65,536; returns the system's
    // result (0 for success) and never throws.
    virtual uint32_t SendShortMessage(uint32_t status, uint32_t data1, uint32_t data2) = 0;
    // Sends the bytes in chunks, each after the previous one was sent (and
    // its wire time has passed);
    // returns once the last chunk is with the device. A count of 0 or below
    // sends nothing. Throws XMIDIWriteFailed.
    virtual void WriteSysex(const uint8_t* bytes, int32_t count) = 0;

    // What the MIDI system has told of the path to the device since it
    // opened: data it may have lost, a peer or a system gone.
    virtual platform::MidiPathState GetPathState() const { return {}; }
    // From now on each System Exclusive message reaches the device no sooner
    // than the wire time of the one before plus `pauseMs` after it, also in
    // the clock of a MIDI system that keeps its own (a JACK server's, whose
    // cycles may bunch what was sent apart), and a wait for it lasts until
    // the system has it; kUnpaced ends that.
    static constexpr uint32_t kUnpaced = UINT32_MAX;
    virtual void SetPacing(uint32_t pauseMs) { }

    // The device's name as listed when it opened: the port outlives the
    // lists, which a look at the machine's devices makes anew.
    const std::string& GetDeviceName() const { return deviceName_; }

private:
    const std::string deviceName_;
};

} // namespace NSHarrowen
