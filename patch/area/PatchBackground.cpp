/*
 * Owns a voice area's cable tree (modules and cables), cable renderers, cable drag and label
 * cache, and keeps them in step with the view's children, the two display lists and the document's
 * load table. Model operations check first through RequireModule and CheckPosition and throw patch
 * errors; AddModule undoes its partial work when a later step throws. HoldRefreshes and
 * ReleaseRefreshes bracket a dump: while held, RefreshModule only records indices, and after
 * sixteen invalidations the area is invalidated as a whole. The last release then does the held
 * layout, the invalidation and each recorded refresh once. Each Request method sends a
 * one-molecule packet through the document when its part is pending.
 */
#include "patch/area/PatchBackground.h"
#include "framework/alerts/FailureReport.h"
#include "platform/base/DroppedExceptions.h"

#include "patch/PatchError.h"
#include "patch/area/DspLoadTable.h"
#include "patch/document/EditorServicesInterface.h"
#include "patch/document/Patch.h"
#include "patch/module/ModuleServicesInterface.h"
#include "synth/protocol/ParamValueBlock.h"
#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/MoleculePacket.h"

#include <algorithm>
#include <utility>

using NSHarrowen::CPoint;
using NSHarrowen::CRect;

namespace {

// Keeps the display lists sorted by module index, so a module's position in its list is the entry
// it takes in ApplyModuleValues.
bool ByIndex(const CModuleInterface* a, const CModuleInterface* b)
{
    return a->GetModuleIndex() < b->GetModuleIndex();
}

} // namespace

// The label cache invalidates through this area's own view.
CPatchBackground::CPatchBackground(CPatch& document, uint8_t areaIndex)
    : document_(document), area_(areaIndex), store_(true, areaIndex),
      renderers_(GetModuleServices().CreateCableRenderer()), labels_(*this)
{
    displayA_.reserve(kMaxShownValues);
    displayB_.reserve(kMaxShownValues);
    // Custom data is asked for like the other parts of a slot's patch.
    store_.SetCustomDataPending(true);
    SetOpaqueMode(NSHarrowen::kOpaqueFrame);
    SetFrameChangeRedraw(NSHarrowen::kRedrawNothing);
    renderers_->SetStyle(GetEditorServices().GetCableStyle());
    cableDrag_ = GetModuleServices().CreateCableDrag(*this);
}

// The module views are detached while the modules still exist. The store, a member, goes after
// this body, as ticking_ does after it.
CPatchBackground::~CPatchBackground()
{
    // A gesture still running ends before the area goes.
    cableDrag_.reset();
    ticking_.clear();
    for (CModuleInterface* module : store_.GetModules()) {
        RemoveChild(&module->GetView());
    }
}

CModuleInterface& CPatchBackground::RequireModule(uint8_t index) const
{
    CModuleInterface* module = FindModule(index);
    if (module == nullptr) {
        throw XPDontExist(PatchErrorCode::kModuleDoesNotExist);
    }
    return *module;
}

void CPatchBackground::CheckPosition(uint8_t column, uint8_t row)
{
    // Positions 0 to 127 are accepted; 128 and above throw.
    if (column > kMaxGridPosition || row > kMaxGridPosition) {
        throw XPOutOfRange(PatchErrorCode::kInvalidModulePosition);
    }
}

CModuleInterface& CPatchBackground::AddModule(uint8_t typeId, uint8_t index, uint8_t column, uint8_t row)
{
    // At most 127 modules; the 128th add throws before anything changes.
    if (store_.GetModules().GetCount() >= kMaxModules) {
        throw XPToMany(PatchErrorCode::kTooManyModules);
    }
    if (store_.GetModules().Has(index)) {
        throw XPDoubleAssignment(PatchErrorCode::kModuleAlreadyExists);
    }
    CheckPosition(column, row);
    std::unique_ptr<CModuleInterface> created = GetModuleServices().CreateModule(typeId);
    created->SetGridPosition(column, row);
    created->SetModuleIndex(index);
    created->SetAreaIndex(area_);
    CModuleInterface& module = *created;
    // The list now owns the module, so undoing only needs to remove it by index.
    store_.GetModules().Append(std::move(created));
    try {
        AddChild(&module.GetView());
        InsertIntoDisplayList(module);
        document_.AddModuleLoad(module);
        LayoutAfterChange(&module);
    } catch (...) {
        RemoveFromDisplayList(module);
        RemoveChild(&module.GetView());
        store_.GetModules().Remove(index);
        throw;
    }
    // Without a window there is nothing to invalidate.
    if (document_.HasWindow()) {
        InvalidateModule(module);
    }
    return module;
}

