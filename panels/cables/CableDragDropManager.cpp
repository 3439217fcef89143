/*
 * Runs a cable drag in one voice area. Begin starts the base drag with every jack of the area's
 * panels as a target and draws a rubber band from the source jack. TrackFeedback and the scroll
 * hooks keep that band in step with the mouse. ClassifyDrop decides both the cursor shown and the
 * patch edit Drop makes. The band is drawn by inverting pixels, so every draw must be matched by
 * one more draw to erase it. Each path that ends a drag therefore draws once before stopping.
 */
#include "panels/cables/CableDragDropManager.h"

#include "framework/drawing/Canvas.h"
#include "framework/drawing/RegionHandle.h"
#include "framework/input/Keyboard.h"
#include "panels/jacks/PnlHole.h"
#include "panels/panel/Module.h"
#include "patch/area/DspLoadTable.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/Patch.h"

#include <array>
#include <optional>

using NSHarrowen::CPoint;

namespace {

// Pairs a drop outcome with the cursor resource number shown for it and the platform shape
// registered under that number.
struct OutcomeCursor {
    CableDropOutcome outcome;
    uint32_t cursor;
    platform::CursorShape shape;
};

// None and Disconnect share one cursor resource.
constexpr std::array<OutcomeCursor, 5> kCursors = {{
    {CableDropOutcome::CableDropMove, 267, platform::CursorShape::SizeAll},
    {CableDropOutcome::CableDropNone, 159, platform::CursorShape::Arrow},
    {CableDropOutcome::CableDropDisconnect, 159, platform::CursorShape::Arrow},
    {CableDropOutcome::CableDropConnect, 157, platform::CursorShape::Cross},
    {CableDropOutcome::CableDropRefused, 167, platform::CursorShape::No},
}};

// Runs at construction, so every cursor number is registered before a drag can ask for one.
void RegisterCursors()
{
    for (const OutcomeCursor& entry : kCursors) {
        NSHarrowen::RegisterCursorResource(entry.cursor, entry.shape);
    }
    NSHarrowen::RegisterCursorResource(CCableDragDropManager::kDefaultCursor, platform::CursorShape::Hand);
}

} // namespace

CCableDragDropManager::CCableDragDropManager(CPatchBackground& area) : CDragDrop(&area, kDefaultCursor), area_(area)
{
    RegisterCursors();
}

CCableDragDropManager::~CCableDragDropManager()
{
    // The area goes with its modules: no jack is left to tell.
    if (IsDragging()) {
        EndWithoutDrop(false);
    }
}

// An outcome missing from the table falls back to the default cursor.
uint32_t CCableDragDropManager::CursorOf(CableDropOutcome outcome)
{
    for (const OutcomeCursor& entry : kCursors) {
        if (entry.outcome == outcome) {
            return entry.cursor;
        }
    }
    return kDefaultCursor;
}

// The list is rebuilt at each drag, so modules added since the last drag count. Only modules that
// are CModule panels give jacks, inputs before outputs.
void CCableDragDropManager::CollectTargets()
{
    Targets().clear();
    for (CModuleInterface* module : area_.GetModules()) {
        if (const auto* panel = dynamic_cast<const CModule*>(module)) {
            Targets().insert(Targets().end(), panel->GetInputs().begin(), panel->GetInputs().end());
            Targets().insert(Targets().end(), panel->GetOutputs().begin(), panel->GetOutputs().end());
        }
    }
}

// Auto scroll and the source are set up before StartDragging. On failure they are undone in place,
// and moveMode_ and the band are left untouched.
void CCableDragDropManager::Begin(CPnlHole& jack, bool moveMode)
{
    area_.BeginAutoScroll(0, 0);
    SetArmed(1);
    SetSource(&jack);
    SetQuietSource(0);
    CollectTargets();
    NSHarrowen::CABCWindow* window = area_.GetWindow();
    if (!StartDragging(window)) {
        // No drag runs: nothing may keep scrolling, and the net's highlight goes.
        area_.EndAutoScroll();
        jack.MouseUp();
        SetSource(nullptr);
        return;
    }
    moveMode_ = moveMode;
    // The band starts with both ends at the source centre; mouse tracking stretches it.
    bandStart_ = SourceCentre();
    bandEnd_ = bandStart_;
    DrawDragLine();
}

// With no source, the last band start is kept, so the band does not jump.
CPoint CCableDragDropManager::SourceCentre() const
{
    const CPnlHole* source = GetSource();
    if (source == nullptr) {
        return bandStart_;
    }
    const NSHarrowen::CRect frame = source->GetFrame();
    return CPoint(frame.left + frame.Width() / 2, frame.top + frame.Height() / 2);
}

