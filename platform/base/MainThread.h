#pragma once

namespace platform {

// Whether the caller runs on the thread the program started on, which
// runs the run loop, the windows and the synthesizer link. For the checks
// (assert) of code that must not run anywhere else.
bool IsMainThread();

} // namespace platform
