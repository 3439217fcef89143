/*
 * Creates dialog child controls and, when a key procedure is given, swaps it in while keeping the
 * class's own procedure so CallControlProcedure can forward what the key procedure leaves. It also
 * places dialogs on the desktop, finds children by id, and runs a modal loop that polls messages
 * until the caller's flag is set.
 */
#include "platform/filedialogs/detail/DialogParts.h"

#include "platform/controls/Controls.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/MessageQueue.h"

#include <algorithm>
#include <map>
#include <string>

namespace platform::detail {

namespace {

// The controls' own procedures, by class.
ControlProc& ControlProcOf(WindowHandle control)
{
    // One procedure is kept per class name, not per window; when controls of one class are given
    // key procedures, the last procedure returned for that class is the one stored.
    static std::map<std::string, ControlProc, std::less<>> procedures;
    return procedures[GetClassName(control)];
}

} // namespace

WindowHandle MakeDialogControl(WindowHandle dialog, const char* className, const char* title, uint32_t style,
                               const Rect& rect, uint16_t id, WindowProc keys)
{
    CreateParams params;
    params.className = className;
    params.title = title;
    params.style = style::Child | style::Visible | style;
    params.rect = rect;
    params.parent = dialog;
    params.childId = id;
    const WindowHandle control = CreateWindow(params);
    if (control && keys)
        ControlProcOf(control) = SetWindowProcedure(control, keys);
    return control;
}

LResult CallControlProcedure(WindowHandle control, uint32_t message, WParam wParam, LParam lParam)
{
    return CallWindowProcedure(ControlProcOf(control), control, message, wParam, lParam);
}

Rect CentredOver(WindowHandle over, int width, int height)
{
    const Rect desktop = GetDesktopRect();
    const Rect owner = over != 0 ? GetWindowRect(over) : desktop;
    // Example: desktop 0 to 1920, owner at left 100 and 400 wide, dialog 300 wide: 100 + (400 -
    // 300) / 2 = 150, then kept between 0 and 1620 so the right edge stays on the desktop.
    const int left = std::max(desktop.left, std::min(owner.left + (owner.Width() - width) / 2, desktop.right - width));
    const int top = std::max(desktop.top, std::min(owner.top + (owner.Height() - height) / 2, desktop.bottom - height));
    return Rect::FromSize(left, top, width, height);
}

WindowHandle DialogControl(WindowHandle dialog, uint16_t id)
{
    for (int i = 0; i < CountChildren(dialog); ++i)
        if (GetChildId(GetChild(dialog, i)) == id)
            return GetChild(dialog, i);
    return 0;
}

void RunDialog(WindowHandle dialog, WindowHandle owner, const bool& done)
{
    const bool ownerWasEnabled = owner != 0 && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, false);
    // Polls instead of blocking, waiting with a bound of 50 so the three conditions are checked
    // again even when no message arrives.
    while (!done && IsWindow(dialog) && !IsQuitAsked()) {
        Message m;
        if (PeekMessage(m))
            DispatchMessage(m);
        else
            WaitMessage(50);
    }
    if (ownerWasEnabled)
        EnableWindow(owner, true);
    if (IsWindow(dialog)) {
        SetWindowData(dialog, 0);
        DestroyWindow(dialog);
    }
    if (owner != 0 && IsWindow(owner))
        SetActiveWindow(owner);
}

} // namespace platform::detail
