#include "updater/support/WholeFile.h"

#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "platform/system/File.h"
#include "platform/system/FileErrors.h"

#include <cerrno>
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
    const int error = errno;
    struct stat st { };
    if (stat(file.GetFullPath().c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw XNotAFile(std::string(platform::NonFileKind(st.st_mode)));
    if (error == ENOENT || error == ENOTDIR)
        throw NSHarrowen::XFileNotFound();
    throw NSHarrowen::XCreateFailed(whyNot);
}

} // namespace

uint64_t GetFileSize(const NSHarrowen::CFileSpec& file)
{
    const auto size = Open(file).Size();
    if (!size)
        throw NSHarrowen::XRead(platform::ErrorText(errno));
    return *size;
}

void ReadWholeFile(const NSHarrowen::CFileSpec& file, uint8_t* buffer, size_t size)
{
    platform::CFileHandle handle = Open(file);
    errno = 0;
    if (!handle.ReadFully(buffer, size))
        throw NSHarrowen::XRead(errno != 0 ? platform::ErrorText(errno) : "it ended before its size");
}

} // namespace NSBootwren
