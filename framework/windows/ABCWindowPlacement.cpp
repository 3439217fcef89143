#include "framework/windows/ABCWindow.h"

#include "framework/application/Application.h"
#include "framework/drawing/Canvas.h"
#include "platform/windows/MessageQueue.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPlacement.h"

#include <algorithm>
#include <vector>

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

// The cascade's places: eight steps down and right on each of eight diagonals.
constexpr int kCascadeSteps = 8;
constexpr int kCascadeDiagonals = 8;

// The top-left corners of the windows of the list other than `self`, on the
// screen, each at its normal place.
std::vector<platform::Point> OtherWindowCorners(const CABCWindow* self)
{
    std::vector<platform::Point> corners;
    for (int index = 0; index < CountWindows(); ++index) {
        const CABCWindow* other = GetWindowAt(index);
        platform::WindowPlacement placement;
        if (other == self || !other->GetHandle() || !platform::GetWindowPlacement(other->GetHandle(), placement))
            continue;
        const platform::Point topLeft{placement.normal.left, placement.normal.top};
        const platform::WindowHandle parent = platform::GetParent(other->GetHandle());
        corners.push_back(parent ? platform::ClientToScreen(parent, topLeft) : topLeft);
    }
    return corners;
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
// screen's for another) that no other window's corner holds, every window of
// the list counted where it stands on the screen, a maximised or minimised
// one where it comes back. With all eight held the next diagonal, a step
// further right, is tried, and so on: no new window opens exactly over
// another. With every place of eight diagonals held, the first that the
// fewest hold wins.
CRect CABCWindow::GetRectForContentSize(int16_t width, int16_t height) const
{
    CRect rect(0, 0, width, height);
    ContentToWindowRect(rect);
    const CRect screen = GetScreenRect();
    const CPoint corner = IsDocumentWindow() ? CPoint(0, 0) : CPoint(screen.left, screen.top);
    const int step = platform::GetSystemMetric(platform::Metric::CaptionHeight) +
        platform::GetSystemMetric(platform::Metric::SizingFrameY);
    const platform::WindowHandle parent = platform::GetParent(handle_);
    const std::vector<platform::Point> held = OtherWindowCorners(this);
    const auto place = [&](int n) {
        const int row = n % kCascadeSteps;
        const int column = row + n / kCascadeSteps;
        return CPoint(static_cast<int16_t>(corner.x + column * step), static_cast<int16_t>(corner.y + row * step));
    };
    const auto holders = [&](int n) {
        const CPoint p = place(n);
        const platform::Point onScreen =
            parent ? platform::ClientToScreen(parent, {p.x, p.y}) : platform::Point{p.x, p.y};
        return std::count(held.begin(), held.end(), onScreen);
    };
    int best = 0;
    auto fewest = holders(0);
    for (int n = 1; n < kCascadeSteps * kCascadeDiagonals && fewest > 0; ++n)
        if (const auto count = holders(n); count < fewest) {
            best = n;
            fewest = count;
        }
    rect.MoveTo(place(best));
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
