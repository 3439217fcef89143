/*
 * Turns text pen paths into pictures and compares them with what a graph shows. Shown repaints a
 * graph and captures inside its frame; Unlike compares that with the path alone on the background,
 * with fill if asked; Missing checks only the path's own pixels. Both draw one pixel wider and
 * taller for envelope graphs and crop from (1, 1), so path coordinates stay in surface pixels.
 * Differences gives the verdict: empty means alike.
 */
#include "tests/panels/GraphTestFixture.h"

#include "framework/images/Bitmap.h"
#include "panels/graphs/GraphColors.h"
#include "panels/graphs/PnlEnvelopeGraphABC.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

namespace paneltest {

namespace {

// An unknown letter throws rather than drawing in some colour.
NSHarrowen::CColor ColourOf(char letter)
{
    switch (letter) {
    case 'c':
        return GraphColors::kCurve;
    case 'o':
        return GraphColors::kOutline;
    case 'g':
        return GraphColors::kGrid;
    case 'y':
        return GraphColors::kHold;
    default:
        throw std::invalid_argument(std::string("no line colour ") + letter);
    }
}

// Keeps the top byte of each 16-bit channel: CColor(0xFF00, 0, 0xFF00) packs to 0xFF00FF.
uint32_t Rgb(const NSHarrowen::CColor& c)
{
    return static_cast<uint32_t>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
}

// "x,y" and what follows it.
std::pair<int, int> PointOf(std::string_view step, std::string_view& rest)
{
    int x = 0;
    int y = 0;
    const char* end = step.data() + step.size();
    // Parsing starts after the step's one-letter command: "L3,0c" gives x 3, y 0 and leaves "c" as
    // rest; a missing number or comma throws.
    auto [afterX, e1] = std::from_chars(step.data() + 1, end, x);
    if (e1 != std::errc() || afterX == end || *afterX != ',')
        throw std::invalid_argument("no pen step: " + std::string(step));
    auto [afterY, e2] = std::from_chars(afterX + 1, end, y);
    if (e2 != std::errc())
        throw std::invalid_argument("no pen step: " + std::string(step));
    rest = std::string_view(afterY, static_cast<size_t>(end - afterY));
    return {x, y};
}

// A surface's pixels from its first shown one: the envelope graphs show
// theirs from (1, 1).
int InsetOf(const CPnlGraphABC& graph)
{
    // Envelope graphs get an inset of 1, every other graph 0.
    return dynamic_cast<const CPnlEnvelopeGraphABC*>(&graph) != nullptr ? 1 : 0;
}

// Copies a width-by-height window from (inset, inset); the caller makes whole larger by inset so
// the window fits.
platform::PixelBuffer Part(const platform::PixelBuffer& whole, int inset, int width, int height)
{
    platform::PixelBuffer part(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            part.Set(x, y, whole.At(x + inset, y + inset));
    return part;
}

} // namespace

// The pen starts at (0, 0) and moves to each step's point, after a line as well.
void DrawPenPath(NSHarrowen::CABCCanvas& canvas, std::string_view path)
{
    std::istringstream in{std::string(path)};
    int penX = 0;
    int penY = 0;
    for (std::string step; in >> step;) {
        std::string_view rest;
        const auto [x, y] = PointOf(step, rest);
        if (step[0] == 'L') {
            if (rest.size() != 1)
                throw std::invalid_argument("no line colour: " + step);
            canvas.DrawLine(penX, penY, x, y, ColourOf(rest[0]));
        } else if (step[0] != 'M' || !rest.empty()) {
            throw std::invalid_argument("no pen step: " + step);
        }
        penX = x;
        penY = y;
    }
}

// Filling runs down each column: below the first outline pixel every pixel that is not outline,
// whatever its colour, becomes fill.
platform::PixelBuffer PenPicture(int width, int height, std::string_view path, bool fill)
{
    NSHarrowen::CBitmap32 surface(width, height);
    surface.FillRect(NSHarrowen::CRect(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)),
                     GraphColors::kBackground);
    DrawPenPath(surface, path);
    platform::PixelBuffer pixels = PixelsOf(surface);
    const uint32_t outline = Rgb(GraphColors::kOutline);
    for (int x = 0; x < width && fill; ++x) {
        bool below = false;
        for (int y = 0; y < height; ++y) {
            if (pixels.At(x, y) == outline)
                below = true;
            else if (below)
                pixels.Set(x, y, Rgb(GraphColors::kFill));
        }
    }
    return pixels;
}

// Unequal sizes give a non-empty text, so a caller expecting "" fails.
std::string Differences(const platform::PixelBuffer& shown, const platform::PixelBuffer& expected)
{
    if (shown.Width() != expected.Width() || shown.Height() != expected.Height())
        return "sizes differ";
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            if ((shown.At(x, y) & 0xFFFFFF) != (expected.At(x, y) & 0xFFFFFF) && count++ < 8)
                out << x << "," << y << ": " << std::hex << (shown.At(x, y) & 0xFFFFFF) << " "
                    << (expected.At(x, y) & 0xFFFFFF) << std::dec << "; ";
    if (count > 8)
        out << count << " pixels in all";
    return out.str();
}

// The frame is invalidated first because a graph repaints only when a value it shows changes; the
// one-pixel deflate leaves out the frame's bevel.
platform::PixelBuffer GraphTest::Shown(CPnlGraphABC& graph)
{
    graph.InvalidateFrame();
    Redraw();
    NSHarrowen::CRect inner = graph.GetFrame();
    inner.Deflate(1);
    return Capture(inner);
}

std::string GraphTest::Unlike(CPnlGraphABC& graph, std::string_view path, bool fill)
{
    const platform::PixelBuffer shown = Shown(graph);
    const int inset = InsetOf(graph);
    const platform::PixelBuffer drawn = PenPicture(shown.Width() + inset, shown.Height() + inset, path, fill);
    return Differences(shown, Part(drawn, inset, shown.Width(), shown.Height()));
}

std::string GraphTest::Missing(CPnlGraphABC& graph, std::string_view path)
{
    const platform::PixelBuffer shown = Shown(graph);
    const int inset = InsetOf(graph);
    // Drawn on a colour no graph uses: the pixels that took another are the path's.
    constexpr uint32_t kKey = 0xFF00FF;
    // Key-coloured pixels are ones the path left alone; they take the shown pixel so they never
    // differ, and only the path's pixels are compared.
    NSHarrowen::CBitmap32 surface(shown.Width() + inset, shown.Height() + inset);
    surface.FillRect(surface.GetFrame(), NSHarrowen::CColor(0xFF00, 0, 0xFF00));
    DrawPenPath(surface, path);
    platform::PixelBuffer expected = Part(PixelsOf(surface), inset, shown.Width(), shown.Height());
    bool lined = false;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            lined = lined || expected.At(x, y) != kKey;
            if (expected.At(x, y) == kKey)
                expected.Set(x, y, shown.At(x, y) & 0xFFFFFF);
        }
    // A path wholly outside the graph gives a message instead of "", so it cannot pass by checking
    // nothing.
    return lined ? Differences(shown, expected) : "no pixel of the path inside the graph";
}

} // namespace paneltest
