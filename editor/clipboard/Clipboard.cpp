/*
 * Keeps one stored copy of a module selection and runs the drags that place modules in patch
 * areas: a paste of that copy, a drag of a panel's selection (moved or copied), and a new module
 * from the toolbar. Each Begin call builds the clip being dragged and its grab point, then Begin
 * starts the framework drag. Entering an area prepares a fresh working clip for it, the block
 * follows the pointer as inverted outlines, and Drop turns the working clip into one edit on the
 * patch. Finish drops the per-drag clips while the stored copy stays for later pastes.
 */
#include "editor/clipboard/Clipboard.h"

#include "framework/base/InstalledService.h"

#include "editor/patches/PatchManager.h"
#include "framework/drawing/Canvas.h"
#include "framework/input/Keyboard.h"
#include "framework/input/MouseState.h"
#include "patch/PatchError.h"
#include "patch/area/CableTree.h"
#include "patch/area/DspLoadTable.h"
#include "patch/area/PatchBackground.h"
#include "patch/clip/ModuleClip.h"
#include "patch/clip/ModuleSelection.h"
#include "patch/document/EditorServicesInterface.h"
#include "patch/document/Patch.h"
#include "patch/edit/EditPair.h"
#include "patch/module/ModuleServicesInterface.h"

#include <algorithm>
#include <new>

using NSHarrowen::CPoint;
using NSHarrowen::CRect;

namespace {

constinit NSHarrowen::TInstalledService<CClipboard> gClipboard("module clipboard", "CEditorApp::Init installs it");

// The inner outline's grey.
const NSHarrowen::CColor kOutlineGrey(0xD000, 0xD000, 0xD000);

// Grid units become pixels: a grid left of 2 becomes 2 * kColumnWidth, a top of 3 becomes 3 *
// kRowHeight.
CRect PixelRect(const CModuleInterface& module)
{
    const CRect grid = module.GetGridRect();
    return CRect(grid.left * CModuleInterface::kColumnWidth, grid.top * CModuleInterface::kRowHeight,
                 grid.right * CModuleInterface::kColumnWidth, grid.bottom * CModuleInterface::kRowHeight);
}

CPoint PixelExtent(const CModuleClip& clip)
{
    const CPoint extent = clip.GetTree().GetModules().GetModuleExtent();
    return CPoint(extent.x * CModuleInterface::kColumnWidth, extent.y * CModuleInterface::kRowHeight);
}

// Null when no patch is active or its window is not a CABCWindow.
NSHarrowen::CABCWindow* ActivePatchWindow()
{
    const CPatch* patch = GetPatchManager().GetActivePatch();
    return patch ? dynamic_cast<NSHarrowen::CABCWindow*>(patch->GetWindow()) : nullptr;
}

} // namespace

CClipboard& GetModuleClipboard()
{
    return gClipboard.Get();
}

void SetModuleClipboard(CClipboard* clipboard)
{
    gClipboard.Install(clipboard);
}

// The two cursors are registered here so GetCursor and GetDropCursor can later set them by their
// resource ids.
CClipboard::CClipboard() : CDragDrop(nullptr, kNoDropCursor)
{
    NSHarrowen::RegisterCursorResource(kCopyCursor, platform::CursorShape::Cross);
    NSHarrowen::RegisterCursorResource(kNoDropCursor, platform::CursorShape::No);
}

CClipboard::~CClipboard()
{
    // Cancel does nothing when no drag runs; otherwise the outlines and autoscroll are ended
    // before the members go.
    Cancel();
}

// The stored copy.

void CClipboard::StoreCopy(const CPatch& patch)
{
    const CModuleSelection& selection = patch.GetSelection();
    const CPatchBackground* area = patch.GetArea(selection.GetAreaIndex());
    // An empty selection, or an index that names no area, leaves the earlier stored copy as it
    // was.
    if (selection.IsEmpty() || area == nullptr) {
        return;
    }
    stored_ = CModuleClip::FromSelection(selection, area->GetStore());
}

