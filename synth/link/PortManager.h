#pragma once

#include "framework/midi/PortRegistry.h"
#include "platform/midi/MidiDeviceLook.h"
#include "synth/link/CurrentSlot.h"
#include "synth/link/PortManagerServices.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace NSHarrowen {
class CMenu;
}
class CFlashMemory;
class CSynth;
class CSynthPort;
class CSynthSettings;

// The editor's four MIDI ports (0-3): lists the machine's MIDI devices with
// a menu of each direction, opens and closes ports, restores them from the
// preferences and stores them back, services one open port per idle step in
// turn and closes a port whose link failed, telling the user. A port enabled
// in the preferences whose device is missing at start waits for it: the
// manager looks at the machine's devices every second, never waiting for
// the MIDI system, and opens the port once its devices are there. It also
// keeps the current slot. One per program; main thread only.
class CPortManager {
public:
    static constexpr uint8_t kPortCount = 4;
    static constexpr uint8_t kNone = CCurrentSlot::kNone;

    explicit CPortManager(const CPortManagerServices& services);
    virtual ~CPortManager();
    CPortManager(const CPortManager&) = delete;
    CPortManager& operator=(const CPortManager&) = delete;

    // A port's device index when its device is not in the lists (any more):
    // the port keeps the device's name.
    static constexpr uint16_t kNotListed = UINT16_MAX;

    // Opens a port on registry indices; the caller closes an open port
    // first. A failure passes on and leaves the entry as it was. An opening
    // the MIDI system does not answer in time is no failure: the port is
    // opening (IsOpening), and opens at an idle step once the system has
    // answered, or fails then, telling the user, when it refused.
    void OpenPort(uint8_t port, uint16_t inputIndex, uint16_t outputIndex);
    // The port waits for the MIDI system to answer its opening.
    bool IsOpening(uint8_t port) const { return port < kPortCount && entries_[port].opening; }
    // What a port that is opening shows as its status.
    static constexpr const char* kOpeningText = "Opening...";
    // The devices of a port (kNotListed keeps the name it has).
    void SetPortDevices(uint8_t port, uint16_t inputIndex, uint16_t outputIndex);
    // Reads the machine's device lists again (a device plugged in since),
    // asking the MIDI system or taking its last listing
    // (platform::MidiListing); each port finds its devices again by name,
    // or keeps their names as not listed, and stays open or closed as it
    // is.
    void RefreshDeviceLists(platform::MidiListing listing = platform::MidiListing::Ask);
    // The owner closes the port: it is stored disabled.
    void ClosePort(uint8_t port);
    void Idle();
    // A MIDI input has a message waiting: each port with messages queued,
    // or that wants a step (a bank job just started), takes its step now
    // (in port order), as at an idle tick, so an answer
    // is handled, and the next request sent, when it arrives. A port whose
    // step runs (a handler's alert runs the message loop) is left out: its
    // input waits for the end of that step.
    void OnMidiArrival();
    // The ports' work while a menu or dialog of the window layer holds the
    // program: what arrived is handled and the next port's step runs, so the
    // contact pings and answers go on; a failed port is closed, and the user
    // told, at the next idle step.
    void KeepContact();
    // The patch list's transfer of a document to the port's synthesizer
    // found no memory: the port fails as out of memory at its next step.
    void ReportOutOfMemory(uint8_t port);
    // A slot's document refused part of what the synthesizer sent: the user
    // is told at the end of the idle step.
    void ReportRefusedPart(uint8_t port, uint8_t slot, const std::string& text);
    // How often a port waiting for its device looks for it.
    static constexpr uint64_t kDeviceLookMs = 1000;
    // How long the ports wait for their devices before the user is told.
    static constexpr uint64_t kMissingDeviceGraceMs = 5000;
    // Opens the enabled ports on their stored devices; those whose device
    // is missing wait for it.
    void OpenPortsFromPreferences();
    // A port enabled in the preferences that still waits for its device.
    struct CMissingDevice {
        uint8_t port;
        std::string device;
    };
    // The next port, in port order, that has waited for its device since the
    // start for kMissingDeviceGraceMs and waits still, each once: a device
    // switched on a moment after the editor goes untold. Told only on a look
    // at the devices begun after that time, and taken one at a time just
    // before it is told, so that a port that opened meanwhile (while the
    // alert about another was up) is not told.
    std::optional<CMissingDevice> TakeLongMissingDevice();
    // Each port's devices, and whether the owner has it enabled: a port that
    // is closed only for want of its device, or because its link failed,
    // stays enabled.
    void StorePortsInPreferences();

