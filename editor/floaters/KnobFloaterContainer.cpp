/*
 * Lays out the knob floater's content, keeps it in step with the active patch, and passes each
 * floater knob's edits on to the control it is assigned to. The constructor builds 18 cells (name,
 * knob and LED) plus three name views. UpdateState fills them from the patch's knob map through
 * ShowAssignment and notes whether the linked synthesizer is a CPebix; UpdateDisplay repaints the
 * left strip when that changes. Container calls on a floater knob find the assigned control
 * through GetKnobNumber and FindAssignedControl, and Forward sends them to that control's own
 * container, or returns a fixed value when there is none.
 */
#include "editor/floaters/KnobFloaterContainer.h"

#include "editor/floaters/FloaterLED.h"
#include "editor/floaters/FloaterNameView.h"
#include "editor/patches/PatchManager.h"
#include "editor/toolbar/TBWindow.h"
#include "framework/drawing/Canvas.h"
#include "framework/images/ImageCache.h"
#include "framework/input/Event.h"
#include "framework/windows/ABCWindow.h"
#include "modules/ModuleAbbreviations.h"
#include "panels/items/PnlKnobs.h"
#include "panels/painters/KnobGUI.h"
#include "panels/panel/Module.h"
#include "patch/document/Patch.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "synth/link/Pebix.h"

#include <algorithm>

using namespace NSHarrowen;

namespace {

// An address with this location is a morph group, and its param is the group's index rather than a
// module parameter.
constexpr uint8_t kMorphLocation = 2;
constexpr std::array<int16_t, 6> kColumnLeft{5, 55, 110, 160, 215, 270};
constexpr std::array<int16_t, 3> kRowTop{3, 52, 101};
constexpr std::array<int16_t, 3> kExtraNameLeft{50, 150, 250};
constexpr int16_t kExtraTop = 155;
constexpr CColor kSeparator{0x7777, 0x7777, 0x7777};
constexpr CColor kSmallModelFrame{0xBD00, 0x7B00, 0x7B00};
constexpr uint32_t kDecorations = 316;
constexpr int16_t kTagSize = 11;
// The strip at the left that shows whether the synthesizer is the small model.
constexpr int16_t kSmallModelStrip = 110;

// The control that edits a parameter of the patch: a module panel's, or a
// morph group's knob on the toolbar.
CPnlControl* FindParamControl(const CPatch& patch, const ParamAddress& address)
{
    // Morph groups belong to no module, so their control is looked up on the toolbar instead.
    if (address.location == kMorphLocation) {
        return GetToolbarWindow().GetMorphEntry(address.param);
    }
    // Null when the address names no module, or one that is not a CModule.
    const auto* module = dynamic_cast<const CModule*>(patch.FindModule(address));
    return module ? module->GetControl(address.param) : nullptr;
}

CPoint CellOrigin(size_t cell)
{
    // Cells run down each column: the column is cell / 3 and the row is cell % 3. For example,
    // cell 7 lands in column 2, row 1, at (110, 52).
    return CPoint(kColumnLeft[cell / 3], kRowTop[cell % 3]);
}

} // namespace

CKnobFloaterContainer::CKnobFloaterContainer(CGroupView* parent) : CSolidColorGroupView(parent)
{
    SetColor(kBackground);
    SetFrame(CRect(0, 0, kWidth, kHeight));
    for (size_t i = 0; i < kKnobCount; ++i) {
        const CPoint at = CellOrigin(i);
        Cell& cell = cells_[i];
        cell.name = new CFloaterNameView(this, at.x, at.y);
        // Within a cell the knob sits 7 right of and 22 below the name's origin, and the LED 34
        // right. The 127 steps hold until ShowAssignment applies the assigned control's own count.
        cell.knob = new CPnlMediumKnob(this, static_cast<int16_t>(at.x + 7), static_cast<int16_t>(at.y + 22));
        cell.knob->SetStepCount(127);
        cell.led = new CFloaterLED(this, static_cast<int16_t>(at.x + 34), static_cast<int16_t>(at.y + 22));
    }
    for (size_t i = 0; i < kExtraKnobs.size(); ++i)
        extraNames_[i] = new CFloaterNameView(this, kExtraNameLeft[i], kExtraTop);
}

