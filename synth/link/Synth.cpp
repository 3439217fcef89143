#include "synth/link/Synth.h"

#include "framework/windows/ABCWindow.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/base/MainThread.h"
#include "platform/system/Clock.h"
#include "synth/molecules/MoleculeBuilder.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/protocol/ProtocolErrors.h"
#include "synth/molecules/FlashMolecules.h"
#include "synth/molecules/PatchMolecules.h"
#include "synth/molecules/SynthMolecules.h"
#include "synth/link/MoleculeSender.h"
#include "synth/link/PortManager.h"
#include "synth/link/SlotPatchInterface.h"
#include "synth/link/SlotPatchManagerInterface.h"
#include "synth/link/SynthPort.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <ranges>

namespace {

constexpr uint8_t kNoSlot = CMoleculePacket::kNoSlot;

// Clears a received packet however its delivery ends.
class CPacketClearer {
public:
    explicit CPacketClearer(CMoleculePacket& packet) : packet_(packet) { }
    ~CPacketClearer() { packet_.Clear(); }
    CPacketClearer(const CPacketClearer&) = delete;
    CPacketClearer& operator=(const CPacketClearer&) = delete;

private:
    CMoleculePacket& packet_;
};

} // namespace

CSynth::CSynth(CSynthPort& port, uint8_t slotCount, uint8_t bankCount, uint32_t modelFlag)
    : modelFlag_(modelFlag), pendingSelection_(slotCount), slots_(slotCount),
      flashMemory_(std::make_unique<CFlashMemory>(*this, bankCount)),
      bankTransfer_(std::make_unique<CBankTransfer>(*this)), slotCount_(slotCount), selection_(slotCount),
      voices_(slotCount), portIndex_(port.GetPortIndex()), port_(port),
      sender_(std::make_unique<CMoleculeSender>(port, [this](uint8_t slot) { return GetSlotNumber(slot); })),
      readBack_(slotCount)
{
    bankTransfer_->SetDocuments(Manager().GetTransferDocuments());
    try {
        for (uint8_t slot = 0; slot < slotCount_; ++slot)
            Manager().GetPatchManager().NewEmptySlotPatch(*this, slot);
    } catch (...) {
        MakeSlotsLocal();
        throw;
    }
}

CSynth::~CSynth()
{
    // A note played from the editor must not go on sounding once the link
    // ends (at quit the ports close before another exchange would send it).
    if (noteSounding_) {
        try {
            CMoleculePacket packet;
            packet.Append(std::make_unique<CMPlayNote>(CMPlayNote::kNoteOff, soundingNote_));
            StampSynthPacket(packet);
            sender_->SendFinal(packet);
        } catch (...) {
            // The link is going and no one is left to tell; the note stops
            // at the synthesizer's next note off of its key.
            platform::RecordDroppedException("the note off of a closing link");
        }
    }
    assert(std::none_of(slots_.begin(), slots_.end(), [](const CSlotRecord& r) { return r.GetPatch() != nullptr; }) &&
           "the slots' documents are made local (MakeSlotsLocal) before the synthesizer object goes");
}

CPortManager& CSynth::Manager() const
{
    return port_.GetManager();
}

// ---- slots ----

CSlotPatchInterface* CSynth::GetSlotPatch(uint8_t slot) const
{
    return slot < slotCount_ ? slots_[slot].GetPatch() : nullptr;
}

std::string CSynth::GetSlotPatchName(uint8_t slot) const
{
    const CSlotPatchInterface* patch = GetSlotPatch(slot);
    return patch != nullptr ? patch->GetName() : std::string();
}

uint8_t CSynth::GetSlotNumber(uint8_t slot) const
{
    return slot < slotCount_ ? slots_[slot].GetNumber() : 0;
}

bool CSynth::IsSlotBusy(uint8_t slot) const
{
    return IsSlotInExchange(slot) || sender_->HasLiveToConfirm(slot);
}

