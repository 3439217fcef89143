#pragma once

#include "platform/base/Geometry.h"
#include "platform/windows/Message.h"

#include <array>
#include <cstdint>

namespace NSHarrowen {

// The scroll bars of the frame's document area. While document windows run
// past the MDI client (the frame made smaller, a window dragged out), a bar
// beside the client for each direction they run past in reaches them: it
// moves every document window, as the desktop's own document areas do.
// Hidden while the windows fit, or while one is maximised.
class CDocumentAreaScroller {
public:
    CDocumentAreaScroller(platform::WindowHandle frame, platform::WindowHandle client);
    ~CDocumentAreaScroller();
    CDocumentAreaScroller(const CDocumentAreaScroller&) = delete;
    CDocumentAreaScroller& operator=(const CDocumentAreaScroller&) = delete;

    // Places the client, and the bars it needs, in the frame's `area`.
    void Layout(const platform::Rect& area);
    // The windows moved, changed size, came or went since the last layout.
    bool NeedsLayout() const;
    // A bar's scroll message (msg::HScroll, msg::VScroll): false when the
    // bar is none of these.
    bool Scroll(platform::WindowHandle bar, platform::WParam word);

    // The bars, horizontal and vertical (shown or not).
    platform::WindowHandle GetBar(bool vertical) const { return bars_[vertical ? 1 : 0]; }

private:
    // What the document windows cover, in the client's coordinates; empty
    // while none shows or one is maximised.
    platform::Rect Reach() const;
    void ShowBar(bool vertical, const platform::Rect& place, int first, int last, int page);

    platform::WindowHandle client_;
    std::array<platform::WindowHandle, 2> bars_{};
    platform::Rect area_;
    // What the windows covered at the last layout.
    platform::Rect reach_;
};

} // namespace NSHarrowen
