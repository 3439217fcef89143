#include "framework/windows/ABCWindow.h"

#include "framework/application/Application.h"
#include "framework/drawing/Canvas.h"
#include "platform/windows/MessageQueue.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPlacement.h"

#include <algorithm>

namespace NSHarrowen {

namespace {

CRect FromPlatform(const platform::Rect& r)
{
    return CRect(r.left, r.top, r.right, r.bottom);
}

// Centres the rectangle on the main frame (kept on the screen), or on the
// screen when there is no frame or it is minimised.
void CenterOnFrameOrScreen(CRect& rect)
{
    const CRect screen = GetScreenRect();
    const CApplication* app = GetApplication();
    const platform::WindowHandle frame = app ? app->GetFrameHandle() : 0;
    if (frame && !platform::IsMinimized(frame)) {
        rect.CenterIn(FromPlatform(platform::GetWindowRect(frame)));
        rect.MoveInside(screen);
    } else {
        rect.CenterIn(screen);
    }
}

} // namespace

bool CABCWindow::IsVisible() const
{
    return platform::IsWindowVisible(handle_);
}

bool CABCWindow::IsMinimized() const
{
    return platform::IsMinimized(handle_);
}

void CABCWindow::SetWindowRect(const CRect& rect)
{
    platform::MoveWindow(handle_, {rect.left, rect.top, rect.right, rect.bottom}, true);
}

CRect CABCWindow::GetWindowRectInFrame() const
{
    if (platform::GetParent(handle_))
        return FromPlatform(platform::GetWindowRectInParent(handle_));
    return FromPlatform(platform::GetWindowRect(handle_));
}

CRect CABCWindow::GetClientRect() const
{
    return FromPlatform(platform::GetClientRect(handle_));
}

void CABCWindow::ReapplyBounds()
{
    SetBounds(GetWindowRectInFrame());
}

void CABCWindow::ContentToWindowRect(CRect& rect) const
{
    const int border = GetBorderWidth();
    const int height = GetBorderHeight();
    const int caption = (kind_ == kWindowDocument || kind_ == kWindowModal)
        ? platform::GetSystemMetric(platform::Metric::CaptionHeight)
        : 0;
    rect.Set(rect.left - border, rect.top - height - caption, rect.right + border, rect.bottom + height);
}

void CABCWindow::WindowToContentRect(CRect& rect) const
{
    const int border = GetBorderWidth();
    const int height = GetBorderHeight();
    const int caption = (kind_ == kWindowDocument || kind_ == kWindowModal)
        ? platform::GetSystemMetric(platform::Metric::CaptionHeight)
        : 0;
    rect.Set(rect.left + border, rect.top + height + caption, rect.right - border, rect.bottom - height);
}

void CABCWindow::CenterOnFrame()
{
    CRect rect = GetWindowRectInFrame();
    CenterOnFrameOrScreen(rect);
    Open(rect);
}

CRect CABCWindow::GetCenteredRectForContentSize(int16_t width, int16_t height) const
{
    CRect rect(0, 0, width, height);
    ContentToWindowRect(rect);
    CenterOnFrameOrScreen(rect);
    return rect;
}

// Windows cascade: a new one takes the first of eight steps down and right
// from its parent's corner (the patch area's for a document window, the
// screen's for another) that the fewest windows of its kind hold by their
// normal places, so that a maximised or minimised one counts where it will
// come back.
CRect CABCWindow::GetRectForContentSize(int16_t width, int16_t height) const
{
    CRect rect(0, 0, width, height);
    ContentToWindowRect(rect);
    const bool document = IsDocumentWindow();
    const CRect screen = GetScreenRect();
    const CPoint corner = document ? CPoint(0, 0) : CPoint(screen.left, screen.top);
    const int step = platform::GetSystemMetric(platform::Metric::CaptionHeight) +
        platform::GetSystemMetric(platform::Metric::SizingFrameY);
    constexpr int kSteps = 8;
    int counts[kSteps] = {};
    for (int index = 0; index < CountWindows(); ++index) {
        const CABCWindow* other = GetWindowAt(index);
        platform::WindowPlacement placement;
        if (other == this || !other->GetHandle() || other->IsDocumentWindow() != document ||
            !platform::GetWindowPlacement(other->GetHandle(), placement))
            continue;
        for (int i = 0; i < kSteps; ++i)
            if (placement.normal.left == corner.x + i * step && placement.normal.top == corner.y + i * step)
                ++counts[i];
    }
    const int best = static_cast<int>(std::min_element(counts, counts + kSteps) - counts);
    rect.MoveTo(CPoint(corner.x + best * step, corner.y + best * step));
    return rect;
}

void CABCWindow::BringToFront()
{
    if (IsDocumentWindow()) {
        platform::SendMessage(platform::GetParent(handle_), platform::msg::MdiActivate, handle_, 0);
        platform::SetFocus(handle_);
    } else {
        platform::BringWindowToTop(handle_);
    }
}

void CABCWindow::SetTitle(const std::string& title)
{
    if (platform::GetWindowText(handle_) != title)
        platform::SetWindowText(handle_, title.substr(0, 256));
}

std::string CABCWindow::GetTitle() const
{
    return platform::GetWindowText(handle_).substr(0, 256);
}

void CABCWindow::RequestClose()
{
    if (CanClose())
        Close();
}

} // namespace NSHarrowen