CKnobFloaterContainer::~CKnobFloaterContainer()
{
    // The knobs leave while their container is still whole.
    DeleteChildren();
}

uint8_t CKnobFloaterContainer::GetKnobNumber(const CPnlControl& control) const
{
    // Matches by address, so only the 18 floater knobs have a number; any other control gets
    // CKnobMap::kNone.
    for (size_t i = 0; i < kKnobCount; ++i)
        if (cells_[i].knob == &control)
            return static_cast<uint8_t>(i);
    return CKnobMap::kNone;
}

CPnlControl* CKnobFloaterContainer::FindAssignedControl(const CPnlControl& control) const
{
    CPatch* patch = GetPatchManager().GetActivePatch();
    if (!patch)
        return nullptr;
    // A cell's index is its knob number in the patch's knob map.
    const uint8_t knob = GetKnobNumber(control);
    const CKnobMap map = patch->GetKnobMap();
    ParamAddress address;
    // Both lookups must succeed: a knob with no entry, or one without a parameter address, gives
    // null, and Forward then returns its fallback.
    if (!map.FindByKnob(knob) || !map.GetParamOfKnob(knob, address))
        return nullptr;
    return FindParamControl(*patch, address);
}

template <typename Result, typename Step>
Result CKnobFloaterContainer::Forward(const CPnlControl& control, Result fallback, Step step) const
{
    CPnlControl* assigned = FindAssignedControl(control);
    // The assigned control also needs a container; without one the fallback is returned as well.
    CControlContainerInterface* container = assigned ? assigned->GetContainer() : nullptr;
    if (!container)
        return fallback;
    return step(*container, *assigned);
}

void CKnobFloaterContainer::AddControl(CPnlControl&)
{
    // The cells know their knobs.
}

void CKnobFloaterContainer::ChangeValue(CPnlControl& control, uint8_t value)
{
    // The lambdas of void operations return 0 only so that Result can be deduced; that value is
    // then dropped.
    Forward(control, 0, [value](CControlContainerInterface& c, CPnlControl& a) {
        c.ChangeValue(a, value);
        return 0;
    });
    // A step of the user's gesture: the floater shows the new value at once.
    UpdateAllWindows();
}

void CKnobFloaterContainer::ChangeMorph(CPnlControl& control, int8_t amount)
{
    Forward(control, 0, [amount](CControlContainerInterface& c, CPnlControl& a) {
        c.ChangeMorph(a, amount);
        return 0;
    });
    // As in ChangeValue, every window is updated whether or not an assigned control took the
    // change.
    UpdateAllWindows();
}

void CKnobFloaterContainer::BeginEdit(CPnlControl& control)
{
    Forward(control, 0, [](CControlContainerInterface& c, CPnlControl& a) {
        c.BeginEdit(a);
        return 0;
    });
}

void CKnobFloaterContainer::TouchControl(CPnlControl& control)
{
    Forward(control, 0, [](CControlContainerInterface& c, CPnlControl& a) {
        c.TouchControl(a);
        return 0;
    });
}

void CKnobFloaterContainer::EndEdit(CPnlControl& control)
{
    Forward(control, 0, [](CControlContainerInterface& c, CPnlControl& a) {
        c.EndEdit(a);
        return 0;
    });
}

void CKnobFloaterContainer::ShowContextMenu(CPnlControl& control, CPoint where)
{
    // The assigned parameter's own knob assignment menu.
    Forward(control, 0, [where](CControlContainerInterface& c, CPnlControl& a) {
        c.ShowContextMenu(a, where);
        return 0;
    });
}

