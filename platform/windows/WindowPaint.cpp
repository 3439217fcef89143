/*
 * Keeps each window's pending update region and erase flag, turns them into paints, and lets paint
 * code draw straight into the pixel surface of the window's top-level window. Invalidating,
 * validating and scrolling change the update region through AddToUpdate, which also lists the
 * window as awaiting a paint. BeginPaint takes that region, clipped to what is visible, erases it
 * when asked and marks it dirty in the top-level. EndPaint queues the top-level so that
 * FlushScreen or FlushWindow hands the changed pixels to the host. Callers work in client
 * coordinates, which the surface's client origin shifts into top-level pixels.
 */
#include "platform/windows/WindowPaint.h"

#include "platform/windows/MessageQueue.h"
#include "platform/graphics/RegionOps.h"
#include "platform/graphics/SystemColors.h"
#include "platform/windows/detail/WindowSystem.h"

#include <algorithm>
#include <cstring>

namespace platform {

using namespace detail;

namespace {

// The client area moved to its own origin: the rectangle that client-coordinate update regions are
// clipped to.
Rect ClientBounds(const WindowObject& w)
{
    const Rect c = ClientArea(w);
    return {0, 0, c.Width(), c.Height()};
}

// None gives 0. System colours have their lowest and third bytes swapped to form a surface pixel,
// so 0x00112233 becomes 0x00332211.
uint32_t BackgroundPixel(ClassBackground background)
{
    uint32_t bgr = 0;
    switch (background) {
    case ClassBackground::None:
        return 0;
    case ClassBackground::ButtonFace:
        bgr = GetSystemColor(SystemColor::ButtonFace);
        break;
    case ClassBackground::AppWorkspace:
        return 0x808080;
    case ClassBackground::Window:
        bgr = GetSystemColor(SystemColor::Window);
        break;
    }
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

} // namespace

// A null rect means the whole client area, and anything outside the client bounds is dropped. An
// empty result changes nothing, not even the erase flag. Erase requests accumulate until a paint
// or a full validation clears them.
void InvalidateRect(WindowHandle window, const Rect* rect, bool erase)
{
    WindowObject* w = Find(window);
    if (!w)
        return;
    const Rect bounds = ClientBounds(*w);
    const Rect area = rect ? rect->Intersection(bounds) : bounds;
    if (area.IsEmpty())
        return;
    AddToUpdate(*w, area);
    w->erase = w->erase || erase;
}

void InvalidateRegion(WindowHandle window, const Region& region, bool erase)
{
    WindowObject* w = Find(window);
    if (!w)
        return;
    // The caller's region is copied so that clipping it to the client bounds leaves the argument
    // untouched.
    Region area = region;
    Intersect(area, ClientBounds(*w));
    if (area.IsEmpty())
        return;
    AddToUpdate(*w, area);
    w->erase = w->erase || erase;
}

void ValidateRect(WindowHandle window, const Rect* rect)
{
    WindowObject* w = Find(window);
    if (!w)
        return;
    // A null rect empties the whole update region; the erase request is dropped only once nothing
    // is left to paint.
    if (rect)
        Subtract(w->update, *rect);
    else
        w->update.SetEmpty();
    if (w->update.IsEmpty())
        w->erase = false;
}

Region GetUpdateRegion(WindowHandle window)
{
    const WindowObject* w = Find(window);
    return w ? w->update : Region();
}

void UpdateWindow(WindowHandle window)
{
    const WindowObject* w = Find(window);
    // Paints synchronously, and only when something is pending and the window and all its
    // ancestors are shown.
    if (w && !w->update.IsEmpty() && IsWindowVisible(window))
        SendMessage(window, msg::Paint, 0, 0);
}

WindowSurface GetWindowSurface(WindowHandle window)
{
    WindowObject* w = Find(window);
    if (!w)
        return {};
    // The surface is the top-level's buffer, and clientOrigin is where the client's 0,0 lies in
    // it. The visible region is turned back into client coordinates so callers clip in the same
    // space they draw in.
    const Point at = OffsetInTop(*w);
    const Rect c = ClientArea(*w);
    WindowSurface surface{&TopLevelOf(*w).surface, {at.x + c.left, at.y + c.top}, ClientBounds(*w), {}};
    surface.visible = VisibleInTop(*w, true);
    surface.visible.Offset(-surface.clientOrigin.x, -surface.clientOrigin.y);
    return surface;
}

void SurfaceChanged(WindowHandle window)
{
    const WindowObject* w = Find(window);
    if (!w)
        return;
    // A paint's own drawing stays in the area it took (marked then).
    if (w->painting)
        System().dirtyTopLevels.insert(TopLevelOf(*w).handle);
    else
        MarkDirtyRegion(*w, VisibleInTop(*w, true));
}

// The update region is consumed here: it and the erase flag are cleared before any message is
// sent, so invalidations made by the handler start a new update.
PaintContext BeginPaint(WindowHandle window)
{
    PaintContext paint;
    WindowObject* w = Find(window);
    if (!w)
        return paint;
    paint.surface = GetWindowSurface(window);
    // What children or windows above cover is theirs to paint.
    paint.update = w->update;
    Intersect(paint.update, paint.surface.visible);
    const bool erase = w->erase;
    w->update.SetEmpty();
    w->erase = false;
    if (paint.update.IsEmpty())
        return paint;
    // While painting is set, SurfaceChanged only queues the top-level, because the whole update
    // area is marked dirty just below in top-level coordinates.
    w->painting = true;
    const Point o = paint.surface.clientOrigin;
    Region inTop = paint.update;
    inTop.Offset(o.x, o.y);
    MarkDirtyRegion(*w, inTop);
    if (erase) {
        // A handler returning 0 leaves erasing to the layer. The window is looked up again because
        // the handler may have destroyed it. erased is reported true even when the handler did the
        // erasing.
        if (SendMessage(window, msg::EraseBackground, 0, 0) == 0 && (w = Find(window))) {
            const uint32_t fill = BackgroundPixel(w->windowClass.background);
            for (const IntRect& r : paint.update.Rects())
                for (int y = r.top; y < r.bottom; ++y) {
                    uint32_t* row = paint.surface.pixels->Row(y + o.y);
                    std::fill(row + r.left + o.x, row + r.right + o.x, fill);
                }
        }
        paint.erased = true;
    }
    return paint;
}

// Ends painting and queues the top-level so the next flush presents what the paint drew.
void EndPaint(WindowHandle window, const PaintContext&)
{
    if (WindowObject* w = Find(window)) {
        w->painting = false;
        System().dirtyTopLevels.insert(TopLevelOf(*w).handle);
    }
}

void ScrollWindow(WindowHandle window, int dx, int dy, const Rect* area)
{
    WindowObject* w = Find(window);
    // A zero shift or an unknown window does nothing.
    if (!w || (dx == 0 && dy == 0))
        return;
    const Rect bounds = ClientBounds(*w);
    const Rect scroll = area ? area->Intersection(bounds) : bounds;
    if (scroll.IsEmpty())
        return;
    const WindowSurface surface = GetWindowSurface(window);
    Region hidden(scroll);
    Subtract(hidden, surface.visible);
    if (!hidden.IsEmpty()) {
        // Part of the area is covered: its pixels are not the window's to
        // move, so the whole area paints again.
        AddToUpdate(*w, scroll);
        MarkDirty(window);
        return;
    }
    PixelBuffer& pixels = *surface.pixels;
    const Point o = surface.clientOrigin;
    // Example: with scroll {0, 0, 100, 50} and dy 10, source is {0, 0, 100, 40}, the rows whose
    // moved copy still lands in the area. They go to rows 10 to 49, and rows 0 to 9 become the
    // uncovered strip.
    const Rect source = scroll.Intersection(scroll.Offset(-dx, -dy));
    // Copy in an order that never reads a pixel already overwritten.
    const int rows = source.Height();
    for (int i = 0; i < rows; ++i) {
        // Moving down walks from the last row upward; overlap inside one row when dx is nonzero is
        // left to memmove.
        const int y = dy > 0 ? source.bottom - 1 - i : source.top + i;
        const uint32_t* src = pixels.Row(y + o.y) + source.left + o.x;
        uint32_t* dst = pixels.Row(y + dy + o.y) + source.left + dx + o.x;
        std::memmove(dst, src, static_cast<size_t>(source.Width()) * sizeof(uint32_t));
    }
    // The pending update moves with the content; the uncovered part joins it.
    Region moved = w->update;
    Intersect(moved, scroll);
    // Update outside the scroll area stays where it is; the moved part is clipped so nothing
    // slides out of the area.
    Subtract(w->update, scroll);
    moved.Offset(dx, dy);
    Intersect(moved, scroll);
    AddToUpdate(*w, moved);
    Region uncovered(scroll);
    Subtract(uncovered, source.Offset(dx, dy));
    AddToUpdate(*w, uncovered);
    // The whole area is marked dirty in top-level coordinates, since every pixel in it may have
    // changed.
    MarkDirtyRegion(*w, Region(scroll.Offset(o.x, o.y)));
}

// Copies the whole window, frame included, as it shows in the composed top-level, so whatever
// covers it is captured too. Parts beyond the top-level's pixels are not copied and keep what
// Resize gave them.
PixelBuffer CaptureWindow(WindowHandle window)
{
    PixelBuffer out;
    const WindowObject* w = Find(window);
    if (!w)
        return out;
    // Cut the window out of its top-level's pixels.
    const PixelBuffer& whole = ComposedTopLevel(TopLevelOf(*w));
    const Point at = OffsetInTop(*w);
    const Rect r = Rect::FromSize(at.x, at.y, w->rect.Width(), w->rect.Height());
    out.Resize(r.Width(), r.Height(), 0);
    const Rect inside = r.Intersection({0, 0, whole.Width(), whole.Height()});
    for (int y = inside.top; y < inside.bottom; ++y)
        std::copy(whole.Row(y) + inside.left, whole.Row(y) + inside.right, out.Row(y - r.top) + (inside.left - r.left));
    return out;
}

void FlushScreen()
{
    PresentDirty();
}

void FlushWindow(WindowHandle window)
{
    // Presents only this window's top-level; other queued top-levels wait for FlushScreen.
    if (const WindowObject* w = Find(window))
        PresentDirtyOf(TopLevelOf(*w).handle);
}

} // namespace platform
