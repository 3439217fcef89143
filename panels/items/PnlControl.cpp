/*
 * Implements the editing gestures shared by knobs, sliders and buttons; steps and drags send
 * changes to the container rather than writing the value. Arrow steps, auto-repeat and linear
 * drags keep their progress in the one program-wide drag state. A gesture starts with a Begin call
 * that takes the mouse capture and fills that state, runs through RepeatTick or LinearDrag while
 * the capture is held, and ends with EndRepeat, EndDrag, EndMouseTracking or CaptureLost clearing
 * it. Value edits stay within 0 .. step count; morph edits keep value plus morph in that range.
 */
#include "panels/items/PnlControl.h"

#include "framework/input/Keyboard.h"
#include "framework/input/MouseState.h"
#include "panels/items/DragState.h"
#include "panels/panel/ControlContainerInterface.h"
#include "platform/input/InputState.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using NSHarrowen::CPoint;

namespace {

// trunc(base + steps * accumulator / 256 + 0.5), the integer division and
// both truncations toward zero: a negative sum moves one step toward zero.
int LinearTarget(int base, int steps, int32_t accumulator)
{
    // Example: base 10, 20 steps, accumulator 100 gives 2000 / 256 = 7, so 17.5 truncates to 17;
    // accumulator -20 gives -400 / 256 = -1, and -0.5 truncates to 0.
    const double sum = base + static_cast<double>(steps * accumulator / 256) + 0.5;
    return static_cast<int>(std::trunc(sum));
}

void WarpPointer(CPoint screen)
{
    platform::SetCursorPos(platform::Point{screen.x, screen.y});
}

} // namespace

CPnlControl::CPnlControl(CControlOwner parent, int16_t x, int16_t y)
    : CPanelItem(parent.View(), x, y), container_(parent.GetContainer())
{
    // In a build without asserts a missing container leaves the control unregistered rather than
    // dereferencing null.
    assert(container_ != nullptr && "a control is built on a panel");
    if (container_) {
        container_->AddControl(*this);
    }
}

CPnlControl::~CPnlControl()
{
    // The hovered pointer outlives any one control, so a destroyed control must not stay in it.
    if (DragState().hovered == this) {
        DragState().hovered = nullptr;
    }
}

CControlContainerInterface* CPnlControl::GetContainer() const
{
    return container_;
}

std::string CPnlControl::GetParamName() const
{
    return GetContainer()->GetParamName(*this);
}

ParamAddress CPnlControl::GetParamAddress() const
{
    return GetContainer()->GetParamAddress(*this);
}

std::string CPnlControl::GetContainerName() const
{
    return GetContainer()->GetModuleName(*this);
}

void CPnlControl::IncrementValue()
{
    // At the top step no change is sent, and the 127 cap holds even when the step count exceeds
    // it.
    if (value_ < steps_) {
        const uint8_t next = static_cast<uint8_t>(std::min(value_ + 1, 127));
        GetContainer()->ChangeValue(*this, next);
    }
    OnStepUp();
}

void CPnlControl::DecrementValue()
{
    if (value_ > 0) {
        GetContainer()->ChangeValue(*this, static_cast<uint8_t>(value_ - 1));
    }
    OnStepDown();
}

void CPnlControl::IncrementMorph()
{
    const int8_t morph = GetContainer()->GetMorphAmount(*this);
    // Example: 10 steps, value 7, morph 3 reaches 10 and is not raised further.
    if (value_ + morph < steps_) {
        GetContainer()->ChangeMorph(*this, static_cast<int8_t>(morph + 1));
    }
}

void CPnlControl::DecrementMorph()
{
    const int8_t morph = GetContainer()->GetMorphAmount(*this);
    // Lowering stops once value plus morph is 0, so the morphed value never drops below zero.
    if (value_ + morph >= 1) {
        GetContainer()->ChangeMorph(*this, static_cast<int8_t>(morph - 1));
    }
}

void CPnlControl::StepInDirection(uint8_t direction, uint8_t target)
{
    if (target == CDragState::kValue) {
        direction == CDragState::kUp ? IncrementValue() : DecrementValue();
    } else if (target == CDragState::kMorph) {
        direction == CDragState::kUp ? IncrementMorph() : DecrementMorph();
    }
}

void CPnlControl::BeginMorphTarget()
{
    CDragState& state = DragState();
    // If the container refuses, the target keeps its previous value, and with kNone the steps and
    // drag that follow change nothing.
    if (GetContainer()->AssignToToolbarMorphGroup(*this, 0)) {
        state.startMorph = GetContainer()->GetMorphAmount(*this);
        state.target = CDragState::kMorph;
    }
}

void CPnlControl::BeginRepeat(uint8_t direction)
{
    if (!CaptureMouse()) {
        return;
    }
    CDragState& state = DragState();
    if (NSHarrowen::GetModifierKeys().IsControlOrCommandDown()) {
        BeginMorphTarget();
    } else {
        state.target = CDragState::kValue;
        state.startValue = value_;
    }
    StepInDirection(direction, state.target);
    state.direction = direction;
    state.nextRepeat = NowMs32() + kFirstRepeatMs;
}

void CPnlControl::RepeatTick()
{
    CDragState& state = DragState();
    const uint32_t now = NowMs32();
    if (HasMouseCapture() && TimeHasPassed(now, state.nextRepeat)) {
        // The next due time counts from now, not from the missed one, so a late tick yields a
        // single step rather than a burst.
        state.nextRepeat = now + kRepeatMs;
        StepInDirection(state.direction, state.target);
    }
}

