/*
 * Wraps native child controls in views. Each native window has its procedure replaced by a
 * per-class trampoline into ReplacementProc. ReplacementProc relays mouse messages to the window's
 * tooltips, mirrors native focus into the framework window's focus view, and sends most keys to
 * the parent window's key handling. Anything it does not consume goes on to the procedure saved
 * for that class. The application's registry maps handles to views, and it hands control
 * notifications to Relay, which calls HandleControlMessage with the busy count raised.
 */
#include "framework/controls/NativeControlView.h"
#include "framework/controls/ControlView.h"

#include "framework/windows/ABCWindow.h"
#include "framework/application/Application.h"
#include "framework/base/Exceptions.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/TooltipControl.h"
#include "platform/controls/Controls.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"

#include <array>

namespace NSHarrowen {

namespace {

// Indexes both arrays by the ENativeClass value, so it must equal the number of enumerators.
constexpr size_t kClassCount = 10;

// The first previous procedure each class met.
std::array<platform::WindowProc, kClassCount>& PreviousProcs()
{
    // There is one slot per class, shared by every control of that class, because the replacement
    // is installed per class and not per window.
    static std::array<platform::WindowProc, kClassCount> procs{};
    return procs;
}

// Null when there is no application or the handle is not registered. This is so before Subclass
// registers and after the destructor unregisters, and those messages go straight to the saved
// procedure.
CNativeControlView* ViewOf(platform::WindowHandle handle)
{
    CApplication* app = GetApplication();
    CNativeControlRecord* record = app ? app->FindNativeControl(handle) : nullptr;
    return record ? static_cast<CNativeControlView*>(record->view) : nullptr;
}

platform::LResult Previous(ENativeClass c, platform::WindowHandle h, uint32_t m, platform::WParam w, platform::LParam l)
{
    return platform::CallWindowProcedure(PreviousProcs()[static_cast<size_t>(c)], h, m, w, l);
}

// The control itself never sees the message; 0 is returned as if it had been handled.
platform::LResult ToParent(platform::WindowHandle h, uint32_t m, platform::WParam w, platform::LParam l)
{
    platform::SendMessage(platform::GetParent(h), m, w, l);
    return 0;
}

// The point is carried from the control's client coordinates through the screen into the layer
// window's client coordinates, which is what the tooltips are given.
void RelayToTooltips(CNativeControlView* view, platform::WindowHandle h, uint32_t m, platform::LParam l)
{
    CABCWindow* window = view ? view->GetWindow() : nullptr;
    CTooltipControl* tips = window ? window->GetTooltips(false) : nullptr;
    if (!tips)
        return;
    const platform::Point screen = platform::ClientToScreen(h, platform::PointFromLParam(l));
    const platform::Point client = platform::ScreenToClient(window->GetHandle(), screen);
    tips->RelayEvent(m, CPoint(client.x, client.y), platform::GetMessageTime());
}

// `other`: the window the keys come from or go to.
void FocusChanged(CNativeControlView* view, bool gained, platform::WindowHandle other = 0)
{
    CABCWindow* window = view ? view->GetWindow() : nullptr;
    if (!window)
        return;
    // A view that passes focus to its parent makes the parent the focus view. On loss, the focus
    // view is cleared only if it is still this view, so a focus already moved elsewhere survives.
    if (gained) {
        window->SetFocusView(view->PassesFocusToParent() && view->GetParent() ? static_cast<CView*>(view->GetParent())
                                                                              : view);
        return;
    }
    window->KeysGoingTo(other);
    if (window->GetFocusView() == view)
        window->SetFocusView(nullptr);
}

bool IsKey(uint32_t m)
{
    return m == platform::msg::KeyDown || m == platform::msg::KeyUp;
}

platform::LResult ReplacementProc(ENativeClass c, platform::WindowHandle h, uint32_t m, platform::WParam w,
                                  platform::LParam l)
{
    namespace msg = platform::msg;
    CNativeControlView* view = ViewOf(h);
    // The relay comes before the null-view check and before any class handling, so every mouse
    // message is relayed whatever happens next.
    if (m >= msg::MouseFirst && m <= msg::MouseLast)
        RelayToTooltips(view, h, m, l);
    if (view == nullptr)
        return Previous(c, h, m, w, l);
    // The native procedure runs first, so the control finishes its own focus change before the
    // framework is told. While a text edit holds the focus its busy count is raised, which makes
    // IsTracking true. For a radio button gaining focus, 0 replaces the native result.
    if (m == msg::SetFocus || m == msg::KillFocus) {
        if (c == ENativeClass::TextEdit)
            m == msg::SetFocus ? view->RaiseBusy() : view->LowerBusy();
        const platform::LResult result = Previous(c, h, m, w, l);
        FocusChanged(view, m == msg::SetFocus, static_cast<platform::WindowHandle>(w));
        return c == ENativeClass::RadioButton && m == msg::SetFocus ? 0 : result;
    }
    switch (c) {
    case ENativeClass::PushButton:
    case ENativeClass::CheckBox:
        if (!IsKey(m))
            break;
        // Keys other than space go to the parent window's key handling. Space reaches the native
        // button, which presses it.
        if (w != platform::kVKSpace)
            return ToParent(h, m, w, l);
        // Space presses a focused push button: its view holds the focus.
        if (c == ENativeClass::PushButton)
            FocusChanged(view, true);
        return Previous(c, h, m, w, l);
    case ENativeClass::RadioButton:
        // The view learns the direction first (right and down count as forward), then the native
        // control moves. Other key-downs go to the parent, and key-ups fall through to the saved
        // procedure.
        if (m == msg::KeyDown) {
            if (w == platform::kVKLeft || w == platform::kVKUp || w == platform::kVKRight || w == platform::kVKDown) {
                view->HandleArrowKey(w == platform::kVKRight || w == platform::kVKDown);
                return Previous(c, h, m, w, l);
            }
            return ToParent(h, m, w, l);
        }
        break;
    case ENativeClass::Popup: {
        // While any pop-up is being moved, painting returns 0 and erasing returns 1, so neither
        // reaches the native control.
        if (m == msg::Paint && CPopupButtonView::IsAnyMoving())
            return 0;
        if (m == msg::EraseBackground && CPopupButtonView::IsAnyMoving())
            return 1;
        if (IsKey(m)) {
            // The dropped state is read from the native procedure directly. Return goes to the
            // parent only while the list is closed, so an open list keeps Return to make its pick.
            const bool dropped = Previous(c, h, platform::ctlmsg::ComboGetDroppedState, 0, 0) != 0;
            if (w == platform::kVKTab || w == platform::kVKEscape || (w == platform::kVKReturn && !dropped))
                return ToParent(h, m, w, l);
            FocusChanged(view, true);
        }
        break;
    }
    case ENativeClass::TextEdit:
        // Every key and typed character goes to the parent; the edit gets none of them directly.
        if (IsKey(m) || m == msg::Char)
            return ToParent(h, m, w, l);
        break;
    case ENativeClass::ScrollBar:
        // Keys whose codes lie from kVKPageUp to kVKDown stay with the bar, and every other key
        // goes to the parent.
        if (IsKey(m) && !(w >= platform::kVKPageUp && w <= platform::kVKDown))
            return ToParent(h, m, w, l);
        break;
    case ENativeClass::MultiLineEdit:
        // The caret keys move in the text at once; every other key goes
        // through the window's key handling (accelerators, the view's key
        // step), which hands it back. Typed characters stay.
        if (IsKey(m) && !(w >= platform::kVKPageUp && w <= platform::kVKDown))
            return ToParent(h, m, w, l);
        break;
    default:
        break;
    }
    // Messages not consumed above reach the class's saved original procedure.
    return Previous(c, h, m, w, l);
}

// A window procedure takes no class argument, so each class gets its own instantiation that
// carries the class in its template parameter.
template <ENativeClass C>
platform::LResult Trampoline(platform::WindowHandle h, uint32_t m, platform::WParam w, platform::LParam l)
{
    return ReplacementProc(C, h, m, w, l);
}

// Indexed by static_cast<size_t>(class_), so the entries must follow the ENativeClass order.
constexpr std::array<platform::WindowProc, kClassCount> kReplacements{
    Trampoline<ENativeClass::PushButton>,    Trampoline<ENativeClass::CheckBox>,  Trampoline<ENativeClass::RadioButton>,
    Trampoline<ENativeClass::GroupBox>,      Trampoline<ENativeClass::Popup>,     Trampoline<ENativeClass::TextEdit>,
    Trampoline<ENativeClass::UpDown>,        Trampoline<ENativeClass::ScrollBar>, Trampoline<ENativeClass::Progress>,
    Trampoline<ENativeClass::MultiLineEdit>,
};

// The busy count is raised around the handler, so IsTracking is true during it. On an exception
// the count is lowered before rethrowing, so it stays balanced.
platform::LResult Relay(CNativeControlRecord& record, uint32_t message, platform::WParam w, platform::LParam l)
{
    auto* view = static_cast<CNativeControlView*>(record.view);
    if (!view)
        return 0;
    view->RaiseBusy();
    platform::LResult result = 0;
    try {
        result = view->HandleControlMessage(message, w, l);
    } catch (...) {
        view->LowerBusy();
        throw;
    }
    view->LowerBusy();
    return result;
}

} // namespace

void RunUpdatePasses()
{
    UpdateAllWindows();
}

void GiveFocusBackToWindow(CView& view)
{
    CABCWindow* window = view.GetWindow();
    if (!window)
        return;
    platform::SetFocus(window->GetHandle());
    window->SetFocusView(nullptr);
    RunUpdatePasses();
}

CNativeControlView::CNativeControlView(CGroupView* parent, const CRect& frame, ENativeClass nativeClass)
    : CControlView(parent, frame), class_(nativeClass)
{ }

// Unregistering comes first, so the messages sent while the window is torn down find no view and
// go only to the saved procedure. Redraw is switched off before the window is destroyed.
CNativeControlView::~CNativeControlView()
{
    if (CApplication* app = GetApplication())
        app->RemoveNativeControl(handle_);
    if (CABCWindow* window = GetWindow()) {
        if (CTooltipControl* tips = window->GetTooltips(false))
            tips->RemoveTool(handle_);
        if (window->GetFocusView() == this)
            window->SetFocusView(nullptr);
    }
    if (platform::IsWindow(handle_)) {
        platform::SendMessage(handle_, platform::ctlmsg::SetRedraw, 0, 0);
        platform::DestroyWindow(handle_);
    }
}

// The frame goes through NativeRectFor and is given as-is as the child's place in the layer
// window. The procedure is replaced only after creation succeeds; on failure XBase is thrown and
// nothing is registered.
void CNativeControlView::CreateNative(const char* className, const std::string& title, uint32_t style, uint32_t exStyle)
{
    platform::RegisterControlClasses();
    CABCWindow* window = GetWindow();
    const CRect r = NativeRectFor(GetFrame());
    platform::CreateParams params;
    params.className = className;
    params.title = title;
    params.style = platform::style::Child | platform::style::Visible | style;
    params.exStyle = exStyle;
    params.rect = platform::Rect(r.left, r.top, r.right, r.bottom);
    params.parent = window ? window->GetHandle() : 0;
    handle_ = platform::CreateWindow(params);
    if (!handle_)
        throw XBase();
    Subclass();
}

void CNativeControlView::Subclass()
{
    const auto index = static_cast<size_t>(class_);
    // Only the first previous procedure is kept. A later control of the same class returns the
    // trampoline itself, and storing that would make Previous call itself.
    const platform::WindowProc previous = platform::SetWindowProcedure(handle_, kReplacements[index]);
    if (!PreviousProcs()[index])
        PreviousProcs()[index] = previous;
    if (CApplication* app = GetApplication())
        app->AddNativeControl({GetWindow(), handle_, this, Relay});
}

void CNativeControlView::PlaceNative()
{
    const CRect r = NativeRectFor(GetFrame());
    // Moved without repainting at once.
    platform::MoveWindow(handle_, platform::Rect(r.left, r.top, r.right, r.bottom), false);
}

void CNativeControlView::FrameChanged(const CRect& oldFrame, const CRect& newFrame)
{
    CControlView::FrameChanged(oldFrame, newFrame);
    // Until CreateNative sets a handle, frame changes reach only the view.
    if (handle_)
        PlaceNative();
}

void CNativeControlView::Draw()
{
    if (handle_) {
        // The whole control is invalidated without erasing, then painted at once.
        platform::InvalidateRect(handle_, nullptr, false);
        platform::UpdateWindow(handle_);
    }
}

void CNativeControlView::SetToolTip(const std::string& text)
{
    if (CABCWindow* window = GetWindow())
        window->GetTooltips(true)->AddNativeTool(handle_, text);
}

void CNativeControlView::GiveUpFocus()
{
    GiveFocusBackToWindow(*this);
}

void CNativeControlView::FocusGained()
{
    // A hidden control is not given focus. A control that already has it gets no second SetFocus,
    // which would send the focus messages again.
    if (handle_ && platform::GetFocus() != handle_ && platform::IsWindowVisible(handle_))
        platform::SetFocus(handle_);
}

bool CNativeControlView::IsEditing() const
{
    return HasMouseCapture();
}

platform::LResult CNativeControlView::HandleControlMessage(uint32_t, platform::WParam, platform::LParam)
{
    return 0;
}

bool CNativeControlView::IsTracking() const
{
    // The busy count covers both notification handling in Relay and a focused text edit.
    return (handle_ && platform::GetCapture() == handle_) || busy_ > 0;
}

void CNativeControlView::SyncEnabled()
{
    if (!handle_)
        return;
    const bool enabled = IsEnabledInHierarchy();
    // Enables or disables the window and invalidates the frame only when the state actually
    // differs.
    if (platform::IsWindowEnabled(handle_) != enabled) {
        platform::EnableWindow(handle_, enabled);
        InvalidateFrame();
    }
}

platform::LResult CNativeControlView::CallPreviousProcedure(uint32_t message, platform::WParam wParam,
                                                            platform::LParam lParam)
{
    return Previous(class_, handle_, message, wParam, lParam);
}

void CNativeControlView::SetNativeText(const std::string& text)
{
    // Reading and comparing first avoids resetting text that is already shown.
    if (handle_ && GetNativeText() != text)
        platform::SetControlText(handle_, text);
}

std::string CNativeControlView::GetNativeText() const
{
    return handle_ ? platform::GetControlText(handle_) : std::string();
}

} // namespace NSHarrowen
