/*
 * Keeps a tree of windows on top of a host desktop. Each window is a WindowObject in
 * System().windows, found by handle. A top-level window has a host surface and one pixel buffer
 * for its whole tree, and its children draw into that buffer. Creating, destroying, reparenting,
 * moving and showing a window keep the parent's children list and the z-ordered topLevels list in
 * step, then expose areas and mark them dirty so the paint path redraws them. Messages go out at
 * once through SendMessage, so the code looks the window up again after a send whenever a handler
 * may have destroyed it. The active, focus and capture windows are shared in System() and are
 * cleared by ForgetWindow when their window goes.
 */
#include "platform/windows/Window.h"

#include "platform/base/MainThread.h"

#include "platform/windows/MessageQueue.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/detail/WindowSystem.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace platform {

using namespace detail;

namespace {

// The list that holds the window: its parent's children if the parent still exists, otherwise the
// top-level list. The last entry is the topmost, since hit tests walk the list from the back and
// raising appends.
std::vector<WindowHandle>& SiblingList(WindowObject& w)
{
    if (WindowObject* parent = Find(w.parent))
        return parent->children;
    return System().topLevels;
}

// A field of a window, or the field's empty value for no window.
template <typename T> T FieldOf(WindowHandle window, T WindowObject::*field)
{
    const WindowObject* w = Find(window);
    return w ? w->*field : T{};
}

// Erase-remove drops every entry equal to h; a handle that is not in the list leaves it unchanged.
void RemoveFrom(std::vector<WindowHandle>& list, WindowHandle h)
{
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
}

// Child windows cascade: each child the parent already has moves the new one down and right by one
// step, and the count wraps every 8. With 10 children, for example, count is 2, so the origin is
// (2*step, 2*step). A child gets 3/4 of the parent's client area, but at least 100 by 80. A
// top-level gets 3/4 of the desktop, 40 pixels in from its top-left corner.
Rect DefaultRect(const CreateParams& params)
{
    if (params.style & style::Child) {
        if (const WindowObject* parent = Find(params.parent)) {
            const Rect c = ClientArea(*parent);
            const int count = static_cast<int>(parent->children.size() % 8);
            const int step = GetSystemMetric(Metric::CaptionHeight) + GetSystemMetric(Metric::SizingFrameY);
            return Rect::FromSize(count * step, count * step, std::max(100, c.Width() * 3 / 4),
                                  std::max(80, c.Height() * 3 / 4));
        }
        return Rect::FromSize(0, 0, 300, 200);
    }
    const Rect desk = Host().DesktopRect();
    return Rect::FromSize(desk.left + 40, desk.top + 40, desk.Width() * 3 / 4, desk.Height() * 3 / 4);
}

// A top-level window holds the pixels of its whole tree; a child window
// draws into its top-level's.
void ResizeSurface(WindowObject& w)
{
    // A child keeps no buffer or dirty region of its own.
    if (w.parent) {
        w.surface = PixelBuffer();
        w.dirty.SetEmpty();
    } else {
        const int width = w.rect.Width();
        const int height = w.rect.Height();
        // The old pixels go before the new are asked for: never two at once.
        w.surface = PixelBuffer();
        // A top-level with a host surface may get its pixel memory from the host; with no surface,
        // or no memory handed back, it allocates its own buffer.
        if (auto memory = w.surfaceId ? Host().SurfaceMemory(w.surfaceId, width, height) : nullptr)
            w.surface.Adopt(width, height, std::move(memory), 0);
        else
            w.surface.Resize(width, height, 0);
        // The new buffer is wholly dirty, and the top-level is listed so that its pixels get
        // presented.
        w.dirty = Region(Rect{0, 0, w.rect.Width(), w.rect.Height()});
        System().dirtyTopLevels.insert(w.handle);
    }
    // The frame is drawn again on every resize, into the new pixels or into the top-level's.
    DrawNonClient(w);
}

// Describes the window to the host when its surface is created. Tool windows whose style has all
// the Caption bits are floaters and other tool windows are menus; a modal window that is not a
// tool window is a dialog; anything else keeps the default role.
SurfaceParams SurfaceParamsOf(const WindowObject& w)
{
    SurfaceParams params;
    params.rect = w.rect;
    params.title = w.title;
    params.tool = (w.exStyle & exstyle::ToolWindow) != 0;
    if (const WindowObject* owner = Find(w.owner))
        params.owner = owner->surfaceId;
    // Captionless tool pop-ups are menus, drop-down lists and tooltips.
    const bool captioned = (w.style & style::Caption) == style::Caption;
    if (params.tool)
        params.role = captioned ? SurfaceRole::Floater : SurfaceRole::Menu;
    else if (w.modal)
        params.role = SurfaceRole::Dialog;
    params.resizable = (w.style & style::ThickFrame) != 0;
    return params;
}

// Keeps owned windows above their owner and topmost windows above the rest.
void OrderTopLevels(WindowHandle raise = 0)
{
    auto& list = System().topLevels;
    // The old order is kept so that only the part that changed is raised on the host at the end.
    const std::vector<WindowHandle> before = list;
    // The raised window first goes to the end, the top, and is then sorted like the others.
    if (raise) {
        list.erase(std::remove(list.begin(), list.end(), raise), list.end());
        list.push_back(raise);
    }
    std::vector<WindowHandle> ordered;
    std::set<WindowHandle> placed;
    // Places a window, then recursively every window it owns, so owned windows end up just above
    // their owner. The placed set stops duplicates and ownership loops.
    std::function<void(WindowHandle)> place = [&](WindowHandle h) {
        if (placed.count(h))
            return;
        placed.insert(h);
        ordered.push_back(h);
        for (WindowHandle other : list)
            if (const WindowObject* o = Find(other); o && o->owner == h)
                place(other);
    };
    // Windows that are not topmost go first and topmost windows second, so the topmost end up
    // highest.
    for (bool topMost : {false, true})
        for (WindowHandle h : list) {
            const WindowObject* w = Find(h);
            if (!w || ((w->exStyle & exstyle::TopMost) != 0) != topMost)
                continue;
            // Owned windows are placed with their owner.
            const WindowObject* owner = Find(w->owner);
            // A window whose owner is in the list is skipped here; it is placed by its owner's
            // recursion.
            if (owner && std::find(list.begin(), list.end(), w->owner) != list.end())
                continue;
            place(h);
        }
    // Places whatever the passes skipped, such as windows whose owners form a loop.
    for (WindowHandle h : list)
        place(h);
    // Only the windows from the first change on need raising on the host.
    size_t first = 0;
    // Example: before [A,B,C] and ordered [A,C,B] give first = 1, so C and then B are raised on
    // the host, which leaves B on top.
    while (first < before.size() && first < ordered.size() && before[first] == ordered[first])
        ++first;
    list = ordered;
    for (size_t i = first; i < list.size(); ++i)
        if (const WindowObject* w = Find(list[i]); w && w->surfaceId)
            Host().RaiseSurface(w->surfaceId);
}

// Sends msg::Size with the kind taken from the show state and the client width and height packed
// into lParam.
void SendSize(WindowObject& w)
{
    const Rect c = ClientArea(w);
    const WParam kind = w.show == ShowState::Maximized ? kSizeMaximized
        : w.show == ShowState::Minimized               ? kSizeMinimized
                                                       : kSizeRestored;
    SendMessage(w.handle, msg::Size, kind, MakeLParam(c.Width(), c.Height()));
}

// Whether the window and its ancestors below the top-level are shown: its
// pixels are in its top-level's, hidden or not.
bool ShownInTop(const WindowObject& w)
{
    // The loop stops at the top-level, which has no parent, so the top-level's own Visible flag
    // does not count.
    for (const WindowObject* o = &w; o && o->parent; o = Find(o->parent))
        if (!(o->style & style::Visible))
            return false;
    return true;
}

// The parent and the siblings under the window show again where it was.
void ExposeParentArea(const WindowObject& w, const Rect& rectInParent)
{
    // For a top-level there is no parent, so nothing is exposed.
    if (WindowObject* parent = Find(w.parent))
        ExposeArea(*parent, rectInParent);
}

// Clears every shared reference to the handle (active, focus, capture, drag, last click), kills
// its timers, drops its queued messages and takes it off the dirty set, so that nothing acts on
// the handle once its object is erased.
void ForgetWindow(WindowHandle h)
{
    auto& sys = System();
    if (sys.active == h)
        sys.active = 0;
    if (sys.focus == h)
        sys.focus = 0;
    if (sys.capture == h)
        sys.capture = 0;
    if (sys.drag.window == h)
        sys.drag = {};
    if (sys.lastClickWindow == h)
        sys.lastClickWindow = 0;
    KillWindowTimers(h);
    RemoveWindowMessages(h);
    sys.dirtyTopLevels.erase(h);
}

// Picks the window that becomes active next: the leaving window's owner if it is visible and
// enabled, otherwise the highest visible, enabled top-level other than the leaving one.
void ActivateNextTopLevel(WindowHandle leaving)
{
    const WindowObject* w = Find(leaving);
    WindowHandle next = 0;
    if (w && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner))
        next = w->owner;
    if (!next) {
        auto& list = System().topLevels;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it != leaving && IsWindowVisible(*it) && IsWindowEnabled(*it)) {
                next = *it;
                break;
            }
    }
    // Cleared first, so the leaving window gets no deactivation messages, and nothing stays active
    // when no window qualifies.
    System().active = 0;
    if (next)
        SetActiveWindow(next);
}

} // namespace