bool CKnobFloaterContainer::AssignToToolbarMorphGroup(CPnlControl& control, int8_t amount)
{
    // False when the knob has no assigned control in a container.
    return Forward(control, false, [amount](CControlContainerInterface& c, CPnlControl& a) {
        return c.AssignToToolbarMorphGroup(a, amount);
    });
}

void CKnobFloaterContainer::RefreshControl(CPnlControl& control)
{
    // Not forwarded: only the floater knob itself redraws.
    control.UpdateDisplay();
}

int8_t CKnobFloaterContainer::GetMorphAmount(const CPnlControl& control) const
{
    return Forward(control, int8_t{0},
                   [](CControlContainerInterface& c, CPnlControl& a) { return c.GetMorphAmount(a); });
}

uint8_t CKnobFloaterContainer::GetMorphGroup(const CPnlControl&) const
{
    // Never forwarded: floater knobs report no morph group, whatever they are assigned to.
    return CABCKnobGUI::kNoGroup;
}

bool CKnobFloaterContainer::HasParamFocus(const CPnlControl& control) const
{
    return Forward(control, false, [](CControlContainerInterface& c, CPnlControl& a) { return c.HasParamFocus(a); });
}

ParamAddress CKnobFloaterContainer::GetParamAddress(const CPnlControl&) const
{
    return ParamAddress{1, 0, 0};
}

std::string CKnobFloaterContainer::GetModuleName(const CPnlControl&) const
{
    return {};
}

std::string CKnobFloaterContainer::GetParamName(const CPnlControl&) const
{
    return {};
}

uint8_t CKnobFloaterContainer::GetDefaultValue(const CPnlControl& control) const
{
    return Forward(control, uint8_t{0},
                   [](CControlContainerInterface& c, CPnlControl& a) { return c.GetDefaultValue(a); });
}

void CKnobFloaterContainer::ShowAssignment(CPatch& patch, uint8_t knob, CFloaterNameView& name, Cell* cell)
{
    // Fills one name view and, for the 18 knob cells, the knob and LED as well; the extra controls
    // pass no cell, so only their names change.
    const CKnobMap& map = patch.GetKnobMap();
    ParamAddress address;
    // When unassigned, the names are cleared and the knob set to 0. The LED is turned off only on
    // the change from assigned, so repeated passes do not switch it again.
    if (!map.FindByKnob(knob) || !map.GetParamOfKnob(knob, address)) {
        name.SetLines({}, {});
        if (cell) {
            cell->knob->SetValue(0);
            if (cell->assigned) {
                cell->led->SetLit(false);
                cell->assigned = false;
            }
        }
        return;
    }
    const CPnlControl* control = FindParamControl(patch, address);
    // Morph groups are named by their index counted from 1, so param 0 shows as "group 1". A
    // non-morph address with no control found leaves the name view's lines as they were.
    if (address.location == kMorphLocation)
        name.SetLines("Morph", "group " + std::to_string(address.param + 1));
    else if (control)
        name.SetLines(control->GetContainerName(), WholeName(control->GetParamName()));
    if (!cell)
        return;
    // A morph group with no toolbar control takes its value from the patch's morph map; with
    // neither, the knob shows 0 at 127 steps.
    uint8_t value = 0;
    uint8_t steps = 127;
    if (control) {
        value = control->GetValue();
        steps = control->GetStepCount();
    } else if (address.location == kMorphLocation) {
        value = patch.GetMorphMap().GetGroupValue(address.param);
    }
    // Held to the knob's range of 0 to 127. SetValue runs only on a change, so passes with a
    // steady value leave the knob alone.
    value = std::min<uint8_t>(value, 127);
    if (cell->knob->GetValue() != value)
        cell->knob->SetValue(value);
    cell->knob->SetStepCount(steps);
    // Like the clearing above, the LED switches only when the assigned flag changes.
    if (!cell->assigned) {
        cell->led->SetLit(true);
        cell->assigned = true;
    }
}

