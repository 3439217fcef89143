#pragma once

#include "framework/base/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NSHarrowen {
class CFileSpec;
} // namespace NSHarrowen

namespace NSBootwren {

// A path that names something other than a file: a named pipe, a device, a
// socket, a folder or a file the system makes up (one of /proc). Carries
// what it is, as the user reads it.
class XNotAFile : public NSHarrowen::XBase {
public:
    explicit XNotAFile(std::string kind) : kind_(std::move(kind)) { }
    const std::string& GetKind() const { return kind_; }

private:
    std::string kind_;
};

// A file's bytes, read through one opening of it to its end or past
// `limit`: a result longer than `limit` tells a file too large, whatever
// size was told for it. Throws XNotAFile, XFileNotFound when there is none,
// XCreateFailed with the system's cause when it cannot be opened, or XRead.
std::vector<uint8_t> ReadWholeFile(const NSHarrowen::CFileSpec& file, uint64_t limit);

} // namespace NSBootwren