// Rejects a class with no procedure, an empty name or a name already taken, so the first
// registration of a name wins.
bool RegisterWindowClass(const WindowClass& windowClass)
{
    auto& classes = System().classes;
    if (!windowClass.procedure || windowClass.name.empty() || classes.count(windowClass.name))
        return false;
    classes[windowClass.name] = windowClass;
    return true;
}

bool UnregisterWindowClass(const std::string& name)
{
    return System().classes.erase(name) > 0;
}

bool IsWindowClassRegistered(const std::string& name)
{
    // The built-in classes are registered lazily, on the first query or creation.
    RegisterBuiltInClasses();
    return System().classes.count(name) > 0;
}

WindowHandle CreateWindow(const CreateParams& params)
{
    // Windows are created only on the main thread.
    assert(IsMainThread());
    RegisterBuiltInClasses();
    auto& sys = System();
    auto cls = sys.classes.find(params.className);
    if (cls == sys.classes.end())
        return 0;
    const bool child = (params.style & style::Child) != 0;
    if (child && !Find(params.parent))
        return 0;

    auto object = std::make_unique<WindowObject>();
    WindowObject& w = *object;
    // Handles only ever count up, so a destroyed window's handle is not given out again.
    w.handle = sys.nextHandle++;
    w.windowClass = cls->second;
    w.title = params.title;
    // The window starts hidden even when Visible is asked for; it is shown only after Create and
    // the first Size, at the end.
    w.style = params.style & ~style::Visible;
    w.exStyle = params.exStyle;
    w.rect = params.useDefaultRect ? DefaultRect(params) : params.rect;
    w.parent = child ? params.parent : 0;
    // The owner becomes the top-level of the given owner, or 0 when there is none.
    w.owner = child ? 0 : GetTopLevel(params.owner);
    w.childId = params.childId;
    w.restoreRect = w.rect;
    // The window is stored before any message, so Find works inside its handlers.
    sys.windows[w.handle] = std::move(object);
    if (child) {
        ResizeSurface(w);
        // A new child goes to the end of its parent's children, on top of its siblings.
        Find(w.parent)->children.push_back(w.handle);
    } else {
        // The surface first: its pixels may live in the desktop's memory.
        w.surfaceId = Host().CreateSurface(SurfaceParamsOf(w));
        ResizeSurface(w);
        sys.topLevels.push_back(w.handle);
        OrderTopLevels();
    }

    const WindowHandle handle = w.handle;
    // A Create handler returning -1 cancels creation: the window is destroyed and 0 is returned.
    // The params pointer in lParam is valid only during this send.
    if (SendMessage(handle, msg::Create, 0, reinterpret_cast<LParam>(&params)) == -1) {
        DestroyWindow(handle);
        return 0;
    }
    // The Create handler may have destroyed the window itself.
    if (!IsWindow(handle))
        return 0;
    SendSize(*Find(handle));
    if (params.style & style::Visible)
        ShowWindow(handle, ShowCommand::Show);
    return handle;
}

