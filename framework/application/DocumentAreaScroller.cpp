#include "framework/application/DocumentAreaScroller.h"

#include "framework/application/ScrollRequest.h"
#include "framework/base/Exceptions.h"
#include "platform/controls/Controls.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

#include <algorithm>

namespace NSHarrowen {

namespace {

// How far a bar's arrow moves the windows.
constexpr int kLine = 16;

platform::Rect Unite(const platform::Rect& a, const platform::Rect& b)
{
    if (a.IsEmpty())
        return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

CDocumentAreaScroller::CDocumentAreaScroller(platform::WindowHandle frame, platform::WindowHandle client)
    : client_(client)
{
    // The bars are children of the frame and go with it.
    platform::RegisterControlClasses();
    for (const bool vertical : {false, true}) {
        platform::CreateParams params;
        params.className = platform::kScrollBarClass;
        params.style = platform::style::Child |
            (vertical ? platform::ctlstyle::ScrollVertical : platform::ctlstyle::ScrollHorizontal);
        params.parent = frame;
        bars_[vertical ? 1 : 0] = platform::CreateWindow(params);
        if (!bars_[vertical ? 1 : 0])
            throw XBase();
    }
}

CDocumentAreaScroller::~CDocumentAreaScroller() = default;

platform::Rect CDocumentAreaScroller::Reach() const
{
    platform::Rect reach;
    for (int i = 0; i < platform::CountChildren(client_); ++i) {
        const platform::WindowHandle window = platform::GetChild(client_, i);
        if (!platform::IsWindowVisible(window))
            continue;
        // A maximised window fills the client: nothing to reach.
        if (platform::IsMaximized(window))
            return {};
        reach = Unite(reach, platform::GetWindowRectInParent(window));
    }
    return reach;
}

void CDocumentAreaScroller::Layout(const platform::Rect& area)
{
    area_ = area;
    const platform::Rect reach = Reach();
    const int barWidth = platform::GetSystemMetric(platform::Metric::ScrollBarWidth);
    const int barHeight = platform::GetSystemMetric(platform::Metric::ScrollBarHeight);
    // A bar takes room from the other direction, which may then need one.
    bool across = false;
    bool down = false;
    int width = area.Width();
    int height = area.Height();
    for (int pass = 0; pass < 3 && !reach.IsEmpty(); ++pass) {
        across = reach.left < 0 || reach.right > width;
        down = reach.top < 0 || reach.bottom > height;
        width = std::max(0, area.Width() - (down ? barWidth : 0));
        height = std::max(0, area.Height() - (across ? barHeight : 0));
    }
    platform::MoveWindow(client_, platform::Rect::FromSize(area.left, area.top, width, height), true);
    if (across)
        ShowBar(false, platform::Rect::FromSize(area.left, area.top + height, width, barHeight),
                std::min(0, reach.left), std::max(width, reach.right), width);
    else
        platform::ShowWindow(bars_[0], platform::ShowCommand::Hide);
    if (down)
        ShowBar(true, platform::Rect::FromSize(area.left + width, area.top, barWidth, height), std::min(0, reach.top),
                std::max(height, reach.bottom), height);
    else
        platform::ShowWindow(bars_[1], platform::ShowCommand::Hide);
    reach_ = reach;
}

// The client's edge is at position 0: the bar runs from the windows' first
// edge (or the client's) to their last.
void CDocumentAreaScroller::ShowBar(bool vertical, const platform::Rect& place, int first, int last, int page)
{
    const platform::WindowHandle bar = bars_[vertical ? 1 : 0];
    platform::MoveWindow(bar, place, true);
    platform::ScrollInfo info;
    info.minimum = first;
    info.maximum = last;
    info.page = static_cast<unsigned>(page);
    info.position = 0;
    platform::SendMessage(bar, platform::ctlmsg::ScrollSetInfo, 1, reinterpret_cast<platform::LParam>(&info));
    platform::ShowWindow(bar, platform::ShowCommand::Show);
}

bool CDocumentAreaScroller::NeedsLayout() const
{
    return Reach() != reach_;
}

bool CDocumentAreaScroller::Scroll(platform::WindowHandle bar, platform::WParam word)
{
    const bool vertical = bar == bars_[1];
    if (!vertical && bar != bars_[0])
        return false;
    platform::ScrollInfo info;
    platform::SendMessage(bar, platform::ctlmsg::ScrollGetInfo, 0, reinterpret_cast<platform::LParam>(&info));
    // The client's edge is at position 0. The thumb moves the windows once
    // it is let go: moved while it is dragged they would shift the bar's
    // range under it.
    const std::optional<int> request = ScrollRequest(word, info, 0, kLine, false);
    if (!request)
        return true;
    const int to = *request;
    if (to == 0)
        return true;
    for (int i = 0; i < platform::CountChildren(client_); ++i) {
        const platform::WindowHandle window = platform::GetChild(client_, i);
        const platform::Rect place = platform::GetWindowRectInParent(window);
        platform::MoveWindow(window, vertical ? place.Offset(0, -to) : place.Offset(-to, 0), true);
    }
    Layout(area_);
    return true;
}

} // namespace NSHarrowen
