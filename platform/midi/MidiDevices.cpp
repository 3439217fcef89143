/*
 * Numbers the MIDI devices of both directions across the host system and the in-process virtual
 * system, and opens devices by those numbers. Each direction keeps a DeviceList under gListMutex.
 * A count rebuilds it, while a lookup builds it only when it was never taken, so device numbers
 * stay those of the last count until the next one. The host system is swapped in and out under its
 * own mutex, together with a text saying why none is there.
 */
#include "platform/midi/MidiDevices.h"
#include "platform/midi/MidiInDevice.h"
#include "platform/midi/MidiOutDevice.h"

#include "platform/midi/MidiSystem.h"

#include <errno.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <regex>
#include <thread>
#include <utility>

namespace platform {

namespace {

struct ErrorText {
    MidiResult code;
    const char* text;
};

// Codes missing from this table, kOk among them, get an empty text from MidiErrorText.
constexpr std::array kErrorTexts{
    ErrorText{midierr::kError, "An unspecified MIDI error occurred."},
    ErrorText{midierr::kBadDeviceId, "The MIDI device number is out of range."},
    ErrorText{midierr::kAllocated, "The MIDI device is already in use."},
    ErrorText{midierr::kInvalidHandle, "The MIDI device is not open."},
    ErrorText{midierr::kNoDriver, "No MIDI system is available."},
    ErrorText{midierr::kNoMemory, "There is not enough memory for the MIDI device."},
    ErrorText{midierr::kInvalidParameter, "An invalid parameter was passed to the MIDI device."},
    ErrorText{midierr::kUnprepared, "The MIDI buffer was not prepared."},
    ErrorText{midierr::kStillPlaying, "The MIDI device is still using the buffer."},
    ErrorText{midierr::kNotReady, "The MIDI device is busy."},
    ErrorText{midierr::kNoDevice, "The MIDI device is no longer present."},
    ErrorText{midierr::kDisconnected, "The MIDI device was disconnected."},
    ErrorText{midierr::kTimedOut, "The MIDI device did not finish sending in time."},
    ErrorText{midierr::kSystemStopped, "The MIDI system stopped."},
    ErrorText{midierr::kStillOpening, "The MIDI system has not answered yet."},
};

// The numbered devices of one direction as of the last count.
struct DeviceList {
    // system is the one that listed the port, and it later opens the port by info.key.
    struct Entry {
        MidiSystem* system;
        MidiPortInfo info;
    };
    std::vector<Entry> entries;
    // Stays false until the first Refresh, so the first lookup lists the ports itself.
    bool taken = false;
};

std::mutex gListMutex;
DeviceList gLists[2];
std::mutex gHostMutex;
std::unique_ptr<MidiSystem> gHostSystem;
std::string gHostAbsence;

DeviceList& ListOf(MidiDirection direction)
{
    return gLists[direction == MidiDirection::In ? 0 : 1];
}

// Called with gListMutex held.
void Refresh(MidiDirection direction, MidiListing listing = MidiListing::Ask)
{
    DeviceList& list = ListOf(direction);
    list.entries.clear();
    // Host ports come first, so a number is an index: with 2 host outputs and 1 virtual output,
    // numbers 0 and 1 open host ports and 2 opens the virtual one. A missing host system is
    // skipped.
    for (MidiSystem* system : {HostMidiSystem(), &VirtualMidiSystem()}) {
        if (!system)
            continue;
        // Ask asks each system for its ports; any other listing uses KnownPorts.
        for (MidiPortInfo& info :
             listing == MidiListing::Ask ? system->Ports(direction) : system->KnownPorts(direction))
            list.entries.push_back({system, std::move(info)});
    }
    list.taken = true;
}

unsigned Count(MidiDirection direction, MidiListing listing)
{
    std::lock_guard<std::mutex> guard(gListMutex);
    // Every count rebuilds the list, so numbers handed out before may now name other devices.
    Refresh(direction, listing);
    return static_cast<unsigned>(ListOf(direction).entries.size());
}

// Looks a device number up, taking the list first when it was never taken.
MidiResult Find(MidiDirection direction, unsigned id, DeviceList::Entry& entry)
{
    std::lock_guard<std::mutex> guard(gListMutex);
    DeviceList& list = ListOf(direction);
    // The default Ask listing is used here.
    if (!list.taken)
        Refresh(direction);
    if (id >= list.entries.size())
        return midierr::kBadDeviceId;
    // The entry is copied out so the caller can use it after the lock is released.
    entry = list.entries[id];
    return midierr::kOk;
}

MidiResult Caps(MidiDirection direction, unsigned id, MidiDeviceCaps& caps)
{
    DeviceList::Entry entry;
    const MidiResult result = Find(direction, id, entry);
    if (result == midierr::kOk)
        caps = entry.info.caps;
    return result;
}

} // namespace

MidiSystem* HostMidiSystem()
{
    std::lock_guard<std::mutex> guard(gHostMutex);
    return gHostSystem.get();
}

std::unique_ptr<MidiSystem> InstallHostMidiSystem(std::unique_ptr<MidiSystem> system, std::string absence)
{
    std::lock_guard<std::mutex> guard(gHostMutex);
    // The absence text is kept only when no system is installed; installing one clears it.
    gHostAbsence = system ? std::string() : std::move(absence);
    // The swap leaves the previous system in system, which goes back to the caller.
    std::swap(gHostSystem, system);
    return system;
}

std::string HostMidiSystemAbsence()
{
    std::lock_guard<std::mutex> guard(gHostMutex);
    return gHostAbsence;
}

std::vector<std::string> CountedMidiDeviceNames(MidiDirection direction)
{
    std::lock_guard<std::mutex> guard(gListMutex);
    std::vector<std::string> names;
    for (const DeviceList::Entry& entry : ListOf(direction).entries)
        names.push_back(entry.info.caps.name);
    return names;
}

std::string MidiErrorText(MidiResult result)
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == result)
            return entry.text;
    }
    return {};
}