bool CSynth::IsSlotInExchange(uint8_t slot) const
{
    if (slot >= slotCount_)
        return true;
    const CSlotRecord& record = slots_[slot];
    return MayLackSentEdits(slot) || record.IsNumberMissing() || IsWaitingForReply() || port_.Awaited().IsAwaiting();
}

bool CSynth::MayLackSentEdits(uint8_t slot) const
{
    const CSlotRecord& record = slots_[slot];
    const CSlotPatchInterface* patch = record.GetPatch();
    return patch != nullptr &&
        (record.GetState() == CSlotRecord::kFresh || patch->GetHeldEditTime() || sender_->IsSlotPending(slot));
}

bool CSynth::MayLackEdits(uint8_t slot) const
{
    return slot < slotCount_ &&
        (MayLackSentEdits(slot) || sender_->HasLiveToConfirm(slot) || readBack_.IsPending(*this, slot));
}

bool CSynth::IsSlotLoading(uint8_t slot) const
{
    if (slot >= slotCount_)
        return true;
    const CSlotRecord& record = slots_[slot];
    return record.GetState() != CSlotRecord::kNothingToSend || record.IsNumberMissing();
}

uint32_t CSynth::GetWaitingEdits(uint8_t slot, uint64_t& sinceMs) const
{
    std::optional<CMoleculeSender::CBacklog> backlog = sender_->GetBacklog(slot);
    // An edit the document still holds back waits as well.
    const CSlotPatchInterface* patch = GetSlotPatch(slot);
    if (const std::optional<uint64_t> held = patch != nullptr ? patch->GetHeldEditTime() : std::nullopt) {
        if (!backlog)
            backlog = CMoleculeSender::CBacklog{0, *held};
        ++backlog->edits;
        backlog->sinceMs = std::min(backlog->sinceMs, *held);
    }
    if (!backlog)
        return 0;
    sinceMs = backlog->sinceMs;
    return backlog->edits;
}

void CSynth::RegisterSlotPatch(uint8_t slot, CSlotPatchInterface& patch, bool select)
{
    if (slot >= slotCount_)
        return;
    if (slots_[slot].GetPatch() != &patch)
        ReleaseSlot(slot);
    CSlotRecord& record = slots_[slot];
    record.SetPatch(&patch);
    if (select) {
        record.SetState(CSlotRecord::kFresh);
        record.MarkNumberMissing();
        Manager().SelectSlot(portIndex_, slot);
    } else {
        record.SetState(CSlotRecord::kNothingToSend);
        if (!record.IsNumberKnown())
            record.MarkNumberMissing();
    }
}

void CSynth::ReleaseSlot(uint8_t slot)
{
    if (slot >= slotCount_)
        return;
    CSlotRecord& record = slots_[slot];
    CSlotPatchInterface* const patch = record.GetPatch();
    record.SetPatch(nullptr);
    record.SetState(CSlotRecord::kNothingToSend);
    if (patch != nullptr)
        patch->UnlinkFromSynth();
}

void CSynth::MakeSlotsLocal()
{
    for (uint8_t slot = 0; slot < slotCount_; ++slot)
        ReleaseSlot(slot);
}

// ---- sending ----

void CSynth::StampSynthPacket(CMoleculePacket& packet) const
{
    if (packet.GetSlot() == kNoSlot)
        packet.SetSlot(0);
    packet.ClearSessionNumber();
}

bool CSynth::StampSlotPacket(CMoleculePacket& packet) const
{
    const uint8_t slot = packet.GetSlot();
    if (slot >= slotCount_)
        return false;
    packet.SetSessionNumber(slots_[slot].GetNumber());
    return true;
}

template <class Send> void CSynth::Queue(const Send& send)
{
    try {
        send();
    } catch (const XMStreamOverflow&) {
        throw;
    } catch (const std::bad_alloc&) {
        port_.SetOutOfMemory();
    } catch (...) {
        port_.FailAtNextStep(CurrentErrorText());
    }
}

void CSynth::SendRequest(CMoleculePacket& packet)
{
    StampSynthPacket(packet);
    Queue([&] { sender_->SendRequest(packet); });
}

void CSynth::AwaitResult()
{
    port_.Awaited().AwaitResult(sender_->GetLastQueuedSerial());
}

