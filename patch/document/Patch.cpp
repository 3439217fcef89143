/*
 * Implements the patch document: the constructor builds both areas, the maps, the headers and the
 * undo history, and windows open through the installed editor services. Link queries forward to
 * the slot's synthesizer and give false or zero while unlinked, except the busy and exchange
 * checks, which still report missing parts. A header edit is sent at once or held until a due
 * time. RequestNextPart, called repeatedly, asks for the missing parts in a fixed order, then
 * sends a due held header and the two start requests. Name and header changes go out as molecules
 * through SendAndApplyMolecules rather than being stored directly.
 */
#include "framework/files/FileSpec.h"
#include "patch/PatchError.h"
#include "patch/document/Patch.h"

#include "patch/area/DspLoadTable.h"
#include "patch/area/ModuleList.h"
#include "patch/area/PatchBackground.h"
#include "patch/clip/ModuleSelection.h"
#include "patch/document/EditorServicesInterface.h"
#include "synth/link/SynthLinkInterface.h"
#include "patch/edit/UndoHistory.h"
#include "patch/maps/CtrlMap.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "platform/system/Clock.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/protocol/ParamValueBlock.h"

#include <sstream>

namespace {

// The name of a new document, and of a slot's patch whose name has not
// arrived yet.
constexpr const char* kNoName = "No name";
constexpr const char* kUnknownName = "Unknown";

} // namespace

CPatch::CPatch(bool openWindow, uint32_t windowArgument)
    : undo_(std::make_unique<CUndoHistory>()), selection_(std::make_unique<CModuleSelection>()),
      area0_(std::make_unique<CPatchBackground>(*this, 0)), area1_(std::make_unique<CPatchBackground>(*this, 1)),
      ctrlMap_(std::make_unique<CCtrlMap>()), morphMap_(std::make_unique<CMorphMap>()),
      knobMap_(std::make_unique<CKnobMap>()), loadTable_(std::make_unique<CDspLoadTable>()), name_(kNoName),
      receivedHeader_(std::make_unique<CPatchHeader>()), editedHeader_(std::make_unique<CPatchHeader>())
{
    UpdateTitle();
    // Opening a window needs editor services installed, since GetEditorServices stops the program
    // otherwise; a document built without a window needs none until OpenWindow.
    if (openWindow) {
        OpenWindow(windowArgument);
    }
}

CPatch::~CPatch()
{
    // Documents are deleted once their window has gone (or at exit, after
    // the windows), so there is no window to close here.
    UnlinkFromSynth();
    // The selection points into the areas; it goes first.
    selection_->Clear();
}

// Window.

void CPatch::OpenWindow(uint32_t argument)
{
    // A second open brings the existing window forward instead of making another; only a new
    // window starts with dirty_ cleared.
    if (window_ != nullptr) {
        window_->BringToFront();
        return;
    }
    dirty_ = false;
    window_ = GetEditorServices().OpenPatchWindow(*this, argument);
}

void CPatch::CloseWindow()
{
    if (window_ != nullptr) {
        window_->Close();
    }
}

void CPatch::OnWindowClosed()
{
    window_ = nullptr;
    // What the window showed goes to the slot now, not after its delay:
    // the window was the last place it could be seen waiting.
    SendHeldEdit();
    // dirty_ is set directly, not through ClearDirty, so no title update follows the window's
    // closing.
    dirty_ = false;
}

void CPatch::BringWindowToFront()
{
    if (window_ != nullptr) {
        window_->BringToFront();
    }
}

void CPatch::RefreshWindows() const
{
    if (window_ != nullptr) {
        window_->Refresh();
    }
}

// Link.

void CPatch::LinkToSynth(CSynthLinkInterface* synth, uint8_t slot, bool select)
{
    synth_ = synth;
    // Any slot above kNoSlot is clamped to it (slot 9 becomes 4), and the synthesizer is still
    // told of the registration with that slot.
    slot_ = slot > kNoSlot ? kNoSlot : slot;
    if (synth_ != nullptr) {
        synth_->RegisterSlotPatch(slot_, *this, select);
    }
    UpdateTitle();
}