std::string MidiClientName()
{
    // program_invocation_short_name is the GNU C library's name of the running program without its
    // directory, declared through errno.h.
    return program_invocation_short_name;
}

unsigned MidiOutDeviceCount(MidiListing listing)
{
    return Count(MidiDirection::Out, listing);
}
unsigned MidiInDeviceCount(MidiListing listing)
{
    return Count(MidiDirection::In, listing);
}

bool MidiOpeningsUnderWay()
{
    const MidiSystem* const host = HostMidiSystem();
    return host != nullptr && host->OpeningsUnderWay();
}

MidiResult MidiOutDeviceCaps(unsigned id, MidiDeviceCaps& caps)
{
    return Caps(MidiDirection::Out, id, caps);
}

MidiResult MidiInDeviceCaps(unsigned id, MidiDeviceCaps& caps)
{
    return Caps(MidiDirection::In, id, caps);
}

MidiResult OpenMidiOut(unsigned id, std::unique_ptr<MidiOutDevice>& device)
{
    DeviceList::Entry entry;
    const MidiResult result = Find(MidiDirection::Out, id, entry);
    if (result != midierr::kOk)
        return result;
    return entry.system->OpenOutput(entry.info.key, device);
}

MidiResult OpenMidiIn(unsigned id, MidiInCallback callback, uintptr_t instance, std::unique_ptr<MidiInDevice>& device)
{
    // A missing callback is refused before the device is looked up.
    if (!callback)
        return midierr::kInvalidParameter;
    DeviceList::Entry entry;
    const MidiResult result = Find(MidiDirection::In, id, entry);
    if (result != midierr::kOk)
        return result;
    return entry.system->OpenInput(entry.info.key, callback, instance, device);
}

std::string AlsaPortDisplayName(const std::string& portName)
{
    // Drops a trailing space with digits:digits, then keeps only the part after the first colon
    // when it begins with the part before it. Example: "Synth:Synth MIDI 1 20:0" becomes
    // "Synth:Synth MIDI 1" and then "Synth MIDI 1"; "Hub:Port A 24:0" becomes "Hub:Port A".
    static const std::regex numbers(R"( \d+:\d+$)");
    std::string name = std::regex_replace(portName, numbers, "");
    const size_t colon = name.find(':');
    if (colon != std::string::npos) {
        const std::string client = name.substr(0, colon);
        const std::string port = name.substr(colon + 1);
        if (port.compare(0, client.size(), client) == 0)
            name = port;
    }
    return name;
}

// True when the name begins with client and is followed at once by ":", or by "-" and one or more
// digits before the next ":". With client "app", "app:out" and "app-2:out" match; "apple:out" and
// "app-:out" do not; an empty client never matches.
bool IsPortOfClient(const std::string& portName, const std::string& client)
{
    if (client.empty() || portName.compare(0, client.size(), client) != 0)
        return false;
    const size_t colon = portName.find(':', client.size());
    if (colon == std::string::npos)
        return false;
    if (colon == client.size())
        return true;
    const std::string ending = portName.substr(client.size(), colon - client.size());
    return ending.size() > 1 && ending[0] == '-' &&
        std::all_of(ending.begin() + 1, ending.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace platform