void CPnlControl::EndRepeat()
{
    if (HasMouseCapture()) {
        ReleaseMouse();
    }
    DragState().target = CDragState::kNone;
    DragState().direction = CDragState::kNoDirection;
}

bool CPnlControl::BeginDrag()
{
    if (!CaptureMouse()) {
        return false;
    }
    CDragState& state = DragState();
    // start and taken begin at the press point and accumulator at zero, so the first LinearDrag
    // measures from here.
    state.start = NSHarrowen::GetMouseState().position;
    state.taken = state.start;
    state.accumulator = 0;
    state.tracking = true;
    if (NSHarrowen::GetModifierKeys().IsControlOrCommandDown()) {
        BeginMorphTarget();
    } else {
        state.target = CDragState::kValue;
        state.startValue = value_;
    }
    return true;
}

void CPnlControl::BeginMorphDrag()
{
    if (!CaptureMouse()) {
        return;
    }
    CDragState& state = DragState();
    state.tracking = true;
    if (GetContainer()->AssignToToolbarMorphGroup(*this, 0)) {
        state.startMorph = GetContainer()->GetMorphAmount(*this);
        state.target = CDragState::kMorph;
        state.start = NSHarrowen::GetMouseState().position;
        state.taken = state.start;
        state.accumulator = 0;
    }
}

void CPnlControl::EndDrag()
{
    if (HasMouseCapture()) {
        ReleaseMouse();
        CDragState& state = DragState();
        state.tracking = false;
        state.target = CDragState::kNone;
        state.direction = CDragState::kNoDirection;
    }
}

void CPnlControl::LinearDrag(int axis)
{
    if (!HasMouseCapture() || steps_ == 0) {
        return;
    }
    CDragState& state = DragState();
    const CPoint p = NSHarrowen::GetMouseState().position;
    // Axis 1 subtracts the other way so moving up raises the value; the delta is the move since
    // the last warp, because every step puts the pointer back at start.
    const int16_t delta =
        axis == 0 ? static_cast<int16_t>(p.x - state.start.x) : static_cast<int16_t>(state.start.y - p.y);
    // Only a move taken from the events is given back: a step that has not
    // seen the desktop's newest move yet would warp the pointer back over
    // it, and the move, then followed by the warp's own, would be lost.
    if (p == state.start) {
        return;
    }
    state.accumulator += delta;
    state.taken = p;
    // The pointer stays put while the value moves: no screen edge limits the drag.
    WarpPointer(state.start);
    const int s = steps_;
    if (state.target == CDragState::kValue) {
        const int b = state.startValue;
        int n = LinearTarget(b, s, state.accumulator);
        if (n < 0) {
            n = 0;
            // The overshoot is dropped: the accumulator is set just past the bound so a reverse
            // move acts at once. Example: base 10, 20 steps gives -129, where the target stays 0,
            // while -127 already yields 1.
            state.accumulator = static_cast<int32_t>(std::floor(b * -256.0 / s)) - 1;
        } else if (n > s) {
            n = s;
            // Mirror of the lower bound: base 10, 20 steps sets 129, which gives 20.5 and so stays
            // at 20.
            state.accumulator = static_cast<int32_t>(std::ceil((s - b) * 256.0 / s)) + 1;
        }
        if (n != value_) {
            GetContainer()->ChangeValue(*this, static_cast<uint8_t>(std::min(n, 127)));
        }
    } else if (state.target == CDragState::kMorph) {
        const int m0 = state.startMorph;
        const int v = value_;
        int m = LinearTarget(m0, s, state.accumulator);
        // The morph bound is on value plus morph, so with value 5 the morph may range from -5 to
        // steps minus 5.
        if (v + m < 0) {
            m = -v;
            state.accumulator = static_cast<int32_t>(std::floor((v + m0) * -256.0 / s)) - 1;
        } else if (v + m > s) {
            m = s - v;
            state.accumulator = static_cast<int32_t>(std::ceil((s - v - m0) * 256.0 / s)) + 1;
        }
        if (m != GetContainer()->GetMorphAmount(*this)) {
            GetContainer()->ChangeMorph(*this, static_cast<int8_t>(m));
        }
    }
}

void CPnlControl::EndMouseTracking()
{
    CDragState& state = DragState();
    state.tracking = false;
    state.target = CDragState::kNone;
    state.direction = CDragState::kNoDirection;
    // The edit is closed only while this control still holds the capture.
    if (HasMouseCapture()) {
        GetContainer()->EndEdit(*this);
    }
    CPanelItem::EndMouseTracking();
}

void CPnlControl::CaptureLost()
{
    // The release never comes: what the press changed is kept as one step to
    // undo, and the drag's state goes with the capture.
    MouseUp();
    CDragState& state = DragState();
    state.tracking = false;
    state.target = CDragState::kNone;
    state.direction = CDragState::kNoDirection;
}

void CPnlControl::MouseEnter()
{
    GetContainer()->ShowValueBox(*this);
}

void CPnlControl::MouseLeave()
{
    GetContainer()->HideValueBox(*this);
}

void CPnlControl::GetCursor()
{
    if (DragState().tracking) {
        NSHarrowen::SetCursorFromResource(kDragCursor);
    } else {
        NSHarrowen::SetArrowCursor();
    }
}

void CPnlControl::ContextClick(CPoint where)
{
    // A context click lands only when this control is the view under the pointer.
    if (NSHarrowen::GetHoverView() == this) {
        GetContainer()->ShowContextMenu(*this, where);
    }
}
