/*
 * Implements the slot button's click latch and its hiding. A press records a request for the owner
 * to collect with TakeClick. UpdateDisplay moves the button off screen, or back to its home frame,
 * whenever the owner's flags and what is shown disagree.
 */
#include "editor/controls/SlotButton.h"

#include "framework/windows/ABCWindow.h"

using NSHarrowen::CRect;

CSlotButton::CSlotButton(NSHarrowen::CGroupView* parent, NSHarrowen::CStaticString label)
    : CControlView(parent), painter_(*this, label)
{
    SetToolTip({});
}

CSlotButton::~CSlotButton()
{
    if (HasMouseCapture())
        ReleaseMouse();
}

bool CSlotButton::TakeClick(uint8_t& value, uint8_t& controlKey)
{
    if (!pending_)
        return false;
    pending_ = false;
    value = requested_;
    controlKey = controlKey_;
    return true;
}

void CSlotButton::MouseDown(const NSHarrowen::CEvent& event)
{
    if (CaptureMouse()) {
        pending_ = true;
        // The request is the opposite of the on state; the button's own state changes only when
        // the owner calls SetOn.
        requested_ = on_ ? 0 : 1;
        controlKey_ = event.GetModifiers().IsControlOrCommandDown() ? 1 : 0;
        NSHarrowen::UpdateAllWindows();
    }
    CControlView::MouseDown(event);
}

void CSlotButton::MouseStillDown()
{
    // The capture lasts only until the first still-down tick, since the click was already latched
    // at the press.
    if (HasMouseCapture())
        ReleaseMouse();
}

void CSlotButton::Draw()
{
    painter_.Draw(GetFrame());
}

void CSlotButton::UpdateDisplay()
{
    const bool shownNow = IsShown();
    // Nothing is redrawn when visibility, lit and pressed look already match the owner's flags.
    if (shownNow == !hidden_ && painter_.highlight == lit_ && painter_.raised == !on_)
        return;
    InvalidateFrame();
    if (hidden_ && shownNow)
        MoveTo(NSHarrowen::CPoint(kHiddenPosition, kHiddenPosition));
    else if (!hidden_ && !shownNow)
        SetFrame(home_);
    painter_.raised = !on_;
    painter_.highlight = lit_;
    InvalidateFrame();
}

void CSlotButton::FrameChanged(const CRect& oldFrame, const CRect& newFrame)
{
    // Frames at the hidden position are not kept, so home_ holds the last on-screen frame to
    // return to.
    if (newFrame.left != kHiddenPosition)
        home_ = newFrame;
    CControlView::FrameChanged(oldFrame, newFrame);
}
