#include "synth/link/PortManager.h"
#include "framework/alerts/FailureReport.h"

#include "framework/windows/ABCWindow.h"
#include "framework/alerts/AlertScript.h"
#include "framework/base/Exceptions.h"
#include "framework/base/FlagScope.h"
#include "framework/menus/Menu.h"
#include "framework/resources/ResourceText.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/midi/MidiDevices.h"
#include "platform/system/Clock.h"
#include "synth/link/LinkApplicationInterface.h"
#include "synth/link/PortPreferencesInterface.h"
#include "synth/link/Synth.h"
#include "synth/link/SynthPort.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

CPortManager* g_portManager = nullptr;

// What failed when an opening the MIDI system answered late failed.
constexpr const char* kLateOpenAction = "open a port the MIDI system answered late";
constexpr const char* kFailureAlertEnd = "Open the MIDI dialog and enable the port again.";
// What became of the slots' windows when the link failed.
constexpr uint32_t kEditsKeptText = 400128080;

// A sentence of the failure alert: the text, a period unless it has one,
// and a line break; nothing for an empty text.
std::string AlertSentence(const std::string& text)
{
    if (text.empty())
        return {};
    return text + (text.back() == '.' ? "\r" : ".\r");
}

template <class Registry> std::unique_ptr<NSHarrowen::CMenu> MakeDeviceMenu(const Registry& registry)
{
    auto menu = std::make_unique<NSHarrowen::CMenu>();
    for (uint16_t i = 0; i < registry.GetCount(); ++i)
        menu->AppendItem(registry.GetAt(i)->GetName());
    return menu;
}

template <class Registry> std::string DeviceName(const Registry& registry, uint16_t index)
{
    const auto* entry = registry.GetAt(index);
    return entry != nullptr ? entry->GetName() : std::string();
}

} // namespace

CPortManager* GetPortManager()
{
    return g_portManager;
}

CPortManager::CPortManager(const CPortManagerServices& services)
    : services_(services), inputs_(std::make_unique<NSHarrowen::CInputPortRegistry>()),
      outputs_(std::make_unique<NSHarrowen::COutputPortRegistry>())
{
    ListDevices();
    g_portManager = this;
}

void CPortManager::ListDevices(platform::MidiListing listing)
{
    inputs_->DeleteAll();
    outputs_->DeleteAll();
    NSHarrowen::RegisterMMEPorts(*inputs_, *outputs_, listing);
    inputMenu_ = MakeDeviceMenu(*inputs_);
    inputCount_ = inputs_->GetCount();
    outputMenu_ = MakeDeviceMenu(*outputs_);
    outputCount_ = outputs_->GetCount();
}

void CPortManager::RefreshDeviceLists(platform::MidiListing listing)
{
    // An open port's devices stay open: they do not depend on the lists.
    ListDevices(listing);
    for (CPortEntry& entry : entries_) {
        if (!entry.inputName.empty() && !inputs_->FindByName(entry.inputName, entry.input))
            entry.input = kNotListed;
        if (!entry.outputName.empty() && !outputs_->FindByName(entry.outputName, entry.output))
            entry.output = kNotListed;
    }
}

void CPortManager::TakeDevices(CPortEntry& entry, uint16_t input, uint16_t output) const
{
    entry.input = input;
    entry.output = output;
    if (input != kNotListed)
        entry.inputName = DeviceName(*inputs_, input);
    if (output != kNotListed)
        entry.outputName = DeviceName(*outputs_, output);
}

CPortManager::~CPortManager()
{
    // The ports first: closing the last input stops the MIDI worker, and a
    // port reports its lost synthesizer here.
    CloseAll();
    if (g_portManager == this)
        g_portManager = nullptr;
}

void CPortManager::CloseAll()
{
    for (uint8_t port = 0; port < kPortCount; ++port)
        DropPort(port);
}

// ---- ports ----

