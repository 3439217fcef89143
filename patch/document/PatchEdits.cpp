/*
 * Turns user actions into molecule packets, sends them to the linked synthesizer, and applies the
 * same packets to the patch through ApplyMoleculeList. SendAndApply is the one path for edits,
 * undo and redo: it stamps the slot, sends the packet as a live or patch edit, applies only what
 * went out, and sets applyingEdit_ while applying. Edits built as a CEditPair pass through
 * ExecutePair, which records them in the undo history only after they were sent and applied.
 * Selection handling, cable edits built by the area's cable tree, and the parameter focus with its
 * help ids also live here.
 */
#include "framework/base/FlagScope.h"
#include "patch/PatchError.h"
#include "patch/area/PatchBackground.h"
#include "patch/clip/ModuleSelection.h"
#include "patch/document/EditorServicesInterface.h"
#include "patch/document/ModuleCursor.h"
#include "patch/document/Patch.h"
#include "synth/link/SynthLinkInterface.h"
#include "patch/edit/UndoHistory.h"
#include "patch/maps/CtrlMap.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/protocol/ProtocolErrors.h"
#include "synth/protocol/ModuleHelpIds.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

void PostAlert(uint32_t alertId)
{
    GetEditorServices().PostDeferredAlert(alertId);
}

} // namespace

// Sending and applying.

bool CPatch::SendAndApply(CMoleculePacket& packet, bool live)
{
    // The slot is stamped before sending; with no synthesizer linked, the packet is still applied
    // to the patch.
    packet.SetSlot(slot_);
    if (synth_ != nullptr) {
        try {
            live ? synth_->SendLiveEdit(packet) : synth_->SendPatchEdit(packet);
        } catch (const XMStreamOverflow&) {
            // Too long for its frame: nothing went out, so nothing is applied.
            GetEditorServices().ShowAlert(kAlertCouldNotPerform, {});
            return false;
        }
    }
    // Marks the editor's own edits while they are applied.
    const NSHarrowen::CFlagScope edit(applyingEdit_);
    // For a patch edit, an error from ApplyMoleculeList reaches the caller, so ExecutePair records
    // nothing in that case.
    if (!live) {
        ApplyMoleculeList(packet);
        return true;
    }
    try {
        ApplyMoleculeList(packet);
    } catch (const XTorvanBase&) {
        // The live path reports nothing: the next value overrides this one.
    } catch (const XPatchError&) {
        // Likewise.
    }
    return true;
}

bool CPatch::KeepEditsOnLinkLoss()
{
    // What the synthesizer did with the edits still unanswered cannot be
    // known; the window keeps them all, and its save question covers them.
    if (!HasWindow()) {
        // With no window there is nowhere to keep the edits, and the caller gets false.
        return false;
    }
    SetDirty();
    return true;
}

void CPatch::SendAndApplyMolecules(CMoleculePacket& packet)
{
    SendAndApply(packet, false);
}

void CPatch::SendAndApplyMoleculesLive(CMoleculePacket& packet)
{
    SendAndApply(packet, true);
}

void CPatch::SendOnly(CMoleculePacket& packet)
{
    packet.SetSlot(slot_);
    if (synth_ != nullptr) {
        synth_->SendEditDump(packet);
    }
}

void CPatch::ExecutePair(std::unique_ptr<CEditPair> pair, bool live)
{
    // A missing pair, or one with nothing to do, is dropped before anything is sent.
    if (pair == nullptr || pair->GetDo().IsEmpty()) {
        return;
    }
    // Recorded only when it went out and was applied.
    if (SendAndApply(pair->GetDo(), live)) {
        undo_->Push(std::move(pair));
    }
}

void CPatch::ExecuteEdit(std::unique_ptr<CEditPair> pair)
{
    ExecutePair(std::move(pair), false);
}

void CPatch::ExecuteEditLive(std::unique_ptr<CEditPair> pair)
{
    ExecutePair(std::move(pair), true);
}

void CPatch::TurnMorphGroup(uint8_t group, uint8_t value)
{
    CMoleculePacket packet;
    // The value is capped at 127, so 200 goes out as 127; it is sent live and never enters the
    // undo history.
    packet.Append(std::make_unique<CMParamChange>(2, 1, group, std::min<uint8_t>(value, 127)));
    SendAndApplyMoleculesLive(packet);
}

void CPatch::PushUndoEntry(std::unique_ptr<CEditPair> pair)
{
    undo_->Push(std::move(pair));
}

bool CPatch::CanUndo() const
{
    return undo_->CanUndo();
}

bool CPatch::CanRedo() const
{
    return undo_->CanRedo();
}

void CPatch::Undo()
{
    // Checked first because GetUndoPacket throws std::logic_error when there is nothing to undo.
    if (!undo_->CanUndo()) {
        return;
    }
    // An edit too long for its frame sends and applies nothing, so it stays
    // in the undo list.
    if (SendAndApply(undo_->GetUndoPacket(), undo_->IsUndoLive())) {
        undo_->MoveUndoToRedo();
    }
}

void CPatch::Redo()
{
    if (!undo_->CanRedo()) {
        return;
    }
    // Same rule as Undo: the entry moves to the undo list only when its packet was sent and
    // applied.
    if (SendAndApply(undo_->GetRedoPacket(), undo_->IsRedoLive())) {
        undo_->MoveRedoToUndo();
    }
}

// Selection.

void CPatch::SelectModule(CModuleInterface& module)
{
    selection_->Add(module);
}

void CPatch::DeselectModule(CModuleInterface& module)
{
    selection_->Remove(module);
}

