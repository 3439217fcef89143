/*
 * Round-knob behaviour built on the knob-slider base. The shape sorts frame points into body and
 * arrow regions, and each drag tick either repeats an arrow step or moves the body according to
 * the knob control mode. In circular mode, a press or double click on the body first moves the
 * system pointer onto the knob's arc at the current value, or at value plus morph, and records
 * that screen point as the drag start. Later ticks turn the pointer's angle around the centre into
 * a step number. That number is sent as a new value or a new morph amount, depending on the drag
 * target.
 */
#include "panels/items/PnlKnobABC.h"

#include "framework/input/Keyboard.h"
#include "framework/input/MouseState.h"
#include "framework/windows/ABCWindow.h"
#include "panels/items/DragState.h"
#include "panels/panel/ControlContainerInterface.h"
#include "platform/input/InputState.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <cmath>

using NSHarrowen::CPoint;

// Keeps a reference to the shape, so the Shape passed in must outlive the knob; the subclasses
// pass their static kShape.
CPnlKnobABC::CPnlKnobABC(CControlOwner parent, int16_t x, int16_t y, const Shape& shape)
    : CPnlKnobSliderABC(parent, x, y, shape.width, shape.height), shape_(shape)
{ }

uint8_t CPnlKnobABC::HitRegion(int16_t x, int16_t y) const
{
    // Rows above bodyBottom are the body, and the rest splits at decrementRight; for the big knob
    // (24, 14), the point (5, 26) is the decrement arrow and (20, 26) the increment arrow.
    if (y < shape_.bodyBottom) {
        return CDragState::kBody;
    }
    return x < shape_.decrementRight ? CDragState::kDecrement : CDragState::kIncrement;
}

bool CPnlKnobABC::OnMouseDown(int16_t x, int16_t y)
{
    const bool handled = CPnlKnobSliderABC::OnMouseDown(x, y);
    // Runs after the base has stored the hit region and handled the press, because AfterPress
    // reads that region and the mouse capture.
    AfterPress(false);
    return handled;
}

bool CPnlKnobABC::OnDoubleClick(int16_t x, int16_t y)
{
    const bool handled = CPnlKnobSliderABC::OnDoubleClick(x, y);
    AfterPress(true);
    return handled;
}

void CPnlKnobABC::AfterPress(bool morphWhenAllowed)
{
    if (GetKnobControlMode() != KnobControl::Circular) {
        return;
    }
    CDragState& state = DragState();
    // The pointer stands on the arc: no drag cursor in this mode.
    state.tracking = false;
    // Only a captured body press with a non-zero step count moves the pointer, since the count is
    // the divisor below.
    if (state.region != CDragState::kBody || !HasMouseCapture() || GetStepCount() == 0) {
        return;
    }
    double fraction = static_cast<double>(GetValue()) / GetStepCount();
    const bool wantsMorph = morphWhenAllowed || NSHarrowen::GetModifierKeys().IsControlOrCommandDown();
    // The morph end is used only when a morph group could be assigned; otherwise the pointer goes
    // to the plain value.
    if (wantsMorph && GetContainer()->AssignToToolbarMorphGroup(*this, 0)) {
        fraction = static_cast<double>(GetValue() + GetContainer()->GetMorphAmount(*this)) / GetStepCount();
    }
    PlacePointer(fraction);
}

void CPnlKnobABC::PlacePointer(double fraction)
{
    // Maps 0..1 onto a 270-degree sweep with y pointing down: f = 0 gives 0.75 pi (lower left),
    // 0.5 gives 1.5 pi (top) and 1 gives 2.25 pi (lower right).
    const double angle = (2 * fraction + 1) * 0.75 * kPi;
    const int16_t x =
        static_cast<int16_t>(GetFrame().left + shape_.centreX + std::trunc(std::cos(angle) * shape_.radius));
    const int16_t y =
        static_cast<int16_t>(GetFrame().top + shape_.centreY + std::trunc(std::sin(angle) * shape_.radius));
    const NSHarrowen::CABCWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    // The frame is in client coordinates, so the arc point is converted before the cursor is
    // moved.
    const platform::Point screen = platform::ClientToScreen(window->GetHandle(), {x, y});
    platform::SetCursorPos(screen);
    // The drag measures from the arc point, so the value holds until the
    // pointer moves.
    DragState().start = CPoint(static_cast<int16_t>(screen.x), static_cast<int16_t>(screen.y));
}

void CPnlKnobABC::Drag()
{
    const uint8_t region = DragState().region;
    // Arrow presses step on each tick while held, and regions other than the body and arrows do
    // nothing.
    if (region == CDragState::kIncrement || region == CDragState::kDecrement) {
        RepeatTick();
        return;
    }
    if (region != CDragState::kBody) {
        return;
    }
    switch (GetKnobControlMode()) {
    case KnobControl::Horizontal:
        LinearDrag(0);
        break;
    case KnobControl::Vertical:
        LinearDrag(1);
        break;
    case KnobControl::Circular:
        CircularDrag();
        break;
    }
}

void CPnlKnobABC::CircularDrag()
{
    const CDragState& state = DragState();
    const CPoint screen = NSHarrowen::GetMouseState().position;
    // Nothing changes until the pointer leaves the point PlacePointer set, so the press itself
    // never alters the value.
    if (screen == state.start || GetStepCount() == 0) {
        return;
    }
    const CPoint p = GetMousePosition();
    const int16_t dx = static_cast<int16_t>(p.x - GetFrame().left - shape_.centreX);
    const int16_t dy = static_cast<int16_t>(p.y - GetFrame().top - shape_.centreY);
    double angle = 0;
    // The angle is measured so the arc's lower-left end is 0 and its lower-right end 1.5 pi: (-1,
    // 1) gives atan(-1) + 0.25 pi = 0, straight up gives 0.75 pi and (1, 1) gives 1.5 pi, while
    // straight down gives 2.75 pi, past the end.
    if (dx != 0) {
        angle = std::atan(static_cast<double>(dy) / dx) + (dx < 0 ? 0.25 * kPi : 1.25 * kPi);
    } else {
        angle = dy < 0 ? 0.75 * kPi : 2.75 * kPi;
    }
    const int steps = GetStepCount();
    // Rounds to the nearest step; with 127 steps the top gives trunc(63.5 + 0.5) = 64. Points
    // below the centre fall outside 0..1.5 pi and end up at 0 on the left and at the step count on
    // the right.
    const int n = static_cast<int>(std::trunc(steps * angle / (1.5 * kPi) + 0.5));
    if (state.target == CDragState::kValue) {
        const int value = std::clamp(n, 0, steps);
        if (value != GetValue()) {
            // Sent only on a change, capped at 127 to fit the byte.
            GetContainer()->ChangeValue(*this, static_cast<uint8_t>(std::min(value, 127)));
        }
    } else if (state.target == CDragState::kMorph) {
        // The morph is the distance from the value to the pointed step, bounded so that value plus
        // morph stays within 0..steps.
        int m = n - GetValue();
        if (GetValue() + m < 0) {
            m = -GetValue();
        }
        if (GetValue() + m > steps) {
            m = steps - GetValue();
        }
        if (m != GetContainer()->GetMorphAmount(*this)) {
            GetContainer()->ChangeMorph(*this, static_cast<int8_t>(m));
        }
    }
}
