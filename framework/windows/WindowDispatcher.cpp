/*
 * Handles the window messages of every window kind (the frame, document windows, modal dialogs and
 * others). It routes each message to the matching CABCWindow, to the application, or to a native
 * control's callback, and falls back to DefaultWindowProc, which picks the frame, MDI child or
 * plain default procedure by kind. Each mouse message is first relayed to the tooltips. A window
 * marked for deletion no longer acts on input or command messages. Handlers that run framework
 * code are wrapped in Guarded, so an exception is reported rather than leaving the window
 * procedure.
 */
#include "framework/windows/ABCWindow.h"
#include "framework/alerts/FailureReport.h"
#include "framework/windows/WindowList.h"
#include "platform/base/DroppedExceptions.h"
#include "framework/windows/WindowIcon.h"
#include "framework/application/Help.h"
#include "framework/application/Application.h"
#include "framework/base/Exceptions.h"
#include "framework/controls/TooltipControl.h"
#include "platform/input/Keys.h"
#include "platform/windows/Mdi.h"
#include "platform/windows/MessageQueue.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"

#include <functional>

namespace NSHarrowen {

namespace {

using platform::LParam;
using platform::LResult;
using platform::WindowHandle;
using platform::WParam;
namespace msg = platform::msg;

// Runs a handler; an exception it throws is dropped (and recorded) so that
// one failing view does not stop the message loop.
void Guarded(const std::function<void()>& handler)
{
    // catch (...) takes every exception type, so nothing from a handler escapes into the
    // platform's dispatch.
    try {
        handler();
    } catch (...) {
        ReportFailure("carry out a window's action");
    }
}

// True for the input, command, timer and hit-test messages that a window marked for deletion must
// not act on; these go straight to the default procedure. Painting, sizing and destruction are
// still handled as usual.
bool SkippedWhileDeleting(uint32_t message)
{
    switch (message) {
    case msg::Close:
    case msg::SysColorChange:
    case msg::SetCursor:
    case msg::GetMinMaxInfo:
    case msg::Notify:
    case msg::Help:
    case msg::ContextMenu:
    case msg::NcHitTest:
    case msg::NcMouseMove:
    case msg::KeyDown:
    case msg::KeyUp:
    case msg::Char:
    case msg::Command:
    case msg::Timer:
    case msg::HScroll:
    case msg::VScroll:
    case msg::MouseMove:
    case msg::LButtonDown:
    case msg::LButtonDoubleClick:
    case msg::LButtonUp:
    case msg::RButtonDown:
    case msg::RButtonDoubleClick:
    case msg::QueryNewPalette:
        return true;
    default:
        return false;
    }
}

// Presses and double-clicks map to their release; any other message, a release included, maps to
// 0, so only presses cause an extra relayed event.
uint32_t ButtonUpFor(uint32_t down)
{
    switch (down) {
    case msg::LButtonDown:
    case msg::LButtonDoubleClick:
        return msg::LButtonUp;
    case msg::RButtonDown:
    case msg::RButtonDoubleClick:
        return msg::RButtonUp;
    case msg::MButtonDown:
    case msg::MButtonDoubleClick:
        return msg::MButtonUp;
    default:
        return 0;
    }
}

// Every mouse message goes to the tooltips of every visible window; a press
// is followed at once by its release, so that a tip never waits for one.
void RelayToTooltips(WindowHandle handle, uint32_t message, LParam lParam)
{
    // Messages outside MouseFirst..MButtonUp are not relayed at all.
    if (message < msg::MouseFirst || message > msg::MButtonUp)
        return;
    // The point is taken to screen coordinates once, then back into each window's client
    // coordinates, so each window's tooltips see it in their own space.
    const platform::Point screen = platform::ClientToScreen(handle, platform::PointFromLParam(lParam));
    const uint32_t time = platform::GetMessageTime();
    for (int i = 0; i < CountWindows(); ++i) {
        CABCWindow* window = GetWindowAt(i);
        CTooltipControl* tips = window->GetTooltips(false);
        if (!tips || !window->IsVisible())
            continue;
        const platform::Point p = platform::ScreenToClient(window->GetHandle(), screen);
        tips->RelayEvent(message, CPoint(p.x, p.y), time);
        if (const uint32_t up = ButtonUpFor(message))
            tips->RelayEvent(up, CPoint(p.x, p.y), time);
    }
}

// Used for KeyDown, KeyUp and Char only; any message other than the first two becomes a character.
// For Char, wParam is the character and virtualKey is 0; otherwise wParam is the virtual key. Bit
// 30 of lParam marks a repeat, except on KeyUp, and bit 24 marks an extended key.
platform::KeyMessage KeyMessageFrom(uint32_t message, WParam wParam, LParam lParam)
{
    platform::KeyMessage key;
    key.kind = message == msg::KeyDown ? platform::KeyMessage::kKeyDown
        : message == msg::KeyUp        ? platform::KeyMessage::kKeyUp
                                       : platform::KeyMessage::kCharacter;
    key.virtualKey = message == msg::Char ? 0 : static_cast<uint32_t>(wParam);
    key.character = message == msg::Char ? static_cast<char32_t>(wParam) : 0;
    key.repeat = message != msg::KeyUp && (static_cast<uint32_t>(lParam) & (1u << 30)) != 0;
    key.extended = (static_cast<uint32_t>(lParam) & (1u << 24)) != 0;
    key.modifiers = platform::CurrentModifiers();
    return key;
}

// Returns 0 when there is no application, the handle is null, or the control has no record or no
// callback.
LResult NativeControlCallback(WindowHandle control, uint32_t message, WParam wParam, LParam lParam)
{
    CApplication* app = GetApplication();
    CNativeControlRecord* record = app && control ? app->FindNativeControl(control) : nullptr;
    if (!record || !record->callback)
        return 0;
    return record->callback(*record, message, wParam, lParam);
}

// The window is raised before the event is handled. The modifiers are read at handling time rather
// than taken from the message.
void MouseEvent(CABCWindow* window, uint32_t kind, LParam lParam)
{
    window->BringToFront();
    const platform::Point p = platform::PointFromLParam(lParam);
    const CEvent event(kind, CPoint(p.x, p.y), CModifierKeys::From(platform::CurrentModifiers()));
    Guarded([&] { window->HandleMouseEvent(event); });
}

// The creator passes its CABCWindow in createData; attaching and noting the handle here, during
// creation, lets GetWindowFromHandle find the window for every later message. The frame also gets
// its document area and accepts dropped files, and returns without the default procedure.
// Returning -1 makes the frame's creation fail.
LResult OnCreate(int kind, WindowHandle handle, LParam lParam)
{
    const auto* params = reinterpret_cast<const platform::CreateParams*>(lParam);
    if (params && params->createData) {
        auto* window = reinterpret_cast<CABCWindow*>(params->createData);
        window->AttachHandle(handle);
        NoteWindowHandle(*window);
    }
    CApplication* app = GetApplication();
    // The classes' icons: 2 for document windows, 1 for the others.
    ShowProgramIcon(handle, kind == kWindowDocument ? 2 : 1);
    if (kind == kWindowFrame) {
        if (app) {
            try {
                app->CreateMDIClient(handle);
            } catch (...) {
                // The frame's creation fails, which its creator reports.
                platform::RecordDroppedException("making the frame's document area");
                return -1;
            }
        }
        platform::DragAcceptFiles(handle, true);
        return 0;
    }
    return DefaultWindowProc(kind, handle, msg::Create, 0, lParam);
}

// Timers are killed with the window's handle as the id. Destroying the frame posts the quit
// message that ends the message loop. Modal dialogs return at once, without the default procedure.
LResult OnDestroy(int kind, WindowHandle handle, WParam wParam, LParam lParam)
{
    platform::KillTimer(handle, handle);
    if (kind == kWindowFrame) {
        if (CApplication* app = GetApplication())
            app->ForgetFrame();
        platform::DragAcceptFiles(handle, false);
        platform::PostQuitMessage(0);
        return 0;
    }
    if (kind == kWindowModal)
        return 0;
    return DefaultWindowProc(kind, handle, msg::Destroy, wParam, lParam);
}

// Returning 1 for the frame keeps it open: the quit is either deferred or refused by ConfirmQuit.
// Even when the quit is confirmed, the default procedure is not called, so the window is not
// destroyed here; the run loop is left instead. For document and modal windows, RequestClose alone
// decides what happens.
LResult OnClose(int kind, CABCWindow* window, WindowHandle handle, WParam wParam, LParam lParam)
{
    CApplication* app = GetApplication();
    if (kind == kWindowFrame && app) {
        if (GetHandlerDepth() > 0 || app->IsStarting()) {
            // Windows cannot be closed under a running handler, nor while
            // the program starts (its start-up dialogs end on the request
            // still pending): the loop quits once it is back between messages.
            app->RequestQuit();
            return 1;
        }
        if (!app->ConfirmQuit())
            return 1;
        app->LeaveRunLoopOnceDone();
        return 0;
    }
    if (window && (kind == kWindowDocument || kind == kWindowModal)) {
        Guarded([&] { window->RequestClose(); });
        return 0;
    }
    return DefaultWindowProc(kind, handle, msg::Close, wParam, lParam);
}

// Ids from 0xF000 up go straight to the default procedure. A menu command needs lParam 0 and a
// menu or accelerator source; a control's notification has its handle in lParam, so a control with
// id 5 never fires menu item 5. It goes to that control's callback instead.
LResult OnCommand(int kind, WindowHandle handle, WParam wParam, LParam lParam)
{
    const uint16_t id = platform::LowWordOf(wParam);
    if (id >= 0xF000)
        return DefaultWindowProc(kind, handle, msg::Command, wParam, lParam);
    CApplication* app = GetApplication();
    // Only menus and accelerators carry menu item numbers: a control whose id
    // happens to equal an item number must not fire that menu command.
    const uint16_t source = platform::HighWordOf(wParam);
    const bool fromMenu =
        lParam == 0 && (source == platform::kCommandFromMenu || source == platform::kCommandFromAccelerator);
    if (app && fromMenu && id != 0 && app->GetMenuBar())
        Guarded([&] { app->HandleMenuItemNumber(id); });
    if (lParam)
        return NativeControlCallback(static_cast<WindowHandle>(lParam), msg::Command, wParam, lParam);
    return 0;
}

// Turns the window's content size limits into window sizes by adding the frame. For example, a
// content minimum of 200 x 100 with a frame adding 16 x 39 gives a tracking minimum of 216 x 139.
// The maximum reduces to large's width and height.
void OnMinMaxInfo(CABCWindow* window, LParam lParam)
{
    auto* info = reinterpret_cast<platform::MinMaxInfo*>(lParam);
    if (!window || !info)
        return;
    CPoint minimum, maximum;
    window->GetSizeLimits(minimum, maximum);
    CRect small(0, 0, minimum.x, minimum.y);
    CRect large(0, 0, maximum.x, maximum.y);
    window->ContentToWindowRect(small);
    window->ContentToWindowRect(large);
    info->minTrackSize = {small.Width(), small.Height()};
    info->maxTrackSize = {static_cast<int>(maximum.x) + (large.Width() - maximum.x),
                          static_cast<int>(maximum.y) + (large.Height() - maximum.y)};
}

// Help for what the pointer is over, when the program has help: a control
// with help of its own, else its window's help (a patch window's focused
// parameter, a dialog's or a floater's own section), else the contents. A
// guide that is missing or cannot be shown is told as the Help menu tells it.
void ContextHelp(CApplication& app, int kind, CABCWindow* window, const platform::HelpInfo* info)
{
    // Does nothing unless both the application's and the global help path are set.
    std::string file;
    if (!info || !app.GetHelpFilePath(file) || GetHelpFilePath().empty())
        return;
    if (info->kind == platform::HelpInfo::Kind::Menu) {
        if (info->contextId)
            app.ShowHelpTopic(info->contextId);
        else
            app.ShowHelpFinder();
        return;
    }
    // Over the frame itself, the contents are shown rather than a topic.
    if (kind == kWindowFrame) {
        app.ShowHelpFinder();
        return;
    }
    if (!window)
        return;
    // Over a native control too, the window's help, as the window's Help
    // button gives it.
    const platform::Point at = platform::ScreenToClient(window->GetHandle(), info->mouse);
    uint32_t topic = window->GetHelpContextAt(CPoint(at.x, at.y));
    if (!topic)
        topic = window->GetHelpContext();
    if (topic)
        app.ShowHelpTopic(topic);
    else
        app.ShowHelpFinder();
}

// Used to skip relayout on size messages while the window or the frame is minimized.
bool FrameOrSelfMinimized(WindowHandle handle)
{
    const CApplication* app = GetApplication();
    return platform::IsMinimized(handle) || (app && platform::IsMinimized(app->GetFrameHandle()));
}

} // namespace

// The frame's default procedure needs the document area's handle, and gets 0 when there is no
// application.
LResult DefaultWindowProc(int kind, WindowHandle handle, uint32_t message, WParam wParam, LParam lParam)
{
    switch (kind) {
    case kWindowFrame: {
        const CApplication* app = GetApplication();
        return platform::DefFrameProc(handle, app ? app->GetMDIClientHandle() : 0, message, wParam, lParam);
    }
    case kWindowDocument:
        return platform::DefMdiChildProc(handle, message, wParam, lParam);
    default:
        return platform::DefWindowProc(handle, message, wParam, lParam);
    }
}

LResult DispatchWindowMessage(int kind, WindowHandle handle, uint32_t message, WParam wParam, LParam lParam)
{
    // Relayed before the deletion check, so tooltips still see the mouse over a window being
    // deleted.
    RelayToTooltips(handle, message, lParam);
    CABCWindow* window = GetWindowFromHandle(handle);
    // window is null for handles that no CABCWindow has attached to; the handlers that test for it
    // then fall through to the default procedure.
    if (window && window->IsMarkedForDeletion() && SkippedWhileDeleting(message))
        return DefaultWindowProc(kind, handle, message, wParam, lParam);
    CApplication* app = GetApplication();

    switch (message) {
    case msg::Create:
        return OnCreate(kind, handle, lParam);
    case msg::Destroy:
        return OnDestroy(kind, handle, wParam, lParam);
    case msg::Size:
        if (kind == kWindowFrame) {
            if (app)
                app->LayoutFrame();
        } else if (window && !FrameOrSelfMinimized(handle)) {
            Guarded([&] { window->ClientSizeChanged(); });
        }
        break;
    case msg::DisplayChange:
        // Pictures are made for the screen's new depth from now on.
        if (kind == kWindowFrame && app)
            app->GetColorEnvironment().RefreshScreenFormat();
        break;
    case msg::Activate:
        // Any activation other than the inactive one raises the window to the top of the stacking
        // order.
        if (window && platform::LowWordOf(wParam) != platform::kActivateInactive)
            platform::BringWindowToTop(handle);
        break;
    case msg::KillFocus:
        // wParam is the window that receives the keys, told to the window before its focus view is
        // cleared.
        if (window)
            Guarded([&] {
                window->KeysGoingTo(static_cast<WindowHandle>(wParam));
                window->SetFocusView(nullptr);
            });
        break;
    case msg::SetFocus:
        if (window)
            Guarded([&] { window->KeysBackFrom(static_cast<WindowHandle>(wParam)); });
        break;
    case msg::Paint:
        if (window) {
            if (!window->IsMinimized())
                window->PaintWindow();
            else
                platform::ValidateRect(handle, nullptr);
            return 0;
        }
        break;
    case msg::Close:
        return OnClose(kind, window, handle, wParam, lParam);
    case msg::QueryEndSession:
        // Same decisions as closing the frame, but with the opposite return meaning: 0 refuses the
        // session's end and 1 allows it.
        if (kind == kWindowFrame && app) {
            if (GetHandlerDepth() > 0 || app->IsStarting()) {
                app->RequestQuit();
                return 0;
            }
            if (!app->ConfirmQuit())
                return 0;
            app->LeaveRunLoopOnceDone();
            return 1;
        }
        break;
    case msg::EraseBackground:
        // Reporting the background as erased leaves all drawing to PaintWindow.
        if (window)
            return 1;
        break;
    case msg::ActivateApp:
        // The application is told only when its active state actually changes, so a repeated
        // message is not passed on twice.
        if (kind == kWindowFrame && app) {
            if (wParam == 0 && app->IsActive())
                app->OnDeactivateApp();
            else if (wParam != 0 && !app->IsActive())
                app->OnActivateApp();
            return 0;
        }
        break;
    case msg::SetCursor:
        // Only when the pointer is in this window's own client area (not a child control's);
        // returning 1 keeps the default procedure from resetting the cursor.
        if (window && platform::LowSigned(lParam) == platform::hit::Client &&
            static_cast<WindowHandle>(wParam) == handle) {
            Guarded([] { UpdateHoverView(); });
            return 1;
        }
        break;
    case msg::GetMinMaxInfo:
        // The default fills in the limits first. A frame that is not minimized then overrides only
        // its minimum tracking size; any other window gets its own limits, and a null window or
        // pointer keeps the defaults.
        DefaultWindowProc(kind, handle, message, wParam, lParam);
        if (kind == kWindowFrame && app && lParam && !platform::IsMinimized(handle))
            reinterpret_cast<platform::MinMaxInfo*>(lParam)->minTrackSize = app->GetFrameMinimumSize();
        else
            OnMinMaxInfo(window, lParam);
        return 0;
    case msg::Notify: {
        const auto* header = reinterpret_cast<const platform::NotifyHeader*>(lParam);
        return header ? NativeControlCallback(header->from, message, wParam, lParam) : 0;
    }
    case msg::Help:
        if (app)
            Guarded([&] { ContextHelp(*app, kind, window, reinterpret_cast<const platform::HelpInfo*>(lParam)); });
        // Returns 1 even without an application, so the request goes no further.
        return 1;
    case msg::ContextMenu:
        // Only document and modal windows get context clicks; the point arrives in screen
        // coordinates.
        if (window && (kind == kWindowDocument || kind == kWindowModal)) {
            platform::BringWindowToTop(handle);
            const platform::Point p = platform::ScreenToClient(handle, platform::PointFromLParam(lParam));
            Guarded([&] { window->GetRootView()->ContextClick(CPoint(p.x, p.y)); });
            return 0;
        }
        break;
    case msg::NcActivate:
        if (window) {
            // Both branches fall through to the default procedure, which still draws the caption.
            if (wParam)
                window->OnActivate();
            else
                window->OnDeactivate();
        }
        break;
    // The pointer has left the client area, so no view is hovered any more.
    case msg::NcMouseMove:
        SetHoverView(nullptr);
        break;
    case msg::KeyDown:
    case msg::KeyUp:
    case msg::Char:
        if (window) {
            // With an application the key is routed through it; without one it goes to the window
            // directly. Either way the default procedure never sees it.
            const CKeyEvent event = CKeyEvent::FromMessage(KeyMessageFrom(message, wParam, lParam));
            Guarded([&] {
                if (app)
                    app->RouteKeyEvent(event);
                else
                    window->HandleKeyEvent(event);
            });
            return 0;
        }
        break;
    case msg::Command:
        return OnCommand(kind, handle, wParam, lParam);
    case msg::Timer:
        return 0;
    case msg::HScroll:
    case msg::VScroll:
        // The frame's own bars: the document area's, the toolbar's.
        if (kind == kWindowFrame && app && app->ScrollFrameBar(static_cast<WindowHandle>(lParam), wParam))
            return 0;
        return NativeControlCallback(static_cast<WindowHandle>(lParam), message, wParam, lParam);
    case msg::InitMenu:
        if (app)
            Guarded([&] { app->PrepareMenus(); });
        break;
    // Hover tracking happens on SetCursor instead.
    case msg::MouseMove:
        return 0;
    case msg::LButtonDown:
    case msg::LButtonDoubleClick:
        if (window) {
            MouseEvent(window, message == msg::LButtonDown ? kEventMouseDown : kEventDoubleClick, lParam);
            return 0;
        }
        break;
    // A release is consumed here even when no view holds the capture.
    case msg::LButtonUp:
        if (window) {
            if (CView* capture = GetMouseCaptureView())
                Guarded([&] { capture->MouseStillDown(); });
            return 0;
        }
        break;
    case msg::RButtonDown:
    case msg::RButtonDoubleClick:
        // A right double-click reaches the default procedure as a plain press.
        return DefaultWindowProc(kind, handle, msg::RButtonDown, wParam, lParam);
    case msg::CaptureChanged:
        // The capture left the capture view's window: the view loses it, and
        // with it the tracking count it holds.
        if (CView* capture = GetMouseCaptureView(); capture && capture->HasMouseCapture()) {
            const CABCWindow* owner = capture->GetWindow();
            if (owner && owner->GetHandle() == handle && static_cast<WindowHandle>(lParam) != handle)
                Guarded([&] { capture->CancelMouseCapture(); });
        }
        break;
    case msg::DropFiles:
        if (app) {
            const int count = platform::DragQueryFileCount(wParam);
            // Each path is opened in its own Guarded call, so one that fails does not stop the
            // rest.
            for (int i = 0; i < count; ++i) {
                const std::string path = platform::DragQueryFile(wParam, i);
                Guarded([&] { app->OpenPath(path); });
            }
        }
        return 0;
    case msg::QueryNewPalette:
        return 0;
    case msg::User + 32:
        return 0;
    default:
        break;
    }
    return DefaultWindowProc(kind, handle, message, wParam, lParam);
}

} // namespace NSHarrowen
