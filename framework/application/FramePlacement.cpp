#include "framework/application/FramePlacement.h"

#include <algorithm>

namespace NSHarrowen {

namespace {

struct Span {
    int start;
    int length;
};

// One axis of the place on [low, high): its far end cut at `high` where it
// starts before it (never below `smallest`), a span wholly past it kept at
// its length; then no longer than the desktop and moved wholly onto it, the
// start kept where it fits.
Span SpanOnto(int start, int end, int low, int high, int smallest)
{
    if (start < high)
        end = std::min(end, std::max(high, start + smallest));
    const int length = std::clamp(end - start, smallest, high - low);
    return {std::max(low, std::min(start, high - length)), length};
}

} // namespace

platform::Rect FitOnDesktop(const platform::Rect& kept, const platform::Rect& desktop, platform::Point smallest)
{
    const Span x = SpanOnto(kept.left, kept.right, desktop.left, desktop.right, std::min(smallest.x, desktop.Width()));
    const Span y = SpanOnto(kept.top, kept.bottom, desktop.top, desktop.bottom, std::min(smallest.y, desktop.Height()));
    return platform::Rect::FromSize(x.start, y.start, x.length, y.length);
}

} // namespace NSHarrowen
