/*
 * Fills the input and output registries from the MIDI system's device lists. Each entry gets a
 * name unique in its registry and a former name unique among former names. Register works out both
 * names before appending, so neither counts the new entry itself.
 */
#include "framework/midi/PortRegistry.h"

#include "platform/midi/MidiDevices.h"

#include <type_traits>

namespace NSHarrowen {

namespace {

template <class Entry> std::string UniqueName(const std::string& name, const CPortRegistry<Entry>& registry)
{
    std::string unique = name;
    // With "Synth" and "Synth #2" listed, the loop tries "Synth", then "Synth #2", and returns
    // "Synth #3".
    for (unsigned number = 2; registry.HasName(unique); ++number)
        unique = name + " #" + std::to_string(number);
    return unique;
}

// The name an earlier version gave the device, which kept 31 bytes.
template <class Entry> std::string FormerName(const std::string& name, const CPortRegistry<Entry>& registry)
{
    std::string fitted = FitMIDIDeviceName(name);
    for (unsigned number = 2; registry.HasFormerName(fitted); ++number) {
        const std::string ending = " #" + std::to_string(number);
        // The cut shrinks by the ending's length so the whole stays within 31 bytes: with " #2"
        // the name keeps at most 28 bytes.
        fitted = FitMIDIDeviceName(name, kFormerMIDIDeviceName - ending.size()) + ending;
    }
    return fitted;
}

template <class Entry> void Register(const std::string& name, unsigned id, CPortRegistry<Entry>& registry)
{
    using Registered = std::conditional_t<std::is_same_v<Entry, CRegisteredMIDIInput>, CRegisteredMMEMIDIInput,
                                          CRegisteredMMEMIDIOutput>;
    registry.Append(std::make_unique<Registered>(UniqueName(name, registry), static_cast<uint16_t>(id),
                                                 FormerName(name, registry)));
}

} // namespace

void RegisterMMEPorts(CInputPortRegistry& inputs, COutputPortRegistry& outputs, platform::MidiListing listing)
{
    // Capping at 65,535 keeps every id within the uint16_t it is stored as.
    const unsigned outputCount = std::min(platform::MidiOutDeviceCount(listing), unsigned(UINT16_MAX));
    for (unsigned id = 0; id < outputCount; ++id) {
        platform::MidiDeviceCaps caps;
        // Only outputs whose technology is Port are listed; inputs below are kept whatever their
        // technology.
        if (platform::MidiOutDeviceCaps(id, caps) != platform::midierr::kOk ||
            caps.technology != platform::MidiTechnology::Port)
            continue;
        Register(caps.name, id, outputs);
    }
    const unsigned inputCount = std::min(platform::MidiInDeviceCount(listing), unsigned(UINT16_MAX));
    for (unsigned id = 0; id < inputCount; ++id) {
        platform::MidiDeviceCaps caps;
        if (platform::MidiInDeviceCaps(id, caps) != platform::midierr::kOk)
            continue;
        Register(caps.name, id, inputs);
    }
}

} // namespace NSHarrowen
