/*
 * Reads a file's bytes into memory through a single handle and turns a failed or unsuitable open
 * into the exceptions the header names. Open works out the kind of failure afterwards from errno
 * and stat. ReadWholeFile reads fixed-size chunks until a short read or until the bytes pass the
 * limit.
 */
#include "updater/support/WholeFile.h"

#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "platform/system/File.h"
#include "platform/system/FileErrors.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace NSBootwren {

namespace {

platform::CFileHandle Open(const NSHarrowen::CFileSpec& file)
{
    std::string whyNot;
    platform::CFileHandle handle = platform::CFileHandle::OpenForReading(file.GetFullPath(), &whyNot);
    // A file of /proc or /sys tells no size and is nobody's image.
    if (handle.IsOpen() && handle.IsSystemFile())
        throw XNotAFile(std::string(platform::kSystemFileKind));
    if (handle.IsOpen())
        return handle;
    // errno is saved before stat, which may overwrite it.
    const int error = errno;
    struct stat st { };
    // If stat succeeds on a non-regular path, the name exists but is a folder, a device or
    // similar.
    if (stat(file.GetFullPath().c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw XNotAFile(std::string(platform::NonFileKind(st.st_mode)));
    if (error == ENOENT || error == ENOTDIR)
        throw NSHarrowen::XFileNotFound();
    throw NSHarrowen::XCreateFailed(whyNot);
}

} // namespace

std::vector<uint8_t> ReadWholeFile(const NSHarrowen::CFileSpec& file, uint64_t limit)
{
    platform::CFileHandle handle = Open(file);
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    // At most one chunk is read past the limit. For example, with a limit of 100000, the first
    // chunk gives 65536 bytes and the loop goes on; the second gives 131072 bytes and the loop
    // stops, with a result longer than the limit.
    while (bytes.size() <= limit) {
        const std::optional<size_t> got = handle.ReadUpTo(chunk, sizeof chunk);
        if (!got)
            throw NSHarrowen::XRead(platform::ErrorText(errno));
        bytes.insert(bytes.end(), chunk, chunk + *got);
        // A short read is taken as the end of the file.
        if (*got < sizeof chunk)
            break; // the end
    }
    return bytes;
}

} // namespace NSBootwren
