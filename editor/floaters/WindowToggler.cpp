#include "editor/floaters/WindowToggler.h"

#include "framework/application/Application.h"
#include "framework/drawing/Canvas.h"
#include "platform/host/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

using NSHarrowen::CPoint;
using NSHarrowen::CRect;

bool IsUsableFloaterPlace(const CRect& content, const CRect& screen, const CPoint& minimum, const CPoint& maximum,
                          bool allowAbove)
{
    const int width = content.Width();
    const int height = content.Height();
    return content.top < screen.bottom && content.left < screen.right && height >= minimum.y && width >= minimum.x &&
        width <= maximum.x && height <= maximum.y && (allowAbove || content.top >= 0);
}

CRect OntoScreen(CRect rect, const CRect& screen)
{
    rect.MoveInside(screen);
    if (rect.left < screen.left)
        rect.ShiftRight(screen.left - rect.left);
    if (rect.top < screen.top)
        rect.ShiftDown(screen.top - rect.top);
    return rect;
}

CRect PatchAreaOnScreen()
{
    const NSHarrowen::CApplication* app = NSHarrowen::GetApplication();
    const platform::Rect area = app ? app->GetDocumentAreaOnScreen() : platform::Rect();
    return CRect(area.left, area.top, area.right, area.bottom);
}

namespace {

// What a window the program places leaves free, on the screen: the main
// window's caption, menus and toolbar (the band above its patch area)
// first, then the strips down the area's right edge and across its bottom
// where its scroll bars show. None without a main window.
std::vector<CRect> KeptFree()
{
    const CRect area = PatchAreaOnScreen();
    const NSHarrowen::CApplication* app = NSHarrowen::GetApplication();
    if (area.IsEmpty() || !app)
        return {};
    const platform::Rect frame = platform::GetWindowRect(app->GetFrameHandle());
    const int barWidth = platform::GetSystemMetric(platform::Metric::ScrollBarWidth);
    const int barHeight = platform::GetSystemMetric(platform::Metric::ScrollBarHeight);
    return {CRect(frame.left, frame.top, frame.right, area.top),
            CRect(area.right - barWidth, area.top, area.right, area.bottom),
            CRect(area.left, area.bottom - barHeight, area.right, area.bottom)};
}

bool LeavesFree(const CRect& rect, std::span<const CRect> kept)
{
    return std::none_of(kept.begin(), kept.end(), [&](const CRect& k) { return rect.Intersects(k); });
}

// The spot nearest `rect` (by the distance its corner moves) where it lies on
// the screen and leaves `kept` free. Such a spot, if any, has each edge where
// the rect was, at the screen's edge or against an edge of something kept.
std::optional<CRect> NearestFreeSpot(const CRect& rect, const CRect& screen, std::span<const CRect> kept)
{
    const int w = rect.Width();
    const int h = rect.Height();
    std::vector<int> lefts{rect.left, screen.left, screen.right - w};
    std::vector<int> tops{rect.top, screen.top, screen.bottom - h};
    for (const CRect& k : kept) {
        lefts.insert(lefts.end(), {k.left - w, k.right});
        tops.insert(tops.end(), {k.top - h, k.bottom});
    }
    std::optional<CRect> best;
    int bestDistance = 0;
    for (const int left : lefts) {
        for (const int top : tops) {
            const CRect spot(left, top, left + w, top + h);
            const int distance = std::abs(left - rect.left) + std::abs(top - rect.top);
            if (spot.IsInside(screen) && LeavesFree(spot, kept) && (!best || distance < bestDistance)) {
                best = spot;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace

CRect ClearOfTheMainWindow(CRect rect, int smallest, bool mayCut)
{
    const std::vector<CRect> kept = KeptFree();
    if (kept.empty())
        return rect;
    const CRect screen = NSHarrowen::GetScreenRect();
    // Moved at its size; else, where it may be cut, ending above the area's
    // bottom bar, then at its smallest.
    std::vector<int> heights{rect.Height()};
    if (mayCut) {
        const CRect& bottomBar = kept.back();
        if (rect.Intersects(bottomBar) && bottomBar.top - rect.top >= smallest)
            heights.push_back(bottomBar.top - rect.top);
        heights.push_back(smallest);
    }
    for (const int height : heights) {
        const CRect sized(rect.left, rect.top, rect.right, rect.top + std::min<int>(height, rect.Height()));
        if (const std::optional<CRect> spot = NearestFreeSpot(sized, screen, kept))
            return *spot;
    }
    // Too large to leave everything free: the caption, menus and toolbar first.
    return NearestFreeSpot(rect, screen, std::span(kept.data(), 1)).value_or(rect);
}

CRect BelowTheToolbar(CRect rect, int top, int smallest)
{
    const CRect area = PatchAreaOnScreen();
    const NSHarrowen::CApplication* app = NSHarrowen::GetApplication();
    if (area.IsEmpty() || !app)
        return rect;
    const platform::Rect frame = platform::GetWindowRect(app->GetFrameHandle());
    const CRect band(frame.left, frame.top, frame.right, area.top);
    if (!rect.Intersects(band) || rect.top >= top)
        return rect;
    rect.ShiftDown(top - rect.top);
    return NSHarrowen::CutInside(rect, NSHarrowen::GetScreenRect(), CPoint(rect.Width(), smallest));
}
