/*
 * A toolbar strip of morph-group knobs, each group a column kColumn wide holding one small knob
 * and a label under it. UpdateState copies each group's value and its assignment label from the
 * active patch. Turning a knob sends the value to the patch through ChangeValue. A click selects a
 * group, which TakeGroupClick offers to other views only while MouseDown's UpdateAllWindows call
 * runs. The container also answers the knobs' control callbacks, mapping each knob back to its
 * group and to that group's parameter address.
 */
#include "editor/toolbar/MorphContainer.h"

#include "editor/patches/PatchManager.h"
#include "editor/toolbar/TBBackView.h"
#include "framework/drawing/Canvas.h"
#include "framework/windows/ABCWindow.h"
#include "panels/items/PnlKnobs.h"
#include "panels/menu/KnobAssignmentMenu.h"
#include "panels/painters/KnobGUI.h"
#include "panels/widgets/TextView.h"
#include "patch/document/Patch.h"
#include "patch/maps/CtrlMap.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "synth/protocol/MidiCtrlNames.h"

using NSHarrowen::CRect;

namespace {

const NSHarrowen::CColor kHighlight(0xC400, 0xF600, 0xED00);

// Every group shares the first two address fields and differs only in the third, the group number.
ParamAddress GroupAddress(uint8_t group)
{
    return ParamAddress{2, 1, group};
}

// What drives a group, from the knob map (panel knobs 1 to 19, pedal,
// aftertouch, switch); empty for other knob indices.
std::string KnobText(uint8_t knob)
{
    // Indices 0 to 18 show one-based, so knob 4 gives "Kn 5"; 21 and anything above 22 give empty
    // text.
    if (knob <= 18)
        return "Kn " + std::to_string(knob + 1);
    switch (knob) {
    case 19:
        return "Pedal";
    case 20:
        return "aTouch";
    case 22:
        return "Switch";
    default:
        return {};
    }
}

} // namespace

CMorphContainer::CMorphContainer(NSHarrowen::CGroupView* parent) : CGroupView(parent)
{
    for (uint8_t group = 0; group < kGroupCount; ++group) {
        knobs_[group] = std::make_unique<CPnlSmallKnob>(this, 0, 0);
        knobs_[group]->SetStepCount(127);
        texts_[group] = std::make_unique<CTextView>(this, "");
    }
    SetSize(kWidth, kHeight);
}

CMorphContainer::~CMorphContainer() = default;

CPnlSmallKnob* CMorphContainer::GetEntry(uint8_t group) const
{
    // A group at or past kGroupCount gives null.
    return group < kGroupCount ? knobs_[group].get() : nullptr;
}

bool CMorphContainer::TakeGroupClick(uint8_t& group) const
{
    // This is true only while MouseDown holds clickPending_ set around its UpdateAllWindows call.
    if (!clickPending_)
        return false;
    group = clickedGroup_;
    return true;
}

void CMorphContainer::SetHighlightedGroup(uint8_t group)
{
    if (group != highlighted_) {
        highlighted_ = group;
        InvalidateFrame();
    }
}

void CMorphContainer::MouseDown(const NSHarrowen::CEvent& event)
{
    // Without an active patch every click is ignored.
    if (GetPatchManager().GetActivePatch() == nullptr)
        return;
    const NSHarrowen::CPoint at = event.GetPoint();
    const CRect f = GetFrame();
    for (uint8_t group = 0; group < kGroupCount; ++group) {
        // Group g's column starts at f.left + g * kColumn; a click outside every column leaves
        // clickedGroup_ at its earlier value.
        const int16_t left = static_cast<int16_t>(f.left + kColumn * group);
        if (at.x >= left && at.x < left + kColumn && at.y >= f.top && at.y < f.bottom)
            clickedGroup_ = group;
        // Knobs get the event by their own hit test, apart from the column test above.
        if (knobs_[group]->ContainsPoint(at)) {
            if (event.IsDoubleClick())
                knobs_[group]->OnDoubleClick(static_cast<int16_t>(at.x), static_cast<int16_t>(at.y));
            else
                knobs_[group]->OnMouseDown(static_cast<int16_t>(at.x), static_cast<int16_t>(at.y));
        }
    }
    // Only a click on a group other than the highlighted one is offered, and clickPending_ falls
    // back to false once the update returns.
    if (clickedGroup_ != highlighted_) {
        clickPending_ = true;
        NSHarrowen::UpdateAllWindows();
        clickPending_ = false;
    }
}

void CMorphContainer::Draw()
{
    NSHarrowen::CABCWindow* window = GetWindow();
    if (window != nullptr) {
        NSHarrowen::CCanvas canvas(window);
        const CRect f = GetFrame();
        for (uint8_t group = 0; group < kGroupCount; ++group) {
            const int32_t left = f.left + kColumn * group;
            const CABCKnobGUI& painter = knobs_[group]->GetPainter();
            // The knob's marker strip is cleared while the knob shows no marker.
            if (!painter.GetStateByte() && !painter.IsFocused())
                canvas.FillRect(CRect(left, f.top + 20, left + 38, f.top + 24), ToolbarGrey());
            // Each group has a 38 by 25 frame, drawn in kHighlight for the highlighted group and
            // in toolbar grey otherwise.
            canvas.FrameRect(CRect(left, f.top, left + 38, f.top + 25),
                             group == highlighted_ ? kHighlight : ToolbarGrey());
        }
    }
    // The base class draws the children after the frames, so the knobs paint over them.
    CGroupView::Draw();
}