void CPatch::ClearSelection()
{
    selection_->Clear();
}

bool CPatch::IsSelectionEmpty() const
{
    return selection_->IsEmpty();
}

void CPatch::DragSelection()
{
    if (!selection_->IsEmpty()) {
        GetEditorServices().BeginDragSelection(*this);
    }
}

// Structural edits.

void CPatch::DeleteSelection()
{
    if (selection_->IsEmpty()) {
        return;
    }
    try {
        auto pair = std::make_unique<CEditPair>();
        const uint8_t area = selection_->GetAreaIndex();
        // For each selected module, its knob, controller and morph assignments are removed first,
        // then the cables of all selected modules, then the modules themselves, all in one pair,
        // so one undo restores them together.
        for (const CModuleInterface* module : selection_->GetModules()) {
            knobMap_->MakeDeassignMolecules(*pair, area, module->GetModuleIndex());
            ctrlMap_->MakeDeassignMolecules(*pair, area, module->GetModuleIndex());
            morphMap_->MakeDeassignMolecules(*pair, area, module->GetModuleIndex());
        }
        RequireArea(area).GetStore().MakeDeleteModulesCables(*pair, selection_->GetModuleIndices());
        selection_->MakeDeleteMolecules(*pair);
        ExecuteEdit(std::move(pair));
    } catch (const std::bad_alloc&) {
        PostAlert(kAlertNotEnoughMemory);
    }
}

bool CPatch::ExecuteCableEdit(uint8_t area, const std::function<void(const CCableTree&, CEditPair&)>& build)
{
    try {
        auto pair = std::make_unique<CEditPair>();
        build(RequireArea(area).GetStore(), *pair);
        ExecuteEdit(std::move(pair));
        return true;
    } catch (const XPatchError&) {
        // The builder refused the edit (a loop, a 256th cable): nothing sent.
        return false;
    } catch (const std::bad_alloc&) {
        PostAlert(kAlertNotEnoughMemory);
        return false;
    }
}

bool CPatch::ConnectCable(uint8_t area, const JackAddress& source, const JackAddress& destination)
{
    return ExecuteCableEdit(
        area, [&](const CCableTree& tree, CEditPair& pair) { tree.MakeConnectEdit(pair, source, destination); });
}

bool CPatch::DisconnectConnector(uint8_t area, const JackAddress& jack)
{
    return ExecuteCableEdit(area,
                            [&](const CCableTree& tree, CEditPair& pair) { tree.MakeDisconnectEdit(pair, jack); });
}

bool CPatch::MoveCableEnd(uint8_t area, const JackAddress& oldJack, const JackAddress& newJack)
{
    return ExecuteCableEdit(
        area, [&](const CCableTree& tree, CEditPair& pair) { tree.MakeMoveCableEndEdit(pair, oldJack, newJack); });
}

bool CPatch::BreakConnector(uint8_t area, const JackAddress& jack)
{
    return ExecuteCableEdit(area, [&](const CCableTree& tree, CEditPair& pair) { tree.MakeBreakEdit(pair, jack); });
}

bool CPatch::DeleteConnectorCables(uint8_t area, const JackAddress& jack)
{
    return ExecuteCableEdit(area, [&](const CCableTree& tree, CEditPair& pair) { tree.MakeDeleteEdit(pair, jack); });
}

bool CPatch::RecolorCables(uint8_t area, const JackAddress& jack, uint8_t colour)
{
    return ExecuteCableEdit(area,
                            [&](const CCableTree& tree, CEditPair& pair) { tree.MakeRecolorEdit(pair, jack, colour); });
}

void CPatch::CancelModes()
{
    if (window_ != nullptr) {
        window_->NotifySplitter();
    }
    area1_->EndTracking();
    area0_->EndTracking();
    GetEditorServices().CancelModuleDrag();
}

// Focus.

void CPatch::SetParamFocus(const ParamAddress& address)
{
    // An unchanged focus sends nothing; a new one goes out live, so focus moves never enter undo,
    // and it takes effect through ApplyParamFocusDump.
    if (address == focus_) {
        return;
    }
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMParamFocusDump>(address));
    SendAndApplyMoleculesLive(packet);
}

ParamAddress CPatch::GetDefaultFocus() const
{
    if (!GetEditorServices().HasMorphEntries()) {
        return ParamAddress{1, 0, 0};
    }
    return CModuleCursor(*this).GetAddress();
}

void CPatch::RepairFocusAfterCreate()
{
    if (!HasFocus()) {
        focus_ = GetDefaultFocus();
    }
}

void CPatch::RepairFocusAfterDelete(const ParamAddress& deleted)
{
    // Only location and module are compared, so deleting a module resets the focus whichever of
    // its parameters had it.
    if (focus_.location == deleted.location && focus_.module == deleted.module) {
        focus_ = GetDefaultFocus();
    }
}

CModuleInterface* CPatch::FindModule(const ParamAddress& address) const
{
    return CModuleCursor(*this, address).GetModule();
}

uint32_t CPatch::GetParamHelpId(const ParamAddress& address) const
{
    // Every morph-group address shares one fixed help id; an address whose module is not found
    // gives 0.
    if (address.location == 2) {
        return 80;
    }
    const CModuleInterface* module = FindModule(address);
    return module == nullptr ? 0 : ParamHelpId(module->GetTypeId(), address.param);
}

uint32_t CPatch::GetFocusHelpId() const
{
    return HasFocus() ? GetParamHelpId(focus_) : 0;
}