namespace {

// Ends the capture when this window or one of its children holds it.
void ReleaseCaptureHeldBy(WindowHandle window)
{
    const WindowHandle capture = System().capture;
    if (capture && (capture == window || IsChildOf(capture, window)))
        ReleaseCapture();
}

} // namespace

// Works in this order: owned top-levels go first, then the window is hidden, gives up capture and
// focus, gets msg::Destroy, has its children destroyed, is unlinked, hands activation on, loses
// its host surface and shared references, and is erased. Returns false for an unknown window or
// one already being destroyed.
bool DestroyWindow(WindowHandle handle)
{
    assert(IsMainThread());
    WindowObject* w = Find(handle);
    if (!w || w->destroying)
        return false;
    // Set before any message, so a handler or an owned window that destroys this window again gets
    // false instead of recursing.
    w->destroying = true;
    auto& sys = System();

    // Owned windows go first.
    std::vector<WindowHandle> owned;
    // The owned windows are collected first, because destroying them changes topLevels.
    for (WindowHandle h : sys.topLevels)
        if (const WindowObject* o = Find(h); o && o->owner == handle)
            owned.push_back(h);
    for (WindowHandle h : owned)
        DestroyWindow(h);

    if (IsWindowVisible(handle))
        ShowWindow(handle, ShowCommand::Hide);
    ReleaseCaptureHeldBy(handle);
    if (sys.focus == handle || IsChildOf(sys.focus, handle))
        SetFocus(0);

    SendMessage(handle, msg::Destroy, 0, 0);
    w = Find(handle);
    // The list is copied, because each child's destruction takes it out of this window's children.
    const std::vector<WindowHandle> children = w->children;
    for (WindowHandle c : children)
        DestroyWindow(c);

    w = Find(handle);
    const WindowHandle parent = w->parent;
    // An MDI client parent is told that its child is gone.
    if (WindowObject* p = Find(parent); p && IsMdiClient(*p))
        MdiChildGone(parent, handle);
    RemoveFrom(SiblingList(*w), handle);
    // Activation moves on while the window can still be found.
    if (sys.active == handle)
        ActivateNextTopLevel(handle);
    if (w->surfaceId)
        Host().DestroySurface(w->surfaceId);
    ForgetWindow(handle);
    sys.windows.erase(handle);
    // The parent redraws where the child stood.
    if (parent)
        MarkDirty(parent);
    return true;
}