void CPortManager::OpenPort(uint8_t port, uint16_t inputIndex, uint16_t outputIndex)
{
    if (port >= kPortCount)
        return;
    std::unique_ptr<CSynthPort> opened;
    bool late = false;
    try {
        opened = std::make_unique<CSynthPort>(*this, port, inputIndex, outputIndex);
    } catch (const NSHarrowen::XMIDIPortStillOpening&) {
        // Late, not lost: OpenLatePorts opens it again once the system
        // has answered, taking what the opening opened meanwhile.
        late = true;
    }
    CPortEntry& entry = entries_[port];
    entry.port = std::move(opened);
    entry.enabled = true;
    entry.waiting = false;
    entry.opening = late;
    TakeDevices(entry, inputIndex, outputIndex);
}

void CPortManager::SetPortDevices(uint8_t port, uint16_t inputIndex, uint16_t outputIndex)
{
    if (port < kPortCount)
        TakeDevices(entries_[port], inputIndex, outputIndex);
}

void CPortManager::ClosePort(uint8_t port)
{
    if (port < kPortCount) {
        entries_[port].enabled = false;
        entries_[port].waiting = false;
        entries_[port].opening = false;
    }
    DropPort(port);
}

void CPortManager::DropPort(uint8_t port)
{
    // reset() clears the pointer before the port is deleted, so the port's
    // report of its lost synthesizer already finds the entry closed.
    if (port < kPortCount)
        entries_[port].port.reset();
}

CSynthPort* CPortManager::GetPort(uint8_t port) const
{
    return port < kPortCount ? entries_[port].port.get() : nullptr;
}

void CPortManager::Idle()
{
    OpenLatePorts();
    WatchMissingDevices();
    ServiceNextPort();
    ShowRefusedParts();
}

void CPortManager::WatchMissingDevices()
{
    const bool waiting =
        std::any_of(entries_.begin(), entries_.end(), [](const CPortEntry& entry) { return entry.waiting; });
    if (!waiting)
        return;
    // Asked first: with no look under way, the last one begun has ended and
    // what it saw is taken now.
    const bool looked = !deviceLook_.IsUnderWay();
    // Only a change of the devices costs a count, of the devices the look
    // found: neither waits for the MIDI system.
    if (deviceLook_.TakeChange()) {
        RefreshDeviceLists(platform::MidiListing::Known);
        OpenWaitingPorts();
    }
    if (looked)
        seenLookMs_ = begunLookMs_;
    const uint64_t now = platform::NowMilliseconds();
    if (now - lastLookMs_ >= kDeviceLookMs) {
        lastLookMs_ = now;
        begunLookMs_ = now;
        deviceLook_.Start();
    }
}

void CPortManager::OpenWaitingPorts()
{
    for (uint8_t port = 0; port < kPortCount; ++port) {
        const CPortEntry& entry = entries_[port];
        // As at start, a lower port that has the device keeps it.
        if (entry.waiting && entry.port == nullptr && entry.input != kNotListed && entry.output != kNotListed &&
            !SharesDevices(port, entry.input, entry.output) && OpenFromPreferences(port, entry.input, entry.output))
            NSHarrowen::UpdateAllWindows();
    }
}

void CPortManager::OpenLatePorts()
{
    // Asked once every opening has ended: the next takes what it opened at
    // once, and none waits for a system that is still held.
    const bool late =
        std::any_of(entries_.begin(), entries_.end(), [](const CPortEntry& entry) { return entry.opening; });
    if (!late || platform::MidiOpeningsUnderWay())
        return;
    for (uint8_t port = 0; port < kPortCount; ++port) {
        CPortEntry& entry = entries_[port];
        if (!entry.opening)
            continue;
        entry.opening = false;
        // A device gone from the lists meanwhile is waited for as at start.
        entry.waiting = entry.input == kNotListed || entry.output == kNotListed;
        if (!entry.waiting && OpenFromPreferences(port, entry.input, entry.output, kLateOpenAction))
            NSHarrowen::UpdateAllWindows();
    }
}

void CPortManager::KeepContact()
{
    const NSHarrowen::CFlagScope held(alertsHeld_);
    OnMidiArrival();
    ServiceNextPort();
}