    // Per port 0-3.
    CSynthPort* GetPort(uint8_t port) const;
    uint16_t GetInputIndex(uint8_t port) const { return port < kPortCount ? entries_[port].input : 0; }
    uint16_t GetOutputIndex(uint8_t port) const { return port < kPortCount ? entries_[port].output : 0; }
    // The names of the port's devices, listed or not; empty when none was chosen.
    std::string GetInputName(uint8_t port) const { return port < kPortCount ? entries_[port].inputName : ""; }
    std::string GetOutputName(uint8_t port) const { return port < kPortCount ? entries_[port].outputName : ""; }
    bool HasSynth(uint8_t port) const;
    uint8_t CountSynths() const;
    // The program is about to end: each synthesizer queues what its
    // documents hold back and its live values still to be confirmed
    // (CSynth::SendWaitingEdits); the idle steps then send them.
    void SendWaitingEdits();
    // A synthesizer has yet to answer for an edit of the owner.
    bool HasEditsUnanswered() const;
    // How long the end of the program waits for those answers: a second,
    // many round trips of a synthesizer that answers, so that a lost or
    // stuck one holds the end no longer and the MIDI system's own end (at
    // most 4 s for the closes a stuck server holds) still leaves the
    // program ended within 5 s of the quit.
    static constexpr uint64_t kEndWaitMs = 1000;
    CSynth* GetSynth(uint8_t port) const;
    // The display name of the port's link; kOpeningText while it is
    // opening, empty when the port is closed.
    // " (Port n)" follows a synthesizer's name that another open port's
    // synthesizer has too.
    std::string GetDisplayName(uint8_t port) const;
    // These require a port with a synthesizer (HasSynth).
    uint8_t GetSlotCount(uint8_t port) const;
    bool SlotHasPatch(uint8_t port, uint8_t slot) const;
    std::string GetSlotPatchName(uint8_t port, uint8_t slot) const;
    CFlashMemory& GetFlashMemory(uint8_t port) const;
    const CSynthSettings& GetSynthSettings(uint8_t port) const;
    uint32_t GetSynthSettingsTime(uint8_t port) const;
    // False, and nothing sent, while the synthesizer awaits the answer to a
    // request.
    bool SendSynthSettings(uint8_t port, const CSynthSettings& settings);

    // The current slot.
    void SelectSlot(uint8_t port, uint8_t slot);
    void AdoptSlotFocus(uint8_t port, uint8_t slot);
    bool HasCurrentSynth() const;
    uint8_t GetCurrentPort() const;
    bool IsCurrentPort(uint8_t port) const { return current_.GetPort() == port; }
    uint8_t GetCurrentSlot() const;
    uint8_t GetCurrentSlotOf(uint8_t port) const;
    bool HasCurrentSynthSettings() const;
    // The current synthesizer waits for an answer (which holds every flash
    // action of the browser).
    bool IsCurrentSynthBusy() const;
    // 0 nothing to exchange, 1 adopt the synthesizer's focus, 2 tell it the
    // editor's current slot.
    uint8_t GetPortChange(uint8_t port) const;
    void ClearPortChange(uint8_t port) { current_.SetMissing(port, false); }
    void OnPortLost(uint8_t port);

