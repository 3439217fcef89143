#pragma once

#include "platform/base/Geometry.h"
#include "platform/windows/Message.h"
#include "platform/windows/Window.h"

#include <cstdint>

// What the layer's own dialogs (the file dialog, the name prompt) share:
// their controls, whose keys go to the dialog first, and their modal run.
namespace platform::detail {

// A visible child control of the dialog. With `keys`, key messages go there
// first; it hands on what it leaves to CallControlProcedure.
WindowHandle MakeDialogControl(WindowHandle dialog, const char* className, const char* title, uint32_t style,
                               const Rect& rect, uint16_t id, WindowProc keys);
// The control's own procedure, behind `keys`.
LResult CallControlProcedure(WindowHandle control, uint32_t message, WParam wParam, LParam lParam);
// A `keys` procedure: a key down goes to the dialog's `Key` first, and what
// that takes (true) goes no further.
template <bool (*Key)(WindowHandle control, WParam key)>
LResult DialogKeysFirst(WindowHandle control, uint32_t message, WParam wParam, LParam lParam)
{
    if (message == msg::KeyDown && Key(control, wParam))
        return 0;
    return CallControlProcedure(control, message, wParam, lParam);
}
// The place of a dialog window of this size: centred over `over` (the
// desktop when 0) and kept on the desktop.
Rect CentredOver(WindowHandle over, int width, int height);

// The dialog's child with this id, or 0.
WindowHandle DialogControl(WindowHandle dialog, uint16_t id);

// Runs the shown dialog until `done` is set, its window is gone or a quit is
// asked from outside (which ends it as a Cancel), its owner disabled
// meanwhile; then destroys it and activates its owner again.
void RunDialog(WindowHandle dialog, WindowHandle owner, const bool& done);

} // namespace platform::detail
