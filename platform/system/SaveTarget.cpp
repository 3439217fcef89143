#include "platform/system/SaveTarget.h"

#include "platform/system/FileErrors.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kMaxLinks = 40; // the kernel's own limit on a path

bool HasMoreParts(const std::string& rest)
{
    return rest.find_first_not_of('/') != std::string::npos;
}

// Takes the first name off a path that is still to be walked.
std::string TakeFirstPart(std::string& rest)
{
    const size_t start = rest.find_first_not_of('/');
    const size_t end = rest.find('/', start);
    std::string part = rest.substr(start, end - start);
    rest.erase(0, end == std::string::npos ? rest.size() : end);
    return part;
}

// A link in a sticky folder that every user may write is followed only when
// it is the user's own or the folder owner's.
bool MayFollow(const struct stat& folder, const struct stat& link)
{
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

} // namespace

CSaveTarget::CSaveTarget(const std::string& name)
{
    Walk(name);
}

// The path is walked name by name as the kernel does, so that every link on
// the way meets the rule, the folders' links included. "resolved" holds the
// folders walked so far without links ("" for the root).
void CSaveTarget::Walk(const std::string& name)
{
    std::string resolved;
    if (name.empty() || name.front() != '/') {
        char current[PATH_MAX];
        if (!getcwd(current, sizeof current))
            return Fail(errno);
        resolved = current[1] == '\0' ? "" : current;
    }
    std::string rest = name;
    while (HasMoreParts(rest)) {
        const std::string part = TakeFirstPart(rest);
        if (part == ".")
            continue;
        if (part == "..") {
            resolved.erase(resolved.empty() ? 0 : resolved.rfind('/'));
            continue;
        }
        const std::string next = resolved + "/" + part;
        struct stat st { };
        if (lstat(next.c_str(), &st) != 0) {
            if (errno == ENOENT && !HasMoreParts(rest)) {
                path_ = next; // a new file
                return;
            }
            return Fail(errno);
        }
        if (S_ISLNK(st.st_mode)) {
            if (!Follow(resolved, next, st, rest))
                return;
            continue;
        }
        if (HasMoreParts(rest) && !S_ISDIR(st.st_mode))
            return Fail(ENOTDIR);
        resolved = next;
    }
    path_ = resolved.empty() ? "/" : resolved;
    if (lstat(path_.c_str(), &status_) != 0)
        return Fail(errno);
    exists_ = true;
    if (!S_ISREG(status_.st_mode))
        Refuse(NotAFileText(status_.st_mode, throughLink_));
}

// Puts what the link says in front of the rest of the path; false when the
// link may not be followed or cannot be read.
bool CSaveTarget::Follow(std::string& resolved, const std::string& link, const struct stat& linkStatus,
                         std::string& rest)
{
    struct stat folder { };
    if (stat(resolved.empty() ? "/" : resolved.c_str(), &folder) != 0) {
        Fail(errno);
        return false;
    }
    if (!MayFollow(folder, linkStatus)) {
        Refuse(HasMoreParts(rest) ? "its way goes through another user's link"
                                  : "it is another user's link in a shared folder");
        return false;
    }
    if (++links_ > kMaxLinks) {
        Fail(ELOOP);
        return false;
    }
    char text[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), text, sizeof text);
    if (length <= 0 || static_cast<size_t>(length) == sizeof text) {
        Fail(length < 0 ? errno : ENAMETOOLONG);
        return false;
    }
    if (text[0] == '/')
        resolved.clear();
    rest.insert(0, std::string(text, static_cast<size_t>(length)) + "/");
    throughLink_ = true;
    return true;
}

void CSaveTarget::Fail(int error)
{
    problem_ = ErrorText(error);
}

void CSaveTarget::Refuse(std::string why)
{
    problem_ = std::move(why);
    refused_ = true;
}

} // namespace platform