bool IsWindow(WindowHandle window)
{
    return Find(window) != nullptr;
}

std::string GetClassName(WindowHandle window)
{
    const WindowObject* w = Find(window);
    return w ? w->windowClass.name : std::string();
}

// Maximize and Minimize are not stored in the style; they come from the show state.
uint32_t GetWindowStyle(WindowHandle window)
{
    const WindowObject* w = Find(window);
    if (!w)
        return 0;
    uint32_t s = w->style;
    if (w->show == ShowState::Maximized)
        s |= style::Maximize;
    if (w->show == ShowState::Minimized)
        s |= style::Minimize;
    return s;
}

void SetWindowStyle(WindowHandle window, uint32_t value)
{
    if (WindowObject* w = Find(window)) {
        const bool visible = (w->style & style::Visible) != 0;
        const uint32_t sizing = w->style & style::ThickFrame;
        // The caller cannot change Visible, which is kept as it is, or set Maximize and Minimize;
        // ShowWindow changes those.
        w->style = (value & ~(style::Visible | style::Maximize | style::Minimize)) | (visible ? style::Visible : 0);
        // The desktop sizes a top-level window only while it has its border.
        if (w->surfaceId && sizing != (w->style & style::ThickFrame))
            Host().SetSurfaceResizable(w->surfaceId, (w->style & style::ThickFrame) != 0);
        DrawNonClient(*w);
        MarkDirty(window);
    }
}

uint32_t GetWindowExStyle(WindowHandle window)
{
    return FieldOf(window, &WindowObject::exStyle);
}

uint16_t GetChildId(WindowHandle window)
{
    return FieldOf(window, &WindowObject::childId);
}

intptr_t GetWindowData(WindowHandle window)
{
    return FieldOf(window, &WindowObject::data);
}

void SetWindowData(WindowHandle window, intptr_t data)
{
    if (WindowObject* w = Find(window))
        w->data = data;
}

std::string GetWindowText(WindowHandle window)
{
    return FieldOf(window, &WindowObject::title);
}

// Only a top-level with a host surface takes an icon; for children this does nothing.
void SetWindowIcon(WindowHandle window, const PixelBuffer& icon)
{
    const WindowObject* w = Find(window);
    if (w && w->surfaceId)
        Host().SetSurfaceIcon(w->surfaceId, icon);
}

void SetWindowText(WindowHandle window, const std::string& text)
{
    WindowObject* w = Find(window);
    // The same text returns early, without a redraw or a host call.
    if (!w || w->title == text)
        return;
    w->title = text;
    if (w->surfaceId)
        Host().SetSurfaceTitle(w->surfaceId, text);
    DrawNonClient(*w);
    MarkDirty(window);
}

WindowHandle GetParent(WindowHandle window)
{
    return FieldOf(window, &WindowObject::parent);
}

WindowHandle GetOwner(WindowHandle window)
{
    return FieldOf(window, &WindowObject::owner);
}

// Walks up the parent chain; a top-level returns itself and an unknown handle gives 0.
WindowHandle GetTopLevel(WindowHandle window)
{
    const WindowObject* w = Find(window);
    while (w && w->parent)
        w = Find(w->parent);
    return w ? w->handle : 0;
}

void SetParent(WindowHandle window, WindowHandle parent)
{
    WindowObject* w = Find(window);
    WindowObject* p = Find(parent);
    // Refuses a no-op, a window as its own parent, or a parent inside the window's own subtree,
    // which would form a loop.
    if (!w || w->parent == parent || window == parent || IsChildOf(parent, window))
        return;
    const bool wasVisible = IsWindowVisible(window);
    // Marks the old place dirty while the window is still in its old tree.
    MarkDirty(window);
    // Out of its siblings first: it no longer covers what it leaves.
    RemoveFrom(SiblingList(*w), window);
    if (wasVisible)
        ExposeParentArea(*w, w->rect);
    // A top-level loses its host surface; as a child it draws into its new top-level's pixels.
    if (w->surfaceId) {
        Host().DestroySurface(w->surfaceId);
        w->surfaceId = 0;
    }
    // An unknown or 0 parent makes the window a top-level.
    if (p) {
        w->parent = parent;
        w->owner = 0;
        // As a child it has no owner and loses the Popup bit.
        w->style = (w->style & ~style::Popup) | style::Child;
        p->children.push_back(window);
    } else {
        w->parent = 0;
        w->style &= ~style::Child;
        System().topLevels.push_back(window);
        // The new surface is created with the window's current rect and shown at once if the
        // window was visible.
        w->surfaceId = Host().CreateSurface(SurfaceParamsOf(*w));
        if (wasVisible)
            Host().ShowSurface(w->surfaceId, true);
        OrderTopLevels();
    }
    // Gives a window that became top-level its own buffer and drops the buffer of one that became
    // a child.
    ResizeSurface(*w);
    ExposeTree(*w);
    MarkDirty(window);
}

