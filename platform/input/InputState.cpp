/*
 * Turns desktop events from the host into the window system's queued messages, and keeps the input
 * state they rely on: held buttons and keys, the pointer, the last click for double-click timing,
 * the caption's active look and the cursor shown. PumpHostEvents hands host events to Translate
 * one at a time, and only while System().input is empty. Each handler picks a target (the capture,
 * else the window under the pointer, else focus or the active window for keys) and sends hit-test
 * and SetCursor messages synchronously before it queues the mouse or key message. A caption drag
 * or border resize in progress takes pointer moves directly through DoDrag, so no messages are
 * queued for them. The cursor shape is recorded here, and a busy flag overrides it on the desktop
 * until it is cleared.
 */
#include "platform/input/InputState.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/detail/WindowSystem.h"

#include <cstdlib>

namespace platform {

using namespace detail;

namespace {

// The shape last asked for; kept while the busy cursor is shown so that it can be restored.
CursorShape currentCursor = CursorShape::Arrow;
bool busyCursor = false;

WParam MouseKeyFlags()
{
    auto& sys = System();
    WParam flags = 0;
    // Index 2 is the right button and 3 the middle, the same numbering ButtonMessage uses.
    if (sys.mouseButtons[1])
        flags |= kMouseLeft;
    if (sys.mouseButtons[2])
        flags |= kMouseRight;
    if (sys.mouseButtons[3])
        flags |= kMouseMiddle;
    if (sys.keys[0x10])
        flags |= kMouseShift;
    if (sys.keys[0x11])
        flags |= kMouseControl;
    return flags;
}

void Queue(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    // Queued, not sent: the window sees it later, and PumpHostEvents takes no more host events
    // while this queue holds anything.
    System().input.push_back(MakeMessage(window, message, wParam, lParam));
}

WindowHandle WindowOfSurface(SurfaceId id)
{
    // Gives 0 when no top-level window uses the surface, as after the window is destroyed.
    for (WindowHandle h : System().topLevels)
        if (const WindowObject* w = Find(h); w && w->surfaceId == id)
            return h;
    return 0;
}

LResult HitAt(WindowHandle target, Point screen)
{
    // Synchronous hit test in screen coordinates; its answer decides between client and non-client
    // messages.
    return SendMessage(target, msg::NcHitTest, 0, MakeLParam(screen.x, screen.y));
}

LParam ClientPoint(WindowHandle window, Point screen)
{
    const Point p = ScreenToClient(window, screen);
    return MakeLParam(p.x, p.y);
}

bool EnabledUpToTop(WindowHandle window)
{
    // Any disabled window on the parent chain makes the target count as disabled.
    for (const WindowObject* w = Find(window); w; w = Find(w->parent))
        if (w->style & style::Disabled)
            return false;
    return true;
}

// A click on a window disabled by a modal dialog brings the dialog forward.
void ActivateEnabledPopup(WindowHandle disabled)
{
    const WindowHandle top = GetTopLevel(disabled);
    const auto& list = System().topLevels;
    // Searched from the end of the list, so the last listed owned window that is visible and
    // enabled is activated; nothing happens when there is none.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (GetOwner(*it) == top && IsWindowVisible(*it) && IsWindowEnabled(*it)) {
            SetActiveWindow(*it);
            return;
        }
}

void DoDrag(Point screen)
{
    Drag& d = System().drag;
    const WindowObject* w = Find(d.window);
    // The window went away mid-drag: the drag ends.
    if (!w) {
        d = {};
        return;
    }
    const int dx = screen.x - d.start.x;
    const int dy = screen.y - d.start.y;
    Rect r = d.startRect;
    if (d.mode == DragMode::Move) {
        r = r.Offset(dx, dy);
    } else {
        const LResult h = d.hit;
        // The hit code names the edges that follow the pointer; a corner moves two of them.
        if (h == hit::Left || h == hit::TopLeft || h == hit::BottomLeft)
            r.left += dx;
        if (h == hit::Right || h == hit::TopRight || h == hit::BottomRight)
            r.right += dx;
        if (h == hit::Top || h == hit::TopLeft || h == hit::TopRight)
            r.top += dy;
        if (h == hit::Bottom || h == hit::BottomLeft || h == hit::BottomRight)
            r.bottom += dy;
        MinMaxInfo limits;
        SendMessage(d.window, msg::GetMinMaxInfo, 0, reinterpret_cast<LParam>(&limits));
        auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
        const int width = clamp(r.Width(), limits.minTrackSize.x, limits.maxTrackSize.x);
        const int height = clamp(r.Height(), limits.minTrackSize.y, limits.maxTrackSize.y);
        // The edge that moved gives way to the clamp while the opposite one stays put: start left
        // 100, right 400, hit Left, dx 250 gives left 350 and width 50; a minimum track width of
        // 120 makes left 400 - 120 = 280.
        if (r.left != d.startRect.left)
            r.left = r.right - width;
        else
            r.right = r.left + width;
        if (r.top != d.startRect.top)
            r.top = r.bottom - height;
        else
            r.bottom = r.top + height;
    }
    MoveWindow(d.window, r, true);
}

void MouseMoved(Point screen)
{
    auto& sys = System();
    sys.pointer = screen;
    if (sys.drag.mode != DragMode::None) {
        DoDrag(screen);
        return;
    }
    // Under capture every move goes to the capturing window as a client move, with no hit test and
    // no SetCursor.
    const WindowHandle target = sys.capture ? sys.capture : WindowFromPoint(screen);
    if (!target)
        return;
    const LResult hitCode = sys.capture ? hit::Client : HitAt(target, screen);
    if (!sys.capture)
        SendMessage(target, msg::SetCursor, target, MakeLParam(static_cast<int>(hitCode), msg::MouseMove));
    // The SetCursor handler may have destroyed the window.
    if (!IsWindow(target))
        return;
    if (hitCode == hit::Client)
        Queue(target, msg::MouseMove, MouseKeyFlags(), ClientPoint(target, screen));
    else
        Queue(target, msg::NcMouseMove, static_cast<WParam>(hitCode), MakeLParam(screen.x, screen.y));
}

uint32_t ButtonMessage(int button, bool down, bool doubleClick)
{
    // Relies on each button's messages lying as down, up = down + 1, double click = down + 2; any
    // button but 1 and 2 maps to the middle's messages.
    const uint32_t base = button == 1 ? msg::LButtonDown : button == 2 ? msg::RButtonDown : msg::MButtonDown;
    return down ? (doubleClick ? base + 2 : base) : base + 1;
}

// Timed by the desktop's own times of the presses: a window busy between
// them takes the second one late, and the user's double click is still one.
bool IsDoubleClick(WindowHandle target, int button, Point screen, uint32_t time)
{
    auto& sys = System();
    const WindowObject* w = Find(target);
    // The desktop's times are unsigned and subtracted, so a wrap still works: last 0xFFFFFFF0, now
    // 0x10 gives 0x20. The distance allowed is half the metric's box on each side of the first
    // click.
    const bool result = w && (w->windowClass.style & classstyle::DoubleClicks) && sys.lastClickWindow == target &&
        sys.lastClickButton == button && static_cast<uint32_t>(time - sys.lastClickTime) <= GetDoubleClickTime() &&
        std::abs(screen.x - sys.lastClickPoint.x) <= GetSystemMetric(Metric::DoubleClickWidth) / 2 &&
        std::abs(screen.y - sys.lastClickPoint.y) <= GetSystemMetric(Metric::DoubleClickHeight) / 2;
    if (result) {
        // Cleared so that a third quick press starts a new pair instead of making a second double
        // click.
        sys.lastClickWindow = 0;
    } else {
        sys.lastClickWindow = target;
        sys.lastClickButton = button;
        sys.lastClickTime = time;
        sys.lastClickPoint = screen;
    }
    return result;
}

void MousePressed(Point screen, int button, uint32_t time)
{
    auto& sys = System();
    sys.pointer = screen;
    // Other buttons are not recorded, but their presses are still routed below.
    if (button >= 1 && button <= 3)
        sys.mouseButtons[button] = true;
    // During a drag, a press only updates the held state.
    if (sys.drag.mode != DragMode::None)
        return;
    WindowHandle target = sys.capture ? sys.capture : WindowFromPoint(screen);
    if (!target)
        return;
    // A disabled target gets no message: the desktop beeps and the enabled owned window comes
    // forward.
    if (!EnabledUpToTop(target)) {
        Host().Beep();
        ActivateEnabledPopup(target);
        return;
    }
    if (!sys.capture)
        ActivateForClick(target);
    // Activation runs other windows' handlers, which may destroy the target.
    if (!IsWindow(target))
        return;
    const LResult hitCode = sys.capture ? hit::Client : HitAt(target, screen);
    const uint32_t message = ButtonMessage(button, true, false);
    if (!sys.capture)
        SendMessage(target, msg::SetCursor, target, MakeLParam(static_cast<int>(hitCode), static_cast<int>(message)));
    if (!IsWindow(target))
        return;
    if (hitCode == hit::Client) {
        const bool twice = IsDoubleClick(target, button, screen, time);
        Queue(target, ButtonMessage(button, true, twice), MouseKeyFlags(), ClientPoint(target, screen));
    } else if (button == 1) {
        // Button + 10 keeps non-client clicks apart from client clicks in the one last-click
        // record, so a client click then a caption click is not a double click.
        const bool twice = IsDoubleClick(target, button + 10, screen, time);
        Queue(target, twice ? msg::NcLButtonDoubleClick : msg::NcLButtonDown, static_cast<WParam>(hitCode),
              MakeLParam(screen.x, screen.y));
    }
}

void MouseReleased(Point screen, int button)
{
    auto& sys = System();
    sys.pointer = screen;
    if (button >= 1 && button <= 3)
        sys.mouseButtons[button] = false;
    if (sys.drag.mode != DragMode::None) {
        // Only the release of button 1 ends the drag; other releases during it are ignored.
        if (button == 1)
            sys.drag = {};
        return;
    }
    const WindowHandle target = sys.capture ? sys.capture : WindowFromPoint(screen);
    if (!target || !EnabledUpToTop(target))
        return;
    // A release outside the client area is not queued.
    if (sys.capture || HitAt(target, screen) == hit::Client)
        Queue(target, ButtonMessage(button, false, false), MouseKeyFlags(), ClientPoint(target, screen));
}

// The wheel goes to the window that holds the mouse (an open menu), else to
// the one under the pointer.
void WheelTurned(Point screen, int notches)
{
    auto& sys = System();
    sys.pointer = screen;
    const WindowHandle target = sys.capture ? sys.capture : WindowFromPoint(screen);
    if (!target || !EnabledUpToTop(target))
        return;
    const int delta = notches * msg::kWheelDelta;
    // The delta goes in the high word of wParam with the low word left 0; masking keeps a negative
    // delta's bits, so -120 becomes 0xFF88 in the high word.
    Queue(target, msg::MouseWheel, static_cast<WParam>(static_cast<uint32_t>(delta & 0xFFFF) << 16),
          MakeLParam(screen.x, screen.y));
}

WindowHandle KeyTarget()
{
    auto& sys = System();
    // When both are 0, key events still update the modifier state but are dropped.
    return sys.focus ? sys.focus : sys.active;
}

// F1: help for the window under the pointer when it is one of the program's
// active windows, else for the window the keys go to.
void AskForHelp(WindowHandle keyTarget)
{
    auto& sys = System();
    // The stored pointer of the last mouse event is used; the desktop is not asked.
    WindowHandle item = WindowFromPoint(sys.pointer);
    if (!item || GetTopLevel(item) != GetTopLevel(keyTarget))
        item = keyTarget;
    // The help record lives in System, so the address queued in lParam is still valid when the
    // message is handled.
    sys.help = {};
    sys.help.kind = HelpInfo::Kind::Window;
    sys.help.item = item;
    sys.help.mouse = sys.pointer;
    Queue(item, msg::Help, 0, reinterpret_cast<LParam>(&sys.help));
}

void KeyChanged(const HostEvent& e, bool down)
{
    auto& sys = System();
    // Codes of 256 and above are not recorded but are still queued.
    if (e.virtualKey < 256)
        sys.keys[e.virtualKey] = down;
    ModifierState modifiers = CurrentModifiers();
    modifiers.shift = sys.keys[kVKShift];
    modifiers.control = sys.keys[kVKControl];
    modifiers.alt = sys.keys[kVKAlt];
    // Caps lock flips only on a first press, never on a repeat or a release.
    if (down && !e.repeat && e.virtualKey == kVKCapsLock)
        modifiers.capsLock = !modifiers.capsLock;
    SetCurrentModifiers(modifiers);
    const WindowHandle target = KeyTarget();
    if (!target)
        return;
    // Bits 0 to 15 give the repeat count 1, bit 24 marks an extended key, bit 30 the key already
    // down and bit 31 a release: a plain first press gives 1, its release 0xC0000001.
    uint32_t bits = 1;
    if (e.extended)
        bits |= 1u << 24;
    if (e.repeat || !down)
        bits |= 1u << 30;
    if (!down)
        bits |= 1u << 31;
    Queue(target, down ? msg::KeyDown : msg::KeyUp, e.virtualKey, static_cast<LParam>(bits));
    if (down && !e.repeat && e.virtualKey == kVKF1)
        AskForHelp(target);
}

void ShowCaptionActive(WindowObject* w, bool active)
{
    // The non-client area is redrawn only when the look changes.
    if (!w || w->activeCaption == active)
        return;
    w->activeCaption = active;
    DrawNonClient(*w);
    MarkDirty(w->handle);
}

void ApplicationActivated(bool active)
{
    auto& sys = System();
    if (sys.appActive == active)
        return;
    sys.appActive = active;
    // Another program took the desktop: menus and drags that hold the mouse
    // end, and the active window's caption shows that it is not.
    if (!active && sys.capture)
        ReleaseCapture();
    ShowCaptionActive(Find(sys.active), active);
    // A copy, since the handlers these messages reach may create or destroy top-level windows.
    const std::vector<WindowHandle> tops = sys.topLevels;
    // The active document window of a frame draws its own caption: it too
    // shows whether the program has the desktop, as the frame's does.
    for (WindowHandle h : tops)
        if (const WindowObject* top = Find(h))
            for (WindowHandle c : top->children)
                if (const WindowObject* client = Find(c); client && IsMdiClient(*client))
                    ShowCaptionActive(Find(static_cast<WindowHandle>(SendMessage(c, msg::MdiGetActive, 0, 0))), active);
    for (WindowHandle h : tops)
        SendMessage(h, msg::ActivateApp, active ? 1 : 0, 0);
}

// The program's first shown window that no other owns: a hidden helper
// window made earlier is not its main window. Else its first unowned one.
WindowHandle MainWindow()
{
    WindowHandle main = 0;
    WindowHandle shown = 0;
    for (WindowHandle h : System().topLevels) {
        if (GetOwner(h))
            continue;
        // The lowest handle wins, both among all unowned windows and among the visible ones.
        if (!main || h < main)
            main = h;
        if (IsWindowVisible(h) && (!shown || h < shown))
            shown = h;
    }
    return shown ? shown : main;
}

void Translate(const HostEvent& e)
{
    switch (e.kind) {
    case HostEvent::Kind::MouseMove:
        MouseMoved(e.screen);
        break;
    case HostEvent::Kind::MouseDown:
        MousePressed(e.screen, e.button, e.time);
        break;
    case HostEvent::Kind::MouseUp:
        MouseReleased(e.screen, e.button);
        break;
    case HostEvent::Kind::KeyDown:
        KeyChanged(e, true);
        break;
    case HostEvent::Kind::KeyUp:
        KeyChanged(e, false);
        break;
    case HostEvent::Kind::Text:
        if (const WindowHandle target = KeyTarget())
            Queue(target, msg::Char, static_cast<WParam>(e.character), 1);
        break;
    case HostEvent::Kind::Wheel:
        WheelTurned(e.screen, e.wheel);
        break;
    case HostEvent::Kind::CloseRequest:
        if (const WindowHandle w = WindowOfSurface(e.surface)) {
            // A window a modal dialog disabled does not close behind the
            // dialog: the dialog comes forward, as for a click.
            if (!IsWindowEnabled(w)) {
                Host().Beep();
                ActivateEnabledPopup(w);
            } else {
                PostMessage(w, msg::Close, 0, 0);
            }
        }
        break;
    case HostEvent::Kind::FocusGained:
        ApplicationActivated(true);
        break;
    case HostEvent::Kind::FocusLost:
        ApplicationActivated(false);
        break;
    case HostEvent::Kind::DropFile: {
        WindowHandle w = WindowFromPoint(e.screen);
        if (!w)
            w = WindowOfSurface(e.surface);
        while (w && !Find(w)->acceptFiles)
            w = GetParent(w);
        if (w) {
            auto& sys = System();
            // Each drop event gets a new key in sys.drops with its one file, passed as wParam so
            // that the handler can look it up.
            const WParam drop = sys.nextDrop++;
            sys.drops[drop].push_back(e.text);
            PostMessage(w, msg::DropFiles, drop, 0);
        }
        break;
    }
    case HostEvent::Kind::Quit:
        // Recorded before the main window is asked to close.
        System().quitAsked = true;
        if (const WindowHandle w = MainWindow())
            PostMessage(w, msg::Close, 0, 0);
        break;
    case HostEvent::Kind::Expose:
        if (const WindowHandle w = WindowOfSurface(e.surface))
            MarkDirty(w);
        break;
    case HostEvent::Kind::DisplayChange: {
        // A copy, since posting may reach code that changes the list.
        const std::vector<WindowHandle> tops = System().topLevels;
        for (WindowHandle h : tops)
            PostMessage(h, msg::DisplayChange, static_cast<WParam>(Host().ColorDepth()), 0);
        break;
    }
    case HostEvent::Kind::Placed:
        if (const WindowHandle w = WindowOfSurface(e.surface))
            PlacedByDesktop(w, e.rect);
        break;
    case HostEvent::Kind::Minimized:
    case HostEvent::Kind::Maximized:
    case HostEvent::Kind::Restored:
        if (const WindowHandle w = WindowOfSurface(e.surface))
            ShowStateSetByDesktop(w,
                                  e.kind == HostEvent::Kind::Minimized       ? ShowState::Minimized
                                      : e.kind == HostEvent::Kind::Maximized ? ShowState::Maximized
                                                                             : ShowState::Normal);
        break;
    case HostEvent::Kind::None:
        break;
    }
}

} // namespace