void CSynth::EndResultWait()
{
    port_.Awaited().EndResultWait();
}

bool CSynth::IsResultAwaited() const
{
    return port_.Awaited().IsResultAwaited();
}

void CSynth::WantStep()
{
    port_.WantStep();
}

std::string CSynth::GetStoredName(CFlashAddress address) const
{
    for (const CFlashEntry& entry : flashMemory_->GetBank(address.bank))
        if (entry.location == address.location)
            return entry.name;
    return {};
}

void CSynth::SendDump(CMoleculePacket& packet)
{
    StampSynthPacket(packet);
    sender_->SendDump(packet);
}

void CSynth::SendPatchEdit(CMoleculePacket& packet)
{
    if (!StampSlotPacket(packet))
        return;
    OrderSlot(packet.GetSlot());
    sender_->SendEdit(packet);
    NoteHeaderSent(packet);
}

void CSynth::SendLiveEdit(CMoleculePacket& packet)
{
    if (!StampSlotPacket(packet))
        return;
    OrderSlot(packet.GetSlot());
    // An empty packet sends nothing: no frame could have been spoilt.
    if (!packet.IsEmpty())
        readBack_.NoteLive(packet.GetSlot(), platform::NowMilliseconds());
    sender_->SendLive(packet);
    NoteHeaderSent(packet);
}

void CSynth::SendEditDump(CMoleculePacket& packet)
{
    if (!StampSlotPacket(packet))
        return;
    OrderSlot(packet.GetSlot());
    sender_->SendDump(packet);
    NoteHeaderSent(packet);
}

void CSynth::OrderSlot(uint8_t slot)
{
    // A patch bound to the slot goes out at the port's next quiet step,
    // which a busy link puts off: an edit made before then would reach the
    // slot's old patch under its old number. The patch (built before the
    // edit is applied to it) and the request for the slot's new number take
    // their place in the slot's order now, and the edit waits behind them;
    // so does one of a slot whose number is to be asked.
    CSlotRecord& record = slots_[slot];
    if (record.GetState() == CSlotRecord::kFresh && record.GetPatch() != nullptr)
        SendFreshPatch(slot);
    else if (record.IsNumberMissing() && !sender_->IsSessionAsked(slot))
        RequestSessionNumber(slot);
    assert(sender_->IsSlotPending(slot) || !record.IsNumberMissing());
}

void CSynth::NoteHeaderSent(const CMoleculePacket& packet)
{
    // The synthesizer reports the voices a slot gets only when asked; a
    // header may change them (at once or when the synthesizer has room).
    for (const CMolecule* molecule : packet)
        if (dynamic_cast<const CMPatchHeaderDump*>(molecule))
            voicesAsked_ = true;
}

void CSynth::SendRequestAndHandle(CMoleculePacket& packet)
{
    SendRequest(packet);
    HandleMolecules(packet);
}

// ---- receiving ----

void CSynth::OnReplyFrame(std::span<const uint8_t> frame)
{
    assert(platform::IsMainThread());
    if (sender_->ReceiveReply(frame)) {
        CMoleculePacket& packet = sender_->GetReplyPacket();
        const CPacketClearer clearer(packet);
        if (!readBack_.TakeAnswer(*this, packet))
            DeliverPacket(packet);
        // A message of a bank transfer or a flash command answered, and its
        // result is still awaited: what came was a copy of an earlier
        // answer. The message awaits its own, and the port sends it again
        // at its pace.
        if (port_.Awaited().IsAnsweredBeforeResult()) {
            sender_->AwaitAgain();
            return;
        }
    }
    // Only now the next message goes: a session number the answer told is
    // the one the slot's next message carries.
    sender_->Pump();
}

void CSynth::OnSynthFrame(std::span<const uint8_t> frame)
{
    CMoleculePacket& packet = sender_->ReceiveMessage(frame);
    const CPacketClearer clearer(packet);
    DeliverPacket(packet);
}

void CSynth::PumpSender()
{
    sender_->Pump();
}

