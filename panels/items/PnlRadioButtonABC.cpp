/*
 * Radio-button controls. A press or double click maps its point to a button value through
 * ButtonAt, then changes the value or, with Control, the morph amount. A plain press opens an edit
 * with BeginEdit, and MouseUp closes it with EndEdit. UpdateDisplay writes the chosen value, the
 * morph range, the group and the focus into the painter only when they differ. The vertical and
 * horizontal bases differ only in how they turn a point into a value, and the concrete classes
 * just pick a text or bitmap painter.
 */
#include "panels/items/PnlRadioButtonABC.h"

#include "framework/input/Keyboard.h"
#include "panels/painters/RadioButtonGUI.h"
#include "panels/panel/ControlContainerInterface.h"

#include <algorithm>

CPnlRadioButtonABC::CPnlRadioButtonABC(CControlOwner parent, int16_t x, int16_t y) : CPnlControl(parent, x, y) { }

void CPnlRadioButtonABC::SetPainter(std::unique_ptr<CABCRadioButtonGUI> painter)
{
    painter_ = std::move(painter);
    // The frame size comes from the painter, so each concrete constructor sizes the item through
    // this call.
    SetItemSize(painter_->GetWidth(), painter_->GetHeight());
}

CPnlRadioButtonABC::~CPnlRadioButtonABC() = default;

bool CPnlRadioButtonABC::OnMouseDown(int16_t x, int16_t y)
{
    GetContainer()->BeginEdit(*this);
    Choose(x, y);
    return true;
}

bool CPnlRadioButtonABC::OnDoubleClick(int16_t x, int16_t y)
{
    GetContainer()->TouchControl(*this);
    Choose(x, y);
    return true;
}

void CPnlRadioButtonABC::Choose(int16_t x, int16_t y)
{
    // Without the capture, the press changes nothing.
    if (!CaptureMouse()) {
        return;
    }
    CControlContainerInterface& container = *GetContainer();
    const uint8_t chosen = ButtonAt(x, y);
    // The morph is the distance from the current value to the chosen button: value 2 and chosen 5
    // give 3.
    const auto distance = static_cast<int8_t>(chosen - GetValue());
    if (!NSHarrowen::GetModifierKeys().IsControlOrCommandDown()) {
        if (chosen != GetValue()) {
            container.ChangeValue(*this, chosen);
        }
    } else if (container.GetMorphGroup(*this) == 4) {
        // In morph group 4, the distance goes through the toolbar group assignment instead of
        // ChangeMorph.
        container.AssignToToolbarMorphGroup(*this, distance);
    } else if (container.GetMorphAmount(*this) != distance) {
        container.ChangeMorph(*this, distance);
    }
}

void CPnlRadioButtonABC::MouseUp()
{
    if (HasMouseCapture()) {
        ReleaseMouse();
    }
    GetContainer()->EndEdit(*this);
}

void CPnlRadioButtonABC::Draw()
{
    painter_->Draw(GetFrame());
}

void CPnlRadioButtonABC::UpdateDisplay()
{
    CControlContainerInterface& container = *GetContainer();
    const uint8_t group = container.GetMorphGroup(*this);
    const int8_t morph = container.GetMorphAmount(*this);
    const auto value = std::min<uint8_t>(GetValue(), 127);
    // The morph end is clamped to 0..steps and capped at 127; value 3 with morph -5 shows a range
    // from 3 to 0.
    const auto target = static_cast<uint8_t>(std::min(std::clamp(value + morph, 0, int{GetStepCount()}), 127));
    const bool focus = container.HasParamFocus(*this);
    CABCRadioButtonGUI& painter = *painter_;
    // shownMorph_ is compared too, because clamping can leave the target unchanged; morphs -4 and
    // -5 from value 3 both reach 0.
    if (painter.selected == value && painter.rangeTo == target && painter.group == group &&
        painter.highlight == focus && shownMorph_ == morph) {
        return;
    }
    shownMorph_ = morph;
    painter.selected = value;
    painter.rangeFrom = value;
    painter.rangeTo = target;
    painter.group = group;
    painter.highlight = focus;
    InvalidateFrame();
}

uint8_t CPnlVerticalRadioButtonABC::ButtonAt(int16_t, int16_t y) const
{
    const int count = GetPainter().GetCount();
    // Rows count from the pixel below the frame's top edge and are clamped to the buttons present.
    // The top row is the highest value, so row 0 of 4 buttons gives 3.
    const int row = std::clamp((y - GetFrame().top - 1) / CABCRadioButtonGUI::kRowHeight, 0, count - 1);
    return static_cast<uint8_t>(std::min(count - 1 - row, 127));
}

uint8_t CPnlHorizontalRadioButtonABC::ButtonAt(int16_t x, int16_t) const
{
    // A segment width of 0 is treated as 1 so the division stays defined; the column is clamped to
    // the highest index.
    const int width = std::max<int>(GetPainter().GetSegmentWidth(), 1);
    const int column = std::clamp((x - GetFrame().left - 1) / width, 0, int{GetPainter().GetHighestIndex()});
    return static_cast<uint8_t>(std::min(column, 127));
}

CPnlVerticalRadioButton::CPnlVerticalRadioButton(CControlOwner parent, int16_t x, int16_t y, uint8_t count,
                                                 int16_t size, const std::string& options)
    : CPnlVerticalRadioButtonABC(parent, x, y)
{
    // Each concrete button only chooses its painter, which also sets the frame size.
    SetPainter(std::make_unique<CVerticalTextRadioButtonGUI>(*this, count, size, options));
}

CPnlVerticalBitmapRadioButton::CPnlVerticalBitmapRadioButton(CControlOwner parent, int16_t x, int16_t y, uint8_t count,
                                                             int16_t size, uint16_t picture)
    : CPnlVerticalRadioButtonABC(parent, x, y)
{
    SetPainter(std::make_unique<CVerticalBmpRadioButtonGUI>(*this, count, size, picture));
}

CPnlHorizontalRadioButton::CPnlHorizontalRadioButton(CControlOwner parent, int16_t x, int16_t y, uint8_t count,
                                                     int16_t size, const std::string& options)
    : CPnlHorizontalRadioButtonABC(parent, x, y)
{
    SetPainter(std::make_unique<CHorizontalTextRadioButtonGUI>(*this, count, size, options));
}

CPnlHorizontalBitmapRadioButton::CPnlHorizontalBitmapRadioButton(CControlOwner parent, int16_t x, int16_t y,
                                                                 uint8_t count, int16_t size, uint16_t picture)
    : CPnlHorizontalRadioButtonABC(parent, x, y)
{
    SetPainter(std::make_unique<CHorizontalBmpRadioButtonGUI>(*this, count, size, picture));
}
