#include "platform/system/AtomicFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Writing through a symbolic link replaces what it points at, not the link.
std::string ResolveLink(const std::string& path)
{
    struct stat st { };
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool InGroup(gid_t group)
{
    if (group == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// The user's right to write an existing file as its mode bits give it: the
// owner's bits for its owner, the group's for the group, the others' for
// the rest. The superuser, whom the system lets write anything, is held to
// them too: a file its user made read-only stays as it is.
bool MayWrite(const std::string& path)
{
    struct stat st { };
    if (stat(path.c_str(), &st) != 0)
        return true; // a new file: the folder decides
    if (st.st_uid == geteuid())
        return (st.st_mode & S_IWUSR) != 0;
    if (InGroup(st.st_gid))
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// A temporary file is named after its target: hidden, so that a listing of
// the folder does not show a half-written file, and with a random part of
// eight hexadecimal digits. A long name is cut so that the temporary one
// stays within the name limit.
constexpr size_t kKeptNameBytes = 200;
constexpr size_t kRandomDigits = 8;

size_t NameStart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string TemporaryPrefix(const std::string& target)
{
    const size_t nameAt = NameStart(target);
    return "." + target.substr(nameAt, std::min(kKeptNameBytes, target.size() - nameAt)) + ".";
}

bool IsRandomPart(std::string_view text)
{
    return text.size() == kRandomDigits &&
        std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A writer holds an exclusive lock on its temporary file from its creation
// until it is renamed or removed, so that a temporary whose lock can be
// taken is one whose save died before its rename.
bool TakeFreeLock(const CFileHandle& file)
{
    return flock(file.Descriptor(), LOCK_EX | LOCK_NB) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes what saves of the target that died left: only the user's own
// regular files named exactly as this target's temporaries are, that no
// live save holds. A cut name is shared by other targets, so then nothing.
void RemoveStaleTemporaries(const std::string& target)
{
    if (target.size() - NameStart(target) > kKeptNameBytes)
        return;
    const std::string folder = target.substr(0, NameStart(target));
    const std::string prefix = TemporaryPrefix(target);
    std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !IsRandomPart(name.substr(prefix.size())))
            continue;
        const std::string path = folder + std::string(name);
        struct stat named { };
        if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != geteuid())
            continue;
        const CFileHandle file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened { };
        if (!file.IsOpen() || !TakeFreeLock(file) || fstat(file.Descriptor(), &opened) != 0)
            continue;
        // Removed while locked, so that no writer takes it meanwhile; and
        // only when the name still leads to the file that was locked.
        if (lstat(path.c_str(), &named) == 0 && SameFile(named, opened))
            ::unlink(path.c_str());
    }
}

// A new file gets the mode an ordinary create gives it (the umask applies);
// a replaced one keeps its own. `lock` shares the file's lock, which it keeps
// once the file itself is closed.
CFileHandle CreateBeside(const std::string& target, std::string& temporary, CFileHandle& lock)
{
    const std::string stem = target.substr(0, NameStart(target)) + TemporaryPrefix(target);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", random());
        temporary = stem + suffix;
        CFileHandle file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file.IsOpen()) {
            if (errno != EEXIST)
                break;
            continue;
        }
        // A cleaner that locked it first may have removed it: another name.
        // Where the file system has no locks the file goes unlocked, and no
        // cleaner there can take it either.
        struct stat st { };
        if (flock(file.Descriptor(), LOCK_EX) == 0) {
            if (fstat(file.Descriptor(), &st) == 0 && st.st_nlink == 0)
                continue;
            lock = CFileHandle(::fcntl(file.Descriptor(), F_DUPFD_CLOEXEC, 0));
        }
        if (stat(target.c_str(), &st) == 0)
            fchmod(file.Descriptor(), st.st_mode & 07777);
        return file;
    }
    temporary.clear();
    return CFileHandle();
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

CAtomicFileWriter::CAtomicFileWriter(const std::string& target) : target_(ResolveLink(target))
{
    refused_ = !MayWrite(target_);
    if (refused_)
        return;
    RemoveStaleTemporaries(target_);
    file_ = CreateBeside(target_, temporary_, lock_);
}

bool CAtomicFileWriter::Commit()
{
    if (committed_)
        return true;
    if (!file_.IsOpen())
        return false;
    const bool ok = file_.Sync() && ::close(file_.Release()) == 0 && ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        Discard();
        return false;
    }
    temporary_.clear();
    lock_.Close();
    committed_ = true;
    SyncFolder(FolderOf(target_));
    return true;
}

void CAtomicFileWriter::Discard()
{
    file_.Close();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    lock_.Close();
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size)
{
    CAtomicFileWriter writer(path);
    return writer.IsOpen() && writer.File().WriteFully(data, size) && writer.Commit();
}

} // namespace platform