int CountChildren(WindowHandle window)
{
    const WindowObject* w = Find(window);
    return w ? static_cast<int>(w->children.size()) : 0;
}

WindowHandle GetChild(WindowHandle window, int index)
{
    const WindowObject* w = Find(window);
    if (!w || index < 0 || index >= static_cast<int>(w->children.size()))
        return 0;
    return w->children[static_cast<size_t>(index)];
}

int CountTopLevelWindows()
{
    return static_cast<int>(System().topLevels.size());
}

WindowHandle GetTopLevelWindow(int index)
{
    const auto& list = System().topLevels;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : 0;
}

// True for any descendant, but not for the window itself; an ancestor of 0 never matches.
bool IsChildOf(WindowHandle window, WindowHandle ancestor)
{
    const WindowObject* w = Find(window);
    while (w && w->parent) {
        if (w->parent == ancestor)
            return true;
        w = Find(w->parent);
    }
    return false;
}

// For a child, the rect is in its parent's client coordinates; for a top-level it is in screen
// coordinates.
Rect GetWindowRectInParent(WindowHandle window)
{
    const WindowObject* w = Find(window);
    return w ? w->rect : Rect{};
}

Rect GetWindowRect(WindowHandle window)
{
    const WindowObject* w = Find(window);
    if (!w)
        return {};
    const Point o = WindowOrigin(*w);
    return Rect::FromSize(o.x, o.y, w->rect.Width(), w->rect.Height());
}

// Gives the client size with the origin at 0,0; GetClientArea gives the client area in window
// coordinates.
Rect GetClientRect(WindowHandle window)
{
    const WindowObject* w = Find(window);
    if (!w)
        return {};
    const Rect c = ClientArea(*w);
    return Rect::FromSize(0, 0, c.Width(), c.Height());
}

Rect GetClientArea(WindowHandle window)
{
    const WindowObject* w = Find(window);
    return w ? ClientArea(*w) : Rect{};
}

// Adds the window's screen origin and the client offset. For example, origin (100,50) and a client
// area at (4,24) map (10,10) to (114,84). An unknown window leaves the point as it is.
Point ClientToScreen(WindowHandle window, Point p)
{
    const WindowObject* w = Find(window);
    if (!w)
        return p;
    const Point o = WindowOrigin(*w);
    const Rect c = ClientArea(*w);
    return {p.x + o.x + c.left, p.y + o.y + c.top};
}

Point ScreenToClient(WindowHandle window, Point p)
{
    // Inverts ClientToScreen by subtracting the client origin's screen position.
    const Point zero = ClientToScreen(window, {0, 0});
    return {p.x - zero.x, p.y - zero.y};
}

namespace {

// Moves and sizes the window; the desktop is told unless it made the change.
void PlaceWindow(WindowHandle window, const Rect& rect, bool repaint, bool byDesktop)
{
    WindowObject* w = Find(window);
    if (!w)
        return;
    const Rect old = w->rect;
    // An unchanged rect sends no messages.
    if (old == rect)
        return;
    // A move keeps the pixels; a size change rebuilds the buffer, clears the update region and
    // invalidates the whole window.
    const bool sized = old.Width() != rect.Width() || old.Height() != rect.Height();
    w->rect = rect;
    if (sized) {
        ResizeSurface(*w);
        w->update.SetEmpty();
        InvalidateRect(window, nullptr, true);
    }
    if (w->surfaceId) {
        // A change the desktop made is not sent back to it.
        if (!byDesktop)
            Host().MoveSurface(w->surfaceId, rect);
        if (sized)
            ExposeTree(*w); // new pixels for the whole tree
    } else if (ShownInTop(*w)) {
        // The tree shares its pixels: where the window stood shows what lies
        // under it again (repaint or not), and it paints where it stands.
        (void)repaint;
        ExposeParentArea(*w, old);
        ExposeTree(*w);
    }
    MarkDirty(window);
    // Move is sent only when the origin changes and Size only when the size does. The window is
    // looked up again before Size, since the Move handler may have destroyed it.
    if (old.left != rect.left || old.top != rect.top)
        SendMessage(window, msg::Move, 0, MakeLParam(rect.left, rect.top));
    if (sized && Find(window))
        SendSize(*Find(window));
}

// The desktop may size the window as the program's own sizing does, and no
// further.
void TellSizeLimits(const WindowObject& w)
{
    if (!(w.style & style::ThickFrame))
        return;
    MinMaxInfo limits;
    SendMessage(w.handle, msg::GetMinMaxInfo, 0, reinterpret_cast<LParam>(&limits));
    // Looked up again, because the GetMinMaxInfo handler may have destroyed the window.
    if (const WindowObject* still = Find(w.handle); still && still->surfaceId)
        Host().SetSurfaceSizeLimits(still->surfaceId, limits.minTrackSize, limits.maxTrackSize);
}

// Asks the desktop to take the top-level window to the state; false when the
// layer must show the state itself.
bool DesktopTakesShowState(const WindowObject& w, ShowState state)
{
    if (!w.surfaceId)
        return false;
    const SurfaceShow show = state == ShowState::Minimized ? SurfaceShow::Minimized
        : state == ShowState::Maximized                    ? SurfaceShow::Maximized
                                                           : SurfaceShow::Normal;
    return Host().SetSurfaceShow(w.surfaceId, show);
}

} // namespace

