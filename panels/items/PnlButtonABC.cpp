/*
 * Turns presses on a two-state button into edits through its container: a press opens an edit and
 * toggles, the release closes the edit, and a double click touches the control before toggling
 * again. With Control or Command held the press works on the morph amount instead of the value.
 * UpdateDisplay copies value, morph group, morph amount and focus into the derived button's
 * painter and redraws only when one of them changes.
 */
#include "panels/items/PnlButtonABC.h"

#include "framework/input/Keyboard.h"
#include "panels/panel/ControlContainerInterface.h"

CPnlButtonABC::CPnlButtonABC(CControlOwner parent, int16_t x, int16_t y, int16_t width) : CPnlControl(parent, x, y)
{
    SetItemSize(width, 15);
}

CPnlButtonABC::~CPnlButtonABC() = default;

bool CPnlButtonABC::OnMouseDown(int16_t, int16_t)
{
    GetContainer()->BeginEdit(*this);
    Toggle();
    return true;
}

bool CPnlButtonABC::OnDoubleClick(int16_t, int16_t)
{
    GetContainer()->TouchControl(*this);
    Toggle();
    return true;
}

void CPnlButtonABC::Toggle()
{
    // A press that cannot take the mouse capture changes nothing.
    if (!CaptureMouse()) {
        return;
    }
    CControlContainerInterface& container = *GetContainer();
    if (!NSHarrowen::GetModifierKeys().IsControlOrCommandDown()) {
        container.ChangeValue(*this, GetValue() == 0 ? 1 : 0);
        return;
    }
    if (container.GetMorphGroup(*this) == 4) {
        container.AssignToToolbarMorphGroup(*this, 0);
        return;
    }
    // The morph is set to point at the other state: at value 0 a morph of 0 becomes 1, at value 1
    // it becomes -1; 1 and -1 swap, and any other amount is left alone.
    const int8_t morph = container.GetMorphAmount(*this);
    if (morph == -1) {
        container.ChangeMorph(*this, 1);
    } else if (morph == 0) {
        container.ChangeMorph(*this, GetValue() == 0 ? 1 : -1);
    } else if (morph == 1) {
        container.ChangeMorph(*this, -1);
    }
}

void CPnlButtonABC::MouseUp()
{
    if (HasMouseCapture()) {
        ReleaseMouse();
    }
    GetContainer()->EndEdit(*this);
}

void CPnlButtonABC::Draw()
{
    Painter().Draw(GetFrame());
}

void CPnlButtonABC::UpdateDisplay()
{
    CControlContainerInterface& container = *GetContainer();
    const uint8_t group = container.GetMorphGroup(*this);
    const int8_t morph = container.GetMorphAmount(*this);
    const bool switches = group != 4 && ((GetValue() == 0 && morph > 0) || (GetValue() == 1 && morph < 0));
    const bool raised = GetValue() == 0;
    const bool focus = container.HasParamFocus(*this);
    CABCButtonGUI& painter = Painter();
    // Comparing first keeps a refresh with nothing new from invalidating the frame.
    if (painter.raised == raised && painter.highlight == focus && painter.group == group && painter.dull == !switches) {
        return;
    }
    painter.raised = raised;
    painter.highlight = focus;
    painter.group = group;
    painter.dull = !switches;
    InvalidateFrame();
}

CPnlCheckButton::CPnlCheckButton(CControlOwner parent, int16_t x, int16_t y, int16_t width,
                                 NSHarrowen::CStaticString caption)
    : CPnlButtonABC(parent, x, y, width), painter_(*this, caption)
{ }

CPnlCheckBitmapButton::CPnlCheckBitmapButton(CControlOwner parent, int16_t x, int16_t y, int16_t width,
                                             uint16_t picture)
    : CPnlButtonABC(parent, x, y, width), painter_(*this, picture)
{ }
