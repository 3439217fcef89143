/*
 * Implements the module panel view, its mouse handling and its drawing. MouseDown offers a press
 * or double click to the child items first, and only presses no item takes reach the panel's own
 * selection and module-drag handling. A file-level flag carries the fact that a press selected the
 * module over to MouseUp. Draw paints the border, face and title strip, then the items.
 * UpdateDisplay turns the name and selection dirty state into an invalidation of the whole frame
 * or of the title strip alone.
 */
#include "panels/panel/Panel.h"

#include "framework/drawing/Canvas.h"
#include "framework/drawing/FontSpec.h"
#include "framework/images/ImageCache.h"
#include "framework/input/Keyboard.h"
#include "framework/windows/ABCWindow.h"
#include "panels/BuildModule.h"
#include "panels/items/PanelItem.h"
#include "panels/menu/ContextMenu.h"
#include "panels/panel/PanelServicesInterface.h"
#include "patch/PatchError.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/Patch.h"
#include "patch/module/ModuleInterface.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/MoleculePacket.h"

using NSHarrowen::CColor;
using NSHarrowen::CPoint;
using NSHarrowen::CRect;

namespace {

const CColor kFaceGrey(0xBF00, 0xBF00, 0xBF00);
const CColor kTitleSelected(0xEEEE, 0xEEEE, 0xEEEE);

// Set when a press selected the module, so that the release of that same
// press does not toggle it off again.
bool addedByThisClick = false;

bool IsNameCharacter(char c)
{
    return c >= ' ' && c <= '}';
}

} // namespace

CPanel::CPanel(NSHarrowen::CGroupView* parent, CBuildModule& builder, uint8_t column, uint8_t row)
    : CGroupView(parent), builder_(builder), column_(column), row_(row)
{
    // The starting frame is two rows (30 pixels) high, matching the default height_ of 2, and sits
    // one pixel up and left of the origin.
    SetFrame(CRect(-1, -1, kWidth - 1, 2 * kRowHeight - 1));
    SetOpaqueMode(NSHarrowen::kOpaqueFrame);
}

CPanel::~CPanel()
{
    // Detaching here keeps the parent from holding a pointer to a destroyed child.
    if (NSHarrowen::CGroupView* parent = GetParent()) {
        parent->RemoveChild(this);
    }
}

CPatchBackground* CPanel::GetPatchBackground() const
{
    // Null when the parent is not a patch background, which in turn makes GetPatch return null.
    return dynamic_cast<CPatchBackground*>(GetParent());
}

CPatch* CPanel::GetPatch() const
{
    CPatchBackground* area = GetPatchBackground();
    return area ? &area->GetDocument() : nullptr;
}

void CPanel::SetGridPosition(uint8_t column, uint8_t row)
{
    column_ = column;
    row_ = row;
}

void CPanel::SetHeight(uint8_t units)
{
    height_ = units;
    // The height is kept in units and pixels at once: 4 units give a 256 by 60 pixel panel.
    SetSize(kWidth, static_cast<int16_t>(units * kRowHeight));
}

void CPanel::SetName(const std::string& name)
{
    // An unchanged name neither sets nameChanged_ nor throws.
    if (name == name_) {
        return;
    }
    std::string cleaned;
    bool refused = false;
    for (const char c : name) {
        if (IsNameCharacter(c)) {
            cleaned.push_back(c);
        } else {
            refused = true;
        }
    }
    // For example, 20 accepted characters keep the first 16 and still count as refused.
    if (cleaned.size() > kMaxNameLength) {
        cleaned.resize(kMaxNameLength);
        refused = true;
    }
    // The cleaned name is stored and flagged for redraw before the throw, so a caller catching the
    // error finds the panel renamed anyway.
    name_ = cleaned;
    nameChanged_ = true;
    if (refused) {
        throw XPOutOfRange(PatchErrorCode::kInvalidModuleName);
    }
}

void CPanel::SetSelected(bool selected)
{
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    // Recording the drawn state and invalidating the title here means UpdateDisplay sees nothing
    // left to do for this change.
    drawnSelection_ = selected;
    InvalidateRect(GetTitleRect());
}

CRect CPanel::GetTitleRect() const
{
    const CRect& frame = GetFrame();
    return CRect(frame.left, frame.top, frame.left + kTitleWidth, frame.top + kTitleHeight);
}

