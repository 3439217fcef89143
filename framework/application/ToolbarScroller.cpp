/*
 * Lets a toolbar wider than its frame be slid sideways by a horizontal scroll bar made as the
 * frame's child. Layout places the toolbar at the top of the area, at a fixed width, and then
 * either hides the bar and undoes the slide, or shows the bar below the toolbar with the controls'
 * reach as its range and the area's width as its page. Scroll turns the bar's messages into a new
 * offset through ScrollRequest. Slide then moves the toolbar left by that offset from its unslid
 * place. Only Layout records the toolbar, so before it Slide moves nothing.
 */
#include "framework/application/ToolbarScroller.h"

#include "framework/application/ScrollRequest.h"
#include "framework/base/Exceptions.h"
#include "platform/controls/Controls.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

#include <algorithm>

namespace NSHarrowen {

namespace {

// How far an arrow of the bar slides the toolbar.
constexpr int kLine = 32;
// The toolbar's own width, whatever the frame's.
constexpr int kToolbarWidth = 8000;

} // namespace

CToolbarScroller::CToolbarScroller(platform::WindowHandle frame)
{
    // The bar is a child of the frame and goes with it.
    platform::RegisterControlClasses();
    platform::CreateParams params;
    params.className = platform::kScrollBarClass;
    params.style = platform::style::Child | platform::ctlstyle::ScrollHorizontal;
    params.parent = frame;
    bar_ = platform::CreateWindow(params);
    if (!bar_)
        throw XBase();
}

int CToolbarScroller::Layout(platform::WindowHandle toolbar, int reach, const platform::Rect& area)
{
    toolbar_ = toolbar;
    const int height = platform::GetWindowRectInParent(toolbar).Height();
    place_ = platform::Rect::FromSize(area.left, area.top, kToolbarWidth, height);
    // The toolbar's height is capped by the area, so top stays at or above area.bottom.
    int top = std::min(area.bottom, area.top + height);
    if (area.Width() >= reach) {
        platform::ShowWindow(bar_, platform::ShowCommand::Hide);
        Slide(0);
        return top;
    }
    // The bar takes the system's height unless less room is left; for example, bottom 100 and top
    // 90 give a 10-pixel bar.
    const int barHeight = std::min(area.bottom - top, platform::GetSystemMetric(platform::Metric::ScrollBarHeight));
    platform::MoveWindow(bar_, platform::Rect::FromSize(area.left, top, area.Width(), barHeight), true);
    platform::ScrollInfo info;
    info.minimum = 0;
    info.maximum = reach;
    info.page = static_cast<unsigned>(area.Width());
    // The previous offset is kept but clamped: with reach 1200 and width 1000 it is at most 200,
    // so widening the frame pulls the toolbar back into view.
    info.position = std::clamp(offset_, 0, reach - area.Width());
    platform::SendMessage(bar_, platform::ctlmsg::ScrollSetInfo, 1, reinterpret_cast<platform::LParam>(&info));
    platform::ShowWindow(bar_, platform::ShowCommand::Show);
    Slide(info.position);
    return top + barHeight;
}

void CToolbarScroller::Slide(int offset)
{
    offset_ = offset;
    if (toolbar_)
        platform::MoveWindow(toolbar_, place_.Offset(-offset, 0), true);
}

bool CToolbarScroller::Scroll(platform::WindowHandle bar, platform::WParam word)
{
    if (bar != bar_)
        return false;
    platform::ScrollInfo info;
    platform::SendMessage(bar, platform::ctlmsg::ScrollGetInfo, 0, reinterpret_cast<platform::LParam>(&info));
    // The range stays while the thumb is dragged: the toolbar follows it.
    if (const std::optional<int> to = ScrollRequest(word, info, offset_, kLine, true); to && *to != offset_) {
        // Only the position is set, so the range that Layout gave the bar stays.
        info.mask = platform::ScrollInfo::kPos;
        info.position = *to;
        platform::SendMessage(bar, platform::ctlmsg::ScrollSetInfo, 1, reinterpret_cast<platform::LParam>(&info));
        Slide(*to);
    }
    return true;
}

} // namespace NSHarrowen