void CPortManager::ServiceNextPort()
{
    uint8_t position = nextPort_;
    while (position < kPortCount && entries_[position].port == nullptr)
        ++position;
    if (position >= kPortCount)
        position = 0;
    if (entries_[position].port != nullptr)
        ServicePort(position);
    nextPort_ = static_cast<uint8_t>((position + 1) % kPortCount);
}

void CPortManager::OnMidiArrival()
{
    for (uint8_t port = 0; port < kPortCount; ++port) {
        const CSynthPort* link = entries_[port].port.get();
        if (link != nullptr && (link->HasMessage() || link->IsStepWanted()))
            ServicePort(port, true);
    }
}

void CPortManager::ServicePort(uint8_t port, bool onArrival)
{
    CPortEntry& entry = entries_[port];
    // A handler of the port's step that runs a loop of its own (an alert)
    // gets the idle work from there: the port is not stepped again, nor
    // closed, beneath its own step.
    if (entry.stepping)
        return;
    CSynthPort& link = *entry.port;
    {
        const NSHarrowen::CFlagScope mark(entry.stepping);
        link.Idle(onArrival);
    }
    if (!link.IsFailed() || alertsHeld_)
        return;
    // The port comes first, so the user knows which one to enable again.
    const std::string displayName = PortLabel(port) + ": " + GetDisplayName(port);
    const std::string failureText = link.GetFailureText();
    const bool editsKept = link.HasKeptEdits();
    DropPort(port);
    NSHarrowen::UpdateAllWindows();
    ReportFailure(displayName, failureText, editsKept);
}

void CPortManager::ReportFailure(const std::string& displayName, const std::string& failureText, bool editsKept)
{
    // The names and texts are the synthesizer's and the link's: made safe
    // to stand in a script (no brackets that would read as buttons).
    const std::string kept = editsKept ? AlertSentence(NSHarrowen::GetResourceString(kEditsKeptText)) : "";
    const std::string text = AlertSentence(displayName) + AlertSentence(failureText) + kept + kFailureAlertEnd;
    services_.application.RunAlertText(NSHarrowen::MakeAlertScript("[STOP]", text, "OK"));
}

void CPortManager::ReportRefusedPart(uint8_t port, uint8_t slot, const std::string& text)
{
    // One alert per slot until it is shown: the parts of one patch that
    // fail after the first say nothing new.
    for (const CRefusedPart& part : refusedParts_) {
        if (part.port == port && part.slot == slot)
            return;
    }
    refusedParts_.push_back({port, slot, text});
}

void CPortManager::ShowRefusedParts()
{
    // Taken out first: the alert runs the application's idle work, which
    // may add to the list.
    const std::vector<CRefusedPart> parts = std::exchange(refusedParts_, {});
    for (const CRefusedPart& part : parts) {
        const std::string where = PortLabel(part.port) + ", slot " + char('A' + part.slot);
        const bool closed = part.text.empty() || part.text.back() == '.';
        const std::string text =
            AlertSentence(where + ": the synthesizer's patch was not taken in full") + part.text + (closed ? "" : ".");
        services_.application.RunAlertText(NSHarrowen::MakeAlertScript("[WARN]", text, "OK"));
    }
}

std::string CPortManager::PortLabel(uint8_t port)
{
    return "Port " + std::to_string(port + 1);
}

void CPortManager::ReportOutOfMemory(uint8_t port)
{
    if (HasSynth(port))
        entries_[port].port->SetOutOfMemory();
}

bool CPortManager::SharesDevices(uint8_t port, uint16_t input, uint16_t output) const
{
    for (uint8_t lower = 0; lower < port; ++lower) {
        const CPortEntry& entry = entries_[lower];
        if (entry.port != nullptr &&
            ((input != kNotListed && entry.input == input) || (output != kNotListed && entry.output == output)))
            return true;
    }
    return false;
}