void CKnobFloaterContainer::UpdateState()
{
    CSolidColorGroupView::UpdateState();
    CPatch* patch = GetPatchManager().GetActivePatch();
    // Without a patch window the cells keep what they show.
    if (!patch)
        return;
    for (size_t i = 0; i < kKnobCount; ++i)
        ShowAssignment(*patch, static_cast<uint8_t>(i), *cells_[i].name, &cells_[i]);
    for (size_t i = 0; i < kExtraKnobs.size(); ++i)
        ShowAssignment(*patch, kExtraKnobs[i], *extraNames_[i], nullptr);
    // Only recorded here; UpdateDisplay compares it with what was last drawn.
    smallModel_ = patch->IsLinked() && dynamic_cast<const CPebix*>(patch->GetSynth()) != nullptr;
}

void CKnobFloaterContainer::UpdateDisplay()
{
    CSolidColorGroupView::UpdateDisplay();
    // Only the left kSmallModelStrip pixels are invalidated, which hold the frame that
    // DrawDecorations paints in the small-model colour.
    if (shownSmallModel_ != smallModel_) {
        shownSmallModel_ = smallModel_;
        const CRect& frame = GetFrame();
        InvalidateRect(CRect(frame.left, frame.top, frame.left + kSmallModelStrip, frame.bottom));
    }
}

void CKnobFloaterContainer::MouseDown(const CEvent& event)
{
    const CPoint where = event.GetPoint();
    // The first cell whose knob frame holds the point takes the click; clicks outside every knob
    // are ignored.
    for (const Cell& cell : cells_)
        if (cell.knob->GetFrame().Contains(where)) {
            if (event.IsDoubleClick())
                cell.knob->OnDoubleClick(where.x, where.y);
            else
                cell.knob->OnMouseDown(where.x, where.y);
            return;
        }
}

void CKnobFloaterContainer::Draw()
{
    CABCWindow* window = GetWindow();
    if (!window)
        return;
    {
        // Scoped so that this canvas is destroyed before the base class draws the children.
        CCanvas canvas(window);
        for (const Cell& cell : cells_)
            if (!cell.knob->GetPainter().GetStateByte()) {
                const CRect& knob = cell.knob->GetFrame();
                canvas.FillRect(CRect(knob.left, knob.top + 21, knob.right, knob.top + 25), kBackground);
            }
    }
    CSolidColorGroupView::Draw();
    // Drawn after the children, so the decorations lie over them.
    DrawDecorations();
}

void CKnobFloaterContainer::DrawDecorations()
{
    CCanvas canvas(GetWindow());
    const CRect& frame = GetFrame();
    const int left = frame.left;
    const int top = frame.top;
    // Three separators 147 pixels high between column groups, then one rule across the floater 149
    // below its top, above the extra names at 155.
    for (const int x : {107, 212, 264})
        canvas.DrawVerticalLine(left + x, top, top + 147, kSeparator);
    canvas.DrawHorizontalLine(top + 149, left, frame.right - 1, kSeparator);
    for (int i = 0; i < 3; ++i)
        canvas.DrawImagePart(left + 10 + 100 * i, top + 152, CImageID(kDecorations), 33 * i, 0, 32, 24);
    for (size_t i = 0; i < kKnobCount; ++i) {
        // The number tags: knobs 1-9 from the upper row, 10-18 from the lower.
        const CPoint at = CellOrigin(i);
        // Each tag is an 11-pixel square. For example, cell 10 takes row 36 of the image at x 11 *
        // (10 % 9) = 11 and is drawn 32 right of and 32 below its cell's origin.
        const int row = i < 9 ? 25 : 36;
        canvas.DrawImagePart(left + at.x + 32, top + at.y + 32, CImageID(kDecorations),
                             kTagSize * static_cast<int>(i % 9), row, kTagSize, kTagSize);
    }
    // A 105 x 50 frame at the top-left corner, in the small-model colour while shownSmallModel_ is
    // set and otherwise in the background colour, which erases it.
    canvas.FrameRect(CRect(left, top, left + 105, top + 50), shownSmallModel_ ? kSmallModelFrame : kBackground);
}