void CPanel::Rename()
{
    CPatch* patch = GetPatch();
    // The box opens on the current name, edited in place.
    std::string name = GetName();
    // Nothing is sent when there is no patch or the name box is cancelled. The name travels as a
    // CMModuleName molecule applied by the patch rather than through SetName.
    if (patch == nullptr || !GetPanelServices().AskPanelName(*this, name)) {
        return;
    }
    const auto location = static_cast<uint8_t>(location_);
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMModuleName>(location, moduleIndex_, name));
    patch->SendAndApplyMolecules(packet);
}

bool CPanel::DispatchToItems(CPoint where, bool doubleClick)
{
    // Children are tried in index order, and non-item children and items not containing the point
    // are skipped. The first item that reports the event handled ends the search, so an item that
    // declines lets later overlapping items try.
    for (int i = 0; i < CountChildren(); ++i) {
        auto* item = dynamic_cast<CPanelItem*>(GetChild(i));
        if (item == nullptr || !item->ContainsPoint(where)) {
            continue;
        }
        const bool handled = doubleClick ? item->OnDoubleClick(where.x, where.y) : item->OnMouseDown(where.x, where.y);
        if (handled) {
            return true;
        }
    }
    return false;
}

void CPanel::MouseDown(const NSHarrowen::CEvent& event)
{
    const CPoint where = event.GetPoint();
    if (event.IsMouseDown()) {
        if (!DispatchToItems(where, false)) {
            OnMouseDown(where);
        }
    } else if (event.IsDoubleClick()) {
        // A double click on the title strip always renames, before any item sees it.
        if (GetTitleRect().Contains(where)) {
            OnTitleClick();
        } else if (!DispatchToItems(where, true)) {
            OnDoubleClick(where);
        }
    }
}

void CPanel::OnMouseDown(CPoint where)
{
    addedByThisClick = false;
    CPatch* patch = GetPatch();
    auto* module = dynamic_cast<CModuleInterface*>(this);
    if (patch == nullptr || module == nullptr) {
        return;
    }
    if (!selected_) {
        // Without Control or Command, clicking an unselected module makes it the only selection;
        // with the modifier it is added.
        if (!NSHarrowen::GetModifierKeys().IsControlOrCommandDown()) {
            patch->ClearSelection();
        }
        patch->SelectModule(*module);
        addedByThisClick = true;
        NSHarrowen::UpdateAllWindows();
    }
    // A drag of the selection starts whether or not this press changed it.
    patch->DragSelection();
    // Without a module drag the panel itself waits for the release.
    if (NSHarrowen::GetMouseCaptureView() == nullptr) {
        CaptureMouse();
    }
}

void CPanel::OnDoubleClick(CPoint) { }

void CPanel::OnTitleClick()
{
    Rename();
}

void CPanel::MouseStillDown()
{
    // While the panel holds the mouse itself, the first still-down tick gives the capture back and
    // runs the release handling straight away.
    if (!HasMouseCapture()) {
        return;
    }
    ReleaseMouse();
    MouseUp();
}

void CPanel::MouseUp()
{
    CPatch* patch = GetPatch();
    auto* module = dynamic_cast<CModuleInterface*>(this);
    // Nothing happens when the pointer has left the panel or the module is not selected.
    if (patch == nullptr || module == nullptr || !IsMouseInside() || !selected_) {
        return;
    }
    // A modifier release deselects an already selected module. The flag stops the press that just
    // selected it from toggling it straight back off.
    if (NSHarrowen::GetModifierKeys().IsControlOrCommandDown() && !addedByThisClick) {
        patch->DeselectModule(*module);
    }
    NSHarrowen::UpdateAllWindows();
}

void CPanel::ContextClick(CPoint where)
{
    // Only a click on the panel itself, not on an item hovered inside it, opens the module menu.
    if (NSHarrowen::GetHoverView() != this) {
        CGroupView::ContextClick(where);
        return;
    }
    CPatch* patch = GetPatch();
    auto* module = dynamic_cast<CModuleInterface*>(this);
    // An unselected module becomes the sole selection whatever the modifiers, so the menu acts on
    // it.
    if (patch != nullptr && module != nullptr && !selected_) {
        patch->ClearSelection();
        patch->SelectModule(*module);
        NSHarrowen::UpdateAllWindows();
    }
    ShowPanelMenu(where);
}

