/*
 * Builds the vertical slider with its painter, sorts a point into the track or one of the two
 * arrows, and drags the track linearly while the arrows repeat.
 */
#include "panels/items/PnlVerticalSlider.h"

#include "panels/items/DragState.h"
#include "panels/painters/VerticalSliderGUI.h"

CPnlVerticalSlider::CPnlVerticalSlider(CControlOwner parent, int16_t x, int16_t y)
    : CPnlKnobSliderABC(parent, x, y, kWidth, kHeight)
{
    SetPainter(std::make_unique<CVerticalSliderGUI>(*this));
}

uint8_t CPnlVerticalSlider::HitRegion(int16_t, int16_t y) const
{
    // Rows up to 46 are the track, rows 47 to 54 the increment arrow, and lower rows the decrement
    // arrow.
    if (y <= 46) {
        return CDragState::kBody;
    }
    return y <= 54 ? CDragState::kIncrement : CDragState::kDecrement;
}

void CPnlVerticalSlider::Drag()
{
    const uint8_t region = DragState().region;
    if (region == CDragState::kBody) {
        LinearDrag(1);
    } else if (region == CDragState::kIncrement || region == CDragState::kDecrement) {
        // Either arrow advances the repeat; any other region does nothing during the drag.
        RepeatTick();
    }
}
