/*
 * Implements the base view: a frame in window coordinates, a parent link through which the window,
 * background colour, context, cursor, keys and menu commands are found, and invalidation clipped
 * to the ancestors' bounds. Three file-level pointers hold the views that capture the mouse, track
 * it and lie under it. Starting capture or tracking raises the application's tracking count once,
 * and ending it lowers the count once. Detach, run by the destructor, clears each of these
 * pointers and the tooltip that names the view, then takes the view out of its parent.
 */
#include "framework/views/View.h"

#include "framework/windows/ABCWindow.h"
#include "framework/application/Application.h"
#include "framework/drawing/Canvas.h"
#include "framework/views/GroupView.h"
#include "framework/menus/Menu.h"
#include "framework/input/MouseState.h"
#include "framework/controls/TooltipControl.h"
#include "platform/input/InputState.h"
#include "platform/windows/Window.h"

namespace NSHarrowen {

namespace {

// Set by CaptureMouse and cleared by EndCapture: at most one view in the whole program.
CView* captureView = nullptr;
// Set by StartMouseTracking and cleared by StopMouseTracking.
CView* trackingView = nullptr;
CView* hoverView = nullptr;

void RaiseTracking()
{
    if (CApplication* app = GetApplication())
        app->BeginMouseTracking();
}

void LowerTracking()
{
    if (CApplication* app = GetApplication())
        app->EndMouseTracking();
}

// Ends the capture of the view that holds it.
void EndCapture(CView* view)
{
    captureView = nullptr;
    LowerTracking();
    // The platform capture is released only when this view's window holds it, so a capture another
    // window took meanwhile is left alone.
    if (CABCWindow* window = view->GetWindow())
        if (platform::GetCapture() == window->GetHandle())
            platform::ReleaseCapture();
}

} // namespace

CView::CView(CGroupView* parent)
{
    // Adoption makes the parent own the view: deleting the parent deletes it.
    if (parent)
        parent->Adopt(this);
}

CView::CView(CGroupView* parent, const CRect& frame) : frame_(frame)
{
    if (parent)
        parent->Adopt(this);
}

CView::~CView()
{
    Detach();
}

void CView::Detach()
{
    // The window is looked up before RemoveChild, since it is found through parent_.
    CABCWindow* window = GetWindow();
    if (tooltipId_ && window)
        if (CTooltipControl* tips = window->GetTooltips(false))
            tips->RemoveTool(tooltipId_);
    tooltipId_ = 0;
    if (hoverView == this)
        hoverView = nullptr;
    if (captureView == this)
        EndCapture(this);
    if (trackingView == this)
        StopMouseTracking();
    if (!parent_)
        return;
    if (window) {
        // The vacated area is redrawn unless the view asked for no redraw on frame changes.
        if (window->IsVisible() && redrawMode_ != kRedrawNothing)
            InvalidateFrame(true);
        window->ForgetView(this);
    }
    parent_->RemoveChild(this);
}

CABCWindow* CView::GetWindow() const
{
    // A root view with no override has no window, so neither does a detached subtree.
    return parent_ ? parent_->GetWindow() : nullptr;
}

void CView::MouseDown(const CEvent&)
{
    if (focusable_ && IsEnabledInHierarchy())
        Focus();
}

void CView::ForwardKey(const CKeyEvent& event)
{
    if (parent_)
        parent_->ForwardKey(event);
}

void CView::GetCursor()
{
    if (parent_)
        parent_->GetCursor();
    else
        SetArrowCursor();
}

void CView::UpdateMenu(CMenuBar* menuBar)
{
    if (parent_)
        parent_->UpdateMenu(menuBar);
}

void CView::DoMenuCommand(uint32_t command, uint32_t menu)
{
    if (parent_)
        parent_->DoMenuCommand(command, menu);
}

CColor CView::GetBackgroundColor() const
{
    return parent_ ? parent_->GetBackgroundColor() : CColor::FromButtonFace();
}

void CView::ContextClick(CPoint where)
{
    // The flag is set only for the duration of UpdateAllWindows, so code run during that update
    // can see the click and its point.
    contextClickFlag_ = 1;
    contextClickPoint_ = where;
    UpdateAllWindows();
    contextClickFlag_ = 0;
}

void CView::ExcludeOpaqueArea(CRegion& region) const
{
    switch (opaqueMode_) {
    case kOpaqueFrame:
    case kOpaqueRect: {
        // The rectangle is clipped to the ancestors first, so nothing a parent cuts off is
        // excluded; an empty result excludes nothing.
        CRect r = opaqueMode_ == kOpaqueFrame ? frame_ : GetOpaqueRect();
        if (ClipToAncestors(r))
            region.SubtractRect(r);
        break;
    }
    case kOpaqueRegion: {
        CRegion opaque;
        if (CreateOpaqueRegion(opaque)) {
            ClipToAncestors(opaque);
            region.Subtract(opaque);
        }
        break;
    }
    default:
        break;
    }
}

uint32_t CView::GetInheritedContext() const
{
    // The first nonzero context up the chain wins; 0 when no view sets one.
    if (context_)
        return context_;
    return parent_ ? parent_->GetInheritedContext() : 0;
}

void CView::SetToolTip(const std::string& text)
{
    CABCWindow* window = GetWindow();
    if (!window)
        return;
    CTooltipControl* tips = window->GetTooltips(true);
    // A second call replaces the tool rather than adding one; the tool takes the current frame,
    // which SetFrame then follows. Without a window nothing is kept.
    if (tooltipId_)
        tips->RemoveTool(tooltipId_);
    tooltipId_ = tips->AddTool(frame_, text, this);
}

void CView::CancelMouseCapture()
{
    if (captureView != this)
        return;
    EndCapture(this);
    // Unlike ReleaseMouse, cancelling tells the view through CaptureLost.
    CaptureLost();
}

void CView::CancelMouseTracking()
{
    if (trackingView != this)
        return;
    StopMouseTracking();
    CaptureLost();
}

void CView::JoinFocusChain()
{
    if (CABCWindow* window = GetWindow())
        window->AddToFocusChain(this);
}

void CView::GiveUpFocus()
{
    CABCWindow* window = GetWindow();
    // Only the focused view can give up focus; for any other view this does nothing.
    if (!window || window->GetFocusView() != this)
        return;
    window->SetFocusView(nullptr);
    UpdateAllWindows();
}

CView* CView::FindViewAt(int16_t x, int16_t y)
{
    if (ContainsPoint(CPoint(x, y)))
        return this;
    return parent_;
}

void CView::SetFrame(const CRect& frame)
{
    // An unchanged frame neither calls FrameChanged nor invalidates.
    if (frame == frame_)
        return;
    const CRect old = frame_;
    frame_ = frame;
    if (tooltipId_)
        if (CABCWindow* window = GetWindow())
            if (CTooltipControl* tips = window->GetTooltips(false))
                tips->MoveTool(tooltipId_, frame);
    FrameChanged(old, frame);
    switch (redrawMode_) {
    case kRedrawOldAndNew:
        InvalidateRect(old, false);
        InvalidateRect(frame, false);
        break;
    case kRedrawDifference:
        // With the top-left fixed, the XOR of the two rectangles is just what grew or shrank:
        // (0,0,100,50) to (0,0,120,50) invalidates only x 100 to 120. A move invalidates both
        // whole rectangles.
        if (old.left == frame.left && old.top == frame.top) {
            CRegion strip(old);
            strip.XorRect(frame);
            InvalidateRegion(strip, false);
        } else {
            InvalidateRect(old, false);
            InvalidateRect(frame, false);
        }
        break;
    case kRedrawCustom:
        InvalidateOnResize(old, frame);
        break;
    default:
        break;
    }
}

void CView::MoveTo(CPoint topLeft)
{
    CRect r = frame_;
    r.MoveTo(topLeft);
    SetFrame(r);
}

void CView::SetSize(int16_t width, int16_t height)
{
    CRect r = frame_;
    r.SetSize(width, height);
    SetFrame(r);
}

void CView::SetFrameInParent(int16_t x, int16_t y, int16_t width, int16_t height)
{
    const CRect content = parent_ ? parent_->GetContentRect() : CRect();
    // Offsets are from the parent's content rectangle: content at (10,20) with x 5, y 6, width 30,
    // height 40 gives (15,26,45,66).
    SetFrame(CRect(content.left + x, content.top + y, content.left + x + width, content.top + y + height));
}

void CView::MoveInParent(int16_t x, int16_t y)
{
    const CRect content = parent_ ? parent_->GetContentRect() : CRect();
    MoveTo(CPoint(content.left + x, content.top + y));
}

bool CView::ClipToAncestors(CRect& rect) const
{
    // A group's GetBounds is its content rectangle; the scan stops at the first empty
    // intersection.
    for (const CGroupView* p = parent_; p; p = p->GetParent())
        if (!rect.Intersect(p->GetBounds()))
            return false;
    return !rect.IsEmpty();
}

void CView::ClipToAncestors(CRegion& region) const
{
    for (const CGroupView* p = parent_; p; p = p->GetParent())
        region.IntersectRect(p->GetBounds());
}

void CView::InvalidateRect(const CRect& rect, bool clip)
{
    CABCWindow* window = GetWindow();
    if (!window || !window->IsVisible())
        return;
    CRect r = rect;
    if (clip && !ClipToAncestors(r))
        return;
    window->InvalidateRect(r);
}

void CView::InvalidateFrame(bool clip)
{
    InvalidateRect(frame_, clip);
}

void CView::InvalidateRegion(const CRegion& region, bool clip)
{
    CABCWindow* window = GetWindow();
    if (!window || !window->IsVisible())
        return;
    CRegion r = region;
    if (clip)
        ClipToAncestors(r);
    window->InvalidateRegion(r.GetRegion());
}

void CView::ValidateRect(const CRect& rect)
{
    CABCWindow* window = GetWindow();
    CRect r = rect;
    // Validation always clips and, unlike invalidation, does not check that the window is visible.
    if (window && ClipToAncestors(r))
        window->ValidateRect(r);
}

void CView::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Disabling a view that has the focus, or has a descendant with it, moves the focus on.
    if (!enabled && ContainsFocus())
        if (CABCWindow* window = GetWindow())
            window->FocusNext();
}