void CPatch::UnlinkFromSynth()
{
    if (synth_ == nullptr) {
        return;
    }
    CSynthLinkInterface* synth = synth_;
    // synth_ goes null before ReleaseSlot, so a call back into UnlinkFromSynth during the release
    // returns at the null check instead of releasing twice.
    synth_ = nullptr;
    synth->ReleaseSlot(slot_);
    slot_ = kNoSlot;
    // By now IsActivePatch is false; the shown values are reset only while a window exists.
    ClearModuleValues();
    UpdateTitle();
    RefreshWindows();
}

bool CPatch::GetPortIndex(uint8_t& port) const
{
    if (synth_ == nullptr) {
        return false;
    }
    port = synth_->GetPortIndex();
    return true;
}

bool CPatch::IsSlotActive() const
{
    return synth_ != nullptr && synth_->IsSlotSelected(slot_);
}

uint32_t CPatch::GetWaitingEdits(uint64_t& sinceMs) const
{
    return synth_ != nullptr ? synth_->GetWaitingEdits(slot_, sinceMs) : 0;
}

bool CPatch::IsSlotBusy() const
{
    if (synth_ != nullptr && synth_->IsSlotBusy(slot_)) {
        return true;
    }
    // Missing parts count as busy even without a synthesizer, so an unlinked document still
    // waiting for parts reads busy.
    return HasMissingParts();
}

bool CPatch::IsSlotInExchange() const
{
    return (synth_ != nullptr && synth_->IsSlotInExchange(slot_)) || HasMissingParts();
}

bool CPatch::IsSlotLoading() const
{
    return synth_ != nullptr && synth_->IsSlotLoading(slot_);
}

bool CPatch::GetSlotVoiceCount(uint8_t& voices) const
{
    return synth_ != nullptr && synth_->GetSlotVoiceCount(slot_, voices);
}

bool CPatch::IsActivePatch() const
{
    return synth_ != nullptr && synth_->IsCurrentSlot(slot_);
}

// Name, notes, dirty state.

std::string CPatch::GetName() const
{
    // Until SetName or ClearMissingParts clears nameMissing_, the stored name (kNoName at first)
    // is hidden behind kUnknownName.
    return nameMissing_ ? kUnknownName : name_;
}

void CPatch::SetName(const std::string& name)
{
    name_ = name;
    nameMissing_ = false;
    UpdateTitle();
}

void CPatch::SendPatchName(const std::string& name)
{
    CMoleculePacket packet;
    // The name is not stored here; it goes out as a name dump through SendAndApplyMolecules.
    packet.Append(std::make_unique<CMPatchNameDump>(name));
    SendAndApplyMolecules(packet);
}

void CPatch::SetNotes(const std::string& notes)
{
    if (notes == notes_)
        return;
    notes_ = notes;
    SetDirty();
}

void CPatch::SetDirty()
{
    // The title is refreshed only when the state really flips, so repeated calls cost nothing.
    if (!dirty_) {
        dirty_ = true;
        UpdateTitle();
    }
}

void CPatch::ClearDirty()
{
    if (dirty_) {
        dirty_ = false;
        UpdateTitle();
    }
}

void CPatch::RequestCurrentNotes()
{
    // Marking the notes missing makes a later RequestNextPart ask for them, once no earlier part
    // is still to request; HasMissingParts stays true meanwhile.
    SetDirty();
    currentNotesMissing_ = true;
}

bool CPatch::HasMissingParts() const
{
    return headerMissing_ || nameMissing_ || currentNotesMissing_ || morphMap_->IsMissing() || knobMap_->IsMissing() ||
        ctrlMap_->IsMissing() || area1_->HasPendingRequests() || area0_->HasPendingRequests();
}

void CPatch::ClearMissingParts()
{
    headerMissing_ = false;
    nameMissing_ = false;
    // The title follows at once, since GetName switches from kUnknownName to the stored name.
    UpdateTitle();
    currentNotesMissing_ = false;
    morphMap_->ClearMissing();
    knobMap_->ClearMissing();
    ctrlMap_->ClearMissing();
    area1_->ClearPendingRequests();
    area0_->ClearPendingRequests();
}

void CPatch::MarkStartRequestsSent()
{
    // RequestNextPart then skips both start requests; ResendFlushBlink reopens the first.
    flushBlinkSent_ = true;
    focusRequestSent_ = true;
}

// Headers.