bool CClipboard::IsEmpty() const
{
    return !stored_ || stored_->IsEmpty();
}

// Starting a drag.

void CClipboard::BeginPaste(NSHarrowen::CView* source)
{
    if (IsEmpty()) {
        return;
    }
    // A paste drags the stored copy itself (SourceClip picks stored_ for kPaste), so no drag clip
    // is kept.
    dragClip_.reset();
    const CPoint extent = PixelExtent(*stored_);
    // The block is held by its middle: a clip 100 by 40 pixels is grabbed at 50,20.
    grab_ = CPoint(extent.x / 2, extent.y / 2);
    Begin(source, kPaste, true, false);
}

void CClipboard::BeginDragFromPanel(NSHarrowen::CView* source, CPatch& patch)
{
    const CModuleSelection& selection = patch.GetSelection();
    CPatchBackground* area = patch.GetArea(selection.GetAreaIndex());
    // Reset before the checks so a selection drag that cannot start leaves no clip from an earlier
    // drag.
    dragClip_.reset();
    if (selection.IsEmpty() || area == nullptr) {
        return;
    }
    dragClip_ = CModuleClip::FromSelection(selection, area->GetStore());
    // The area the selection came from; IsMoveMode compares the drop target with it.
    origin_ = area;
    const CPoint mouse = area->GetMousePosition();
    const CPoint content = area->GetContentOffset();
    const CPoint clipOrigin = ClipOrigin();
    grab_ = CPoint(mouse.x - content.x - clipOrigin.x, mouse.y - content.y - clipOrigin.y);
    Begin(source, kSelection, false, true);
}

void CClipboard::BeginDragFromToolbar(NSHarrowen::CView* source, uint8_t typeId)
{
    // Same as BeginDragNewModule except that the drag is not armed, so outside every target the
    // cursor is left alone.
    BeginNew(source, typeId, false);
}

void CClipboard::BeginDragNewModule(NSHarrowen::CView* source, uint8_t typeId)
{
    BeginNew(source, typeId, true);
}

void CClipboard::BeginNew(NSHarrowen::CView* source, uint8_t typeId, bool armed)
{
    dragClip_.reset();
    const CModuleServicesInterface& services = GetModuleServices();
    try {
        auto tree = std::make_unique<CCableTree>(true, 0);
        std::unique_ptr<CModuleInterface> module = services.CreateModule(typeId);
        // The module is the only one in its new tree and is given index 1.
        module->SetModuleIndex(1);
        tree->GetModules().Append(std::move(module));
        dragClip_ = std::make_unique<CModuleClip>(std::move(tree));
    } catch (const XPatchError&) {
        // Not a module type: nothing to place.
        return;
    }
    const CPoint extent = PixelExtent(*dragClip_);
    grab_ = CPoint(extent.x / 2, extent.y / 2);
    Begin(source, kNewModule, armed, true);
}

void CClipboard::Begin(NSHarrowen::CView* source, EKind kind, bool armed, bool tellSource)
{
    // A drag still running is cancelled so its outlines and autoscroll do not outlast it.
    if (IsDragging()) {
        Cancel();
    }
    kind_ = kind;
    SetSource(source);
    // The quiet flag is the inverse of tellSource.
    SetQuietSource(tellSource ? 0 : 1);
    SetArmed(armed ? 1 : 0);
    // Control or Command at the start decides copy over move until Reprepare reads the keys again.
    controlDown_ = NSHarrowen::GetModifierKeys().IsControlOrCommandDown();
    // When the drag cannot start, a told source gets its mouse-up and the drag state is cleared,
    // as after a finished drag.
    if (!StartDragging(ActivePatchWindow())) {
        if (tellSource && source != nullptr) {
            source->MouseUp();
        }
        SetSource(nullptr);
        Finish();
    }
}

// Targets.

void CClipboard::AddTarget(CPatchBackground& area)
{
    // An area is listed once however often it is added.
    if (std::find(Targets().begin(), Targets().end(), &area) == Targets().end()) {
        Targets().push_back(&area);
    }
}