bool CView::IsEnabledInHierarchy() const
{
    for (const CView* v = this; v; v = v->parent_)
        if (!v->enabled_)
            return false;
    return true;
}

void CView::Focus()
{
    CABCWindow* window = GetWindow();
    // Only the view's own flag is checked here, not its ancestors'.
    if (window && enabled_)
        window->SetFocusView(this);
}

bool CView::IsFocused() const
{
    const CABCWindow* window = GetWindow();
    // A view in an inactive window is not focused even when it is that window's focus view.
    return window && window == NSHarrowen::GetActiveWindow() && window->GetFocusView() == this;
}

bool CView::ContainsFocus() const
{
    const CABCWindow* window = GetWindow();
    const CView* focus = window ? window->GetFocusView() : nullptr;
    return focus && (focus == this || focus->IsInside(this));
}

bool CView::IsInside(const CView* ancestor) const
{
    for (const CView* p = parent_; p; p = p->parent_)
        if (p == ancestor)
            return true;
    return false;
}

bool CView::CaptureMouse()
{
    // Fails while any view holds the capture, including a native control found through the
    // platform capture.
    if (GetMouseCaptureView())
        return false;
    if (CABCWindow* window = GetWindow())
        platform::SetCapture(window->GetHandle());
    // Set even with no window: then no platform capture is taken, but the tracking count is still
    // raised.
    captureView = this;
    RaiseTracking();
    return true;
}