void CPatchBackground::DeleteModule(uint8_t index)
{
    CModuleInterface& module = RequireModule(index);
    // The selection must not keep a module that is gone.
    document_.DeselectModule(module);
    // Invalidated while the view is still a child, so its old place is drawn again.
    InvalidateModule(module);
    // All labels go because some belong to this module; RebuildLabels at the end refills the rest.
    labels_.RemoveAll();
    document_.RemoveModuleLoad(module);
    RemoveFromDisplayList(module);
    // Views inside the module's panel leave ticking_ before the panel is detached, so no pointer
    // to them stays.
    std::erase_if(ticking_, [&](const NSHarrowen::CView* view) { return view->IsInside(&module.GetView()); });
    RemoveChild(&module.GetView());
    store_.GetModules().Remove(index);
    LayoutAfterChange();
    RebuildLabels();
}

void CPatchBackground::MoveModule(uint8_t index, uint8_t column, uint8_t row)
{
    CModuleInterface& module = RequireModule(index);
    CheckPosition(column, row);
    InvalidateModule(module);
    // Example: a panel moving from top-left (20, 40) to (20, 120) moves its labels by dx 0 and dy
    // 80.
    const CPoint before = module.GetView().GetFrame().TopLeft();
    module.SetGridPosition(column, row);
    LayoutAfterChange(&module);
    const CPoint after = module.GetView().GetFrame().TopLeft();
    labels_.MoveModuleLabels(area_, index, static_cast<int16_t>(after.x - before.x),
                             static_cast<int16_t>(after.y - before.y));
    InvalidateModule(module);
    RerouteModuleCables(index);
}

void CPatchBackground::SetParamValue(uint8_t index, uint8_t param, uint8_t value)
{
    CModuleInterface& module = RequireModule(index);
    module.SetParamValue(param, value);
    // Goes through RefreshModule, so the redraw waits while a dump holds refreshes.
    RefreshModule(index);
}

void CPatchBackground::SetCustomData(uint8_t index, std::span<const uint8_t> data)
{
    CModuleInterface& module = RequireModule(index);
    module.ReadCustomData(data);
    RefreshModule(index);
}

void CPatchBackground::SetModuleName(uint8_t index, const std::string& name)
{
    CModuleInterface& module = RequireModule(index);
    module.SetName(name);
    RefreshModule(index);
}

void CPatchBackground::CheckParamCount(uint8_t index, size_t count) const
{
    // The count a dump brings must equal the module's own count.
    if (RequireModule(index).GetParamCount() != count) {
        throw XPIncompleteData(PatchErrorCode::kIncompleteParamData);
    }
}

void CPatchBackground::CheckCustomDataCount(uint8_t index, size_t count) const
{
    if (RequireModule(index).GetCustomValueCount() != count) {
        throw XPIncompleteData(PatchErrorCode::kIncompleteCustomData);
    }
}

bool CPatchBackground::HasParam(const ParamAddress& address) const
{
    // Answers false, where the model operations throw.
    const CModuleInterface* module = FindModule(address.module);
    return module != nullptr && address.param < module->GetParamCount();
}

CPoint CPatchBackground::JackPoint(const JackAddress& jack) const
{
    const CModuleInterface* module = FindModule(jack.module);
    // A missing module gives a default-constructed point rather than an error.
    return module == nullptr ? CPoint() : module->GetJackCenter(jack);
}

void CPatchBackground::ConnectCable(const CableEntry& cable)
{
    store_.Connect(cable);
    renderers_->AddCable(cable.from, cable.to, JackPoint(cable.from), JackPoint(cable.to), cable.colour);
    InvalidateCable(cable);
    // The load table counts the cable against this area.
    document_.GetLoadTable().AddCable(area_);
    RefreshModule(cable.from.module);
    RefreshModule(cable.to.module);
}

void CPatchBackground::DeleteCable(const CableEntry& cable)
{
    store_.Disconnect(cable);
    // Invalidated before the renderer forgets the cable, since the renderer gives the cable's
    // outline.
    InvalidateCable(cable);
    renderers_->RemoveCable(cable.from, cable.to);
    document_.GetLoadTable().RemoveCable(area_);
    RefreshModule(cable.from.module);
    RefreshModule(cable.to.module);
}

void CPatchBackground::RecolorCable(const CableEntry& cable)
{
    store_.Recolor(cable);
    renderers_->SetCableColour(cable.from, cable.to, cable.colour);
    InvalidateCable(cable);
}

void CPatchBackground::DeleteModuleCables(uint8_t index)
{
    // One at a time: deleting a cable can change which cables the module has
    // left (a node without cables goes).
    for (std::vector<CableEntry> cables = store_.GetModuleCables(index); !cables.empty();
         cables = store_.GetModuleCables(index)) {
        DeleteCable(cables.front());
    }
}

