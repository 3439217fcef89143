/*
 * The concrete knobs each pass their static shape to the base and install their painter in the
 * constructor. The indicator knob adds a centre-mark strip above a medium-knob painter, with its
 * own hit regions and drawing.
 */
#include "panels/items/PnlKnobs.h"

#include "framework/drawing/Canvas.h"
#include "framework/windows/ABCWindow.h"
#include "panels/items/DragState.h"
#include "panels/painters/KnobPainters.h"

CPnlBigKnob::CPnlBigKnob(CControlOwner parent, int16_t x, int16_t y) : CPnlKnobABC(parent, x, y, kShape)
{
    SetPainter(std::make_unique<CBigKnobGUI>(*this));
}

CPnlMediumKnob::CPnlMediumKnob(CControlOwner parent, int16_t x, int16_t y) : CPnlKnobABC(parent, x, y, kShape)
{
    SetPainter(std::make_unique<CMediumKnobGUI>(*this));
}

CPnlSmallKnob::CPnlSmallKnob(CControlOwner parent, int16_t x, int16_t y) : CPnlKnobABC(parent, x, y, kShape)
{
    SetPainter(std::make_unique<CSmallKnobGUI>(*this));
}

CPnlIndicatorKnob::CPnlIndicatorKnob(CControlOwner parent, int16_t x, int16_t y) : CPnlKnobABC(parent, x, y, kShape)
{
    // The medium painter draws this knob below the mark rows; see Draw.
    SetPainter(std::make_unique<CMediumKnobGUI>(*this));
}

uint8_t CPnlIndicatorKnob::HitRegion(int16_t x, int16_t y) const
{
    // Rows 0 to 5 are the mark, with the centre region at columns 7 to 15, and rows 6 to 22 are
    // the body. Below the body, columns up to 10 are decrement, 11 to 21 increment, and anything
    // wider is no region.
    if (y <= 5) {
        return x >= 7 && x <= 15 ? CDragState::kCentre : CDragState::kNoRegion;
    }
    if (y <= 22) {
        return CDragState::kBody;
    }
    if (x <= 10) {
        return CDragState::kDecrement;
    }
    return x <= 21 ? CDragState::kIncrement : CDragState::kNoRegion;
}

void CPnlIndicatorKnob::UpdateDisplay()
{
    // The lamp is recomputed only when the value changes; litFor_ starts at 0xFF, so the first
    // call computes it unless the value is 0xFF. It lights at (steps + 1) / 2, the value a centre
    // press sends.
    if (GetValue() != litFor_) {
        litFor_ = GetValue();
        centreLit_ = GetValue() == (GetStepCount() + 1) / 2;
        InvalidateFrame();
    }
    CPnlKnobABC::UpdateDisplay();
}

void CPnlIndicatorKnob::Draw()
{
    NSHarrowen::CABCWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    const NSHarrowen::CRect& frame = GetFrame();
    {
        // The centre mark over the knob, lit at the middle value.
        NSHarrowen::CCanvas canvas(window);
        // Background over the top kMarkRows rows, then the lamp rectangle from (8, 1) to (15, 5)
        // of the frame.
        canvas.FillRect(NSHarrowen::CRect(frame.left, frame.top, frame.right, frame.top + kMarkRows),
                        NSHarrowen::CColor(0xBF00, 0xBF00, 0xBF00));
        canvas.FillRect(NSHarrowen::CRect(frame.left + 8, frame.top + 1, frame.left + 15, frame.top + 5),
                        centreLit_ ? NSHarrowen::CColor(0xFFFF, 0x8000, 0)
                                   : NSHarrowen::CColor(0x6000, 0x6000, 0x6000));
    }
    // The knob itself is drawn in the rows below the mark strip.
    GetPainter().Draw(NSHarrowen::CRect(frame.left, frame.top + kMarkRows, frame.right, frame.bottom));
}
