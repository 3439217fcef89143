/*
 * Handles presses on a two-halved stepper control. A press or double click asks the subclass's
 * IsDecrementHalf which half was hit, sets the arrow highlight and starts a repeat in that
 * direction. Each broadcast advances that repeat, and release or the end of tracking clears the
 * highlight. UpdateDisplay copies the morph group, the parameter focus and the highlight into the
 * painter, and invalidates only when one of them changed. Each subclass fixes its size and painter
 * in its constructor.
 */
#include "panels/items/PnlStepButton.h"

#include "panels/items/DragState.h"
#include "panels/painters/IncDecButtonGUI.h"
#include "panels/panel/ControlContainerInterface.h"

CPnlStepButtonABC::CPnlStepButtonABC(CControlOwner parent, int16_t x, int16_t y, int16_t width, int16_t height)
    : CPnlControl(parent, x, y)
{
    SetItemSize(width, height);
}

CPnlStepButtonABC::~CPnlStepButtonABC() = default;

bool CPnlStepButtonABC::OnMouseDown(int16_t x, int16_t y)
{
    // A plain press opens an edit with the container, which MouseUp closes; a double click at 25
    // only touches the control before pressing.
    GetContainer()->BeginEdit(*this);
    PressArrow(x, y);
    return true;
}

bool CPnlStepButtonABC::OnDoubleClick(int16_t x, int16_t y)
{
    GetContainer()->TouchControl(*this);
    PressArrow(x, y);
    return true;
}

void CPnlStepButtonABC::PressArrow(int16_t x, int16_t y)
{
    if (IsDecrementHalf(x, y)) {
        // 2 lights the decrementing arrow and 1 the incrementing one; 0, set on release, lights
        // neither. The painter receives the value as displayState.
        arrowHighlight_ = 2;
        BeginRepeat(CDragState::kDown);
    } else {
        arrowHighlight_ = 1;
        BeginRepeat(CDragState::kUp);
    }
}

void CPnlStepButtonABC::MouseUp()
{
    arrowHighlight_ = 0;
    // The repeat is stopped and the edit closed before the display refresh, so the painter then
    // receives highlight 0.
    EndRepeat();
    GetContainer()->EndEdit(*this);
    UpdateDisplay();
}

void CPnlStepButtonABC::HandleBroadcast()
{
    // Every broadcast tick drives the repeat that PressArrow started.
    RepeatTick();
}

void CPnlStepButtonABC::EndMouseTracking()
{
    arrowHighlight_ = 0;
    CPnlControl::EndMouseTracking();
}

void CPnlStepButtonABC::Draw()
{
    painter_->Draw(GetFrame());
}

void CPnlStepButtonABC::UpdateDisplay()
{
    CControlContainerInterface& container = *GetContainer();
    const uint8_t group = container.GetMorphGroup(*this);
    const bool focus = container.HasParamFocus(*this);
    CIncDecButtonGUIABC& painter = *painter_;
    // When the painter already shows this group, focus and highlight, no invalidation is done, so
    // repeated calls cost no redraw.
    if (painter.group == group && painter.alternateLook == focus && painter.displayState == arrowHighlight_) {
        return;
    }
    painter.group = group;
    painter.alternateLook = focus;
    painter.displayState = arrowHighlight_;
    InvalidateFrame();
}

CPnlUpDownButton::CPnlUpDownButton(CControlOwner parent, int16_t x, int16_t y) : CPnlStepButtonABC(parent, x, y, 11, 21)
{
    SetPainter(std::make_unique<CUpDownButtonGUI>(*this));
}

bool CPnlUpDownButton::IsDecrementHalf(int16_t, int16_t y) const
{
    // The stepper is 21 tall: rows top to top+9 step up and rows top+10 to top+20 step down.
    return y >= GetFrame().top + 10;
}

CPnlLeftRightButton::CPnlLeftRightButton(CControlOwner parent, int16_t x, int16_t y)
    : CPnlStepButtonABC(parent, x, y, 21, 11)
{
    SetPainter(std::make_unique<CLeftRightButtonGUI>(*this));
}

bool CPnlLeftRightButton::IsDecrementHalf(int16_t x, int16_t) const
{
    // The stepper is 21 wide: columns left to left+10 step down and left+11 to left+20 step up.
    return x <= GetFrame().left + 10;
}

void CPnlStepButtonABC::SetPainter(std::unique_ptr<CIncDecButtonGUIABC> painter)
{
    painter_ = std::move(painter);
}
