#pragma once

#include "framework/midi/MIDIInput.h"
#include "framework/midi/MIDIOutput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace NSHarrowen {

class CMIDIInputParser;

// Earlier versions kept at most this many bytes of a device's name, and
// stored names so cut (the preferences' ports).
constexpr size_t kFormerMIDIDeviceName = 31;

// `name` cut to at most `limit` bytes without splitting a UTF-8 character.
std::string FitMIDIDeviceName(const std::string& name, size_t limit = kFormerMIDIDeviceName);

// What the device registries list for one device.
class CRegisteredMIDIPort {
public:
    virtual ~CRegisteredMIDIPort() = default;
    CRegisteredMIDIPort(const CRegisteredMIDIPort&) = delete;
    CRegisteredMIDIPort& operator=(const CRegisteredMIDIPort&) = delete;

    // The device's whole name.
    const std::string& GetName() const { return name_; }
    // The name earlier versions listed for it: cut to kFormerMIDIDeviceName
    // bytes (with " #2", " #3", ... where cut names met).
    const std::string& GetFormerName() const { return formerName_; }
    uint16_t GetDeviceID() const { return deviceID_; }

protected:
    // A former name left empty is the name cut.
    CRegisteredMIDIPort(const std::string& name, uint16_t deviceID, std::string formerName)
        : name_(name), formerName_(formerName.empty() ? FitMIDIDeviceName(name) : std::move(formerName)),
          deviceID_(deviceID)
    { }

private:
    std::string name_;
    std::string formerName_;
    uint16_t deviceID_;
};

class CRegisteredMIDIInput : public CRegisteredMIDIPort {
public:
    // Opens the device with `receiver` as its receiver; throws XMIDI.
    virtual std::unique_ptr<CMIDIInput> CreatePort(CMIDIInputParser& receiver) const = 0;

protected:
    using CRegisteredMIDIPort::CRegisteredMIDIPort;
};

class CRegisteredMIDIOutput : public CRegisteredMIDIPort {
public:
    // Opens the device; throws XMIDI.
    virtual std::unique_ptr<CMIDIOutput> CreatePort() const = 0;

protected:
    using CRegisteredMIDIPort::CRegisteredMIDIPort;
};

// Devices of the machine's MIDI system (platform/midi/MidiDevices.h).
class CRegisteredMMEMIDIInput final : public CRegisteredMIDIInput {
public:
    CRegisteredMMEMIDIInput(const std::string& name, uint16_t deviceID, std::string formerName = {})
        : CRegisteredMIDIInput(name, deviceID, std::move(formerName))
    { }
    std::unique_ptr<CMIDIInput> CreatePort(CMIDIInputParser& receiver) const override;
};

class CRegisteredMMEMIDIOutput final : public CRegisteredMIDIOutput {
public:
    CRegisteredMMEMIDIOutput(const std::string& name, uint16_t deviceID, std::string formerName = {})
        : CRegisteredMIDIOutput(name, deviceID, std::move(formerName))
    { }
    std::unique_ptr<CMIDIOutput> CreatePort() const override;
};

} // namespace NSHarrowen
