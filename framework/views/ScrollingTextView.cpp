/*
 * Splits the text at carriage returns into lines, measures each one wrapped at the view's width
 * into a top and a height, and keeps a scroll range over their total height. Measure runs lazily
 * from GetRange, ScrollTo and Draw, and repeats its work only when the width changes.
 */
#include "framework/views/ScrollingTextView.h"

#include "framework/controls/ControlLogic.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/RegionHandle.h"
#include "framework/windows/ABCWindow.h"

#include <algorithm>
#include <optional>

namespace NSHarrowen {

CScrollingTextView::CScrollingTextView(CGroupView* parent, const CRect& frame, std::string text)
    : CView(parent, frame), text_(std::move(text)), font_(GetStandardFont())
{
    SetOpaqueMode(kOpaqueNothing); // the text lies on its parent's background
}

void CScrollingTextView::Measure()
{
    const CRect frame = GetFrame();
    CABCWindow* window = GetWindow();
    // Without a window there is no canvas to measure with; a width already measured keeps its
    // lines. measuredWidth_ starts at -1, so the first call with a window measures.
    if (!window || frame.Width() == measuredWidth_)
        return;
    measuredWidth_ = frame.Width();
    lines_.clear();
    CCanvas canvas(window);
    const CRect measure(0, 0, frame.Width(), 1);
    int32_t top = 0;
    // Using <= gives one line per '\r' plus one: "ab\rcd" gives "ab" and "cd", "ab\r" gives "ab"
    // and an empty line, and an empty text gives one empty line.
    for (size_t start = 0; start <= text_.size();) {
        const size_t end = std::min(text_.find('\r', start), text_.size());
        const std::string line = text_.substr(start, end - start);
        // An empty line takes a line's height too.
        const int32_t height = canvas.MeasureTextInRect(measure, line.empty() ? " " : line.c_str(), font_);
        lines_.push_back({start, end - start, top, height});
        top += height;
        start = end + 1;
    }
    // The position is read before the range is rebuilt and then scrolled back to, so a width
    // change keeps the same first pixel where the new range allows it.
    const int32_t first = range_.GetFirst();
    range_ = CScrollRange(0, top);
    range_.SetStep(lines_.empty() ? 16 : lines_.front().height);
    range_.SetVisible(0, frame.Height());
    range_.ScrollTo(first);
}

const CScrollRange& CScrollingTextView::GetRange()
{
    Measure();
    return range_;
}

void CScrollingTextView::ScrollTo(int32_t first)
{
    Measure();
    const int32_t before = range_.GetFirst();
    range_.ScrollTo(first);
    // Only a real move invalidates the frame, clipped to the ancestors.
    if (range_.GetFirst() != before)
        InvalidateFrame(true);
}

void CScrollingTextView::Draw()
{
    CABCWindow* window = GetWindow();
    if (!window)
        return;
    Measure();
    const CRect frame = GetFrame();
    // Lines cut by the view's edges are drawn whole under a clip of its frame.
    const platform::Region* clip = window->GetClipRegion();
    const std::optional<platform::Region> saved = clip ? std::optional(*clip) : std::nullopt;
    CRegion inside(frame);
    if (saved)
        inside.Intersect(CRegion(*saved));
    window->SetClipRegion(&inside.GetRegion());
    CCanvas canvas(window);
    const int32_t first = range_.GetFirst();
    for (const Line& line : lines_) {
        const int32_t top = frame.top + line.top - first;
        // Empty lines are skipped but still add their height to later tops. Example: frame.top
        // 100, first 40, a line at 30 of height 16 starts at 90 and is half cut by the clip.
        if (top + line.height <= frame.top || line.length == 0)
            continue;
        if (top >= frame.bottom)
            break;
        const CRect rect(frame.left, static_cast<int16_t>(top), frame.right, static_cast<int16_t>(top + line.height));
        canvas.DrawTextInRect(rect, text_.substr(line.start, line.length).c_str(), font_, kBlack);
    }
    window->SetClipRegion(saved ? &*saved : nullptr);
}

} // namespace NSHarrowen