void CView::ReleaseMouse()
{
    // Only the holder lets go: a stray release must not lower the counter.
    if (captureView == this)
        EndCapture(this);
}

bool CView::StartMouseTracking()
{
    CABCWindow* window = GetWindow();
    // Tracking needs the active window and no other tracking view.
    if (!window || window != NSHarrowen::GetActiveWindow() || trackingView)
        return false;
    trackingView = this;
    RaiseTracking();
    return true;
}

bool CView::HasMouseCapture() const
{
    return captureView == this;
}

bool CView::IsMouseInside() const
{
    return ContainsPoint(GetMousePosition());
}

CPoint CView::GetMousePosition() const
{
    const CABCWindow* window = GetWindow();
    if (!window)
        return CPoint();
    const platform::Point p = platform::ScreenToClient(window->GetHandle(), platform::GetCursorPos());
    return CPoint(p.x, p.y);
}

bool CView::TrackPopupMenu(CMenu* menu, CPoint where, uint32_t& command) const
{
    // Cleared first, so every false return leaves the command at 0.
    command = 0;
    CMenu* chosen = nullptr;
    int index = 0;
    if (!menu || !menu->TrackPopup(this, where.x, where.y, chosen, index) || !chosen)
        return false;
    command = chosen->GetItemCommand(index);
    return true;
}

CView* GetMouseCaptureView()
{
    if (captureView)
        return captureView;
    // With no framework capture, the view of a native control that holds the platform capture
    // counts as the capture view.
    if (const platform::WindowHandle captured = platform::GetCapture())
        if (CApplication* app = GetApplication())
            if (CNativeControlRecord* record = app->FindNativeControl(captured))
                return record->view;
    return nullptr;
}

CView* GetMouseTrackingView()
{
    return trackingView;
}

void StopMouseTracking()
{
    // Unlike CancelMouseTracking, this does not call CaptureLost, and with no tracking view it
    // lowers no count.
    if (!trackingView)
        return;
    trackingView = nullptr;
    LowerTracking();
}

CView* GetHoverView()
{
    return hoverView;
}

void SetHoverView(CView* view)
{
    if (view == hoverView)
        return;
    CView* old = hoverView;
    // The old view leaves before the new one enters; passing the current view changes nothing.
    if (old)
        old->MouseLeave();
    hoverView = view;
    if (view)
        view->MouseEnter();
}

CABCWindow* GetWindowUnderMouse()
{
    CABCWindow* window = nullptr;
    // Walks from the native window under the cursor up its native parents until one is a window of
    // this program.
    for (platform::WindowHandle h = platform::WindowFromPoint(platform::GetCursorPos()); h && !window;
         h = platform::GetParent(h))
        window = GetWindowFromHandle(h);
    return window;
}

void UpdateHoverView()
{
    // While a view holds the capture, the hover view stays as it is and the capturing view sets
    // the cursor.
    if (CView* capture = GetMouseCaptureView()) {
        capture->GetCursor();
        return;
    }
    CABCWindow* window = GetWindowUnderMouse();
    if (!window || !window->GetRootView()) {
        SetHoverView(nullptr);
        return;
    }
    const platform::Point p = platform::ScreenToClient(window->GetHandle(), platform::GetCursorPos());
    // A point outside the root view yields the root's parent, as FindViewAt does.
    CView* view = window->GetRootView()->FindViewAt(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
    SetHoverView(view);
    if (view)
        view->GetCursor();
}

} // namespace NSHarrowen