void CPatch::SetPatchHeader(const CPatchHeader& header)
{
    // A header edited before the slot's own header has arrived is dropped, as is one equal to the
    // edited header.
    if (headerMissing_ || header.Equals(*editedHeader_)) {
        return;
    }
    // Compared before the edited header is overwritten; only differences that matter to the
    // synthesizer make the document dirty.
    const bool changesPatch = editedHeader_->DiffersForSynth(header);
    cleanHeader_.reset();
    *editedHeader_ = header;
    // A change is one as it is made, though it may reach the slot later (a
    // voice change waits out its delay): Quit, Close and a quit signal in
    // between ask about it.
    if (changesPatch) {
        SetDirty();
    }
    const uint64_t now = platform::NowMilliseconds();
    headerEditTime_ = now;
    if (header.Equals(*receivedHeader_)) {
        // Back to what the slot holds (a Cancel within the delay): a send
        // still waiting would put the abandoned header back.
        headerSendPending_ = false;
        return;
    }
    if (!IsLinked()) {
        SendPatchHeader(*editedHeader_);
        return;
    }
    // A voice change is always held, even on an idle slot.
    const bool sameVoices = header.SameVoices(*receivedHeader_);
    // A header held back keeps the slot busy: a later one takes its place.
    if (!IsSlotInExchange() && sameVoices) {
        SendPatchHeader(*editedHeader_);
        return;
    }
    if (!headerSendPending_) {
        headerHeldSince_ = now;
    }
    headerSendPending_ = true;
    // A voice change at 1000 ms is due at 1600; another at 1300 moves it to 1900 while
    // headerHeldSince_ stays 1000. A same-voice header held only by an exchange is due at once,
    // sent by the next RequestNextPart that reaches that step.
    headerSendDue_ = sameVoices ? now : now + kVoiceChangeDelayMs;
}

void CPatch::RestorePatchHeader(const CPatchHeader& header, bool dirty)
{
    SetPatchHeader(header);
    // With dirty true the restore acts as a plain edit.
    if (dirty) {
        return;
    }
    // Only a restore that ends up held is remembered in cleanHeader_.
    if (headerSendPending_) {
        cleanHeader_ = header;
    }
    ClearDirty();
}

void CPatch::SendHeldEdit()
{
    // Unlinked, the held header stays pending rather than being dropped.
    if (!headerSendPending_ || !IsLinked()) {
        return;
    }
    headerSendPending_ = false;
    SendPatchHeader(*editedHeader_);
}

std::optional<uint64_t> CPatch::GetHeldEditTime() const
{
    return headerSendPending_ ? std::optional<uint64_t>(headerHeldSince_) : std::nullopt;
}

void CPatch::SendPatchHeader(const CPatchHeader& header)
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMPatchHeaderDump>(header));
    SendAndApplyMolecules(packet);
}

// Module values.

void CPatch::ShowModuleValues()
{
    if (!IsActivePatch()) {
        return;
    }
    // Slots above 3 read block 3.
    CParamValueBlock& block = synth_->GetValueBlock(slot_ > 3 ? 3 : slot_);
    if (!block.HasChanges()) {
        return;
    }
    // The counters are shared by both calls, area 1 first.
    size_t states = 0;
    size_t values = 0;
    area1_->ApplyModuleValues(block, states, values);
    area0_->ApplyModuleValues(block, states, values);
}

void CPatch::ClearModuleValues()
{
    if (!HasWindow()) {
        return;
    }
    // A default block with every entry marked changed is applied to both areas, so each module
    // value is rewritten from the block's initial contents.
    CParamValueBlock block;
    block.MarkAllChanged();
    size_t states = 0;
    size_t values = 0;
    area1_->ApplyModuleValues(block, states, values);
    area0_->ApplyModuleValues(block, states, values);
}

// Parts.

bool CPatch::IsEmpty() const
{
    return area0_->GetModules().GetCount() == 0 && area1_->GetModules().GetCount() == 0;
}

CPatchBackground* CPatch::GetArea(int32_t index) const
{
    switch (index) {
    case 0:
        return area0_.get();
    case 1:
        return area1_.get();
    default:
        return nullptr;
    }
}

CPatchBackground& CPatch::RequireArea(int32_t index) const
{
    CPatchBackground* area = GetArea(index);
    // Same lookup as GetArea, but any index other than 0 or 1 throws XPDontExist instead of giving
    // null.
    if (area == nullptr) {
        throw XPDontExist(PatchErrorCode::kModuleDoesNotExist);
    }
    return *area;
}

void CPatch::AddModuleLoad(const CModuleInterface& module)
{
    loadTable_->AddModule(module);
}

