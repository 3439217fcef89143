#pragma once

#include "framework/controls/ScrollRange.h"
#include "framework/drawing/FontSpec.h"
#include "framework/views/View.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NSHarrowen {

// Word-wrapped text in the standard font that is taller than its place: a
// part shows, the rest is scrolled to. Its lines (each wrapped at the view's
// width) are measured once; only those in sight are drawn, so a text of
// thousands of lines costs no more to show than a screenful.
class CScrollingTextView : public CView {
public:
    CScrollingTextView(CGroupView* parent, const CRect& frame, std::string text);

    const std::string& GetText() const { return text_; }
    // The text's height in pixels, with the part in sight.
    const CScrollRange& GetRange();
    // Shows the part the range asks for, kept within the text.
    void ScrollTo(int32_t first);

    void Draw() override;

private:
    struct Line {
        size_t start;
        size_t length;
        int32_t top;
        int32_t height;
    };
    void Measure();

    std::string text_;
    CFontSpec font_;
    std::vector<Line> lines_;
    int16_t measuredWidth_ = -1;
    CScrollRange range_;
};

} // namespace NSHarrowen
