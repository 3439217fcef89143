#include "platform/system/SaveTarget.h"

#include "platform/system/File.h"
#include "platform/system/FileErrors.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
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

// A link is followed only when it is the user's own or the system's: another
// user's link may lead anywhere the user may write, wherever it stands.
bool MayFollow(const struct stat& link)
{
    return link.st_uid == geteuid() || link.st_uid == 0;
}

// What a link says, read through a descriptor of the link itself.
bool ReadLinkText(int link, std::string& text, int& error)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlinkat(link, "", buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) == sizeof buffer) {
        error = length < 0 ? errno : ENAMETOOLONG;
        return false;
    }
    text.assign(buffer, static_cast<size_t>(length));
    return true;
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
        // Looked at through a descriptor of its own, not followed, so that
        // the owner checked and the text read are those of one link however
        // the name changes meanwhile.
        const CFileHandle named(::open(next.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st { };
        if (!named.IsOpen() || fstat(named.Descriptor(), &st) != 0) {
            if (errno == ENOENT && !HasMoreParts(rest)) {
                if (endsInLink_)
                    return Refuse("it links to " + lastLinkText_ + ", which does not exist");
                path_ = next; // a new file
                return;
            }
            return Fail(errno);
        }
        if (S_ISLNK(st.st_mode)) {
            if (!Follow(resolved, named.Descriptor(), st, rest))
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
bool CSaveTarget::Follow(std::string& resolved, int link, const struct stat& linkStatus, std::string& rest)
{
    std::string text;
    int error = 0;
    if (!ReadLinkText(link, text, error)) {
        Fail(error);
        return false;
    }
    const bool last = !HasMoreParts(rest);
    if (!MayFollow(linkStatus)) {
        Refuse((last ? "it is another user's link, to " : "its way goes through another user's link, to ") + text);
        return false;
    }
    if (++links_ > kMaxLinks) {
        Fail(ELOOP);
        return false;
    }
    if (text[0] == '/')
        resolved.clear();
    rest.insert(0, text + "/");
    throughLink_ = true;
    endsInLink_ = endsInLink_ || last;
    lastLinkText_ = std::move(text);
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
