/*
 * Draws the button painters: Draw makes a canvas on the owner's window and paints the face, then
 * the content, so the content lies on top of the face. Each subclass overrides DrawContent, and
 * the JPEG kind also replaces the face. Every content offset grows by one pixel when the button is
 * not raised, so a pressed button's content sinks down and to the right.
 */
#include "panels/painters/ButtonGUI.h"

#include "framework/drawing/Canvas.h"
#include "framework/drawing/FontSpec.h"
#include "framework/views/View.h"
#include "framework/windows/ABCWindow.h"
#include "panels/painters/PictureKeys.h"

using NSHarrowen::CRect;

void CABCButtonGUI::Draw(const CRect& frame) const
{
    NSHarrowen::CABCWindow* window = owner_.GetWindow();
    // An owner with no window, or a frame with zero or negative width or height, paints nothing
    // and creates no canvas.
    if (window == nullptr || frame.Width() <= 0 || frame.Height() <= 0) {
        return;
    }
    NSHarrowen::CCanvas canvas(window);
    DrawFace(canvas, frame);
    DrawContent(canvas, frame);
}

void CABCButtonGUI::DrawFace(NSHarrowen::CABCCanvas& canvas, const CRect& frame) const
{
    ButtonFace::DrawSmall(canvas, frame, Look());
}

void CTextButtonGUI::DrawContent(NSHarrowen::CABCCanvas& canvas, const CRect& frame) const
{
    if (label_.empty()) {
        return;
    }
    CRect box = frame;
    // A raised caption is offset by (0, 1) and a pressed one by (1, 2), one pixel further right
    // and down.
    box.Offset(raised ? 0 : 1, raised ? 1 : 2);
    canvas.DrawStringCentered(box, label_.c_str(), NSHarrowen::CFontSpec("Arial", 12), NSHarrowen::kBlack);
}

CBitmapButtonGUI::CBitmapButtonGUI(const NSHarrowen::CView& owner, uint16_t picture)
    : CABCButtonGUI(owner), picture_(SymbolPicture(picture))
{ }

void CBitmapButtonGUI::DrawContent(NSHarrowen::CABCCanvas& canvas, const CRect& frame) const
{
    const NSHarrowen::CPoint size = NSHarrowen::GetImageSize(picture_);
    // The picture is centred across the frame. In a 20-pixel frame, a 10-pixel-wide picture starts
    // at left + 5, or left + 6 when pressed. Vertically it is not centred but sits 4 pixels below
    // the top, or 5 when pressed.
    const int x = frame.left + (frame.Width() - size.x) / 2 + (raised ? 0 : 1);
    canvas.DrawImage(x, frame.top + (raised ? 4 : 5), picture_);
}

CJpegButtonGUI::CJpegButtonGUI(const NSHarrowen::CView& owner, uint16_t picture)
    : CABCButtonGUI(owner), picture_(JpegPicture(picture))
{ }

void CJpegButtonGUI::DrawFace(NSHarrowen::CABCCanvas& canvas, const CRect& frame) const
{
    // Only pressed is taken from the state. Group, dull and highlight keep ButtonLook's defaults,
    // so the swatch buttons show no morph colour.
    ButtonLook look;
    look.pressed = !raised;
    ButtonFace::DrawSmallEdges(canvas, frame, look);
}

void CJpegButtonGUI::DrawContent(NSHarrowen::CABCCanvas& canvas, const CRect& frame) const
{
    canvas.DrawImage(frame.left + (raised ? 2 : 3), frame.top + (raised ? 3 : 4), picture_);
}
