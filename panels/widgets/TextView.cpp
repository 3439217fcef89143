/*
 * Shows one line of text whose setters only record that a redraw is due. UpdateDisplay turns that
 * flag into a single invalidation, so several changes in one pass cost one repaint. A press is
 * latched until TakeClick reads it. Hiding parks the view off-screen and keeps its frame so that
 * Show can put it back.
 */
#include "panels/widgets/TextView.h"

#include "framework/drawing/Canvas.h"
#include "framework/windows/ABCWindow.h"

CTextView::CTextView(NSHarrowen::CGroupView* parent, const std::string& text)
    : CControlView(parent), painter_(*this, text)
{
    SetFocusable(false);
    SetFrameChangeRedraw(NSHarrowen::kRedrawNothing);
}

void CTextView::SetText(const std::string& text)
{
    // A pending click is dropped on every call, even when the text stays the same.
    clicked_ = false;
    if (text == painter_.GetText()) {
        return;
    }
    painter_.SetText(text);
    redraw_ = true;
}

void CTextView::SetStyle(uint8_t style)
{
    if (style != painter_.GetStyle()) {
        painter_.SetStyle(style);
        redraw_ = true;
    }
}

void CTextView::SetHighlight(bool highlight)
{
    if (highlight != painter_.IsHighlighted()) {
        painter_.SetHighlight(highlight);
        redraw_ = true;
    }
}

void CTextView::Hide()
{
    if (hidden_) {
        return;
    }
    hidden_ = true;
    // The frame is invalidated before the move so that the old place is repainted without the
    // text.
    InvalidateFrame();
    savedFrame_ = GetFrame();
    MoveTo(NSHarrowen::CPoint(-1000, -1000));
    redraw_ = true;
}

void CTextView::Show()
{
    if (!hidden_) {
        return;
    }
    // The saved frame is restored, and the redraw flag makes the next UpdateDisplay paint the view
    // there.
    SetFrame(savedFrame_);
    hidden_ = false;
    redraw_ = true;
}

bool CTextView::TakeClick()
{
    // Reads and clears the latch, so each press is reported once.
    const bool clicked = clicked_;
    clicked_ = false;
    return clicked;
}

void CTextView::MouseDown(const NSHarrowen::CEvent& event)
{
    clicked_ = true;
    CControlView::MouseDown(event);
}

void CTextView::Draw()
{
    painter_.Draw(GetFrame());
}

void CTextView::UpdateDisplay()
{
    if (redraw_) {
        redraw_ = false;
        InvalidateFrame();
    }
}