void CPatchBackground::RerouteModuleCables(uint8_t index)
{
    for (const CableEntry& cable : store_.GetModuleCables(index)) {
        // Both the old and the new route are invalidated.
        InvalidateCable(cable);
        renderers_->MoveCable(cable.from, cable.to, JackPoint(cable.from), JackPoint(cable.to));
        InvalidateCable(cable);
    }
}

void CPatchBackground::RefreshModule(uint8_t index)
{
    if (refreshHolds_ > 0) {
        // The bitset has 256 bits, so every uint8_t index has one; repeats collapse into one
        // refresh.
        refreshesHeld_.set(index);
        return;
    }
    CModuleInterface* module = FindModule(index);
    if (module != nullptr && document_.HasWindow()) {
        module->Refresh();
    }
}

bool CPatchBackground::HoldInvalidation()
{
    // A region of hundreds of rectangles costs more to build and to paint
    // through than the area does.
    constexpr int kPlacesBeforeArea = 16;
    // Not holding: the caller invalidates at once.
    if (refreshHolds_ == 0) {
        return false;
    }
    // Calls 1 to 16 return false and go through; the 17th sets areaInvalidHeld_, and from then on
    // every call returns true without counting.
    areaInvalidHeld_ = areaInvalidHeld_ || ++invalidationsHeld_ > kPlacesBeforeArea;
    return areaInvalidHeld_;
}

void CPatchBackground::InvalidateModule(CModuleInterface& module)
{
    if (!HoldInvalidation()) {
        module.GetView().InvalidateFrame();
    }
}

void CPatchBackground::InvalidateCable(const CableEntry& cable)
{
    if (!HoldInvalidation()) {
        renderers_->InvalidateCable(cable.from, cable.to, *this);
    }
}

void CPatchBackground::ReleaseLayoutAndInvalidations()
{
    if (std::exchange(layoutHeld_, false)) {
        LayoutAfterChange();
    }
    invalidationsHeld_ = 0;
    if (std::exchange(areaInvalidHeld_, false)) {
        InvalidateFrame();
    }
}

void CPatchBackground::ReleaseRefreshes()
{
    // A release with no hold is ignored, and an inner release only counts down.
    if (refreshHolds_ == 0 || --refreshHolds_ > 0) {
        return;
    }
    // A failed layout is reported, so the held refreshes still run.
    try {
        ReleaseLayoutAndInvalidations();
    } catch (...) {
        NSHarrowen::ReportFailure("lay out a voice area");
    }
    // Copied and cleared first: with the holds now at 0, RefreshModule refreshes directly instead
    // of setting bits again.
    const std::bitset<256> held = refreshesHeld_;
    refreshesHeld_.reset();
    for (size_t index = 0; index < held.size(); ++index) {
        if (!held.test(index)) {
            continue;
        }
        try {
            RefreshModule(static_cast<uint8_t>(index));
        } catch (...) {
            // Released at the end of a dump, maybe while it unwinds: one
            // panel that fails must not stop the others.
            NSHarrowen::ReportFailure("redraw a module panel");
        }
    }
}

void CPatchBackground::InsertIntoDisplayList(CModuleInterface& module)
{
    const uint8_t kind = module.GetDisplayKind();
    // Kind 0 is in neither list; kind 1 goes to displayB_, and every other kind to displayA_.
    if (kind == 0) {
        return;
    }
    std::vector<CModuleInterface*>& list = kind == 1 ? displayB_ : displayA_;
    // Example: indices 2, 5, 9 with 7 inserted give 2, 5, 7, 9.
    list.insert(std::upper_bound(list.begin(), list.end(), &module, ByIndex), &module);
}

void CPatchBackground::RemoveFromDisplayList(const CModuleInterface& module)
{
    // Erased from both lists, since the kind is not asked again.
    std::erase(displayA_, &module);
    std::erase(displayB_, &module);
}

bool CPatchBackground::SendRequest(std::unique_ptr<CMolecule> request)
{
    CMoleculePacket packet;
    packet.Append(std::move(request));
    document_.SendOnly(packet);
    // Always true, so the Request methods answer true exactly when their part was pending.
    return true;
}

bool CPatchBackground::RequestModules()
{
    // The && stops before anything is built or sent when the part has arrived.
    return store_.AreModulesPending() && SendRequest(std::make_unique<CMModuleRequest>(area_));
}

bool CPatchBackground::RequestCables()
{
    return store_.AreCablesPending() && SendRequest(std::make_unique<CMCableRequest>(area_));
}