void CClipboard::RemoveTarget(CPatchBackground& area)
{
    // The drag is cancelled when the area going away is its target, its origin or in its window,
    // so the drag keeps no pointer to a removed area.
    if (IsDragging() && (GetTarget() == &area || origin_ == &area || GetWindow() == area.GetWindow())) {
        Cancel();
    }
    std::erase(Targets(), &area);
}

bool CClipboard::IsActive() const
{
    // Only while the drag's window is the active patch window.
    return GetWindow() != nullptr && GetWindow() == ActivePatchWindow();
}

const NSHarrowen::CABCWindow* CClipboard::TargetWindow() const
{
    return NSHarrowen::GetWindowUnderMouse();
}

// Following the mouse.

bool CClipboard::IsMoveMode() const
{
    // Only a selection dropped back on its own area without Control or Command moves; a paste, a
    // new module, another area or Control held all copy.
    return kind_ == kSelection && GetTarget() != nullptr && GetTarget() == origin_ && !controlDown_;
}

const CModuleClip* CClipboard::SourceClip() const
{
    return kind_ == kPaste ? stored_.get() : dragClip_.get();
}

// The top-left of the clip's module bounds in pixels, zero with no clip or an empty one;
// subtracted so the modules' own grid position does not add to the block's place.
CPoint CClipboard::ClipOrigin() const
{
    const CModuleClip* clip = SourceClip();
    if (clip == nullptr || clip->IsEmpty()) {
        return CPoint();
    }
    const CRect bounds = clip->GetTree().GetModules().GetModuleBounds();
    return CPoint(bounds.left * CModuleInterface::kColumnWidth, bounds.top * CModuleInterface::kRowHeight);
}

// A fresh copy is made for each target. A move keeps the modules as they are, while a copy is
// fitted to the target's store and its free memory; fitted_ records which.
void CClipboard::PrepareWorkingClip(CPatchBackground& target)
{
    working_.reset();
    fitted_ = false;
    const CModuleClip* source = SourceClip();
    if (source == nullptr) {
        return;
    }
    working_ = std::make_unique<CModuleClip>(source->GetTree().CopyForModules());
    if (IsMoveMode()) {
        return;
    }
    working_->FitTo(target.GetStore(), target.GetDocument().GetLoadTable().GetFreeMemory());
    fitted_ = true;
}

void CClipboard::PlaceBlock(CPatchBackground& target, CPoint where)
{
    const CPoint content = target.GetContentOffset();
    // The block's top-left in the area: pointer minus content offset minus grab, so pointer
    // 300,120 with offset 50,20 and grab 40,10 gives 210,90.
    block_ = CPoint(where.x - content.x - grab_.x, where.y - content.y - grab_.y);
}

void CClipboard::DragEnter(CPatchBackground* target, CPoint where)
{
    PrepareWorkingClip(*target);
    const CPoint extent = working_ ? PixelExtent(*working_) : CPoint();
    // The autoscroll is told the block's size in pixels.
    target->BeginAutoScroll(static_cast<uint16_t>(extent.x), static_cast<uint16_t>(extent.y));
    PlaceBlock(*target, where);
    DrawOutlines(*target);
}

void CClipboard::DragLeave(CPatchBackground* target)
{
    target->EndAutoScroll();
    EraseOutlines();
}

void CClipboard::DragOver(CPatchBackground* target, CPoint where)
{
    // The outlines are inverted, so the old ones are erased by inverting again before the block
    // moves.
    EraseOutlines();
    PlaceBlock(*target, where);
    DrawOutlines(*target);
}

void CClipboard::TrackFeedback()
{
    // Pressing or releasing Control without moving the mouse still switches between move and copy.
    if (NSHarrowen::GetModifierKeys().IsControlOrCommandDown() != controlDown_) {
        Reprepare();
    }
}

