/*
 * Turns error numbers and file modes into the phrases shown to a user; one table maps each
 * non-regular file type to its name.
 */
#include "platform/system/FileErrors.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>

namespace platform {

namespace {

struct KindName {
    mode_t type;
    std::string_view name;
};

// Character and block devices share one name; S_IFLNK can only match a mode read with lstat.
constexpr KindName kKinds[] = {
    {S_IFCHR, "a device"}, {S_IFBLK, "a device"},  {S_IFIFO, "a named pipe"},
    {S_IFDIR, "a folder"}, {S_IFSOCK, "a socket"}, {S_IFLNK, "a symbolic link"},
};

} // namespace

std::string ErrorText(int error)
{
    if (error == ELOOP)
        return "a link on its way loops (or it goes through too many links)";
    // Any error other than ELOOP gets the system's own text, and 0 gets none.
    return error == 0 ? std::string() : std::generic_category().message(error);
}

std::string_view NonFileKind(mode_t mode)
{
    for (const KindName& kind : kKinds)
        if ((mode & S_IFMT) == kind.type)
            return kind.name;
    // A regular file has no kind name, and a type missing from the table is "something else".
    return (mode & S_IFMT) == S_IFREG ? std::string_view() : "something else";
}

std::string NotAFileText(mode_t mode, bool throughLink)
{
    return std::string(throughLink ? "it links to " : "it is ") + std::string(NonFileKind(mode)) + ", not a file";
}

} // namespace platform