void CPatch::RemoveModuleLoad(const CModuleInterface& module)
{
    loadTable_->RemoveModule(module);
}

void CPatch::SetCableStyle(uint32_t style)
{
    area1_->SetCableStyle(style);
    area0_->SetCableStyle(style);
}

void CPatch::UpdateCableDisplay()
{
    // The shake: every curved cable gets a new shape and is marked pending;
    // then each area redraws what its renderers report pending.
    area1_->ReshapeCurvedCables();
    area0_->ReshapeCurvedCables();
    area1_->RedrawPendingCables();
    area0_->RedrawPendingCables();
}

void CPatch::RebuildLabels() const
{
    area1_->RebuildLabels();
    area0_->RebuildLabels();
}

void CPatch::UpdateTitle()
{
    // The title is not stored: refreshing the window shows it anew.
    RefreshWindows();
}

std::string CPatch::GetTitle() const
{
    // Example: name Bass, dirty, port index 1 with no synthesizer name, slot 1 gives
    // "Bass*<-->Port 2, Slot B".
    std::ostringstream title;
    title << GetName();
    if (dirty_) {
        title << '*';
    }
    if (synth_ != nullptr) {
        std::string synthName;
        if (synth_->GetSynthName(synthName)) {
            title << "<-->" << synthName;
        } else {
            title << "<-->Port " << int(synth_->GetPortIndex()) + 1;
        }
        title << ", Slot " << char('A' + slot_);
    }
    return title.str();
}

// Requests.

bool CPatch::RequestNextPart()
{
    // Header and name share one packet and come before anything else.
    if (headerMissing_ || nameMissing_) {
        CMoleculePacket packet;
        if (headerMissing_) {
            packet.Append(std::make_unique<CMPatchHeaderRequest>());
        }
        if (nameMissing_) {
            packet.Append(std::make_unique<CMPatchNameRequest>());
        }
        SendOnly(packet);
        return true;
    }
    // The chain short-circuits: the first step that returns true ends the call, and area 1
    // precedes area 0 at every step.
    if (area1_->RequestModules() || area0_->RequestModules() || area1_->RequestCables() || area0_->RequestCables() ||
        area1_->RequestModuleParams() || area0_->RequestModuleParams() || morphMap_->RequestIfMissing(*this) ||
        knobMap_->RequestIfMissing(*this) || ctrlMap_->RequestIfMissing(*this) || area1_->RequestModuleName() ||
        area0_->RequestModuleName() || area1_->RequestCustomData() || area0_->RequestCustomData()) {
        return true;
    }
    CMoleculePacket packet;
    if (currentNotesMissing_) {
        packet.Append(std::make_unique<CMCurrentNotesRequest>());
        SendOnly(packet);
        return true;
    }
    // A held header goes only once no earlier step had anything to ask and its due time has
    // passed.
    if (headerSendPending_ && platform::NowMilliseconds() >= headerSendDue_) {
        SendHeldEdit();
        return true;
    }
    if (!flushBlinkSent_) {
        flushBlinkSent_ = true;
        packet.Append(std::make_unique<CMFlushBlink>());
        SendOnly(packet);
        return true;
    }
    // The focus request comes in a call after the flush blink, each sent once.
    if (!focusRequestSent_) {
        focusRequestSent_ = true;
        focusAnswerAwaited_ = true;
        packet.Append(std::make_unique<CMParamFocusRequest>());
        SendOnly(packet);
        return true;
    }
    return false;
}

void CPatch::SendCtrlSnapshot()
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMSendCtrlSnap>());
    SendAndApplyMolecules(packet);
}

// The maps' questions.

bool CPatch::HasParam(const ParamAddress& address) const
{
    // Location 2 has no area: only module 1 with params 0 to 3 exists there, matching the default
    // focus {2, 1, 0}.
    if (address.location == 2) {
        return address.module == 1 && address.param < 4;
    }
    const CPatchBackground* area = GetArea(address.location);
    return area != nullptr && area->HasParam(address);
}

bool CPatch::CanMorph(const ParamAddress& address) const
{
    // Location 2, or any index without an area, cannot morph.
    const CPatchBackground* area = GetArea(address.location);
    if (area == nullptr) {
        return false;
    }
    const CModuleInterface* module = area->FindModule(address.module);
    return module != nullptr && module->IsMorphable(address.param);
}
