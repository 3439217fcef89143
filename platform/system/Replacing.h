#pragma once

#include <optional>
#include <sys/types.h>

namespace platform {

// Whether a save may replace a file that stands at its name: a save that may
// not makes a new file or nothing, decided as the file takes its place.
enum class Replacing { kAllowed, kNever };

// A file as the system knows it, whichever name leads to it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What the user agreed to when choosing a name to save to: losing the one
// regular file the replace question asked about, or nothing, where the name
// was free and nothing was asked. The save that follows replaces that file
// only, and takes a name that was free only while it stays free.
struct ReplaceConsent {
    std::optional<FileIdentity> file;
};

} // namespace platform
