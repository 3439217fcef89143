#pragma once

#include "platform/base/Geometry.h"
#include "platform/windows/Message.h"

namespace NSHarrowen {

// The application toolbar's scroll bar. While the frame is narrower than the
// toolbar's controls reach (a screen narrower than the toolbar), a bar below
// the toolbar slides it sideways, so that every control can be reached.
class CToolbarScroller {
public:
    explicit CToolbarScroller(platform::WindowHandle frame);
    CToolbarScroller(const CToolbarScroller&) = delete;
    CToolbarScroller& operator=(const CToolbarScroller&) = delete;

    // Places the toolbar across the top of the frame's `area`, slid by the
    // bar, and the bar below it when the area is narrower than `reach`; the
    // top of what is left below them.
    int Layout(platform::WindowHandle toolbar, int reach, const platform::Rect& area);
    // The bar's scroll message (msg::HScroll): false when the bar is another.
    bool Scroll(platform::WindowHandle bar, platform::WParam word);

    platform::WindowHandle GetBar() const { return bar_; }

private:
    void Slide(int offset);

    platform::WindowHandle bar_ = 0;
    platform::WindowHandle toolbar_ = 0;
    platform::Rect place_; // the toolbar's, unslid
    int offset_ = 0;
};

} // namespace NSHarrowen
