/*
 * Implements the drawing operations that window and bitmap canvases share, on top of the device
 * context held by state_. Colours and fonts go to the drawing state before each call that uses
 * them, so text metrics read after SetFont belong to the font just selected. Outlines and lines
 * can draw with an inverting raster operation, which CRasterOpScope sets and restores around the
 * call. Straight lines are stretched so that both end points are drawn. Images are drawn by
 * blitting a bitmap that is either given directly or found by id.
 */
#include "framework/drawing/ABCCanvas.h"

#include "framework/images/Bitmap.h"
#include "framework/images/ImageCache.h"
#include "framework/drawing/RegionHandle.h"
#include "platform/host/SystemMetrics.h"
#include <array>
#include <cstring>
#include <utility>

namespace NSHarrowen {

namespace {

// Word-wrapped text: words too wide for a line break within themselves.
constexpr unsigned kWrappedText =
    platform::TextFlags::kWordBreak | platform::TextFlags::kNoPrefix | platform::TextFlags::kEditControl;

// Sets an inverting or copying raster operation and restores copying after.
class CRasterOpScope {
public:
    // Holds the context only when inverting, so a copying scope does nothing on entry or exit.
    CRasterOpScope(platform::DeviceContext* dc, bool invert) : dc_(invert ? dc : nullptr)
    {
        if (dc_ != nullptr)
            dc_->SetRasterOp(platform::RasterOp::Not);
    }
    ~CRasterOpScope()
    {
        if (dc_ != nullptr)
            dc_->SetRasterOp(platform::RasterOp::CopyPen);
    }
    CRasterOpScope(const CRasterOpScope&) = delete;
    // Not copyable, so the restore runs only once.
    CRasterOpScope& operator=(const CRasterOpScope&) = delete;

private:
    platform::DeviceContext* dc_;
};

} // namespace

void CABCCanvas::SetOrigin(int32_t x, int32_t y)
{
    // Narrowed to 16 bits, which is the size of the canvas coordinates.
    GetDC()->SetWindowOrigin({static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

CPoint CABCCanvas::GetOrigin() const
{
    const platform::IntPoint origin = GetDC()->WindowOrigin();
    return CPoint(origin.x, origin.y);
}

void CABCCanvas::FillRect(const CRect& rect, const CColor& color)
{
    state_->SetFillColor(color);
    GetDC()->FillRect(ToDeviceRect(rect));
}

void CABCCanvas::Outline(const CRect& rect, const CColor& color, bool invert)
{
    state_->SetPenColor(color);
    const int l = rect.left;
    const int t = rect.top;
    // Right and bottom are exclusive, so the outline stays inside the rectangle: 0,0,10,5 gives
    // corners (0,0), (9,0), (9,4) and (0,4).
    const int r = rect.right - 1;
    const int b = rect.bottom - 1;
    // The fifth point repeats the first to close the outline.
    const std::array<platform::IntPoint, 5> points{{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}};
    // Created after the pen colour is set, and kept alive until the polyline is drawn.
    CRasterOpScope op(GetDC(), invert);
    GetDC()->Polyline(points);
}

void CABCCanvas::FrameRect(const CRect& rect, const CColor& color)
{
    Outline(rect, color, false);
}
void CABCCanvas::InvertFrameRect(const CRect& rect, const CColor& color)
{
    Outline(rect, color, true);
}

void CABCCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color, bool invert)
{
    state_->SetPenColor(color);
    // For horizontal and vertical lines, the ends are put in order and the line is stretched by
    // one, so LineTo draws both ends even though it leaves out its end point. For example, (5,10)
    // to (5,3) becomes (5,3) to (5,11), which covers rows 3 to 10. A single point becomes a
    // one-pixel line.
    if (x1 == x2 || y1 == y2) {
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        if (x1 == x2)
            ++y2; // so that the lower end is drawn too
        else
            ++x2;
    }
    CRasterOpScope op(GetDC(), invert);
    GetDC()->MoveTo(x1, y1);
    GetDC()->LineTo(x2, y2);
}

void CABCCanvas::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    Line(x1, y1, x2, y2, color, false);
}
void CABCCanvas::InvertLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    Line(x1, y1, x2, y2, color, true);
}
void CABCCanvas::DrawVerticalLine(int32_t x, int32_t y1, int32_t y2, const CColor& color)
{
    Line(x, y1, x, y2, color, false);
}
void CABCCanvas::DrawHorizontalLine(int32_t y, int32_t x1, int32_t x2, const CColor& color)
{
    Line(x1, y, x2, y, color, false);
}

void CABCCanvas::DrawString(int32_t x, int32_t y, const char* text, const CFontSpec& font, const CColor& color)
{
    state_->SetFont(font);
    state_->SetTextColor(color);
    // TextOut places the top of the text, so the ascent is taken off the baseline: y 20 with an
    // ascent of 12 draws from 8.
    GetDC()->TextOut(x, y - state_->GetTextMetrics().ascent, text);
}

void CABCCanvas::DrawTextInRect(const CRect& rect, const char* text, const CFontSpec& font, const CColor& color)
{
    state_->SetFont(font);
    state_->SetTextColor(color);
    platform::IntRect area = ToDeviceRect(rect);
    GetDC()->DrawText(area, text, kWrappedText);
}

int32_t CABCCanvas::MeasureTextInRect(const CRect& rect, const char* text, const CFontSpec& font)
{
    state_->SetFont(font);
    platform::IntRect area = ToDeviceRect(rect);
    // With kCalcRect the text is measured rather than drawn, and the result is its height; area is
    // a local copy that the call may change.
    return GetDC()->DrawText(area, text, kWrappedText | platform::TextFlags::kCalcRect);
}

void CABCCanvas::DrawStringInRect(const CRect& rect, const char* text, const CFontSpec& font, const CColor& color)
{
    state_->SetFont(font);
    // A band one line high is centred in rect, and the baseline is the band's top plus the ascent.
    CRect band(0, 0, 0, state_->GetTextMetrics().height);
    band.CenterVerticallyIn(rect);
    DrawString(rect.left + 2, band.top + state_->GetTextMetrics().ascent, text, font, color);
}

void CABCCanvas::DrawStringCentered(const CRect& rect, const char* text, const CFontSpec& font, const CColor& color)
{
    // The width first: measuring selects the font whose metrics follow.
    const int16_t width = GetStringWidth(text, font);
    CRect box(0, 0, width, state_->GetTextMetrics().height);
    box.CenterIn(rect);
    DrawString(box.left, box.top + state_->GetTextMetrics().ascent, text, font, color);
}

int16_t CABCCanvas::GetFontHeight(const CFontSpec& font)
{
    state_->SetFont(font);
    // The metrics are read after SetFont so that they belong to this font; the value is narrowed
    // to 16 bits.
    return static_cast<int16_t>(state_->GetTextMetrics().height);
}

int16_t CABCCanvas::GetFontAscent(const CFontSpec& font)
{
    state_->SetFont(font);
    return static_cast<int16_t>(state_->GetTextMetrics().ascent);
}

int16_t CABCCanvas::GetStringWidth(const char* text, const CFontSpec& font)
{
    state_->SetFont(font);
    return static_cast<int16_t>(GetDC()->GetTextExtent(text).width);
}

void CABCCanvas::DrawBitmap(int32_t x, int32_t y, CABCBitmap& bitmap)
{
    // Draws the whole bitmap, starting from its top-left source pixel.
    bitmap.BlitTo(*this, x, y, 0, 0, bitmap.GetWidth(), bitmap.GetHeight());
}

void CABCCanvas::DrawBitmapPart(int32_t x, int32_t y, CABCBitmap& bitmap, int32_t sourceX, int32_t sourceY,
                                int32_t width, int32_t height)
{
    bitmap.BlitTo(*this, x, y, sourceX, sourceY, width, height);
}

void CABCCanvas::DrawImage(int32_t x, int32_t y, const CImageID& id)
{
    if (CABCBitmap* bitmap = GetImage(id))
        DrawBitmap(x, y, *bitmap);
}

void CABCCanvas::DrawImagePart(int32_t x, int32_t y, const CImageID& id, int32_t sourceX, int32_t sourceY,
                               int32_t width, int32_t height)
{
    if (CABCBitmap* bitmap = GetImage(id))
        DrawBitmapPart(x, y, *bitmap, sourceX, sourceY, width, height);
}

} // namespace NSHarrowen