void CCableDragDropManager::DrawDragLine() const
{
    NSHarrowen::CABCWindow* window = area_.GetWindow();
    if (!IsDragging() || !IsArmed() || window == nullptr) {
        return;
    }
    // The band shows inside the area only.
    const platform::Region* previous = window->GetClipRegion();
    // The current clip, if any, is copied, so it can be put back after the area's clip replaces
    // it.
    const std::optional<platform::Region> saved = previous ? std::optional(*previous) : std::nullopt;
    const NSHarrowen::CRegion clip(area_.GetFrame());
    window->SetClipRegion(&clip.GetRegion());
    {
        NSHarrowen::CCanvas canvas(window);
        canvas.InvertLine(bandStart_.x, bandStart_.y, bandEnd_.x, bandEnd_.y, NSHarrowen::kBlack);
    }
    window->SetClipRegion(saved ? &*saved : nullptr);
}

// Drawing again inverts the same pixels back, which erases the band at its old place.
void CCableDragDropManager::AreaWillScroll()
{
    DrawDragLine();
}

void CCableDragDropManager::AreaDidScroll()
{
    NSHarrowen::CABCWindow* window = area_.GetWindow();
    if (!IsDragging() || window == nullptr) {
        return;
    }
    // The strip the scroll uncovered is painted first, or it would paint
    // over part of the inverted band.
    window->UpdateNow();
    // The scroll moved the source jack, so both ends are recomputed before the band is redrawn.
    bandStart_ = SourceCentre();
    bandEnd_ = area_.GetMousePosition();
    DrawDragLine();
}

// Erases the old band, then draws the new one. When neither end moved, both inversions are
// skipped.
void CCableDragDropManager::TrackFeedback()
{
    const CPoint start = SourceCentre();
    const CPoint end = area_.GetMousePosition();
    if (start == bandStart_ && end == bandEnd_) {
        return;
    }
    DrawDragLine();
    bandStart_ = start;
    bandEnd_ = end;
    DrawDragLine();
}

// Read at every call, so pressing Control during a drag switches it to moving.
bool CCableDragDropManager::IsMoveMode() const
{
    return NSHarrowen::GetModifierKeys().IsControlOrCommandDown() || moveMode_;
}

// In connect mode, a drop is refused with no target, on the same net, or when both jacks' nets are
// driven. In move mode, no target disconnects a connected source. An input whose net is driven
// moves only onto a jack whose net is not.
CableDropOutcome CCableDragDropManager::ClassifyDrop() const
{
    const CPnlHole* source = GetSource();
    const CPnlHole* target = GetTarget();
    if (source == nullptr) {
        return CableDropOutcome::CableDropNone;
    }
    const bool sameNet = target != nullptr && source->GetNetRoot() == target->GetNetRoot();
    if (!IsMoveMode()) {
        if (target == nullptr || sameNet || (source->IsNetDriven() && target->IsNetDriven())) {
            return CableDropOutcome::CableDropRefused;
        }
        return CableDropOutcome::CableDropConnect;
    }
    if (target == nullptr) {
        return source->IsConnected() ? CableDropOutcome::CableDropDisconnect : CableDropOutcome::CableDropNone;
    }
    if (sameNet || !source->IsConnected()) {
        return CableDropOutcome::CableDropNone;
    }
    if (source->IsOutput() || !source->IsNetDriven()) {
        return CableDropOutcome::CableDropMove;
    }
    return target->IsNetDriven() ? CableDropOutcome::CableDropNone : CableDropOutcome::CableDropMove;
}

// The band is erased before the patch changes. The drop is classified again with the current keys,
// so it matches the last cursor shown. A Move outcome needs a target, so target is not null there.
void CCableDragDropManager::Drop(CPnlHole* target)
{
    area_.EndAutoScroll();
    DrawDragLine();
    const CPnlHole* source = GetSource();
    if (source == nullptr) {
        return;
    }
    CPatch& patch = area_.GetDocument();
    const uint8_t area = area_.GetAreaIndex();
    switch (ClassifyDrop()) {
    case CableDropOutcome::CableDropMove:
        patch.MoveCableEnd(area, source->GetJackAddress(), target->GetJackAddress());
        break;
    case CableDropOutcome::CableDropDisconnect:
        patch.DisconnectConnector(area, source->GetJackAddress());
        break;
    case CableDropOutcome::CableDropConnect:
        // Without room for one more cable the drop does nothing.
        if (patch.GetLoadTable().GetFreeMemory() >= kConnectMemory) {
            patch.ConnectCable(area, source->GetJackAddress(), target->GetJackAddress());
        }
        break;
    case CableDropOutcome::CableDropNone:
    case CableDropOutcome::CableDropRefused:
        break;
    }
}

void CCableDragDropManager::GetDropCursor()
{
    NSHarrowen::SetCursorFromResource(CursorOf(ClassifyDrop()));
}

// Escape, or the mouse taken away: the drag ends as a release that drops
// nothing would end it, the highlight of the source jack's net gone too.
void CCableDragDropManager::Cancel()
{
    EndWithoutDrop(true);
}

// Erasing comes first. DrawDragLine does nothing once the drag has stopped, so calling it a second
// time cannot redraw the band. The destructor passes false.
void CCableDragDropManager::EndWithoutDrop(bool tellSource)
{
    area_.EndAutoScroll();
    DrawDragLine();
    if (!IsDragging()) {
        return;
    }
    if (CPnlHole* source = GetSource(); tellSource && source != nullptr) {
        source->MouseUp();
    }
    StopDragging();
}
