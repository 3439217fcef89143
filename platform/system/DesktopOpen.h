#pragma once

#include <string>
#include <vector>

namespace platform {

// The environment variable that names a program to use in place of the
// desktop's opener (xdg-open); it gets the same one argument.
inline constexpr const char* kOpenerVariable = "TORVAN_OPENER";

// Opens a file or a URL with the program the desktop associates with it;
// false when no opener could be started. The opener inherits only the
// standard streams, and the environment the program was given (not what it
// set for its own libraries, SetOwnEnvironmentVariable). It is never waited
// for (some run the viewer in the foreground until it is closed): it is
// reaped when it ends, even while the program exits, and a failure it
// reports then is written to the log and kept for TakeFailedOpens.
bool OpenWithDesktop(const std::string& pathOrUrl);
// What the openers that ended in failure were given since the last call,
// in the order they ended.
std::vector<std::string> TakeFailedOpens();
// Whether an opener started here has not ended yet (xdg-open looking for a
// browser takes seconds to fail; one that runs the browser in the
// foreground ends with it).
bool IsAnyOpenerRunning();

} // namespace platform