void CClipboard::ForwardKey(const NSHarrowen::CKeyEvent& event)
{
    // Control is handled at once; every other key goes to the base class.
    if (event.message.virtualKey == platform::kVKControl) {
        Reprepare();
        return;
    }
    // Escape and the rest reach the window (which cancels the drag on Escape).
    CDragDrop::ForwardKey(event);
}

// Copy or move follows Control: the clip is prepared again and shown anew.
void CClipboard::Reprepare()
{
    controlDown_ = NSHarrowen::GetModifierKeys().IsControlOrCommandDown();
    CPatchBackground* target = GetTarget();
    // The keys are always recorded, but only a selection drag over a target is shown anew, since
    // the other kinds always copy.
    if (kind_ != kSelection || target == nullptr) {
        return;
    }
    EraseOutlines();
    PrepareWorkingClip(*target);
    DrawOutlines(*target);
}

// Outlines.

void CClipboard::DrawOutlines(const CPatchBackground& target)
{
    NSHarrowen::CABCWindow* window = target.GetWindow();
    // Skipped during a drop, with nothing to show or no window, and while outlines are already up,
    // because a second inversion would erase them.
    if (dropping_ || !working_ || window == nullptr || !outlines_.empty()) {
        return;
    }
    const CPoint content = target.GetContentOffset();
    const CPoint origin = ClipOrigin();
    // Clip pixels are moved by the block and content offset less the clip origin: offset 50,20,
    // block 210,90 and origin 200,80 give 60,30, so a module at 200,80 is outlined at 260,110.
    const CPoint shift(content.x + block_.x - origin.x, content.y + block_.y - origin.y);
    for (const CModuleInterface* module : working_->GetTree().GetModules()) {
        CRect rect = PixelRect(*module);
        rect.Offset(shift.x, shift.y);
        // Only rectangles for which Intersect with the area's frame succeeds are kept.
        if (rect.Intersect(target.GetFrame())) {
            outlines_.push_back(rect);
        }
    }
    outlineArea_ = &target;
    RedrawOutlines(target);
}

void CClipboard::RedrawOutlines(const CPatchBackground& area)
{
    NSHarrowen::CABCWindow* window = area.GetWindow();
    // The same inversion draws and erases, so it runs only for the area the outlines were drawn
    // in.
    if (&area != outlineArea_ || window == nullptr || outlines_.empty()) {
        return;
    }
    NSHarrowen::CCanvas canvas(window);
    for (CRect rect : outlines_) {
        canvas.InvertFrameRect(rect, NSHarrowen::kBlack);
        // The grey inner frame is drawn only when shrinking by one pixel still leaves a frame.
        if (rect.Width() > 2 && rect.Height() > 2) {
            rect.Deflate(1);
            canvas.InvertFrameRect(rect, kOutlineGrey);
        }
    }
}

void CClipboard::AreaWillScroll(const CPatchBackground& area)
{
    // Erased before the scroll so the moved pixels carry no inverted outlines.
    if (&area == outlineArea_) {
        EraseOutlines();
    }
}

void CClipboard::AreaDidScroll(CPatchBackground& area)
{
    if (IsDragging() && GetTarget() == &area) {
        // The strip the scroll uncovered is painted first, or it would
        // paint over part of the inverted outlines.
        if (NSHarrowen::CABCWindow* window = area.GetWindow()) {
            window->UpdateNow();
        }
        PlaceBlock(area, area.GetMousePosition());
        DrawOutlines(area);
    }
}

void CClipboard::EraseOutlines()
{
    if (outlineArea_ != nullptr) {
        RedrawOutlines(*outlineArea_);
    }
    // Cleared after inverting back so DrawOutlines will draw the next ones.
    outlines_.clear();
    outlineArea_ = nullptr;
}

// Cursor.

void CClipboard::GetDropCursor()
{
    // No-drop when the working clip is missing or empty, the arrow for a move, the copy cursor for
    // a copy.
    if (!working_ || working_->IsEmpty()) {
        NSHarrowen::SetCursorFromResource(kNoDropCursor);
    } else if (IsMoveMode()) {
        NSHarrowen::SetArrowCursor();
    } else {
        NSHarrowen::SetCursorFromResource(kCopyCursor);
    }
}