void CSynth::DeliverPacket(CMoleculePacket& packet)
{
    if (packet.IsEmpty())
        return;
    if (packet.GetTarget() == CMoleculeBuilder::kTargetSynth)
        HandleMolecules(packet);
    else if (packet.GetTarget() == CMoleculeBuilder::kTargetPatch)
        DeliverToSlot(packet);
}

void CSynth::DeliverToSlot(CMoleculePacket& packet)
{
    const uint8_t slot = packet.GetSlot();
    // Without a number the packet cannot be matched with the slot's patch.
    if (slot >= slotCount_ || packet.HasNoNumber())
        return;
    CSlotRecord& record = slots_[slot];
    if (record.GetPatch() == nullptr || record.IsNumberMissing())
        return;
    if (packet.GetSessionNumber() == record.GetNumber()) {
        try {
            record.GetPatch()->ApplyMoleculeList(packet);
        } catch (const XTorvanBase& error) {
            // The document keeps what it took; the user learns what it
            // refused, and the link stays up for the other parts and slots.
            Manager().ReportRefusedPart(portIndex_, slot, error.GetText());
        }
        // The windows that follow the patch (floaters, toolbar) see the change.
        NSHarrowen::UpdateAllWindows();
    } else {
        TakeNewPatch(slot, packet.GetSessionNumber());
    }
}

void CSynth::TakeNewPatch(uint8_t slot, uint8_t number)
{
    // What waits of the slot was made for the patch it held: it keeps that
    // patch's number.
    sender_->PinSlot(slot, slots_[slot].GetNumber());
    slots_[slot].SetNumber(number);
    port_.GetSlotParamBlock(slot).Clear();
    Manager().GetPatchManager().NewPatchFromSynth(portIndex_, slot);
}

void CSynth::HandleMolecules(CMoleculePacket& packet)
{
    for (const CMolecule* molecule : packet) {
        molecule->Handle(*this, packet);
        if (molecule->AnnouncesPatch())
            break;
    }
    NSHarrowen::UpdateAllWindows();
}

// ---- idle work ----

bool CSynth::Poll()
{
    assert(platform::IsMainThread());
    if (sender_->ConfirmLive(false))
        return true;
    if (ExchangeState())
        return true;
    for (uint8_t slot = 0; slot < slotCount_; ++slot) {
        if (PollSlot(slot))
            return true;
    }
    if (bankTransfer_->Tick())
        return true;
    return flashMemory_->ContinueScan() || readBack_.Poll(*this, platform::NowMilliseconds());
}

void CSynth::SendWaitingEdits()
{
    for (const CSlotRecord& record : slots_)
        if (CSlotPatchInterface* patch = record.GetPatch())
            patch->SendHeldEdit();
    sender_->ConfirmLive(true);
}

bool CSynth::HasEditsUnanswered() const
{
    for (uint8_t slot = 0; slot < slotCount_; ++slot)
        if (MayLackEdits(slot))
            return true;
    // Live values of a slot released meanwhile, and the synthesizer
    // object's own requests (settings, a flash command).
    return sender_->HasLiveToConfirm() || sender_->IsWaitingForReply();
}

bool CSynth::PollSlot(uint8_t slot)
{
    CSlotRecord& record = slots_[slot];
    if (record.GetState() == CSlotRecord::kFresh && record.GetPatch() != nullptr) {
        SendFreshPatch(slot);
        return true;
    }
    if (record.IsNumberMissing()) {
        // The request asked goes in the slot's order; its answer settles it.
        if (!sender_->IsSessionAsked(slot))
            RequestSessionNumber(slot);
        return true;
    }
    return record.GetPatch() != nullptr && record.GetPatch()->RequestNextPart();
}