// Only visible top-levels with a surface; a hidden window sends its limits when it is shown.
void RefreshSizeLimits(WindowHandle window)
{
    if (const WindowObject* w = Find(window); w && w->surfaceId && IsWindowVisible(window))
        TellSizeLimits(*w);
}

void MoveWindow(WindowHandle window, const Rect& rect, bool repaint)
{
    PlaceWindow(window, rect, repaint, false);
}

namespace detail {

// The entry for moves the host makes; byDesktop stops them being echoed back to the host.
void PlacedByDesktop(WindowHandle window, const Rect& rect)
{
    PlaceWindow(window, rect, true, true);
}

// Records a state change the desktop made and leaves the rect alone. The current rect is saved as
// the restore rect when the window leaves Normal.
void ShowStateSetByDesktop(WindowHandle window, ShowState state)
{
    WindowObject* w = Find(window);
    if (!w || w->show == state)
        return;
    if (w->show == ShowState::Normal)
        w->restoreRect = w->rect;
    w->show = state;
    DrawNonClient(*w);
    MarkDirty(window);
    // The size itself follows as the desktop places the window.
    SendSize(*w);
}

} // namespace detail

void ShowWindow(WindowHandle window, ShowCommand command)
{
    WindowObject* w = Find(window);
    if (!w)
        return;
    // Does nothing if the window is already in that state. It sends msg::ShowWindow before the
    // host surface changes and looks the window up again after every send.
    auto setVisible = [&](bool visible) {
        const bool was = (w->style & style::Visible) != 0;
        if (was == visible)
            return;
        if (visible) {
            w->style |= style::Visible;
            System().paintsMayWait = true; // an update it kept while hidden
        } else
            w->style &= ~style::Visible;
        if (!visible)
            ReleaseCaptureHeldBy(window);
        SendMessage(window, msg::ShowWindow, visible ? 1 : 0, 0);
        w = Find(window);
        if (!w)
            return;
        if (w->surfaceId && visible) {
            TellSizeLimits(*w);
            w = Find(window);
            if (!w)
                return;
        }
        if (w->surfaceId)
            Host().ShowSurface(w->surfaceId, visible);
        // A shown child exposes its tree, a shown top-level is invalidated whole, and a hidden
        // child exposes its parent's area.
        if (visible && w->parent)
            ExposeTree(*w); // the parent drew over all of it while it was hidden
        else if (visible)
            InvalidateRect(window, nullptr, true);
        else if (w->parent)
            ExposeParentArea(*w, w->rect);
        MarkDirty(window);
        if (WindowObject* p = Find(w->parent); p && IsMdiClient(*p) && visible)
            MdiChildShown(w->parent, window);
    };
    // Changes the show state, saving the restore rect when the window leaves Normal.
    auto setShowState = [&](ShowState state, const Rect& rect) {
        if (w->show == state)
            return;
        if (w->show == ShowState::Normal)
            w->restoreRect = w->rect;
        const ShowState before = w->show;
        w->show = state;
        DrawNonClient(*w);
        const Rect old = w->rect;
        // The host took the state. Minimizing, or leaving the minimized state, only sends Size;
        // other states are placed as if the desktop had done it.
        if (!w->parent && DesktopTakesShowState(*w, state)) {
            // The desktop iconifies in place. For the other states the layer
            // lays out at once at the expected place; the desktop's own
            // placement follows.
            if (state == ShowState::Minimized || before == ShowState::Minimized) {
                SendSize(*w);
                return;
            }
            PlaceWindow(window, rect, true, true);
            w = Find(window);
            // An unchanged rect makes PlaceWindow send no Size, so Size is sent here to report the
            // new kind.
            if (w && old == rect)
                SendSize(*w);
            return;
        }
        // Children, and top-levels the host refused, are placed by the layer.
        MoveWindow(window, rect, true);
        w = Find(window);
        if (w && old == rect)
            SendSize(*w);
        w = Find(window);
    };
    switch (command) {
    case ShowCommand::Hide:
        setVisible(false);
        // An active top-level that gets hidden passes activation on.
        if (w && !w->parent && System().active == window)
            ActivateNextTopLevel(window);
        break;
    case ShowCommand::Show:
    case ShowCommand::ShowNoActivate:
        setVisible(true);
        // ShowNoActivate shows the window without activating it.
        if (w && !w->parent && command == ShowCommand::Show)
            SetActiveWindow(window);
        break;
    case ShowCommand::Minimize: {
        // A minimised window keeps a small caption at the bottom left.
        const int height = GetSystemMetric(Metric::CaptionHeight) + 2 * BorderWidth(*w);
        Rect area = w->parent ? GetClientRect(w->parent) : Host().DesktopRect();
        setShowState(ShowState::Minimized, Rect::FromSize(area.left, area.bottom - height, 160, height));
        if (w)
            setVisible(true);
        break;
    }
    case ShowCommand::Maximize: {
        const Rect area = w->parent ? GetClientRect(w->parent) : Host().DesktopRect();
        setShowState(ShowState::Maximized, area);
        if (w)
            setVisible(true);
        break;
    }
    case ShowCommand::Restore:
        // Restoring a window that is already Normal keeps its rect; setShowState returns early and
        // the window is only shown.
        setShowState(ShowState::Normal, w->show == ShowState::Normal ? w->rect : w->restoreRect);
        if (w)
            setVisible(true);
        break;
    }
}

