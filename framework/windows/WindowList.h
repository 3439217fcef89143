#pragma once

// What the window list keeps beside the list itself, so that a step of the
// program costs the windows it concerns and not every window open: which
// window has a handle, and which windows take part in the idle step.

#include "platform/windows/Window.h"

#include <vector>

namespace NSHarrowen {

class CABCWindow;

// The window got its native handle (as it is made).
void NoteWindowHandle(CABCWindow& window);
// The window is in the list: made and not yet deleted.
bool IsWindowListed(const CABCWindow* window);

// Every window takes part in the idle step from its making. One that has
// nothing to do at each step (a patch window behind the others, showing no
// values) leaves, and comes back when something asks it to. The step runs
// on the active document window and the window holding the mouse whether
// they take part or not.
void TakePartInIdleSteps(CABCWindow& window, bool takePart);
bool TakesPartInIdleSteps(const CABCWindow& window);
// The windows taking part, in the order they joined.
std::vector<CABCWindow*> GetIdleStepWindows();

} // namespace NSHarrowen