void CSynth::SendFreshPatch(uint8_t slot)
{
    CSlotRecord& record = slots_[slot];
    CMoleculePacket packet;
    record.GetPatch()->BuildPatchDump(packet);
    packet.Append(std::make_unique<CMDumpBubbleDestination>(0, 0, 0, record.GetPatch()->GetName()));
    // The slot the document is bound to, not slot A, after what the slot's
    // earlier document sent.
    packet.SetSlot(slot);
    record.SetState(CSlotRecord::kNothingToSend);
    // The synthesizer gives the slot a new session number with the patch:
    // the request for it follows in the slot's order, and what is edited
    // meanwhile waits behind it.
    record.MarkNumberMissing();
    CMoleculePacket request;
    request.Append(std::make_unique<CMSessionNumberRequest>());
    request.SetSlot(slot);
    StampSynthPacket(packet);
    StampSynthPacket(request);
    Queue([&] { sender_->SendSlotPatch(packet, request); });
}

bool CSynth::ExchangeState()
{
    if (settingsMissing_ || selectionMissing_ || voicesMissing_ || voicesAsked_ ||
        Manager().GetPortChange(portIndex_) != 0) {
        RequestSynthState();
        return true;
    }
    if (selectionPending_) {
        selectionPending_ = false;
        SendSlotSelection(pendingSelection_);
        return true;
    }
    if (noteOffPending_) {
        noteOffPending_ = false;
        noteSounding_ = false;
        SendNote(CMPlayNote::kNoteOff, soundingNote_);
        NSHarrowen::UpdateAllWindows();
        return true;
    }
    if (noteOnPending_) {
        noteOnPending_ = false;
        noteSounding_ = true;
        soundingNote_ = noteToPlay_;
        SendNote(CMPlayNote::kNoteOn, noteToPlay_);
        return true;
    }
    if (IsNoteActive() && !Manager().IsCurrentPort(portIndex_))
        ReleaseNote();
    return false;
}

void CSynth::RequestSynthState()
{
    CMoleculePacket packet;
    if (settingsMissing_)
        packet.Append(std::make_unique<CMSynthDataRequest>());
    if (selectionMissing_)
        packet.Append(std::make_unique<CMSlotSelectionRequest>());
    switch (Manager().GetPortChange(portIndex_)) {
    case 1:
        packet.Append(std::make_unique<CMSlotFocusRequest>());
        Manager().ClearPortChange(portIndex_);
        break;
    case 2: {
        const uint8_t focus = Manager().IsCurrentPort(portIndex_) ? Manager().GetCurrentSlot() : kNoSlot;
        packet.Append(std::make_unique<CMSlotFocusDump>(focus));
        Manager().ClearPortChange(portIndex_);
        break;
    }
    default:
        break;
    }
    if (voicesMissing_ || voicesAsked_)
        packet.Append(std::make_unique<CMNumberOfVoicesRequest>());
    voicesAsked_ = false;
    SendDump(packet);
}

void CSynth::SendNote(uint8_t state, uint8_t note)
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMPlayNote>(state, note));
    SendDump(packet);
}

// ---- state ----

bool CSynth::IsSlotActive(uint8_t slot) const
{
    return !settingsMissing_ && selection_.IsActive(slot);
}

void CSynth::SetActiveSlots(const CSlotSelection& selection)
{
    if (!IsWaitingForReply() && !port_.Awaited().IsAwaiting()) {
        SendSlotSelection(selection);
    } else {
        pendingSelection_.CopyFlagsFrom(selection);
        selectionPending_ = true;
    }
}

void CSynth::SendSlotSelection(const CSlotSelection& selection)
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMSlotSelectionDump>(selection));
    SendRequestAndHandle(packet);
}

void CSynth::SendSynthSettings(const CSynthSettings& settings)
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMSynthDataDump>(settings));
    SendRequestAndHandle(packet);
}

void CSynth::RequestSessionNumber(uint8_t slot)
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMSessionNumberRequest>());
    packet.SetSlot(slot);
    StampSynthPacket(packet);
    sender_->SendSessionRequest(packet);
}

bool CSynth::GetSlotVoiceCount(uint8_t slot, uint8_t& voices) const
{
    voices = voices_.GetVoices(slot);
    return !voicesMissing_;
}

bool CSynth::GetSynthName(std::string& name) const
{
    if (settingsMissing_)
        return false;
    // With " (Port n)" when another port's synthesizer has the same name.
    name = Manager().GetDisplayName(portIndex_);
    return true;
}