void CPortManager::OpenPortsFromPreferences()
{
    const CPortPreferencesInterface& preferences = services_.preferences;
    waitingSinceMs_ = platform::NowMilliseconds();
    // The first look goes out at once: a device that appears while the
    // lists were read is found a moment later.
    lastLookMs_ = waitingSinceMs_ - kDeviceLookMs;
    for (uint8_t port = 0; port < kPortCount; ++port) {
        // A stored device that is not listed keeps its name (the port's
        // own, never another port's device); none stored is the first.
        CPortEntry& entry = entries_[port];
        entry.enabled = preferences.IsPortEnabled(port);
        entry.inputName = preferences.GetPortInputName(port);
        entry.outputName = preferences.GetPortOutputName(port);
        uint16_t input = 0;
        uint16_t output = 0;
        if (!entry.inputName.empty() && !inputs_->FindByName(entry.inputName, input))
            input = kNotListed;
        if (!entry.outputName.empty() && !outputs_->FindByName(entry.outputName, output))
            output = kNotListed;
        const bool found = input != kNotListed && output != kNotListed;
        entry.waiting = !found && entry.enabled;
        entry.missingTold = false;
        entry.opening = false;
        if (!found || SharesDevices(port, input, output) || !entry.enabled)
            SetPortDevices(port, input, output);
        else
            OpenFromPreferences(port, input, output);
    }
}

bool CPortManager::OpenFromPreferences(uint8_t port, uint16_t input, uint16_t output, const char* action)
{
    try {
        OpenPort(port, input, output);
        return true;
    } catch (...) {
        // Left closed and told; the devices are kept, so the MIDI dialog
        // shows them and storing keeps their names.
        NSHarrowen::ReportFailure(action);
        SetPortDevices(port, input, output);
        return false;
    }
}

std::optional<CPortManager::CMissingDevice> CPortManager::TakeLongMissingDevice()
{
    if (!seenLookMs_ || *seenLookMs_ < waitingSinceMs_ + kMissingDeviceGraceMs)
        return std::nullopt;
    for (uint8_t port = 0; port < kPortCount; ++port) {
        CPortEntry& entry = entries_[port];
        if (!entry.waiting || std::exchange(entry.missingTold, true))
            continue;
        // The direction not listed; the input when neither is.
        return CMissingDevice{port, entry.input == kNotListed ? entry.inputName : entry.outputName};
    }
    return std::nullopt;
}

void CPortManager::StorePortsInPreferences()
{
    CPortPreferencesInterface& preferences = services_.preferences;
    for (uint8_t port = 0; port < kPortCount; ++port) {
        const CPortEntry& entry = entries_[port];
        preferences.SetPortInputName(port, entry.inputName);
        preferences.SetPortOutputName(port, entry.outputName);
        preferences.SetPortEnabled(port, entry.enabled);
    }
    preferences.Save();
}

// ---- queries ----

bool CPortManager::HasSynth(uint8_t port) const
{
    const CSynthPort* link = GetPort(port);
    return link != nullptr && link->HasSynth();
}

uint8_t CPortManager::CountSynths() const
{
    uint8_t count = 0;
    for (uint8_t port = 0; port < kPortCount; ++port)
        count += HasSynth(port) ? 1 : 0;
    return count;
}

void CPortManager::SendWaitingEdits()
{
    for (uint8_t port = 0; port < kPortCount; ++port)
        if (CSynth* synth = GetSynth(port))
            synth->SendWaitingEdits();
}

bool CPortManager::HasEditsUnanswered() const
{
    for (uint8_t port = 0; port < kPortCount; ++port)
        if (const CSynth* synth = GetSynth(port); synth != nullptr && synth->HasEditsUnanswered())
            return true;
    return false;
}

CSynth* CPortManager::GetSynth(uint8_t port) const
{
    const CSynthPort* link = GetPort(port);
    return link != nullptr ? link->GetSynth() : nullptr;
}

std::string CPortManager::GetDisplayName(uint8_t port) const
{
    const CSynthPort* link = GetPort(port);
    if (link == nullptr)
        return IsOpening(port) ? kOpeningText : std::string();
    std::string name = link->GetDisplayName();
    if (IsNameShared(port))
        name += " (" + PortLabel(port) + ")";
    return name;
}