namespace detail {

void PumpHostEvents()
{
    // One event at a time, and only once the input taken so far is handled:
    // a press on a caption must start its drag before the next move is seen.
    HostEvent e;
    // An event that queues nothing lets the loop take the next one at once.
    while (System().input.empty() && Host().PollEvent(e))
        Translate(e);
}

void ActivateForClick(WindowHandle target)
{
    const WindowHandle top = GetTopLevel(target);
    if (top != GetActiveWindow())
        SetActiveWindow(top);
    // Only the nearest document-window ancestor is activated in its client.
    for (const WindowObject* w = Find(target); w; w = Find(w->parent))
        if (IsMdiChild(*w)) {
            if (static_cast<WindowHandle>(SendMessage(w->parent, msg::MdiGetActive, 0, 0)) != w->handle)
                SendMessage(w->parent, msg::MdiActivate, w->handle, 0);
            break;
        }
}

void ResetInputState()
{
    // Only the cursor is reset; held keys and buttons stay in System.
    currentCursor = CursorShape::Arrow;
    busyCursor = false;
}

} // namespace detail

Point GetCursorPos()
{
    return System().pointer;
}

void SetCursorPos(Point screen)
{
    // Stored before warping, so GetCursorPos reports the place without waiting for the host's move
    // event.
    System().pointer = screen;
    Host().WarpPointer(screen);
}

bool IsMouseButtonDown(int button)
{
    return button >= 1 && button <= 3 && System().mouseButtons[button];
}

void SetCursor(CursorShape shape)
{
    // The same shape makes no host call; while busy, the new shape is only recorded and shown when
    // the busy cursor ends.
    if (shape == currentCursor)
        return;
    currentCursor = shape;
    if (!busyCursor)
        Host().SetCursor(shape);
}

void ShowBusyCursor(bool busy)
{
    if (busy == busyCursor)
        return;
    busyCursor = busy;
    // Help asked for without a desktop (a test of its requests) shows nothing.
    if (HasHost())
        Host().SetCursor(busy ? CursorShape::Wait : currentCursor);
}

CursorShape GetCursor()
{
    return currentCursor;
}

void Beep()
{
    Host().Beep();
}

} // namespace platform
