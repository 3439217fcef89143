#include "editor/floaters/WindowToggler.h"

#include "framework/application/Application.h"
#include "framework/drawing/Canvas.h"
#include "platform/host/SystemMetrics.h"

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

// How far a span [start, end) moves off [low, high): back before it, or on
// past it where the span then still ends within `limit`, whichever is the
// shorter way.
int OffStrip(int start, int end, int low, int high, int limit)
{
    const int back = low - end;
    const int on = high - start;
    return end + on <= limit && on < -back ? on : back;
}

} // namespace

CRect OffTheAreaBars(CRect rect, int smallest, bool mayCut)
{
    const CRect area = PatchAreaOnScreen();
    if (area.IsEmpty())
        return rect;
    const CRect screen = NSHarrowen::GetScreenRect();
    const int barWidth = platform::GetSystemMetric(platform::Metric::ScrollBarWidth);
    const int barHeight = platform::GetSystemMetric(platform::Metric::ScrollBarHeight);
    const CRect right(area.right - barWidth, area.top, area.right, area.bottom);
    if (rect.Intersects(right))
        rect.ShiftRight(OffStrip(rect.left, rect.right, right.left, right.right, screen.right));
    const CRect bottom(area.left, area.bottom - barHeight, area.right, area.bottom);
    if (!rect.Intersects(bottom))
        return rect;
    if (mayCut && bottom.top - rect.top >= smallest)
        rect.bottom = bottom.top;
    else
        rect.ShiftDown(OffStrip(rect.top, rect.bottom, bottom.top, bottom.bottom, screen.bottom));
    return rect;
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