// Another open port has a synthesizer that calls itself the same.
bool CPortManager::IsNameShared(uint8_t port) const
{
    const CSynth* synth = GetSynth(port);
    if (synth == nullptr || !synth->HasSettings())
        return false;
    for (uint8_t other = 0; other < kPortCount; ++other) {
        const CSynth* otherSynth = GetSynth(other);
        if (other != port && otherSynth != nullptr && otherSynth->HasSettings() &&
            otherSynth->GetSynthName() == synth->GetSynthName())
            return true;
    }
    return false;
}

uint8_t CPortManager::GetSlotCount(uint8_t port) const
{
    return GetSynth(port)->GetSlotCount();
}

bool CPortManager::SlotHasPatch(uint8_t port, uint8_t slot) const
{
    return GetSynth(port)->SlotHasPatch(slot);
}

std::string CPortManager::GetSlotPatchName(uint8_t port, uint8_t slot) const
{
    return GetSynth(port)->GetSlotPatchName(slot);
}

CFlashMemory& CPortManager::GetFlashMemory(uint8_t port) const
{
    return GetSynth(port)->GetFlashMemory();
}

const CSynthSettings& CPortManager::GetSynthSettings(uint8_t port) const
{
    return GetSynth(port)->GetSettings();
}

uint32_t CPortManager::GetSynthSettingsTime(uint8_t port) const
{
    return GetSynth(port)->GetSettingsTime();
}

bool CPortManager::SendSynthSettings(uint8_t port, const CSynthSettings& settings)
{
    CSynth* synth = GetSynth(port);
    if (synth->IsWaitingForReply())
        return false;
    synth->SendSynthSettings(settings);
    return true;
}

// ---- current slot ----

void CPortManager::SelectSlot(uint8_t port, uint8_t slot)
{
    current_.Select(port, slot);
    startingUp_ = false;
}

void CPortManager::AdoptSlotFocus(uint8_t port, uint8_t slot)
{
    startingUp_ = false;
    if (slot == kNone)
        current_.Select(port, 0);
    else
        current_.Set(port, slot);
}

bool CPortManager::HasCurrentSynth() const
{
    return current_.GetPort() != kNone && HasSynth(current_.GetPort());
}

uint8_t CPortManager::GetCurrentPort() const
{
    return current_.GetPort() > 3 ? 3 : current_.GetPort();
}

uint8_t CPortManager::GetCurrentSlot() const
{
    return current_.GetSlot() > kNone ? kNone : current_.GetSlot();
}

uint8_t CPortManager::GetCurrentSlotOf(uint8_t port) const
{
    return HasCurrentSynth() && IsCurrentPort(port) ? GetCurrentSlot() : kNone;
}

bool CPortManager::HasCurrentSynthSettings() const
{
    return HasCurrentSynth() && GetSynth(current_.GetPort())->HasSettings();
}

bool CPortManager::IsCurrentSynthBusy() const
{
    return HasCurrentSynth() && GetSynth(current_.GetPort())->IsWaitingForReply();
}

uint8_t CPortManager::GetPortChange(uint8_t port) const
{
    bool lowerPortHasSynth = false;
    for (uint8_t lower = 0; lower < port && lower < kPortCount; ++lower)
        lowerPortHasSynth = lowerPortHasSynth || HasSynth(lower);
    if (startingUp_ && !lowerPortHasSynth)
        return 1;
    return current_.IsMissing(port) ? 2 : 0;
}

void CPortManager::OnPortLost(uint8_t port)
{
    current_.SetMissing(port, true);
    if (IsCurrentPort(port)) {
        for (uint8_t other = 0; other < kPortCount; ++other) {
            if (other == port || !HasSynth(other))
                continue;
            const CSynth& synth = *GetSynth(other);
            uint8_t slot = 0;
            while (slot < synth.GetSlotCount() && !synth.IsSlotActive(slot))
                ++slot;
            SelectSlot(other, slot < synth.GetSlotCount() ? slot : 0);
            return;
        }
    }
    current_.Reset();
    startingUp_ = true;
}
