/*
 * Lays out one hosted scrolling view beside scroll bars that exist only while its content
 * overflows, and keeps the bars and the view in step. LayoutChildren measures the hosted view's
 * content extent against the frame, creates or drops each bar, then splits the frame among them.
 * UpdateState pushes the view's extent and wanted offset into the bars; ReceiveNotifications takes
 * bar moves back through ScrollTo. The corner box between two bars is painted in DrawBackground
 * and invalidated when it appears, vanishes or moves with a resize.
 */
#include "patch/area/ScrollViewContainer.h"

#include "framework/controls/UpDownButtonView.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/EdgeDrawing.h"
#include "framework/windows/ABCWindow.h"
#include "patch/area/ScrollViewEx.h"
#include "platform/host/SystemMetrics.h"
#include "framework/controls/ScrollBarView.h"

using namespace NSHarrowen;

namespace {

constexpr int32_t kVertical = 0;
constexpr int32_t kHorizontal = 1;

int16_t BarThickness()
{
    // Both bars take this one system metric as their thickness, and the corner box is a square of
    // the same size.
    return static_cast<int16_t>(platform::GetSystemMetric(platform::Metric::ScrollBarWidth));
}

// Creates or deletes a bar as it is needed.
void KeepBar(std::unique_ptr<CScrollBarView2>& bar, bool needed, CGroupView* parent, int32_t orientation)
{
    if (needed && !bar)
        bar = std::make_unique<CScrollBarView2>(parent, orientation);
    else if (!needed && bar)
        bar.reset();
}

// The range runs from 0 to the extent and the visible part starts at the offset: extent 1000,
// first 200 and 384 visible pixels cover 200 to 584.
CScrollRange BarRange(int32_t extent, int32_t first, int32_t visible)
{
    CScrollRange range(0, extent);
    range.SetVisible(first, first + visible);
    return range;
}

} // namespace

CScrollViewContainer::CScrollViewContainer(CGroupView* parent) : CGroupView(parent)
{
    SetOpaqueMode(kOpaqueFrame);
}

CScrollViewContainer::~CScrollViewContainer()
{
    // The bars go first; then the hosted view leaves the child list.
    horizontal_.reset();
    vertical_.reset();
    LendScrollView(nullptr);
}

void CScrollViewContainer::LendScrollView(CScrollViewEx* view)
{
    if (hosted_)
        RemoveChild(hosted_);
    hosted_ = view;
    if (hosted_) {
        AddChild(hosted_);
        LayoutChildren();
    }
}

CRect CScrollViewContainer::GetContentRect() const
{
    return hosted_ ? hosted_->GetBounds() : GetFrame();
}

CRect CScrollViewContainer::CornerBox() const
{
    const int16_t t = BarThickness();
    const CRect f = GetFrame();
    return CRect(static_cast<int16_t>(f.right - t), static_cast<int16_t>(f.bottom - t), f.right, f.bottom);
}

void CScrollViewContainer::InvalidateCornerBox()
{
    InvalidateRect(CornerBox());
}

void CScrollViewContainer::UpdateDisplay()
{
    CGroupView::UpdateDisplay();
    // The last state is kept so the box is repainted on the update where a bar appears or
    // vanishes.
    if (IsCornerBoxShown() != cornerWasShown_)
        InvalidateCornerBox();
    cornerWasShown_ = IsCornerBoxShown();
}

void CScrollViewContainer::FrameChanged(const CRect& oldFrame, const CRect& newFrame)
{
    CGroupView::FrameChanged(oldFrame, newFrame);
    const bool resized = oldFrame.Width() != newFrame.Width() || oldFrame.Height() != newFrame.Height();
    // The box is pinned to the bottom-right corner, so any change of size moves it.
    if (resized && IsCornerBoxShown())
        InvalidateCornerBox();
}

void CScrollViewContainer::ReceiveNotifications()
{
    CGroupView::ReceiveNotifications();
    if (!hosted_)
        return;
    CScrollRange range;
    // Each bar reports only its own axis; the other axis keeps the view's wanted offset, so both
    // bars moved in one pass both apply.
    if (horizontal_ && horizontal_->TakeChange(range))
        hosted_->ScrollTo(range.GetFirst(), hosted_->GetWantedY());
    if (vertical_ && vertical_->TakeChange(range))
        hosted_->ScrollTo(hosted_->GetWantedX(), range.GetFirst());
}

void CScrollViewContainer::UpdateState()
{
    CGroupView::UpdateState();
    if (!hosted_)
        return;
    const CPoint extent = hosted_->GetContentExtent();
    const CRect view = hosted_->GetFrame();
    if (horizontal_)
        horizontal_->SetRange(BarRange(extent.x, hosted_->GetWantedX(), view.Width()));
    if (vertical_)
        vertical_->SetRange(BarRange(extent.y, hosted_->GetWantedY(), view.Height()));
}

void CScrollViewContainer::LayoutChildren()
{
    if (!hosted_)
        return;
    const int16_t t = BarThickness();
    const CRect f = GetFrame();
    const int32_t width = f.Width();
    const int32_t height = f.Height();
    const CPoint extent = hosted_->GetContentExtent();
    // Bars are native controls of the window: none before there is one.
    const bool windowed = GetWindow() != nullptr;
    // For a 400 by 300 frame, 16-pixel bars and content 390 by 320: no horizontal bar at first,
    // since 390 is not over 400; a vertical one, since 320 - 300 = 20 > 0; its 16 pixels make 390
    // + 16 > 400, which then asks for the horizontal bar too. A bar also needs the frame thicker
    // than a bar across.
    bool needH = windowed && extent.x > width && height > t;
    const bool needV = windowed && extent.y - height + (needH ? t : 0) > 0 && width > t;
    // The vertical bar takes width from the content.
    if (needV)
        needH = extent.x + t > width && height > t;
    KeepBar(horizontal_, needH, this, kHorizontal);
    KeepBar(vertical_, needV, this, kVertical);

    // The hosted view keeps what the bars leave, 384 by 284 in that case.
    const int16_t innerWidth = static_cast<int16_t>(width - (needV ? t : 0));
    const int16_t innerHeight = static_cast<int16_t>(height - (needH ? t : 0));
    if (horizontal_)
        horizontal_->SetFrame(
            CRect(f.left, static_cast<int16_t>(f.bottom - t), static_cast<int16_t>(f.left + innerWidth), f.bottom));
    if (vertical_)
        vertical_->SetFrame(
            CRect(static_cast<int16_t>(f.right - t), f.top, f.right, static_cast<int16_t>(f.top + innerHeight)));
    hosted_->SetFrame(
        CRect(f.left, f.top, static_cast<int16_t>(f.left + innerWidth), static_cast<int16_t>(f.top + innerHeight)));
}

void CScrollViewContainer::DrawBackground()
{
    if (!IsCornerBoxShown() || !GetWindow())
        return;
    CCanvas canvas(GetWindow());
    const CRect box = CornerBox();
    DrawRaisedEdge(canvas, box);
    CRect inside = box;
    // The 2 pixels left around the fill belong to the raised edge.
    inside.Deflate(2);
    canvas.FillRect(inside, CColor::FromButtonFace());
}
