/*
 * Joins the editor's port manager to simulated synthesizers over in-process MIDI devices and
 * drives them on a virtual clock, with recording doubles for the patch documents. CLinkRig builds
 * one simulator and virtual port per config and then a port manager over the rig's services. Tests
 * open ports and call Step: each step runs one idle pass, advances the clock by kStepMs, and lets
 * every simulated port deliver what it sent, waiting for the MIDI worker to take it. Documents
 * made by CRecordingPatchManager ask for patch parts one packet per RequestNextPart and log the
 * molecule types asked for and applied; Settle steps until slots and documents are done.
 * ManagerSeeing instead polls the machine's MIDI devices until named external synthesizers are
 * listed.
 */
#include "LinkRig.h"

#include "framework/midi/MMEMIDIInput.h"
#include "modules/ModuleCatalogueContent.h"
#include "simulator/SimCatalogueTypes.h"
#include "synth/protocol/MIDIStream.h"
#include "synth/protocol/PatchHeader.h"
#include "synth/protocol/SysexFrame.h"
#include "synth/protocol/ProtocolErrors.h"
#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/PatchMolecules.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

namespace linkrig {

// Records the dynamic type of each molecule in packet order, so tests can compare what was asked
// for or applied without comparing contents.
MoleculeTypes TypesOf(const CMoleculePacket& packet)
{
    MoleculeTypes types;
    for (const CMolecule* molecule : packet)
        types.emplace_back(typeid(*molecule));
    return types;
}

// Writes the molecule into a 256-byte buffer, appends the end mark, sizes a frame for that length,
// then shrinks the frame to the length BuildSysexFrame returns. With no number, 1 is passed and
// the last argument is true.
Bytes SynthMessage(const CMolecule& molecule, uint8_t slot, std::optional<uint8_t> number)
{
    std::array<uint8_t, 256> payload{};
    // The stream gets one byte less than the buffer, so the end-mark byte written after the
    // molecule always fits.
    CMIDIOutStream out(static_cast<uint32_t>(payload.size() - 1), payload.data());
    molecule.Write(out);
    uint32_t length = out.GetByteLength();
    payload[length++] = SysexFrame::kEndOfMolecules;
    Bytes frame(SysexFrameCapacity(length, true, true));
    frame.resize(BuildSysexFrame(payload.data(), length, frame, false, true, true, false, slot, number.value_or(1),
                                 !number.has_value()));
    return frame;
}

namespace {

// The first device whose name holds `part`.
template <class Registry> bool FindDevice(const Registry& registry, const std::string& part, uint16_t& index)
{
    for (uint16_t i = 0; i < registry.GetCount(); ++i) {
        if (registry.GetAt(i)->GetName().find(part) != std::string::npos) {
            index = i;
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<CPortManager> ManagerSeeing(const CPortManagerServices& services, const std::vector<std::string>& names,
                                            std::vector<uint16_t>& devices)
{
    // A client that died without closing holds the JACK server's new clients
    // back for about ten seconds: the wait outlasts that.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        auto manager = std::make_unique<CPortManager>(services);
        // Reset on every try so a partial match from a failed try is not kept. For names {"A","B"}
        // it holds four entries: the input index of "A out", the output index of "A in", then the
        // same two for "B".
        devices.assign(2 * names.size(), 0);
        bool listed = true;
        // Stops at the first name not found, and that try fails.
        for (size_t i = 0; i < names.size() && listed; ++i)
            listed = FindDevice(manager->GetInputRegistry(), names[i] + " out", devices[2 * i]) &&
                FindDevice(manager->GetOutputRegistry(), names[i] + " in", devices[2 * i + 1]);
        if (listed)
            return manager;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

// ---- documents ----

CRecordingPatch::~CRecordingPatch()
{
    // UnlinkFromSynth nulls synth first, so a document already unlinked does not release its slot
    // a second time here.
    if (synth != nullptr)
        synth->ReleaseSlot(slot);
}

void CRecordingPatch::Link(CSynth& linked, uint8_t linkedSlot, bool select)
{
    synth = &linked;
    slot = linkedSlot;
    linked.RegisterSlotPatch(linkedSlot, *this, select);
}

void CRecordingPatch::BuildPatchDump(CMoleculePacket& packet) const
{
    packet.Append(std::make_unique<CMPatchHeaderDump>(CPatchHeader{}));
    packet.Append(std::make_unique<CMPatchNameDump>(name_));
}

// Builds the packet from the front part, drops that part, records its types and sends it on the
// document's slot. Returns false once no parts remain or the document is unlinked.
bool CRecordingPatch::RequestNextPart()
{
    if (parts.empty() || synth == nullptr)
        return false;
    CMoleculePacket packet;
    parts.front()(packet);
    parts.erase(parts.begin());
    asked.push_back(TypesOf(packet));
    packet.SetSlot(slot);
    synth->SendEditDump(packet);
    return true;
}

void CRecordingPatch::ApplyMoleculeList(const CMoleculePacket& packet)
{
    applied.push_back(TypesOf(packet));
    // std::exchange clears duringApply before it runs, so it runs once, even if it leads to
    // another ApplyMoleculeList.
    if (const std::function<void()> run = std::exchange(duringApply, {}))
        run();
    // The packet's types are already recorded when the error is thrown; the error is cleared, so
    // only the next call throws.
    if (!applyError.empty())
        throw XTorvanBase(std::exchange(applyError, {}));
}

void CRecordingPatch::UnlinkFromSynth()
{
    ++unlinks;
    // synth is cleared before ReleaseSlot, so anything reached during the release sees the
    // document unlinked, and the destructor will not release the slot again.
    CSynth* const linked = synth;
    synth = nullptr;
    if (linked != nullptr)
        linked->ReleaseSlot(slot);
    // 4 is the same no-slot value the field starts with.
    slot = 4;
}

std::vector<std::function<void(CMoleculePacket&)>> SlotPatchParts()
{
    // area makes a part that appends one molecule of the tag's type, built with the index; each
    // such area is listed with 1 and then 0.
    auto part = [](auto make) { return std::function<void(CMoleculePacket&)>(make); };
    auto area = [&](auto tag, uint8_t index) {
        using Request = decltype(tag);
        return part([index](CMoleculePacket& p) { p.Append(std::make_unique<Request>(index)); });
    };
    return {
        part([](CMoleculePacket& p) {
            p.Append(std::make_unique<CMPatchHeaderRequest>());
            p.Append(std::make_unique<CMPatchNameRequest>());
        }),
        area(CMModuleRequest{}, 1),
        area(CMModuleRequest{}, 0),
        area(CMCableRequest{}, 1),
        area(CMCableRequest{}, 0),
        area(CMModuleParamRequest{}, 1),
        area(CMModuleParamRequest{}, 0),
        part([](CMoleculePacket& p) { p.Append(std::make_unique<CMMorphMapRequest>()); }),
        part([](CMoleculePacket& p) { p.Append(std::make_unique<CMKnobMapRequest>()); }),
        part([](CMoleculePacket& p) { p.Append(std::make_unique<CMCtrlMapRequest>()); }),
        area(CMModuleNameRequest{}, 1),
        area(CMModuleNameRequest{}, 0),
        area(CMModuleCustomDataRequest{}, 1),
        area(CMModuleCustomDataRequest{}, 0),
        part([](CMoleculePacket& p) { p.Append(std::make_unique<CMCurrentNotesRequest>()); }),
    };
}

void CRecordingPatchManager::NewEmptySlotPatch(CSynth& synth, uint8_t slot)
{
    calls.push_back("empty " + std::to_string(synth.GetPortIndex()) + " " + std::to_string(slot));
    // failSlot defaults to -1, which no uint8_t slot equals, so nothing throws by default.
    if (failSlot == slot)
        throw std::runtime_error("no document");
    auto document = std::make_unique<CRecordingPatch>(*this, "Unknown");
    // Without loadFromSynth the document has no parts, so Settle treats it as complete at once.
    if (loadFromSynth)
        document->parts = SlotPatchParts();
    document->Link(synth, slot, false);
    documents.push_back(std::move(document));
}

void CRecordingPatchManager::NewPatchFromSynth(uint8_t port, uint8_t slot)
{
    calls.push_back("from synth " + std::to_string(port) + " " + std::to_string(slot));
    auto document = std::make_unique<CRecordingPatch>(*this, "Unknown");
    document->parts = SlotPatchParts();
    document->Link(*GetPortManager()->GetSynth(port), slot, false);
    documents.push_back(std::move(document));
}

CRecordingPatch* CRecordingPatchManager::Find(uint8_t port, uint8_t slot) const
{
    for (const auto& document : documents) {
        // Unlinked documents are skipped, so a slot matches only a document still linked to that
        // port.
        if (document->synth != nullptr && document->synth->GetPortIndex() == port && document->slot == slot)
            return document.get();
    }
    return nullptr;
}

// ---- the rig ----

CLinkRig::CLinkRig(std::vector<sim::SimConfig> synths, CSlotPatchManagerInterface* documents,
                   CTransferDocumentsInterface* transfers)
{
    // The molecule registry is installed before any port manager exists; the destructor uninstalls
    // it only after the manager is gone.
    InstallSharedModuleTypeInfo();
    RegisterReceivedMolecules(registry_);
    SetMoleculeRegistry(&registry_);
    // Device names of this rig's own, so that nothing left of another test
    // is taken for them.
    static int rigs = 0;
    prefix_ = "Link Rig " + std::to_string(++rigs) + " Synth";
    for (size_t i = 0; i < synths.size(); ++i) {
        synths_.push_back(std::make_unique<sim::CSimulator>(synths[i], sim::CatalogueTypes()));
        simPorts_.push_back(std::make_unique<sim::CSimVirtualPort>(*synths_.back(), DeviceName(i)));
        // Received messages are kept so SynthReceived can return them.
        simPorts_.back()->RecordReceived(true);
    }
    // Without `documents`, the recording manager `patches` makes the slots' documents.
    manager_ = std::make_unique<CPortManager>(
        CPortManagerServices{application, preferences, documents != nullptr ? *documents : patches, transfers});
}

CLinkRig::~CLinkRig()
{
    manager_.reset();
    patches.documents.clear();
    SetMoleculeRegistry(nullptr);
}

std::string CLinkRig::DeviceName(size_t i) const
{
    return prefix_ + " " + std::to_string(i);
}

CSynthPort& CLinkRig::Port(uint8_t port)
{
    CSynthPort* link = manager_->GetPort(port);
    if (link == nullptr)
        throw std::runtime_error("port " + std::to_string(port) + " is closed");
    return *link;
}

CSynth& CLinkRig::SynthObject(uint8_t port)
{
    CSynth* synth = manager_->GetSynth(port);
    if (synth == nullptr)
        throw std::runtime_error("port " + std::to_string(port) + " has no synthesizer");
    return *synth;
}

void CLinkRig::OpenPort(uint8_t port, size_t synth)
{
    uint16_t input = 0;
    uint16_t output = 0;
    // ASSERT_TRUE returns from this method on failure, so neither portSynths_ nor the port is
    // touched.
    ASSERT_TRUE(manager_->GetInputRegistry().FindByName(DeviceName(synth), input));
    ASSERT_TRUE(manager_->GetOutputRegistry().FindByName(DeviceName(synth), output));
    // at() throws for a port number past the four ports.
    portSynths_.at(port) = synth;
    manager_->OpenPort(port, input, output);
}

void CLinkRig::Deliver(size_t i)
{
    // Waits for the worker only when Advance returns nonzero.
    if (simPorts_[i]->Advance(kStepMs) != 0)
        WaitForWorker(i);
}

void CLinkRig::Inject(const Bytes& bytes, size_t synth)
{
    simPorts_.at(synth)->Device().Send(bytes);
    WaitForWorker(synth);
}

void CLinkRig::WaitForWorker(size_t i)
{
    // The worker hands each buffer to the port and then back to the device:
    // once all are back, everything sent has been received.
    // The worker takes a buffer within microseconds: the first millisecond
    // only yields, so that feeding bytes one by one times the port, not
    // this wait's sleeps.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(5);
    platform::VirtualMidiDevice& device = simPorts_[i]->Device();
    // Done once all kBufferCount buffers are queued back or the input is closed; after 5 seconds
    // it returns without reporting anything.
    while (device.IsInputOpen() && device.InputBuffersQueued() < NSHarrowen::CMMEMIDIInput::kBufferCount) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return;
        if (now < start + std::chrono::milliseconds(1))
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void CLinkRig::Step()
{
    // Idle runs before the clock moves, so the manager works at the previous step's time and sees
    // the new time on the next step.
    manager_->Idle();
    clock_.Advance(kStepMs);
    for (size_t i = 0; i < simPorts_.size(); ++i)
        Deliver(i);
}

void CLinkRig::Steps(int count)
{
    for (int i = 0; i < count; ++i)
        Step();
}

bool CLinkRig::StepUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        // The condition is checked before each step and once more after the last, so done runs at
        // most limit + 1 times; with limit 0 it is only checked.
        if (done())
            return true;
        Step();
    }
    return done();
}

bool CLinkRig::Settle(uint8_t port, int limit)
{
    return StepUntil(
        [&] {
            const CSynth* synth = manager_->GetSynth(port);
            // Not settled while the port has no synthesizer, its settings are not yet in, or the
            // port awaits an answer.
            if (synth == nullptr || !synth->HasSettings() || manager_->GetPort(port)->Awaited().IsAwaiting())
                return false;
            for (uint8_t slot = 0; slot < synth->GetSlotCount(); ++slot) {
                const CRecordingPatch* document = patches.Find(port, slot);
                // Any busy slot, or a linked document with parts still to ask for, keeps the port
                // unsettled.
                if (synth->IsSlotBusy(slot) || (document != nullptr && !document->parts.empty()))
                    return false;
            }
            return true;
        },
        limit);
}

bool CLinkRig::FlashScanEnded(uint8_t port)
{
    // Feeds the port's tracker the listing from the simulator the port was opened on; portSynths_
    // starts at 0 for ports never opened.
    return scanEnds_.at(port)(testsupport::ListingOf(*simPorts_.at(portSynths_.at(port))), manager_->GetPort(port));
}

std::vector<std::string> CLinkRig::SynthLog(size_t i)
{
    return simPorts_.at(i)->With([](sim::CSimulator& s) {
        std::vector<std::string> texts;
        for (const sim::SimLogEntry& entry : s.Log())
            texts.push_back(entry.text);
        return texts;
    });
}

std::vector<Bytes> CLinkRig::SynthReceived(size_t i)
{
    return simPorts_.at(i)->TakeReceived();
}

} // namespace linkrig
