#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

// Why a file could not be read or written, in the words a user reads in the
// message that reports it.
namespace platform {

// The system's text for an error number ("Permission denied", "No space left
// on device"); empty for 0. A loop of links, which the system calls "Too
// many levels of symbolic links", is said in plain words.
std::string ErrorText(int error);

// What a file mode names when it is no regular file: "a device", "a named
// pipe", "a folder", "a socket"; empty for a regular file.
std::string_view NonFileKind(mode_t mode);
// What a file the system makes up as it is read (CFileHandle::IsSystemFile)
// is called.
inline constexpr std::string_view kSystemFileKind = "a special file of the system";

// "it is a named pipe, not a file"; "it links to a device, not a file" when a
// symbolic link led there.
std::string NotAFileText(mode_t mode, bool throughLink);

} // namespace platform
