/*
 * A group of radio buttons kept as its child views, with the selection as a child index. Picks,
 * whether from arrow keys or from ReportPick, are published into a latch for the owner to take.
 * UpdateDisplay changes the buttons' check marks only when the selection or the enabled state
 * differs from what was last shown. Focus given to the group moves to the selected button's native
 * window.
 */
#include "framework/controls/RadioButtonGroupView.h"
#include "framework/controls/RadioButtonView.h"

#include "framework/windows/ABCWindow.h"
#include "framework/controls/ControlLogic.h"
#include "platform/controls/Controls.h"
#include "platform/windows/MessageQueue.h"

namespace NSHarrowen {

CRadioButtonGroupView::CRadioButtonGroupView(CGroupView* parent) : CGroupView(parent)
{
    SetFocusable(true);
}

CRadioButtonGroupView::CRadioButtonGroupView(CGroupView* parent, const CRect& frame) : CGroupView(parent, frame)
{
    SetFocusable(true);
}

CRadioButtonView* CRadioButtonGroupView::GetButton(int index) const
{
    // Null for an index whose child is not a radio button.
    return dynamic_cast<CRadioButtonView*>(GetChild(index));
}

int CRadioButtonGroupView::IndexOf(const CView* button) const
{
    for (int i = 0; i < CountChildren(); ++i)
        if (GetChild(i) == button)
            return i;
    return -1;
}

void CRadioButtonGroupView::ReportPick(int16_t index)
{
    // A negative index is dropped. ShouldReportPick decides from whether a pick is already
    // latched, the latched value and the current selection.
    if (index < 0 || !ShouldReportPick(index, picked_.IsSet(), picked_.Peek(), selection_))
        return;
    picked_.Publish(index, RunUpdatePasses);
}

void CRadioButtonGroupView::PickNeighbour(bool forward)
{
    ReportPick(static_cast<int16_t>(WrapIndex(selection_, CountChildren(), forward)));
}

void CRadioButtonGroupView::FitToButtons()
{
    if (CountChildren() == 0)
        return;
    // The union starts from the first button's frame rather than an empty rectangle, so the origin
    // is not pulled in.
    CRect bounds = GetChild(0)->GetFrame();
    for (int i = 1; i < CountChildren(); ++i)
        bounds.Union(GetChild(i)->GetFrame());
    SetFrame(bounds);
}

void CRadioButtonGroupView::UpdateDisplay()
{
    const bool enabled = IsEnabledInHierarchy();
    // shown_ starts at -1, so the first pass always sets the checks.
    if (selection_ != shown_ || enabled != shownEnabled_) {
        for (int i = 0; i < CountChildren(); ++i)
            if (CRadioButtonView* button = GetButton(i))
                button->SetChecked(i == selection_);
        shown_ = selection_;
        shownEnabled_ = enabled;
    }
    CGroupView::UpdateDisplay();
}

void CRadioButtonGroupView::FocusGained()
{
    CRadioButtonView* selected = GetButton(selection_);
    if (selected && platform::GetFocus() != selected->GetHandle() && platform::IsWindowVisible(selected->GetHandle()))
        platform::SetFocus(selected->GetHandle());
}

void CRadioButtonGroupView::GiveUpFocus()
{
    GiveFocusBackToWindow(*this);
}

void CRadioButtonGroupView::RemoveChild(CView* view)
{
    // Resetting shown_ to -1 forces the next UpdateDisplay to set the check marks again.
    if (shown_ >= 0 && GetChild(shown_) == view)
        shown_ = -1;
    CGroupView::RemoveChild(view);
}

} // namespace NSHarrowen
