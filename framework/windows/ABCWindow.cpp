/*
 * Implements the framework's top-level window, which owns a root view filling its native window's
 * client area. Mouse, key, menu and paint messages are routed through that view, and commands and
 * menus it does not take go to the application. Drawing runs on a stack of drawing contexts.
 * AcquireCanvas reuses and retains the top context or pushes one for the window surface, and
 * EndDrawing pops it once Release returns true. PaintWindow pushes a context for each paint and
 * drops everything above its starting depth afterwards, while a saved clip region lets views skip
 * rectangles outside it. Focus moves along a chain of views in insertion order, wrapping at either
 * end, and a view whose keys went to another native window gets them back on their return.
 */
#include "framework/windows/ABCWindow.h"
#include "framework/alerts/FailureReport.h"

#include "platform/base/DroppedExceptions.h"
#include "framework/application/Application.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/ABCCanvas.h"
#include "framework/windows/DialogTemplate.h"
#include "framework/drawing/DrawingContext.h"
#include "framework/controls/TooltipControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"

#include <algorithm>
#include <utility>

namespace NSHarrowen {

namespace {

// Field-by-field conversions between the framework's rectangle and the platform's, both given as
// left, top, right, bottom.
platform::Rect ToPlatform(const CRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

CRect FromPlatform(const platform::Rect& r)
{
    return CRect(r.left, r.top, r.right, r.bottom);
}

} // namespace

CABCWindow::CABCWindow(int kind, const CColor& background) : background_(background), kind_(kind)
{
    // The window owns its root view; the destructor deletes the root's children and then the root.
    root_ = new CWindowRootGroupView(this);
    RegisterWindow(this);
}

CABCWindow::~CABCWindow()
{
    // Clears the application's toolbar pointer when it points at this window, so it never names a
    // deleted window.
    if (CApplication* app = GetApplication(); app && app->GetToolbar() == this)
        app->SetToolbar(nullptr);
    tooltips_.reset();
    template_.reset();
    if (root_) {
        // Child views go before the root that holds them, and before the drawing contexts below
        // are popped.
        root_->DeleteChildren();
        delete root_;
        root_ = nullptr;
    }
    focus_ = nullptr;
    while (!contexts_.empty())
        contexts_.pop_back(); // the latest first
    // The window leaves the window list before its native window is destroyed.
    UnregisterWindow(this);
    DestroyNativeWindow();
    focusChain_.clear();
}

void CABCWindow::DestroyNativeWindow()
{
    // The handle is cleared before any destroy call, so a second call finds 0 and returns at once.
    const platform::WindowHandle handle = handle_;
    handle_ = 0;
    if (!handle)
        return;
    // A document window whose parent still exists is destroyed by that parent through MdiDestroy,
    // and a frame window's native window is left alone here. Every other kind is destroyed
    // directly.
    if (kind_ == kWindowDocument && platform::IsWindow(platform::GetParent(handle)))
        platform::SendMessage(platform::GetParent(handle), platform::msg::MdiDestroy, handle, 0);
    else if (kind_ != kWindowFrame)
        platform::DestroyWindow(handle);
}

const CDialogItem* CABCWindow::GetDialogItem(uint16_t id) const
{
    return template_ ? template_->FindItem(id) : nullptr;
}

void CABCWindow::SetDialogTemplate(std::unique_ptr<CDialogTemplate> dialogTemplate)
{
    template_ = std::move(dialogTemplate);
}

void CABCWindow::SetBounds(const CRect& windowRect)
{
    SetWindowRect(windowRect);
    root_->SetFrame(GetClientRect());
    LayoutRootView();
    // Only this window and the non-document windows get the update passes, not every other
    // document window.
    UpdateDocumentWindows({this});
}

void CABCWindow::KillFocus()
{
    if (focus_)
        focus_->FocusLost();
}

void CABCWindow::Close()
{
    // Only sets the mark; DeleteMarkedWindows deletes the window later, once no handler scope is
    // open.
    deletionMark_ = true;
}

void CABCWindow::Open(const CRect& windowRect)
{
    // A minimised document window is restored through its parent first, so the bounds below apply
    // to the restored window.
    if (IsDocumentWindow() && IsMinimized())
        platform::SendMessage(platform::GetParent(handle_), platform::msg::MdiRestore, handle_, 0);
    SetBounds(windowRect);
    ReceiveNotifications();
    UpdateState();
    UpdateDisplay();
    platform::ShowWindow(handle_, platform::ShowCommand::Show);
    BringToFront();
    root_->Relayout();
}

void CABCWindow::HandleMouseEvent(const CEvent& event)
{
    // While a view holds the mouse capture it gets every mouse event; a disabled capture view
    // swallows the event instead of passing it to the root.
    if (CView* capture = GetMouseCaptureView()) {
        if (capture->IsEnabledInHierarchy())
            capture->MouseDown(event);
        return;
    }
    if (root_->IsEnabled())
        root_->MouseDown(event);
}

void CABCWindow::RedrawViews()
{
    root_->Draw();
}

void CABCWindow::ReceiveNotifications()
{
    root_->ReceiveNotifications();
}

void CABCWindow::UpdateState()
{
    root_->UpdateState();
}

void CABCWindow::UpdateDisplay()
{
    root_->UpdateDisplay();
}

void CABCWindow::HandleKeyEvent(const CKeyEvent& event)
{
    // Keys go to the capture view, else to the focus view (or its parent, see GetFocusView), and
    // to the root when neither exists or the target is disabled.
    CView* target = GetMouseCaptureView();
    if (!target)
        target = GetFocusView();
    if (target && target->IsEnabledInHierarchy())
        target->ForwardKey(event);
    else
        root_->ForwardKey(event);
}

void CABCWindow::DoCommand(const CKeyEvent& event)
{
    if (event.kind == kEventKeyDown && event.code == kKeyTab) {
        // Control or Command with Tab is consumed here and reaches neither focus nor the
        // application.
        if (event.modifiers.IsControlOrCommandDown())
            return;
        if (event.modifiers.IsShiftOrExtendDown())
            FocusPrevious();
        else
            FocusNext();
        return;
    }
    // With Control or Command, the key three past kKeyF1 closes a window that has a system menu or
    // is a maximised document window; in any other case it goes on to the application.
    if (event.kind == kEventKeyDown && event.code == kKeyF1 + 3 && event.modifiers.IsControlOrCommandDown()) {
        const uint32_t style = platform::GetWindowStyle(handle_);
        if ((style & platform::style::SysMenu) || (IsDocumentWindow() && platform::IsMaximized(handle_))) {
            RequestClose();
            return;
        }
    }
    if (CApplication* app = GetApplication())
        app->DoCommand(event);
}

void CABCWindow::UpdateMenus(CMenuBar* menuBar)
{
    if (CApplication* app = GetApplication())
        app->UpdateMenus(menuBar);
}

void CABCWindow::HandleMenuSelect(CMenu* menu, uint32_t command)
{
    CApplication* app = GetApplication();
    if (!app)
        return;
    // A command of 0 never counts as close, even when the standard close command is 0.
    if (command != 0 && command == app->GetStandardCommands().close)
        RequestClose();
    else
        app->HandleMenuSelect(menu, command);
}

void CABCWindow::OnActivate()
{
    if (tooltips_)
        tooltips_->Activate(true);
}

void CABCWindow::OnDeactivate()
{
    if (tooltips_)
        tooltips_->Activate(false);
    // A capture held by a view of another window is left alone.
    if (CView* capture = GetMouseCaptureView(); capture && capture->GetWindow() == this)
        capture->CancelMouseCapture();
}

void CABCWindow::GetSizeLimits(CPoint& minimum, CPoint& maximum) const
{
    minimum = CPoint(60, 60);
    maximum = CPoint(20000, 20000);
}

void CABCWindow::LayoutRootView()
{
    root_->SetFrame(GetClientRect());
}

void CABCWindow::Idle()
{
    root_->HandleBroadcast();
}

void CABCWindow::ClientSizeChanged()
{
    root_->SetFrame(GetClientRect());
    LayoutRootView();
    UpdateDocumentWindows({this});
}

// Drawing.

void CABCWindow::InvalidateAll()
{
    platform::InvalidateRect(handle_, nullptr, false);
}

void CABCWindow::InvalidateRect(const CRect& rect)
{
    const platform::Rect r = ToPlatform(rect);
    platform::InvalidateRect(handle_, &r, false);
}

void CABCWindow::InvalidateRegion(const platform::Region& region)
{
    platform::InvalidateRegion(handle_, region, false);
}

void CABCWindow::ValidateRect(const CRect& rect)
{
    const platform::Rect r = ToPlatform(rect);
    platform::ValidateRect(handle_, &r);
}

void CABCWindow::UpdateNow()
{
    platform::UpdateWindow(handle_);
}

void CABCWindow::ScrollRect(const CRect& rect, int16_t dx, int16_t dy)
{
    const platform::Rect r = ToPlatform(rect);
    platform::ScrollWindow(handle_, dx, dy, &r);
}

void CABCWindow::SetClipRegion(const platform::Region* region)
{
    CDrawingContext* current = GetCurrentDrawingContext();
    if (!current)
        return;
    clipActive_ = region != nullptr;
    // The clip is recorded only when a current context exists; with none, the call changes
    // nothing.
    clip_ = region ? *region : platform::Region();
    current->SelectClip(region);
}

bool CABCWindow::TouchesClipRegion(const CRect& rect) const
{
    // With no clip active every rectangle counts as touching it.
    return !clipActive_ || clip_.IntersectsRect(ToPlatform(rect));
}

CDrawingContext* CABCWindow::PushContext(std::unique_ptr<CDrawingContext> context)
{
    contexts_.push_back(std::move(context));
    // The vector owns the context; the raw pointer stays valid until it is popped.
    return contexts_.back().get();
}

void CABCWindow::PopContext(CDrawingContext* context)
{
    // Only the top context can be popped; a call for any other does nothing.
    if (GetCurrentDrawingContext() != context)
        return;
    contexts_.pop_back();
    platform::SurfaceChanged(handle_);
}

CGdiState* CABCWindow::AcquireCanvas()
{
    if (CDrawingContext* current = GetCurrentDrawingContext()) {
        // A nested acquire reuses the top context and raises its use count, so each call needs its
        // own EndDrawing.
        current->Retain();
        return current->GetState();
    }
    const platform::WindowSurface surface = platform::GetWindowSurface(handle_);
    // With no pixels there is nothing to draw on, and nothing is pushed.
    if (!surface.pixels)
        return nullptr;
    // Drawing outside a paint stays off the windows over this one.
    return PushContext(std::make_unique<CDrawingContext>(*surface.pixels,
                                                         CPoint(surface.clientOrigin.x, surface.clientOrigin.y),
                                                         FromPlatform(surface.clientRect), &surface.visible))
        ->GetState();
}

CPoint CABCWindow::ClientToScreen(CPoint client) const
{
    const platform::Point p = platform::ClientToScreen(handle_, {client.x, client.y});
    return CPoint(p.x, p.y);
}

void CABCWindow::EndDrawing()
{
    CDrawingContext* current = GetCurrentDrawingContext();
    if (current && current->Release())
        PopContext(current);
}

void CABCWindow::PaintWindow()
{
    platform::PaintContext paint = platform::BeginPaint(handle_);
    // An empty update or a minimised window skips drawing, but EndPaint still runs to close the
    // paint.
    if (!paint.update.IsEmpty() && !IsMinimized()) {
        // The caller's clip is saved, replaced by the update region for the paint and restored
        // afterwards.
        const bool hadClip = clipActive_;
        const platform::Region previousClip = clip_;
        // Everything pushed from here on (the paint's context and whatever a
        // view left behind) goes when the paint ends.
        const size_t depth = contexts_.size();
        PushContext(std::make_unique<CDrawingContext>(
            *paint.surface.pixels, CPoint(paint.surface.clientOrigin.x, paint.surface.clientOrigin.y),
            FromPlatform(paint.surface.clientRect), &paint.update));
        clipActive_ = true;
        clip_ = paint.update;
        try {
            RedrawViews();
        } catch (...) {
            // One failing view must not break painting for good.
            ReportFailure("draw a window");
        }
        // Contexts a view pushed and left unpopped during the paint are dropped here, as is the
        // paint's own.
        while (contexts_.size() > depth)
            contexts_.pop_back();
        platform::SurfaceChanged(handle_);
        clipActive_ = hadClip;
        clip_ = previousClip;
    }
    platform::EndPaint(handle_, paint);
}

// Focus.

CView* CABCWindow::GetFocusView() const
{
    // A view that passes its focus to its parent reports the parent as the focus view.
    if (focus_ && focus_->PassesFocusToParent() && focus_->GetParent())
        return focus_->GetParent();
    return focus_;
}

void CABCWindow::SetFocusView(CView* view)
{
    if (view == focus_)
        return;
    CView* old = focus_;
    // focus_ is set before FocusLost runs, and the check below skips FocusGained when FocusLost
    // moved the focus elsewhere.
    focus_ = view;
    if (old)
        old->FocusLost();
    if (view && focus_ == view)
        view->FocusGained();
}

void CABCWindow::SendFocusLost()
{
    if (focus_)
        focus_->FocusLost();
}

void CABCWindow::AddToFocusChain(CView* view)
{
    // Duplicates are ignored; insertion order is the Tab order.
    if (std::find(focusChain_.begin(), focusChain_.end(), view) == focusChain_.end())
        focusChain_.push_back(view);
}

void CABCWindow::RemoveFromFocusChain(CView* view)
{
    focusChain_.erase(std::remove(focusChain_.begin(), focusChain_.end(), view), focusChain_.end());
}

// Clears every pointer this window holds to the view, so a removed view is never focused again.
void CABCWindow::ForgetView(CView* view)
{
    if (focus_ == view)
        focus_ = nullptr;
    if (focusAway_ == view)
        focusAway_ = nullptr;
    RemoveFromFocusChain(view);
}

bool CABCWindow::HoldsHandle(platform::WindowHandle other) const
{
    // A null handle never counts as held.
    return other && (other == handle_ || platform::IsChildOf(other, handle_));
}

void CABCWindow::KeysGoingTo(platform::WindowHandle next)
{
    // The focus is remembered only when the keys leave this window and its child windows.
    if (focus_ && !HoldsHandle(next))
        focusAway_ = focus_;
}

void CABCWindow::KeysBackFrom(platform::WindowHandle previous)
{
    if (HoldsHandle(previous))
        return;
    // The remembered view is cleared on each return from outside, and refocused only if no view
    // took the focus meanwhile and it can still take it.
    CView* const view = std::exchange(focusAway_, nullptr);
    if (!focus_ && view && CanTakeFocus(view))
        SetFocusView(view);
}

bool CABCWindow::CanTakeFocus(const CView* view) const
{
    return view->IsFocusable() && view->IsEnabledInHierarchy();
}

void CABCWindow::FocusFirst()
{
    for (CView* v : focusChain_)
        if (CanTakeFocus(v)) {
            SetFocusView(v);
            return;
        }
    // With no focusable view in the chain the focus is cleared.
    SetFocusView(nullptr);
}

void CABCWindow::FocusLast()
{
    for (auto it = focusChain_.rbegin(); it != focusChain_.rend(); ++it)
        if (CanTakeFocus(*it)) {
            SetFocusView(*it);
            return;
        }
    SetFocusView(nullptr);
}

void CABCWindow::FocusNext()
{
    // Example: chain A, B, C with B focused and C disabled; no view after B qualifies, so
    // FocusFirst picks A. A focus outside the chain also starts from FocusFirst.
    auto it = std::find(focusChain_.begin(), focusChain_.end(), focus_);
    if (it == focusChain_.end()) {
        FocusFirst();
        return;
    }
    for (auto next = std::next(it); next != focusChain_.end(); ++next)
        if (CanTakeFocus(*next)) {
            SetFocusView(*next);
            return;
        }
    FocusFirst();
}

void CABCWindow::FocusPrevious()
{
    auto it = std::find(focusChain_.begin(), focusChain_.end(), focus_);
    if (it == focusChain_.end()) {
        FocusLast();
        return;
    }
    // Walks backward from the focus; with nothing focusable before it, FocusLast wraps to the end.
    while (it != focusChain_.begin()) {
        --it;
        if (CanTakeFocus(*it)) {
            SetFocusView(*it);
            return;
        }
    }
    FocusLast();
}

CTooltipControl* CABCWindow::GetTooltips(bool create)
{
    // Created on first request only; with create false this returns null until then.
    if (!tooltips_ && create)
        tooltips_ = std::make_unique<CTooltipControl>(this);
    return tooltips_.get();
}

// As the frame's: the state found is the state given back.
void CABCWindow::RaiseDisableCount()
{
    // Only the first raise records the enabled state and disables the window; nested raises just
    // count.
    if (++disableCount_ == 1) {
        wasEnabled_ = platform::IsWindowEnabled(handle_);
        platform::EnableWindow(handle_, false);
    }
}

void CABCWindow::LowerDisableCount()
{
    // Lowering at zero is ignored. The window is enabled again only if it was enabled at the first
    // raise, so a window disabled beforehand stays disabled at zero.
    if (disableCount_ > 0 && --disableCount_ == 0 && wasEnabled_)
        platform::EnableWindow(handle_, true);
}

} // namespace NSHarrowen