// Tells the host surface; the modal flag also makes any surface created later a dialog.
void SetWindowModal(WindowHandle window, bool modal)
{
    WindowObject* w = Find(window);
    if (!w || w->modal == modal)
        return;
    w->modal = modal;
    if (w->surfaceId)
        Host().SetSurfaceModal(w->surfaceId, modal);
}

// Every window up the chain, the top-level included, must have Visible, unlike ShownInTop.
bool IsWindowVisible(WindowHandle window)
{
    const WindowObject* w = Find(window);
    if (!w)
        return false;
    for (; w; w = Find(w->parent))
        if (!(w->style & style::Visible))
            return false;
    return true;
}

bool IsMinimized(WindowHandle window)
{
    const WindowObject* w = Find(window);
    return w && w->show == ShowState::Minimized;
}

bool IsMaximized(WindowHandle window)
{
    const WindowObject* w = Find(window);
    return w && w->show == ShowState::Maximized;
}

// A child moves to the end of its siblings; it is exposed only if it really moved, and an MDI
// client parent gets msg::MdiActivate. A top-level is reordered and then activated.
void BringWindowToTop(WindowHandle window)
{
    WindowObject* w = Find(window);
    if (!w)
        return;
    if (w->parent) {
        auto& list = SiblingList(*w);
        const bool raised = list.empty() || list.back() != window;
        RemoveFrom(list, window);
        list.push_back(window);
        if (raised)
            ExposeTree(*w); // what the siblings covered shows now
        MarkDirty(window);
        if (WindowObject* p = Find(w->parent); p && IsMdiClient(*p))
            SendMessage(w->parent, msg::MdiActivate, window, 0);
        return;
    }
    OrderTopLevels(window);
    SetActiveWindow(window);
}

// Only for top-levels; children are ignored.
void SetTopMost(WindowHandle window, bool topMost)
{
    WindowObject* w = Find(window);
    if (!w || w->parent)
        return;
    if (topMost)
        w->exStyle |= exstyle::TopMost;
    else
        w->exStyle &= ~exstyle::TopMost;
    if (w->surfaceId)
        Host().SetSurfaceTopMost(w->surfaceId, topMost);
    OrderTopLevels();
}

WindowHandle GetActiveWindow()
{
    return System().active;
}

// Activates the window's top-level and returns the one active before. Disabled top-levels and the
// already active one are refused.
WindowHandle SetActiveWindow(WindowHandle window)
{
    auto& sys = System();
    const WindowHandle top = GetTopLevel(window);
    const WindowHandle old = sys.active;
    if (top == old || (top && !IsWindowEnabled(top)))
        return old;
    sys.active = top;
    if (top)
        OrderTopLevels(top);
    // The old window gets NcActivate 0 and Activate inactive, with the new top-level in lParam.
    if (IsWindow(old)) {
        SendMessage(old, msg::NcActivate, 0, 0);
        SendMessage(old, msg::Activate, kActivateInactive, static_cast<LParam>(top));
    }
    // The new window is told only if no handler has changed the active window in the meantime.
    if (top && sys.active == top) {
        SendMessage(top, msg::NcActivate, 1, 0);
        SendMessage(top, msg::Activate, kActivateActive, static_cast<LParam>(old));
    }
    return old;
}

WindowHandle GetFocus()
{
    return System().focus;
}

