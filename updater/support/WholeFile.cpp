#include "updater/support/WholeFile.h"

#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "platform/system/File.h"

#include <filesystem>
#include <system_error>

namespace NSBootwren {

namespace {

// What a path names that is no file, as the user reads it; empty for a file
// or nothing.
std::string NonFileKind(const std::string& path)
{
    std::error_code error;
    switch (std::filesystem::status(path, error).type()) {
    case std::filesystem::file_type::fifo:
        return "a named pipe (FIFO)";
    case std::filesystem::file_type::character:
        return "a character device";
    case std::filesystem::file_type::block:
        return "a block device";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::directory:
        return "a folder";
    default:
        return {};
    }
}

platform::CFileHandle Open(const NSHarrowen::CFileSpec& file)
{
    platform::CFileHandle handle = platform::CFileHandle::OpenForReading(file.GetFullPath());
    if (handle.IsOpen())
        return handle;
    if (std::string kind = NonFileKind(file.GetFullPath()); !kind.empty())
        throw XNotAFile(std::move(kind));
    throw NSHarrowen::XFileNotFound();
}

} // namespace

uint64_t GetFileSize(const NSHarrowen::CFileSpec& file)
{
    const auto size = Open(file).Size();
    if (!size)
        throw NSHarrowen::XRead();
    return *size;
}

void ReadWholeFile(const NSHarrowen::CFileSpec& file, uint8_t* buffer, size_t size)
{
    platform::CFileHandle handle = Open(file);
    if (!handle.ReadFully(buffer, size))
        throw NSHarrowen::XRead();
}

} // namespace NSBootwren
