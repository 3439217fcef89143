#pragma once

#include "platform/midi/MidiDevices.h"
#include "platform/midi/MidiOutDevice.h"
#include "platform/midi/MidiInDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a source of MIDI devices (RtMidi, the virtual devices) gives the
// device lists of MidiDevices.h.
namespace platform {

enum class MidiDirection { In, Out };

struct MidiPortInfo {
    std::string key; // what opens the port again, unique within its system
    MidiDeviceCaps caps;
};

class MidiSystem {
public:
    using Listed = std::function<void(std::vector<MidiPortInfo> inputs, std::vector<MidiPortInfo> outputs)>;

    virtual ~MidiSystem() = default;
    virtual std::vector<MidiPortInfo> Ports(MidiDirection direction) = 0;
    // The ports as the last listing that ended found them, without waiting
    // for the system's server; a system that never waits lists afresh.
    virtual std::vector<MidiPortInfo> KnownPorts(MidiDirection direction) { return Ports(direction); }
    // Lists both directions without the caller waiting for the system's
    // server: `listed` gets the ports on another thread, or at once from a
    // system that never waits. A server that does not answer keeps it.
    virtual void PortsLater(Listed listed) { listed(Ports(MidiDirection::In), Ports(MidiDirection::Out)); }
    // An opening the server does not answer in time returns kStillOpening
    // and goes on; the next opening of the device takes its result.
    virtual MidiResult OpenOutput(const std::string& key, std::unique_ptr<MidiOutDevice>& device) = 0;
    virtual MidiResult OpenInput(const std::string& key, MidiInCallback callback, uintptr_t instance,
                                 std::unique_ptr<MidiInDevice>& device) = 0;
    // An opening that returned kStillOpening has not ended yet.
    virtual bool OpeningsUnderWay() const { return false; }
};

// The machine's MIDI system installed for this process, or null when there
// is none: a program installs it at start (UseMachineMidi, in the
// platform_rtmidi library); until then only the virtual devices are listed.
MidiSystem* HostMidiSystem();
// Installs the machine's MIDI system (null: none, `absence` saying why) and
// returns the one before. No device of the old one may be open.
std::unique_ptr<MidiSystem> InstallHostMidiSystem(std::unique_ptr<MidiSystem> system, std::string absence = {});
// Why the program has no machine MIDI system, in the user's words ("No MIDI
// system found: ..."); empty while one is installed, and in a program that
// never looked for one (only virtual devices).
std::string HostMidiSystemAbsence();
// The names of the devices numbered by the last count of a direction (none
// before the first).
std::vector<std::string> CountedMidiDeviceNames(MidiDirection direction);
// The in-process virtual devices.
MidiSystem& VirtualMidiSystem();
// The program's name, as the MIDI system shows its clients.
std::string MidiClientName();

// The name shown for an ALSA sequencer port as RtMidi names it:
// "USB Keys:USB Keys MIDI 1 20:0" becomes "USB Keys MIDI 1". The numbers
// change when a device is plugged in again, and the client name mostly
// repeats at the start of the port name.
std::string AlsaPortDisplayName(const std::string& portName);

// Whether a port, named as RtMidi names it ("client:port", on ALSA followed
// by the numbers), belongs to a client named `client` or to one the JACK
// server renamed from it because the name was taken ("client-02").
bool IsPortOfClient(const std::string& portName, const std::string& client);

} // namespace platform