void CPanel::ShowPanelMenu(CPoint where)
{
    CContextMenu menu("Module", {{"Rename", kCommandRename}, {"Help", kCommandHelp}, {"Delete", kCommandDelete}});
    for (const uint32_t command : {kCommandRename, kCommandHelp, kCommandDelete}) {
        menu.EnableCommand(command, true);
    }
    uint32_t command = 0;
    // A menu dismissed without a choice does nothing.
    if (!TrackPopupMenu(&menu, where, command)) {
        return;
    }
    if (command == kCommandRename) {
        Rename();
    } else if (command == kCommandHelp) {
        GetPanelServices().ShowHelpTopic(builder_.GetHelpTopic());
    } else if (command == kCommandDelete) {
        if (CPatch* patch = GetPatch()) {
            // Deletes the whole selection, which may hold more modules than this one.
            patch->DeleteSelection();
        }
    }
}

void CPanel::FrameChanged(const CRect& oldFrame, const CRect& newFrame)
{
    MoveChildrenWithFrame(*this, oldFrame, newFrame);
}

void CPanel::Draw()
{
    // The face goes under the items whole, once: the items draw over it.
    DrawBackground();
    DrawChildren();
}

void CPanel::DrawBackground()
{
    NSHarrowen::CABCWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    NSHarrowen::CCanvas canvas(window);
    const CRect& frame = GetFrame();
    // The side strips fill the height between the top and bottom borders: a 30-pixel frame gives
    // 24.
    const int32_t sideHeight = frame.Height() - 2 * kBorder;
    canvas.DrawImagePart(frame.left, frame.top, NSHarrowen::CImageID(kBorderTop), 0, 0, kWidth, kBorder);
    canvas.DrawImagePart(frame.left, frame.bottom - kBorder, NSHarrowen::CImageID(kBorderBottom), 0, 0, kWidth,
                         kBorder);
    canvas.DrawImagePart(frame.left, frame.top + kBorder, NSHarrowen::CImageID(kBorderLeft), 0, 0, kBorder, sideHeight);
    canvas.DrawImagePart(frame.right - kBorder, frame.top + kBorder, NSHarrowen::CImageID(kBorderRight), 0, 0, kBorder,
                         sideHeight);

    const CRect inner(frame.left + kBorder, frame.top + kBorder, frame.right - kBorder, frame.bottom - kBorder);
    // A face picture id of 0 means the type has no picture, so the inner area is filled grey.
    if (builder_.GetFaceJpeg() == 0) {
        canvas.FillRect(inner, kFaceGrey);
    } else {
        canvas.DrawImage(inner.left, inner.top, NSHarrowen::CImageID(builder_.GetFaceJpeg()));
    }

    const CRect titleFill(frame.left + 1, frame.top + 1, frame.left + 1 + kTitleWidth - 1,
                          frame.top + 1 + kTitleHeight - 1);
    // Uses the drawn selection state, so the picture agrees with what UpdateDisplay last recorded.
    if (drawnSelection_) {
        canvas.FillRect(titleFill, kTitleSelected);
    }
    const CRect nameRect(frame.left, frame.top, frame.left + kTitleWidth - 1, frame.top + kTitleHeight - 1);
    canvas.DrawStringInRect(nameRect, name_.c_str(), NSHarrowen::CFontSpec("Arial", 14, 1, 0, 0), NSHarrowen::kBlack);
}

void CPanel::UpdateDisplay()
{
    // needsFullRedraw_ starts true and is only ever cleared here, so only the first update
    // invalidates the whole frame. Later updates invalidate just the title strip, and only when
    // the selection or name differs from what was drawn.
    if (needsFullRedraw_) {
        needsFullRedraw_ = false;
        nameChanged_ = false;
        drawnSelection_ = selected_;
        InvalidateFrame();
    } else if (drawnSelection_ != selected_ || nameChanged_) {
        nameChanged_ = false;
        drawnSelection_ = selected_;
        InvalidateRect(GetTitleRect());
    }
    // The base update then runs after the panel's own invalidation.
    CGroupView::UpdateDisplay();
}
