#include "platform/system/SaveTarget.h"

#include "platform/system/FileErrors.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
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

// A folder of another user's is trusted only where that user could not
// have put it: in a folder they may not write (a group's members counted
// among those who may), or a sticky one, where no one renames what is not
// theirs. Anywhere else they may have swapped the folder meant for one of
// their own, which would take what is saved.
bool MayEnter(const struct stat& folder, const struct stat& parent)
{
    if (folder.st_uid == geteuid() || folder.st_uid == 0 || (parent.st_mode & S_ISVTX) != 0)
        return true;
    const bool ownersParent = parent.st_uid == folder.st_uid && (parent.st_mode & S_IWUSR) != 0;
    return !ownersParent && (parent.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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

// Where a link in `folder` (a path without links, "" for the root) leads,
// as a whole path: what a refusal names, so that the user sees which file
// another user's link aims at, not its text.
std::string WhereLinkLeads(const std::string& folder, const std::string& text)
{
    const std::string whole = text.front() == '/' ? text : folder + "/" + text;
    return std::filesystem::path(whole).lexically_normal().string();
}

// A name in a folder held open, itself open only to be looked at, never
// followed: the status is that of whatever stands there, a link too.
CFileHandle LookAt(const CFileHandle& folder, const std::string& name, struct stat& status)
{
    CFileHandle named(::openat(folder.Descriptor(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (named.IsOpen() && fstat(named.Descriptor(), &status) != 0)
        named.Close();
    return named;
}

} // namespace

CSaveTarget::CSaveTarget(const std::string& name, LastPart last) : followLast_(last == LastPart::kFollowed)
{
    char current[PATH_MAX];
    if (!name.empty() && name.front() == '/')
        Walk(name);
    else if (getcwd(current, sizeof current))
        Walk(std::string(current) + "/" + name);
    else
        Fail(errno);
}

// The path is walked name by name as the kernel does, so that every link on
// the way meets the rule, the folders' links included; but each name is
// opened relative to the folder before it, held open, so that the folder
// reached is the one looked at, whatever is renamed meanwhile. "resolved"
// is the path of the last folder of the trail ("" for the root).
void CSaveTarget::Walk(std::string rest)
{
    Trail trail;
    trail.emplace_back(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!trail.back().IsOpen())
        return Fail(errno);
    std::string resolved;
    while (HasMoreParts(rest)) {
        const std::string part = TakeFirstPart(rest);
        if (part == ".")
            continue;
        if (part == "..") {
            if (trail.size() > 1) {
                trail.pop_back();
                resolved.erase(resolved.rfind('/'));
            }
            continue;
        }
        const bool last = !HasMoreParts(rest);
        struct stat st { };
        CFileHandle named = LookAt(trail.back(), part, st);
        if (!named.IsOpen()) {
            if (errno != ENOENT || !last)
                return Fail(errno);
            if (endsInLink_)
                return Refuse("it links to " + resolved + "/" + part + ", which does not exist");
            return Found(trail.back(), resolved, part); // a new file
        }
        if (last && !followLast_) {
            exists_ = true;
            return Found(trail.back(), resolved, part);
        }
        if (S_ISLNK(st.st_mode)) {
            if (!Follow(trail, resolved, named.Descriptor(), st, rest))
                return;
            continue;
        }
        if (last) {
            exists_ = true;
            Found(trail.back(), resolved, part);
            if (!S_ISREG(st.st_mode))
                Refuse(NotAFileText(st.st_mode, throughLink_));
            else
                identity_ = FileIdentity{st.st_dev, st.st_ino};
            return;
        }
        if (!S_ISDIR(st.st_mode))
            return Fail(ENOTDIR);
        struct stat parent { };
        if (fstat(trail.back().Descriptor(), &parent) != 0)
            return Fail(errno);
        if (!MayEnter(st, parent))
            return Refuse("its way goes through another user's folder, " + resolved + "/" + part +
                          ", in a folder that user may write to");
        trail.push_back(std::move(named));
        resolved += "/" + part;
    }
    // The name ends in a folder ("/", "..").
    path_ = resolved.empty() ? "/" : resolved;
    Refuse(NotAFileText(S_IFDIR, throughLink_));
}

// Puts what the link says in front of the rest of the path; false when the
// link may not be followed or cannot be read.
bool CSaveTarget::Follow(Trail& trail, std::string& resolved, int link, const struct stat& linkStatus,
                         std::string& rest)
{
    std::string text;
    int error = 0;
    if (!ReadLinkText(link, text, error)) {
        Fail(error);
        return false;
    }
    const bool last = !HasMoreParts(rest);
    if (!MayFollow(linkStatus)) {
        Refuse((last ? "it is another user's link, to " : "its way goes through another user's link, to ") +
               WhereLinkLeads(resolved, text));
        return false;
    }
    if (++links_ > kMaxLinks) {
        Fail(ELOOP);
        return false;
    }
    if (text.front() == '/') {
        trail.resize(1);
        resolved.clear();
    }
    rest.insert(0, text + "/");
    throughLink_ = true;
    endsInLink_ = endsInLink_ || last;
    return true;
}

void CSaveTarget::Found(CFileHandle& folder, const std::string& resolved, const std::string& name)
{
    assert(folder.IsOpen() && name.find('/') == std::string::npos);
    folder_ = std::move(folder);
    name_ = name;
    path_ = resolved + "/" + name;
}

CFileHandle CSaveTarget::OpenFolder() const
{
    return folder_.IsOpen() ? CFileHandle(::fcntl(folder_.Descriptor(), F_DUPFD_CLOEXEC, 0)) : CFileHandle();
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

CFileHandle OpenForAppending(const std::string& name, std::string& whyNot)
{
    CSaveTarget place(name);
    if (!place.GetProblem().empty()) {
        whyNot = place.GetProblem();
        return CFileHandle();
    }
    const CFileHandle folder = place.OpenFolder();
    // Without O_NONBLOCK a named pipe put there meanwhile would wait for a
    // reader for good.
    CFileHandle file(::openat(folder.Descriptor(), place.GetName().c_str(),
                              O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    struct stat st { };
    if (!file.IsOpen() || fstat(file.Descriptor(), &st) != 0) {
        whyNot = ErrorText(errno);
        return CFileHandle();
    }
    if (!S_ISREG(st.st_mode)) {
        whyNot = NotAFileText(st.st_mode, false);
        return CFileHandle();
    }
    return file;
}

} // namespace platform