    // The device lists and their menus, as last read.
    const NSHarrowen::CInputPortRegistry& GetInputRegistry() const { return *inputs_; }
    const NSHarrowen::COutputPortRegistry& GetOutputRegistry() const { return *outputs_; }
    NSHarrowen::CMenu& GetInputMenu() const { return *inputMenu_; }
    NSHarrowen::CMenu& GetOutputMenu() const { return *outputMenu_; }
    uint16_t GetInputDeviceCount() const { return inputCount_; }
    uint16_t GetOutputDeviceCount() const { return outputCount_; }

    CLinkApplicationInterface& GetApplication() const { return services_.application; }
    CSlotPatchManagerInterface& GetPatchManager() const { return services_.patches; }
    CTransferDocumentsInterface* GetTransferDocuments() const { return services_.transferDocuments; }

private:
    struct CRefusedPart {
        uint8_t port;
        uint8_t slot;
        std::string text;
    };
    struct CPortEntry {
        uint16_t input = 0;
        uint16_t output = 0;
        std::string inputName;
        std::string outputName;
        std::unique_ptr<CSynthPort> port;
        // Enabled as the owner set it (in the preferences, by opening or
        // closing it): a port closed by a failure, or left closed for a
        // device that is missing, stays so.
        bool enabled = false;
        // The port's step is under way.
        bool stepping = false;
        // Enabled in the preferences, closed for want of its device, and
        // opened once it is there; until the owner opens or closes it.
        bool waiting = false;
        // The user was told that it waits.
        bool missingTold = false;
        // Enabled, its opening not answered yet by the MIDI system.
        bool opening = false;
    };

    // Closes the port without the owner: the entry stays enabled.
    void DropPort(uint8_t port);
    void CloseAll();
    void ServiceNextPort();
    void ServicePort(uint8_t port, bool onArrival = false);
    void ReportFailure(const std::string& displayName, const std::string& failureText, bool editsKept);
    void ShowRefusedParts();
    bool IsNameShared(uint8_t port) const;
    static std::string PortLabel(uint8_t port);
    bool SharesDevices(uint8_t port, uint16_t input, uint16_t output) const;
    void ListDevices(platform::MidiListing listing = platform::MidiListing::Ask);
    void TakeDevices(CPortEntry& entry, uint16_t input, uint16_t output) const;
    // Opens a port the owner enabled, telling a failure as one to `action`.
    bool OpenFromPreferences(uint8_t port, uint16_t input, uint16_t output,
                             const char* action = "open a port stored in the preferences");
    void WatchMissingDevices();
    void OpenWaitingPorts();
    void OpenLatePorts();

    CPortManagerServices services_;
    std::unique_ptr<NSHarrowen::CInputPortRegistry> inputs_;
    std::unique_ptr<NSHarrowen::COutputPortRegistry> outputs_;
    uint16_t inputCount_ = 0;
    uint16_t outputCount_ = 0;
    std::unique_ptr<NSHarrowen::CMenu> inputMenu_;
    std::unique_ptr<NSHarrowen::CMenu> outputMenu_;
    std::array<CPortEntry, kPortCount> entries_;
    std::vector<CRefusedPart> refusedParts_;
    uint8_t nextPort_ = 0;
    // Inside KeepContact: no alert is shown.
    bool alertsHeld_ = false;
    CCurrentSlot current_;
    bool startingUp_ = true;
    // The ports waiting for their devices: when they started to, and when
    // they last looked.
    platform::MidiDeviceLook deviceLook_;
    uint64_t waitingSinceMs_ = 0;
    uint64_t lastLookMs_ = 0;
    // When the last look began, and the last whose devices were taken.
    std::optional<uint64_t> begunLookMs_;
    std::optional<uint64_t> seenLookMs_;
};

// The program's port manager while one exists.
CPortManager* GetPortManager();
