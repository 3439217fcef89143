/*
 * Draws the knob floater's two-line name box. SetLines stores the lines and asks for a redraw only
 * when one of them changed. Draw fills the box and writes each line, shrunk to fit, in its half of
 * the frame.
 */
#include "editor/floaters/FloaterNameView.h"

#include "editor/floaters/KnobFloaterContainer.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/FontSpec.h"
#include "framework/windows/ABCWindow.h"
#include "panels/painters/FittedText.h"

using namespace NSHarrowen;

CFloaterNameView::CFloaterNameView(CGroupView* parent, int16_t x, int16_t y)
    : CView(parent, CRect(x, y, x + kWidth, y + kHeight))
{ }

void CFloaterNameView::SetLines(const std::string& first, const std::string& second)
{
    if (first == first_ && second == second_)
        return;
    first_ = first;
    second_ = second;
    InvalidateFrame();
}

void CFloaterNameView::Draw()
{
    CABCWindow* window = GetWindow();
    // Without a window there is no canvas to draw on.
    if (!window)
        return;
    CCanvas canvas(window);
    const CRect& frame = GetFrame();
    canvas.FillRect(frame, CKnobFloaterContainer::kBackground);
    const CFontSpec font("Arial", 12);
    // With the 20-pixel height each line gets a 10-pixel band; an odd height gives the extra pixel
    // to the lower line.
    const int half = frame.Height() / 2;
    const CRect lines[] = {CRect(frame.left, frame.top, frame.right, frame.top + half),
                           CRect(frame.left, frame.top + half, frame.right, frame.bottom)};
    const std::string* texts[] = {&first_, &second_};
    for (size_t i = 0; i < 2; ++i) {
        // The text starts two pixels into its box.
        const CFittedText fitted = CFittedText::Fit(canvas, *texts[i], font, frame.Width() - 2);
        canvas.DrawStringInRect(lines[i], fitted.text.c_str(), fitted.font, kBlack);
    }
}
