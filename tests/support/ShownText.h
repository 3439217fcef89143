#pragma once

// Reads a static text from the headless screen, as a person reads it: the
// pixels the view left at its place are compared with a twin of the view (its
// size, font and colour, drawn by the same canvas call the view draws with)
// holding the text expected, on the background the screen shows there. A text
// only set, whose display was never brought up to date, is not on the screen
// and so is not read.

#include "framework/drawing/Canvas.h"
#include "framework/drawing/Color.h"
#include "framework/drawing/FontSpec.h"
#include "framework/drawing/PixelBufferPort.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/ABCWindow.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/host/Host.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/windows/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace testsupport {

// What the headless screen shows of a window: the pixels of its rectangle on
// the surface of its top-level window (under whatever covers it). Empty when
// that surface is not shown.
inline platform::PixelBuffer ScreenPixels(platform::WindowHandle window)
{
    auto* host = dynamic_cast<platform::HeadlessHost*>(&platform::Host());
    if (host == nullptr)
        return {};
    const platform::Rect r = platform::GetWindowRect(window);
    const platform::Rect top = platform::GetWindowRect(platform::GetTopLevel(window));
    const std::vector<platform::SurfaceId> order = host->StackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const platform::PixelBuffer* shown = host->SurfacePixels(*it);
        if (!host->IsSurfaceShown(*it) || !shown || host->SurfaceRect(*it) != top)
            continue;
        platform::PixelBuffer out(r.Width(), r.Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                out.Set(x, y, shown->At(r.left - top.left + x, r.top - top.top + y) & 0xFFFFFFu);
        return out;
    }
    return {};
}

namespace detail {

// The pixels of the view's frame (within its window's client area) on the
// screen; empty when its window is not on the screen.
inline platform::PixelBuffer ShownFrame(const NSHarrowen::CView& view)
{
    const NSHarrowen::CABCWindow* window = view.GetWindow();
    if (window == nullptr)
        return {};
    const platform::PixelBuffer shown = ScreenPixels(window->GetHandle());
    if (shown.Width() == 0)
        return {};
    const platform::Rect client = platform::GetClientArea(window->GetHandle());
    const NSHarrowen::CRect f = view.GetFrame();
    platform::PixelBuffer out(f.Width(), f.Height());
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x) {
            const int cx = client.left + f.left + x;
            const int cy = client.top + f.top + y;
            const bool inside = cx >= client.left && cx < client.right && cy >= client.top && cy < client.bottom;
            out.Set(x, y, inside ? shown.At(cx, cy) : 0xFF000000u); // outside: compared with nothing
        }
    return out;
}

// The colour most of the frame shows: the background the text lies on.
inline uint32_t Background(const platform::PixelBuffer& pixels)
{
    std::map<uint32_t, int> counts;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            ++counts[pixels.At(x, y)];
    uint32_t most = 0;
    int seen = 0;
    for (const auto& [colour, count] : counts)
        if (colour != 0xFF000000u && count > seen) {
            most = colour;
            seen = count;
        }
    return most;
}

// The view's twin holding `text`: black, or grey while disabled, word-wrapped
// in the view's frame by the canvas call the view draws with.
inline platform::PixelBuffer Twin(const NSHarrowen::CView& view, const std::string& text, uint32_t background,
                                  const NSHarrowen::CFontSpec& font)
{
    const NSHarrowen::CRect f = view.GetFrame();
    platform::PixelBuffer drawn(f.Width(), f.Height(), background);
    NSHarrowen::CPixelBufferPort port(drawn);
    NSHarrowen::CCanvas canvas(&port);
    const NSHarrowen::CColor colour =
        view.IsEnabledInHierarchy() ? NSHarrowen::kBlack : NSHarrowen::CColor::FromButtonShadow();
    canvas.DrawTextInRect(NSHarrowen::CRect(0, 0, f.Width(), f.Height()), text.c_str(), font, colour);
    return drawn;
}

inline bool Same(const platform::PixelBuffer& shown, const platform::PixelBuffer& twin)
{
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            if (shown.At(x, y) != 0xFF000000u && shown.At(x, y) != (twin.At(x, y) & 0xFFFFFFu))
                return false;
    return true;
}

// Whether the screen shows `text` at the view's place.
inline bool Shows(const NSHarrowen::CView& view, const platform::PixelBuffer& shown, const std::string& text,
                  const NSHarrowen::CFontSpec& font)
{
    return shown.Width() > 0 && Same(shown, Twin(view, text, Background(shown), font));
}

// Whether the text's wrapped lines all fit in the view's frame: lines below
// it are cut off, however alike the twin drawn in the same frame looks.
inline bool FitsWhole(const NSHarrowen::CView& view, const std::string& text, const NSHarrowen::CFontSpec& font)
{
    const NSHarrowen::CRect f = view.GetFrame();
    platform::PixelBuffer scratch(1, 1);
    NSHarrowen::CPixelBufferPort port(scratch);
    NSHarrowen::CCanvas canvas(&port);
    return canvas.MeasureTextInRect(NSHarrowen::CRect(0, 0, f.Width(), f.Height()), text.c_str(), font) <= f.Height();
}

} // namespace detail

// Whether the screen shows `expected` whole at the view's place, drawn as the
// view draws its text in `font` (the standard font unless the program set
// another): every wrapped line within the view's frame.
inline ::testing::AssertionResult ShowsText(const NSHarrowen::CStaticTextView& view, const std::string& expected,
                                            const NSHarrowen::CFontSpec& font = NSHarrowen::GetStandardFont())
{
    const platform::PixelBuffer shown = detail::ShownFrame(view);
    if (shown.Width() == 0)
        return ::testing::AssertionFailure() << "the view's window is not on the screen";
    if (detail::Shows(view, shown, expected, font)) {
        if (detail::FitsWhole(view, expected, font))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "the screen shows \"" << expected << "\" cut off: its lines run past the view's frame";
    }
    auto failure = ::testing::AssertionFailure()
        << "the screen does not show \"" << expected << "\" at the view's place";
    if (view.GetText() == expected)
        return failure << ", which the view holds: its display is behind, or draws it otherwise";
    return failure << "; the view holds \"" << view.GetText() << "\", which the screen "
                   << (detail::Shows(view, shown, view.GetText(), font) ? "shows" : "does not show either");
}

// The text the view holds when the screen shows it whole at the view's
// place; otherwise a note saying what it holds but does not show whole (the
// held text is in it, for the report: compare the whole text, never look
// for a part).
inline std::string ShownText(const NSHarrowen::CStaticTextView& view,
                             const NSHarrowen::CFontSpec& font = NSHarrowen::GetStandardFont())
{
    if (ShowsText(view, view.GetText(), font))
        return view.GetText();
    return "(not on the screen whole: \"" + view.GetText() + "\")";
}

} // namespace testsupport
