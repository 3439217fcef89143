#pragma once

#include "framework/base/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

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

// The size of a file; throws XNotAFile, XFileNotFound when there is none,
// or XCreateFailed with the system's cause when it cannot be opened.
uint64_t GetFileSize(const NSHarrowen::CFileSpec& file);
// Reads `size` bytes from the start of a file; throws as GetFileSize does,
// or XRead.
void ReadWholeFile(const NSHarrowen::CFileSpec& file, uint8_t* buffer, size_t size);

} // namespace NSBootwren
