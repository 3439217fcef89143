/*
 * Shared press handling for knobs and the slider. A press stores its hit region in the shared drag
 * state, and that region then decides what the double click, each drag tick and the release do.
 * Body presses start a drag, arrow presses start auto-repeat with a highlight code, and the centre
 * mark resets the value or the morph. Each mouse down opens an edit with BeginEdit and each
 * release closes it with EndEdit. RefreshPainter mirrors value, morph, group, focus, arrow
 * highlight and hover into the painter, repainting only when one of them differs from what it last
 * showed.
 */
#include "panels/items/PnlKnobSliderABC.h"

#include "framework/input/Keyboard.h"
#include "framework/input/MouseState.h"
#include "panels/items/DragState.h"
#include "panels/painters/KnobGUI.h"
#include "panels/panel/ControlContainerInterface.h"

CPnlKnobSliderABC::CPnlKnobSliderABC(CControlOwner parent, int16_t x, int16_t y, int16_t width, int16_t height)
    : CPnlControl(parent, x, y)
{
    // The size comes from the subclass; the painter is installed afterwards by the concrete
    // constructor.
    SetItemSize(width, height);
}

CPnlKnobSliderABC::~CPnlKnobSliderABC() = default;

bool CPnlKnobSliderABC::PressRegion(uint8_t region)
{
    switch (region) {
    case CDragState::kBody:
        BeginDrag();
        return true;
    case CDragState::kIncrement:
        // 1 marks the increment arrow and 2 the decrement arrow for the painter's aux value;
        // MouseUp and EndMouseTracking reset it to 0.
        arrowHighlight_ = 1;
        BeginRepeat(CDragState::kUp);
        return true;
    case CDragState::kDecrement:
        arrowHighlight_ = 2;
        BeginRepeat(CDragState::kDown);
        return true;
    case CDragState::kCentre:
        // The press counts as handled even when the capture fails, but then changes nothing.
        if (!CaptureMouse()) {
            return true;
        }
        if (NSHarrowen::GetModifierKeys().IsControlOrCommandDown()) {
            // With Control the morph is cleared, except in morph group 4, where it is left as is.
            if (GetContainer()->GetMorphGroup(*this) != 4) {
                GetContainer()->ChangeMorph(*this, 0);
            }
        } else {
            const int middle = (GetStepCount() + 1) / 2;
            // The middle is (steps + 1) / 2, e.g. 64 for 127 steps; a count of 255 or more sends
            // 127 instead.
            GetContainer()->ChangeValue(*this, static_cast<uint8_t>(GetStepCount() + 1 >= 256 ? 127 : middle));
        }
        return true;
    default:
        return false;
    }
}

bool CPnlKnobSliderABC::OnMouseDown(int16_t x, int16_t y)
{
    GetContainer()->BeginEdit(*this);
    // The point is made relative to the frame's top-left corner, as HitRegion expects.
    const uint8_t region =
        HitRegion(static_cast<int16_t>(x - GetFrame().left), static_cast<int16_t>(y - GetFrame().top));
    DragState().region = region;
    arrowHighlight_ = 0;
    return PressRegion(region);
}

bool CPnlKnobSliderABC::OnDoubleClick(int16_t, int16_t)
{
    GetContainer()->TouchControl(*this);
    // A double click reuses the region of the preceding press rather than hit-testing its own
    // point.
    const uint8_t region = DragState().region;
    if (region == CDragState::kNoRegion) {
        CaptureMouse();
        return false;
    }
    if (region == CDragState::kBody) {
        // A second click on the body drags the morph instead of the value.
        BeginMorphDrag();
        return true;
    }
    return PressRegion(region);
}

void CPnlKnobSliderABC::MouseUp()
{
    arrowHighlight_ = 0;
    switch (DragState().region) {
    case CDragState::kBody:
        // A release at a place no step has taken is the drag's last step:
        // moves that all came while the window was busy had no idle step.
        // A release where the last step took the pointer is not counted
        // twice (the pointer went back to the start after that step).
        if (NSHarrowen::GetMouseState().position != DragState().taken) {
            HandleBroadcast();
        }
        EndDrag();
        break;
    case CDragState::kIncrement:
    case CDragState::kDecrement:
        EndRepeat();
        break;
    default:
        if (HasMouseCapture()) {
            ReleaseMouse();
        }
        break;
    }
    // Closes the edit opened in OnMouseDown, then repaints so the arrow highlight cleared above
    // disappears.
    GetContainer()->EndEdit(*this);
    UpdateDisplay();
}

void CPnlKnobSliderABC::HandleBroadcast()
{
    if (HasMouseCapture()) {
        // Drag steps run only while this control holds the capture, so broadcasts after the
        // release do nothing.
        Drag();
    }
}

void CPnlKnobSliderABC::EndMouseTracking()
{
    arrowHighlight_ = 0;
    CPnlControl::EndMouseTracking();
}

void CPnlKnobSliderABC::MouseEnter()
{
    DragState().hovered = this;
    GetContainer()->RefreshControl(*this);
    CPnlControl::MouseEnter();
}

void CPnlKnobSliderABC::MouseLeave()
{
    // Clears the shared hover only when it still names this control, so it never clears another
    // control's hover.
    if (DragState().hovered == this) {
        DragState().hovered = nullptr;
    }
    GetContainer()->RefreshControl(*this);
    CPnlControl::MouseLeave();
}

void CPnlKnobSliderABC::Draw()
{
    painter_->Draw(GetFrame());
}

void CPnlKnobSliderABC::UpdateDisplay()
{
    RefreshPainter(false);
}

void CPnlKnobSliderABC::RefreshPainter(bool force)
{
    CControlContainerInterface* container = GetContainer();
    const uint8_t group = container->GetMorphGroup(*this);
    const int8_t morph = container->GetMorphAmount(*this);
    const bool focus = container->HasParamFocus(*this);
    const bool hovered = DragState().hovered == this;
    CABCKnobGUI& painter = *painter_;
    // Skips the repaint when every shown field matches; the painter's state byte holds the focus
    // and its IsFocused flag holds the hover.
    if (!force && group == painter.GetMorphGroup() && morph == shownMorph_ && GetValue() == shownValue_ &&
        focus == painter.GetStateByte() && arrowHighlight_ == painter.GetAuxValue() && hovered == painter.IsFocused()) {
        return;
    }
    shownValue_ = GetValue();
    shownMorph_ = morph;
    const int steps = GetStepCount();
    // A step count of 0 shows the first position.
    const int position = steps == 0 ? 0 : GetValue() * 64 / steps;
    // Positions are scaled to 0..64; with 127 steps, value 64 and morph 20 give 64 * 64 / 127 = 32
    // and 84 * 64 / 127 = 42.
    const int end = steps == 0 ? 0 : (GetValue() + morph) * 64 / steps;
    painter.SetPosition(position);
    painter.SetMorphStart(position);
    painter.SetMorphEnd(end);
    painter.SetMorphGroup(group);
    painter.SetStateByte(focus);
    painter.SetAuxValue(arrowHighlight_);
    painter.SetFocused(hovered);
    InvalidateFrame();
}

void CPnlKnobSliderABC::SetPainter(std::unique_ptr<CABCKnobGUI> painter)
{
    // Takes ownership; Draw and RefreshPainter dereference the painter, so it must be set before
    // either runs.
    painter_ = std::move(painter);
}