void CClipboard::GetCursor()
{
    // Over a target or back over its source the drop cursor shows; elsewhere an armed drag shows
    // no-drop and an unarmed one leaves the cursor as it is.
    if (GetTarget() != nullptr || (GetSource() != nullptr && GetSource()->IsMouseInside())) {
        GetDropCursor();
    } else if (IsArmed()) {
        NSHarrowen::SetCursorFromResource(kNoDropCursor);
    }
}

// Dropping.

void CClipboard::Drop(CPatchBackground* target)
{
    EraseOutlines();
    // A drop outside every target ends the drag without an edit.
    if (target == nullptr) {
        Finish();
        return;
    }
    target->EndAutoScroll();
    // dropping_ keeps DrawOutlines from drawing while the edit runs.
    dropping_ = true;
    try {
        if (working_ && !working_->IsEmpty()) {
            ExecuteDrop(*target);
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory records the alert for later instead of showing it in the middle of
        // the drag.
        GetEditorServices().PostDeferredAlert(kAlertNotEnoughMemory);
    } catch (const XPatchError&) {
        // The area cannot take the clip's cables: nothing was sent.
    }
    dropping_ = false;
    target->AutoScrollStep();
    // Finish runs whether the edit succeeded, failed or was skipped.
    Finish();
}

void CClipboard::ExecuteDrop(CPatchBackground& target)
{
    CPatch& patch = target.GetDocument();
    const CCableTree& tree = target.GetStore();
    const CPoint origin = ClipOrigin();
    // The pixel shift from the clip's own place to the block's place.
    const CPoint offset(block_.x - origin.x, block_.y - origin.y);
    auto pair = std::make_unique<CEditPair>();
    if (IsMoveMode()) {
        const CModuleList& modules = working_->GetTree().GetModules();
        const CModuleInterface& first = *modules.At(0);
        const int32_t column = first.GetColumn();
        const int32_t row = first.GetRow();
        // The first module's column and row are read before and after PrepareDrop: from column 3,
        // row 5 to column 5, row 5 gives columns 2 and rows 0.
        if (!working_->PrepareDrop(offset)) {
            return;
        }
        const int32_t columns = first.GetColumn() - column;
        const int32_t rows = first.GetRow() - row;
        // A move that ends where it started sends no edit.
        if (columns == 0 && rows == 0) {
            return;
        }
        std::vector<uint8_t> moving;
        for (const CModuleInterface* module : modules) {
            moving.push_back(module->GetModuleIndex());
        }
        // The room-making edits and the move edits go into the same pair, executed once by
        // ExecuteEdit; no move is sent when room cannot be made.
        if (!working_->MakeRoomMolecules(tree, *pair, moving)) {
            return;
        }
        MakeMoveMolecules(tree.GetAreaIndex(), std::vector<CModuleInterface*>(modules.begin(), modules.end()), columns,
                          rows, *pair);
    } else {
        // A new module takes a name of its own; a copy keeps its names.
        pair = working_->MakeDropEdit(tree, offset, kind_ == kNewModule);
        // A null edit means nothing is dropped, and the selection stays as it was.
        if (!pair) {
            return;
        }
        patch.ClearSelection();
    }
    patch.ExecuteEdit(std::move(pair));
}

// Ending.

void CClipboard::Cancel()
{
    // Does nothing when no drag runs, so it can be called from the destructor and RemoveTarget at
    // any time.
    if (!IsDragging()) {
        return;
    }
    EraseOutlines();
    if (CPatchBackground* target = GetTarget()) {
        target->EndAutoScroll();
    }
    StopDragging();
    Finish();
}

// Only the per-drag clips and origin are released; stored_ stays for the next paste.
void CClipboard::Finish()
{
    working_.reset();
    dragClip_.reset();
    origin_ = nullptr;
    fitted_ = false;
}
