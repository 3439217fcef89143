#pragma once

#include "platform/midi/MidiDevices.h"

#include "framework/midi/RegisteredMIDIPort.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace NSHarrowen {

// A list of MIDI devices of one direction, in the order they were added.
template <class Entry> class CPortRegistry {
public:
    uint16_t GetCount() const { return static_cast<uint16_t>(entries_.size()); }

    // The entry at `index`, or null past the end.
    Entry* GetAt(uint16_t index) const { return index < entries_.size() ? entries_[index].get() : nullptr; }

    // The first entry whose device name equals `name` exactly; else the
    // first whose former name does (a name an earlier version stored).
    bool FindByName(const std::string& name, uint16_t& index) const
    {
        return Find(name, &CRegisteredMIDIPort::GetName, index) ||
            Find(name, &CRegisteredMIDIPort::GetFormerName, index);
    }

    // Whether an entry's device name is `name`; its former name.
    bool HasName(const std::string& name) const
    {
        uint16_t index = 0;
        return Find(name, &CRegisteredMIDIPort::GetName, index);
    }
    bool HasFormerName(const std::string& name) const
    {
        uint16_t index = 0;
        return Find(name, &CRegisteredMIDIPort::GetFormerName, index);
    }

    // Adds at the end; a full registry (65,535 entries) drops the entry.
    void Append(std::unique_ptr<Entry> entry)
    {
        if (entries_.size() < UINT16_MAX)
            entries_.push_back(std::move(entry));
    }

    void DeleteAll() { entries_.clear(); }

private:
    bool Find(const std::string& name, const std::string& (CRegisteredMIDIPort::*field)() const, uint16_t& index) const
    {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if ((entries_[i].get()->*field)() == name) {
                index = static_cast<uint16_t>(i);
                return true;
            }
        }
        return false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
};

using CInputPortRegistry = CPortRegistry<CRegisteredMIDIInput>;
using COutputPortRegistry = CPortRegistry<CRegisteredMIDIOutput>;

// Lists the machine's MIDI devices: every output that is a MIDI port (not a
// built-in or software synthesizer, not a mapper), then every input. An
// entry's device id is the device's number among all devices of its
// direction. Devices of one name are told apart by a " #2" (" #3", ...)
// ending, so a stored name finds its own device again; so are the names cut
// to kFormerMIDIDeviceName that earlier versions stored. `listing` says
// whether the MIDI system is asked or its last listing taken
// (platform::MidiListing).
void RegisterMMEPorts(CInputPortRegistry& inputs, COutputPortRegistry& outputs,
                      platform::MidiListing listing = platform::MidiListing::Ask);

} // namespace NSHarrowen
