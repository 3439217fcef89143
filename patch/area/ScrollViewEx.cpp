/*
 * Keeps two offset pairs for a group view's scrolled content: the wanted offset, set by steps,
 * ScrollTo, frame changes and drag auto-scroll, and the shown offset from which the children are
 * placed. The step methods clamp the wanted offset and ask for a window update. UpdateDisplay then
 * moves the shown offset to the wanted one, shifts the pixels on screen and calls WillScroll and
 * DidScroll around it. While auto-scroll is on, HandleBroadcast times the mouse in an edge strip
 * and steps toward that edge.
 */
#include "patch/area/ScrollViewEx.h"

#include "framework/windows/ABCWindow.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <optional>

using namespace NSHarrowen;

CScrollViewEx::CScrollViewEx(CGroupView* parent) : CGroupView(parent) { }

CRect CScrollViewEx::GetContentRect() const
{
    CRect r = GetFrame();
    // With frame left 10 and shownX 30, the content's left lies at -20.
    r.Offset(static_cast<int16_t>(-shownX_), static_cast<int16_t>(-shownY_));
    return r;
}

CPoint CScrollViewEx::GetContentOffset() const
{
    const CRect content = GetContentRect();
    return CPoint(content.left, content.top);
}

CPoint CScrollViewEx::GetContentExtent() const
{
    const CRect content = GetContentRect();
    int32_t right = 0;
    int32_t bottom = 0;
    ForEachChild([&](const CView* child) {
        const CRect frame = child->GetFrame();
        // Extents are measured from the content origin, so with no children only the drag margins
        // count.
        right = std::max<int32_t>(right, frame.right - content.left);
        bottom = std::max<int32_t>(bottom, frame.bottom - content.top);
    });
    return CPoint(static_cast<int16_t>(right + marginWidth_), static_cast<int16_t>(bottom + marginHeight_));
}

int32_t CScrollViewEx::MaxX() const
{
    return std::max<int32_t>(GetContentExtent().x - GetFrame().Width(), 0);
}

int32_t CScrollViewEx::MaxY() const
{
    return std::max<int32_t>(GetContentExtent().y - GetFrame().Height(), 0);
}

void CScrollViewEx::AfterStep()
{
    // Only the wanted offset changes here; the shown one catches up in UpdateDisplay.
    if (wantedX_ != shownX_ || wantedY_ != shownY_)
        UpdateAllWindows();
}

void CScrollViewEx::ScrollRight(uint32_t n)
{
    // The cast keeps the low byte: ScrollRight(300) adds 44, taking an offset of 100 to 144, which
    // is then capped at MaxX.
    wantedX_ = std::clamp<int32_t>(wantedX_ + static_cast<uint8_t>(n), 0, MaxX());
    AfterStep();
}

void CScrollViewEx::ScrollLeft(uint32_t n)
{
    wantedX_ = std::max<int32_t>(wantedX_ - static_cast<uint8_t>(n), 0);
    AfterStep();
}

void CScrollViewEx::ScrollDown(uint32_t n)
{
    wantedY_ = std::clamp<int32_t>(wantedY_ + static_cast<uint8_t>(n), 0, MaxY());
    AfterStep();
}

void CScrollViewEx::ScrollUp(uint32_t n)
{
    wantedY_ = std::max<int32_t>(wantedY_ - static_cast<uint8_t>(n), 0);
    AfterStep();
}

void CScrollViewEx::ScrollTo(int32_t x, int32_t y)
{
    wantedX_ = std::clamp<int32_t>(x, 0, MaxX());
    wantedY_ = std::clamp<int32_t>(y, 0, MaxY());
}

void CScrollViewEx::Draw()
{
    CABCWindow* window = GetWindow();
    if (!window) {
        CGroupView::Draw();
        return;
    }
    const platform::Region* previous = window->GetClipRegion();
    // The region is copied before it is narrowed, so the restore below brings back the caller's
    // region, or none if there was none.
    const std::optional<platform::Region> saved = previous ? std::optional(*previous) : std::nullopt;
    CRegion clip(GetFrame());
    if (saved)
        clip.Intersect(CRegion(*saved));
    window->SetClipRegion(&clip.GetRegion());
    CGroupView::Draw();
    window->SetClipRegion(saved ? &*saved : nullptr);
}

void CScrollViewEx::UpdateDisplay()
{
    CGroupView::UpdateDisplay();
    if (wantedX_ == shownX_ && wantedY_ == shownY_)
        return;
    // The hook runs and pending drawing is flushed while the old offset still holds, so what was
    // drawn by inverting can be erased where it was.
    WillScroll();
    CABCWindow* window = GetWindow();
    if (window)
        window->UpdateNow();
    // Shown 0 and wanted 40 give dx -40: the pixels move 40 left as the content scrolls right.
    const auto dx = static_cast<int16_t>(shownX_ - wantedX_);
    const auto dy = static_cast<int16_t>(shownY_ - wantedY_);
    shownX_ = wantedX_;
    shownY_ = wantedY_;
    Relayout();
    // The pixels move with the content; only the strip they leave is drawn.
    if (window)
        window->ScrollRect(GetFrame(), dx, dy);
    DidScroll();
}