// An unknown window is ignored and 0 clears focus. The previous focus is returned.
WindowHandle SetFocus(WindowHandle window)
{
    auto& sys = System();
    const WindowHandle old = sys.focus;
    if (window && !IsWindow(window))
        return old;
    if (window == old)
        return old;
    // Focusing a window in another top-level activates that top-level first; if its handlers
    // already focused the window, there is nothing left to do.
    if (window && GetTopLevel(window) != sys.active) {
        SetActiveWindow(window);
        if (sys.focus == window)
            return old;
    }
    // Read after activation, since activation may have moved the focus.
    const WindowHandle previous = sys.focus;
    sys.focus = window;
    if (IsWindow(previous))
        SendMessage(previous, msg::KillFocus, window, 0);
    // SetFocus is sent only if the KillFocus handler did not move the focus elsewhere.
    if (window && sys.focus == window)
        SendMessage(window, msg::SetFocus, previous, 0);
    return old;
}

void EnableWindow(WindowHandle window, bool enable)
{
    WindowObject* w = Find(window);
    // Nothing is done if the window is already in the asked state.
    if (!w || ((w->style & style::Disabled) == 0) == enable)
        return;
    if (enable)
        w->style &= ~style::Disabled;
    else
        w->style |= style::Disabled;
    if (!enable && (System().focus == window || IsChildOf(System().focus, window)))
        SetFocus(0);
    // A window that takes no input cannot keep the mouse: its release would
    // never arrive, and every press would go to it.
    if (!enable)
        ReleaseCaptureHeldBy(window);
    SendMessage(window, msg::Enable, enable ? 1 : 0, 0);
}

bool IsWindowEnabled(WindowHandle window)
{
    const WindowObject* w = Find(window);
    return w && !(w->style & style::Disabled);
}

// An unknown window is refused. The old holder is told, with the new one in lParam; the new holder
// gets no message.
WindowHandle SetCapture(WindowHandle window)
{
    auto& sys = System();
    const WindowHandle old = sys.capture;
    if (!IsWindow(window) || window == old)
        return old;
    sys.capture = window;
    if (IsWindow(old))
        SendMessage(old, msg::CaptureChanged, 0, static_cast<LParam>(window));
    return old;
}

// Returns true even when nothing held the capture.
bool ReleaseCapture()
{
    auto& sys = System();
    const WindowHandle old = sys.capture;
    sys.capture = 0;
    if (IsWindow(old))
        SendMessage(old, msg::CaptureChanged, 0, 0);
    return true;
}

WindowHandle GetCapture()
{
    return System().capture;
}

namespace {

// Finds the deepest visible window at a point in window coordinates. A point in the frame hits the
// window itself. Children are tried topmost first, and the point becomes relative to the child: a
// child at (10,10) takes client point (15,12) as (5,2).
WindowHandle DeepestAt(const WindowObject& w, Point inWindow)
{
    const Rect c = ClientArea(w);
    if (!c.Contains(inWindow))
        return w.handle;
    const Point inClient{inWindow.x - c.left, inWindow.y - c.top};
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        const WindowObject* child = Find(*it);
        if (child && (child->style & style::Visible) && child->rect.Contains(inClient))
            return DeepestAt(*child, {inClient.x - child->rect.left, inClient.y - child->rect.top});
    }
    return w.handle;
}

} // namespace

// Tries top-levels topmost first against their screen rect, checking only each one's own Visible
// flag, then descends into the one hit.
WindowHandle WindowFromPoint(Point screen)
{
    const auto& list = System().topLevels;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const WindowObject* w = Find(*it);
        if (w && (w->style & style::Visible) && w->rect.Contains(screen))
            return DeepestAt(*w, {screen.x - w->rect.left, screen.y - w->rect.top});
    }
    return 0;
}

void DragAcceptFiles(WindowHandle window, bool accept)
{
    if (WindowObject* w = Find(window))
        w->acceptFiles = accept;
}

// Drops are looked up by their wParam; an unknown drop gives 0 files and an empty name.
int DragQueryFileCount(WParam drop)
{
    auto& drops = System().drops;
    auto it = drops.find(drop);
    return it == drops.end() ? 0 : static_cast<int>(it->second.size());
}

std::string DragQueryFile(WParam drop, int index)
{
    auto& drops = System().drops;
    auto it = drops.find(drop);
    if (it == drops.end() || index < 0 || index >= static_cast<int>(it->second.size()))
        return {};
    return it->second[static_cast<size_t>(index)];
}

void ResetWindowSystem()
{
    auto& sys = System();
    // Destroys top-levels from the topmost down; a handle that cannot be destroyed is popped so
    // that the loop ends.
    while (!sys.topLevels.empty())
        if (!DestroyWindow(sys.topLevels.back()))
            sys.topLevels.pop_back();
    // Handles stay unique across resets, so a stale one never finds a window.
    const WindowHandle next = sys.nextHandle;
    // Everything else goes back to its defaults, except the handle counter.
    sys = WindowSystem();
    sys.nextHandle = next;
    ResetInputState();
}

} // namespace platform
