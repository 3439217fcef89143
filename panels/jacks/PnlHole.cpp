/*
 * Implements a jack that hands every cable question and mouse action to the container taken from
 * its owner at construction. With no container the answers fall back: an empty address, the jack
 * as its own net root, not connected, and a leaf. Draw shows the half of the picture for
 * connected_, which UpdateDisplay refreshes from the container, invalidating only on a change. A
 * press highlights the net and starts a cable drag, a double click starts a cable move, and
 * release clears the highlight.
 */
#include "panels/jacks/PnlHole.h"

#include "framework/drawing/Canvas.h"
#include "framework/windows/ABCWindow.h"
#include "panels/panel/HoleContainerInterface.h"

using NSHarrowen::CPoint;

CPnlHole::CPnlHole(CHoleOwner parent, int16_t x, int16_t y, NSHarrowen::CImageID picture)
    : CPanelItem(parent.View(), x, y), container_(parent.GetContainer()), picture_(picture)
{
    SetItemSize(kSize, kSize);
}

CPnlHole::~CPnlHole() = default;

void CPnlHole::Register(bool output)
{
    if (CHoleContainerInterface* container = GetContainer()) {
        if (output) {
            container->AddOutHole(*this);
        } else {
            container->AddInHole(*this);
        }
    }
}

CHoleContainerInterface* CPnlHole::GetContainer() const
{
    return container_;
}

JackAddress CPnlHole::GetJackAddress() const
{
    const CHoleContainerInterface* container = GetContainer();
    // With no container the address is a default JackAddress.
    return container ? container->GetJackAddress(*this) : JackAddress{};
}

JackAddress CPnlHole::GetNetRoot() const
{
    const CHoleContainerInterface* container = GetContainer();
    // With no container the jack counts as its own root.
    return container ? container->GetNetRoot(*this) : GetJackAddress();
}

bool CPnlHole::IsNetDriven() const
{
    return GetNetRoot().IsOutput();
}

bool CPnlHole::IsConnected() const
{
    const CHoleContainerInterface* container = GetContainer();
    return container != nullptr && container->IsJackConnected(*this);
}

bool CPnlHole::IsLeaf() const
{
    const CHoleContainerInterface* container = GetContainer();
    // With no container the jack counts as a leaf.
    return container == nullptr || container->IsJackLeaf(*this);
}

void CPnlHole::Draw()
{
    NSHarrowen::CABCWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    NSHarrowen::CCanvas canvas(window);
    // Source x kSize takes the right half when connected_ is set, 0 the left; the drawn state is
    // used, not a fresh query.
    canvas.DrawImagePart(GetFrame().left, GetFrame().top, picture_, connected_ ? kSize : 0, 0, kSize, kSize);
}

// A cable made or removed shows on its jacks at the next update pass.
void CPnlHole::UpdateDisplay()
{
    const bool connected = IsConnected();
    if (connected != connected_) {
        connected_ = connected;
        InvalidateFrame();
    }
}

void CPnlHole::ContextClick(CPoint where)
{
    // The menu opens only while this jack is the hovered view.
    if (NSHarrowen::GetHoverView() == this) {
        if (CHoleContainerInterface* container = GetContainer()) {
            container->ShowJackMenu(*this, where);
        }
    }
}

bool CPnlHole::OnMouseDown(int16_t x, int16_t y)
{
    if (CHoleContainerInterface* container = GetContainer()) {
        // The net is highlighted before the drag starts, and MouseUp clears it.
        container->HighlightNet(*this);
        container->StartCableDrag(*this, CPoint(x, y));
    }
    return true;
}

bool CPnlHole::OnDoubleClick(int16_t x, int16_t y)
{
    if (CHoleContainerInterface* container = GetContainer()) {
        container->HighlightNet(*this);
        container->StartCableMove(*this, CPoint(x, y));
    }
    return true;
}

void CPnlHole::MouseUp()
{
    if (CHoleContainerInterface* container = GetContainer()) {
        container->ClearHighlight();
    }
}