void CScrollViewEx::FrameChanged(const CRect& oldFrame, const CRect& newFrame)
{
    // The offsets are kept from the frame's corner, so a move changes
    // nothing of them; a larger view pulls them back so that it shows no
    // more empty space than it must.
    const int32_t taller = newFrame.Height() - oldFrame.Height();
    const int32_t wider = newFrame.Width() - oldFrame.Width();
    // With wantedY 50, growing 80 taller brings it to 0; growing 20 taller brings it to 30.
    if (taller > 0)
        wantedY_ -= std::min(taller, wantedY_);
    if (wider > 0)
        wantedX_ -= std::min(wider, wantedX_);
    wantedX_ = std::max(wantedX_, 0);
    wantedY_ = std::max(wantedY_, 0);
    CGroupView::FrameChanged(oldFrame, newFrame);
    // A moved view is drawn anew; a grown one only where it grew.
    if (oldFrame.left != newFrame.left || oldFrame.top != newFrame.top) {
        InvalidateFrame();
    } else if (taller > 0 || wider > 0) {
        CRegion exposed(newFrame);
        exposed.SubtractRect(oldFrame);
        InvalidateRegion(exposed);
    }
}

void CScrollViewEx::BeginAutoScroll(uint16_t marginWidth, uint16_t marginHeight)
{
    // Resetting the zone restarts the timing, so a strip the mouse already sits in still waits
    // kZoneDelayMs.
    zone_ = kNoZone;
    autoScroll_ = true;
    // The margins enlarge GetContentExtent, so MaxX and MaxY let the drag scroll past the
    // children.
    marginWidth_ = marginWidth;
    marginHeight_ = marginHeight;
}

void CScrollViewEx::EndAutoScroll()
{
    marginWidth_ = 0;
    marginHeight_ = 0;
    autoScroll_ = false;
}

void CScrollViewEx::AutoScrollStep()
{
    wantedX_ = std::clamp<int32_t>(wantedX_, 0, MaxX());
    wantedY_ = std::clamp<int32_t>(wantedY_, 0, MaxY());
    UpdateAllWindows();
}

CScrollViewEx::EZone CScrollViewEx::ZoneAt(CPoint p, int16_t& depth) const
{
    const CRect f = GetFrame();
    if (!f.Contains(p))
        return kNoZone;
    const int16_t distances[] = {
        static_cast<int16_t>(p.x - f.left),
        static_cast<int16_t>(f.right - 1 - p.x),
        static_cast<int16_t>(p.y - f.top),
        static_cast<int16_t>(f.bottom - 1 - p.y),
    };
    const EZone zones[] = {kLeft, kRight, kTop, kBottom};
    // The first strip that matches wins, so in a corner left or right goes before top or bottom.
    for (int i = 0; i < 4; ++i) {
        if (distances[i] < kEdgeZone) {
            // A point 3 pixels in gives depth 12 and one on the edge gives 15; the depth is the
            // step in pixels.
            depth = static_cast<int16_t>(kEdgeZone - distances[i]);
            return zones[i];
        }
    }
    return kNoZone;
}

void CScrollViewEx::ScrollToward(EZone zone, int16_t depth)
{
    switch (zone) {
    case kLeft:
        ScrollLeft(static_cast<uint32_t>(depth));
        break;
    case kRight:
        ScrollRight(static_cast<uint32_t>(depth));
        break;
    case kTop:
        ScrollUp(static_cast<uint32_t>(depth));
        break;
    case kBottom:
        ScrollDown(static_cast<uint32_t>(depth));
        break;
    case kNoZone:
        break;
    }
}

void CScrollViewEx::HandleBroadcast()
{
    CGroupView::HandleBroadcast();
    if (!autoScroll_)
        return;
    int16_t depth = 0;
    const EZone zone = ZoneAt(GetMousePosition(), depth);
    const uint64_t now = platform::NowMilliseconds();
    if (zone != zone_) {
        zone_ = zone;
        zoneEntry_ = now;
    }
    // A scroll waits until the mouse has stayed over 30 ms in one strip, and happens at most once
    // per clock millisecond.
    if (zone == kNoZone || now <= zoneEntry_ + kZoneDelayMs || now <= lastScroll_)
        return;
    ScrollToward(zone, depth);
    lastScroll_ = now;
}