bool CPatchBackground::RequestModuleParams()
{
    const CModuleList& modules = store_.GetModules();
    // One request covers the whole area when any one of its modules is pending.
    const bool pending =
        std::any_of(modules.begin(), modules.end(), [](const CModuleInterface* m) { return m->IsParamsPending(); });
    return pending && SendRequest(std::make_unique<CMModuleParamRequest>(area_));
}

bool CPatchBackground::RequestModuleName()
{
    const CModuleList& modules = store_.GetModules();
    const bool pending =
        std::any_of(modules.begin(), modules.end(), [](const CModuleInterface* m) { return m->IsNamePending(); });
    return pending && SendRequest(std::make_unique<CMModuleNameRequest>(area_));
}

bool CPatchBackground::RequestCustomData()
{
    return store_.IsCustomDataPending() && SendRequest(std::make_unique<CMModuleCustomDataRequest>(area_));
}

bool CPatchBackground::HasPendingRequests() const
{
    const CModuleList& modules = store_.GetModules();
    return store_.AreModulesPending() || store_.AreCablesPending() || store_.IsCustomDataPending() ||
        std::any_of(modules.begin(), modules.end(),
                    [](const CModuleInterface* m) { return m->IsParamsPending() || m->IsNamePending(); });
}

void CPatchBackground::ClearPendingRequests()
{
    store_.ClearPendingFlags();
    ClearParamsPending();
    ClearNamesPending();
}

void CPatchBackground::ClearParamsPending()
{
    for (CModuleInterface* module : store_.GetModules()) {
        module->SetParamsPending(false);
    }
}

void CPatchBackground::ClearNamesPending()
{
    for (CModuleInterface* module : store_.GetModules()) {
        module->SetNamePending(false);
    }
}

void CPatchBackground::ApplyModuleValues(CParamValueBlock& block, size_t& stateIndex, size_t& valueIndex)
{
    // The i-th module of displayB_ takes state entry stateIndex + i. Example: three such modules
    // and stateIndex 0 use entries 0 to 2, and the next area starts at 3. At most 40 are read.
    const size_t states = std::min(displayB_.size(), kMaxShownValues);
    for (size_t i = 0; i < states; ++i) {
        const size_t entry = stateIndex + i;
        // Entries past the block's end are skipped, but the index still advances by the whole list
        // size.
        if (entry < CParamValueBlock::kEntryCount && block.IsStateChanged(entry)) {
            displayB_[i]->SetMeterValue(block.TakeState(entry));
        }
    }
    stateIndex += states;
    const size_t values = std::min(displayA_.size(), kMaxShownValues);
    for (size_t i = 0; i < values; ++i) {
        const size_t entry = valueIndex + i;
        if (entry < CParamValueBlock::kEntryCount && block.IsValueChanged(entry)) {
            displayA_[i]->SetMeterValue(block.TakeValue(entry));
        }
    }
    valueIndex += values;
}

void CPatchBackground::SetCableStyle(uint32_t style)
{
    // Redrawn only when the renderers report that the style changed.
    if (renderers_->SetStyle(style)) {
        InvalidateFrame();
    }
}

void CPatchBackground::ReshapeCurvedCables()
{
    // Curved shapes are recomputed only when a window shows them.
    if (renderers_->IsCurved() && document_.HasWindow()) {
        renderers_->Reshape();
    }
}

void CPatchBackground::RedrawPendingCables()
{
    if (renderers_->TakePendingChange()) {
        InvalidateFrame();
    }
}

void CPatchBackground::ShowCableColour(uint8_t colour, bool shown)
{
    // No change, no redraw.
    if (renderers_->IsColourShown(colour) == shown) {
        return;
    }
    if (shown) {
        renderers_->ShowColour(colour);
    } else {
        renderers_->HideColour(colour);
    }
    InvalidateFrame();
}

void CPatchBackground::RedrawConnectorCables(const JackAddress& jack)
{
    // The old highlights are invalidated before they are cleared, and the new ones after they are
    // set, so both places are drawn again.
    renderers_->InvalidateHighlighted(*this);
    renderers_->ClearHighlights();
    // Each edge that the branch range of the jack's node yields is highlighted.
    for (CTreeRange range = store_.GetBranchRange(JackNodeValue{jack}); !range.IsEmpty(); range.Next()) {
        const CableEntry cable = range.GetEdge();
        renderers_->HighlightCable(cable.from, cable.to);
    }
    renderers_->InvalidateHighlighted(*this);
}

void CPatchBackground::RedrawAllCables()
{
    // Invalidates the highlighted cables and clears them, so every cable is drawn plain again.
    renderers_->InvalidateHighlighted(*this);
    renderers_->ClearHighlights();
}
