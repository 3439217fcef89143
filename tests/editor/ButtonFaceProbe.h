#pragma once

// Reads a grey button's state from the screen, as a person sees it: a
// pressed small face has the face strip's three-pixel pressed left edge
// (columns 7 to 9), a raised one two pixels of the raised edge and the top
// edge. Read on the face's second row, above any caption.

#include "framework/images/Bitmap.h"
#include "panels/painters/ButtonFace.h"
#include "panels/painters/PictureKeys.h"
#include "platform/base/Geometry.h"
#include "platform/graphics/PixelBuffer.h"

namespace editortest {

// Whether the grey button whose frame's top-left corner is at a screen
// point is drawn pressed; the application provides the face strip.
template <typename App> bool DrawnPressed(App& app, const platform::PixelBuffer& screen, platform::Point topLeft)
{
    constexpr int kRow = 1; // a caption as wide as the face reaches its edges lower down
    NSHarrowen::CABCBitmap* strip = app.GetImage(JpegPicture(ButtonLook::kFaceStrip));
    if (strip == nullptr)
        return false;
    for (int x = 0; x < 3; ++x) {
        const uint32_t edge = strip->GetDC()->GetPixel(7 + x, kRow).value_or(0xFFFFFFFFu);
        if ((screen.At(topLeft.x + x, topLeft.y + kRow) & 0xFFFFFFu) != edge)
            return false;
    }
    return true;
}

// Whether the button whose face covers a screen rectangle is drawn lit: its
// face is filled with the highlight colour.
inline bool DrawnLit(const platform::PixelBuffer& screen, const platform::Rect& face)
{
    const NSHarrowen::CColor fill = ButtonLook{.highlight = true}.Fill();
    const uint32_t lit = static_cast<uint32_t>((fill.red >> 8) << 16 | (fill.green >> 8) << 8 | fill.blue >> 8);
    for (int y = face.top; y < face.bottom; ++y)
        for (int x = face.left; x < face.right; ++x)
            if ((screen.At(x, y) & 0xFFFFFFu) == lit)
                return true;
    return false;
}

} // namespace editortest