bool CSynth::IsCurrentSlot(uint8_t slot) const
{
    return Manager().GetCurrentSlotOf(portIndex_) == slot;
}

void CSynth::MakeCurrentSlot(uint8_t slot)
{
    Manager().SelectSlot(portIndex_, slot);
}

CParamValueBlock& CSynth::GetSlotParamBlock(uint8_t slot)
{
    return port_.GetSlotParamBlock(slot);
}

bool CSynth::IsWaitingForReply() const
{
    return sender_->IsWaitingForReply();
}

// ---- keyboard note ----

void CSynth::PlayNote(uint8_t note)
{
    if (noteOnPending_ || (noteSounding_ && !noteOffPending_))
        return;
    noteOnPending_ = true;
    noteToPlay_ = note;
}

void CSynth::ReleaseNote()
{
    if (noteOnPending_)
        noteOnPending_ = false;
    else if (noteSounding_)
        noteOffPending_ = true;
}

// ---- handlers ----

void CSynth::OnSynthSettings(const CMSynthDataDump& dump)
{
    settings_ = dump.GetSettings();
    settingsMissing_ = false;
    settingsTime_ = static_cast<uint32_t>(platform::NowMilliseconds());
}

void CSynth::OnSlotSelection(const CMSlotSelectionDump& dump)
{
    selection_.CopyFlagsFrom(dump.GetSelection());
    selectionMissing_ = false;
    selectionPending_ = false;
}

void CSynth::OnSlotFocus(const CMSlotFocusDump& dump)
{
    const uint8_t slot = dump.GetSlot();
    Manager().AdoptSlotFocus(portIndex_, slot);
    if (CSlotPatchInterface* patch = GetSlotPatch(slot))
        patch->BringWindowToFront();
}

void CSynth::OnVoiceCounts(const CMNumberOfVoicesDump& dump)
{
    voices_.CopyFrom(dump.GetVoiceCounts());
    voicesMissing_ = false;
}

void CSynth::OnSessionNumber(const CMSessionNumberDump& dump, const CMoleculePacket& packet)
{
    const uint8_t slot = packet.GetSlot();
    if (slot >= slotCount_)
        return;
    slots_[slot].SetNumber(dump.number);
    port_.GetSlotParamBlock(slot).Clear();
}

void CSynth::OnPatchRelease(const CMSessionPatchRelease& release)
{
    const uint8_t slot = release.slot > 3 ? 3 : release.slot;
    if (slot < slotCount_)
        TakeNewPatch(slot, release.number);
}

void CSynth::OnFlashDataDump(const CMFlashDataDump& dump)
{
    flashMemory_->OnDataDump(dump);
}

void CSynth::OnFlashDeleteDump(const CMFlashDeleteDump& dump)
{
    flashMemory_->OnDeleteDump(dump);
}

void CSynth::OnFlashUsageDump(const CMFlashUsageDump& dump)
{
    flashMemory_->SetUsage(dump.usage);
}

void CSynth::OnFlashCommandResult(const CMFlashCommandResult& result)
{
    if (result.requester == CMFlashCommandResult::kRequesterBankTransfer)
        bankTransfer_->OnCommandResult(result);
    else
        flashMemory_->OnCommandResult(result);
}

void CSynth::OnFlashDumpMarker(const CMFlashDumpMarker& marker, CMoleculePacket& packet)
{
    bankTransfer_->OnDumpMarker(marker, packet);
}

void CSynth::OnLinkLost(const std::string& reason)
{
    bankTransfer_->OnLinkLost(reason);
}

bool CSynth::KeepSlotEdits()
{
    // Only a document the synthesizer may lack some of keeps a change to
    // save: one whose every edit was answered is what the slot holds.
    bool shown = false;
    for (uint8_t slot = 0; slot < slotCount_; ++slot)
        if (MayLackEdits(slot))
            shown = slots_[slot].GetPatch()->KeepEditsOnLinkLoss() || shown;
    return shown;
}
