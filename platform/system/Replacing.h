#pragma once

namespace platform {

// Whether a save may replace a file that stands at its name: a save that may
// not makes a new file or nothing, decided as the file takes its place.
enum class Replacing { kAllowed, kNever };

} // namespace platform