void CMorphContainer::UpdateState()
{
    CGroupView::UpdateState();
    const CPatch* patch = GetPatchManager().GetActivePatch();
    for (uint8_t group = 0; group < kGroupCount; ++group) {
        if (patch != nullptr) {
            ShowGroup(*patch, group);
        } else {
            knobs_[group]->SetValue(0);
            texts_[group]->SetTextIfChanged("");
        }
    }
}

void CMorphContainer::ShowGroup(const CPatch& patch, uint8_t group)
{
    const ParamAddress address = GroupAddress(group);
    const CMorphMap& morphs = patch.GetMorphMap();
    CPnlSmallKnob& knob = *knobs_[group];
    if (knob.GetValue() != morphs.GetGroupValue(group))
        knob.SetValue(morphs.GetGroupValue(group));
    // Later sources win: the keyboard over a controller, a controller over a knob.
    std::string text;
    bool assigned = false;
    uint8_t found = 0;
    // Assignments are read in this order, so a controller overwrites a knob and a keyboard
    // assignment of 1 or 2 overwrites both; 0 shows "--" only when nothing else is assigned.
    if (patch.GetKnobMap().FindByParam(address, found)) {
        text = KnobText(found);
        assigned = true;
    }
    if (patch.GetCtrlMap().FindByParam(address, found)) {
        text = GetMidiCtrlShortName(found);
        assigned = true;
    }
    switch (morphs.GetKeyboardAssign(group)) {
    case 0:
        if (!assigned)
            text = "--";
        break;
    case 1:
        text = "Vel";
        break;
    case 2:
        text = "Note";
        break;
    default:
        break;
    }
    // When nothing is assigned and the keyboard value is above 2, the old label is left as it is.
    if (assigned || morphs.GetKeyboardAssign(group) <= 2)
        texts_[group]->SetTextIfChanged(text);
}

void CMorphContainer::LayoutChildren()
{
    const CRect f = GetFrame();
    for (uint8_t group = 0; group < kGroupCount; ++group) {
        const int32_t left = f.left + kColumn * group;
        const CRect knob = knobs_[group]->GetFrame();
        // The knob keeps its size and sits 9 in and 1 down in its column, with the label 14 high
        // beneath it from 25 down.
        knobs_[group]->SetFrame(CRect(left + 9, f.top + 1, left + 9 + knob.Width(), f.top + 1 + knob.Height()));
        texts_[group]->SetFrame(CRect(left, f.top + 25, left + 38, f.top + 39));
    }
}

uint8_t CMorphContainer::GroupOf(const CPnlControl& control) const
{
    for (uint8_t group = 0; group < kGroupCount; ++group)
        if (knobs_[group].get() == &control)
            return group;
    // A control that is none of the group knobs gives kNoGroup.
    return kNoGroup;
}

void CMorphContainer::ChangeValue(CPnlControl& control, uint8_t value)
{
    CPatch* patch = GetPatchManager().GetActivePatch();
    const uint8_t group = GroupOf(control);
    // Only a change goes out: while the mouse is held the knob asks on every
    // move, and the window passes that show the new value come later.
    if (patch == nullptr || group == kNoGroup || patch->GetMorphMap().GetGroupValue(group) == value)
        return;
    patch->TurnMorphGroup(group, value);
    // After the turn the knob is set from the map, so it shows whatever value the patch now holds.
    knobs_[group]->SetValue(patch->GetMorphMap().GetGroupValue(group));
}

void CMorphContainer::BeginEdit(CPnlControl& control)
{
    if (CPatch* patch = GetPatchManager().GetActivePatch())
        patch->SetParamFocus(GetParamAddress(control));
}

void CMorphContainer::ShowContextMenu(CPnlControl& control, NSHarrowen::CPoint where)
{
    CPatch* patch = GetPatchManager().GetActivePatch();
    if (patch == nullptr)
        return;
    CKnobAssignmentMenu menu(*patch, GetParamAddress(control));
    // Morph entries are taken off the assignment menu for these knobs.
    menu.RemoveMorphEntries();
    menu.TrackAndExecute(*this, where);
}

void CMorphContainer::RefreshControl(CPnlControl&)
{
    NSHarrowen::UpdateAllWindows();
}

bool CMorphContainer::HasParamFocus(const CPnlControl& control) const
{
    const CPatch* patch = GetPatchManager().GetActivePatch();
    return patch != nullptr && patch->GetParamFocus() == GetParamAddress(control);
}

ParamAddress CMorphContainer::GetParamAddress(const CPnlControl& control) const
{
    return GroupAddress(GroupOf(control));
}

std::string CMorphContainer::GetParamName(const CPnlControl& control) const
{
    // Groups are named one-based, so group 0 shows as "Group 1".
    return "Group " + std::to_string(GroupOf(control) + 1);
}
