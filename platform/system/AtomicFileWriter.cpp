#include "platform/system/AtomicFileWriter.h"

#include "platform/system/FileErrors.h"
#include "platform/system/SaveTarget.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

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
bool MayWrite(const struct stat& st)
{
    if (st.st_uid == geteuid())
        return (st.st_mode & S_IWUSR) != 0;
    if (InGroup(st.st_gid))
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// The mask a newly made file's mode follows, read where the system tells it
// without changing it (umask() alone would change it for every thread).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// A temporary file is named after its target: hidden, so that a listing of
// the folder does not show a half-written file, and with a random part of
// eight hexadecimal digits. A long name is cut so that the temporary one
// stays within the name limit.
constexpr size_t kKeptNameBytes = 200;
constexpr size_t kRandomDigits = 8;

std::string TemporaryPrefix(const std::string& name)
{
    return "." + name.substr(0, kKeptNameBytes) + ".";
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

// The folder held open for reading its entries or syncing: the same folder,
// reached through "." of the one held, never by its path again.
CFileHandle OpenToRead(const CFileHandle& folder)
{
    return CFileHandle(::openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Removes what saves of the target `name` that died left in its folder: only
// the user's own regular files named exactly as this target's temporaries
// are, that no live save holds. A cut name is shared by other targets, so
// then nothing.
void RemoveStaleTemporaries(const CFileHandle& folder, const std::string& name)
{
    if (name.size() > kKeptNameBytes)
        return;
    const std::string prefix = TemporaryPrefix(name);
    CFileHandle entries = OpenToRead(folder);
    std::unique_ptr<DIR, int (*)(DIR*)> listing(entries.IsOpen() ? fdopendir(entries.Descriptor()) : nullptr, closedir);
    if (!listing)
        return;
    entries.Release(); // the listing closes it
    const int at = folder.Descriptor();
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view found = entry->d_name;
        if (!found.starts_with(prefix) || !IsRandomPart(found.substr(prefix.size())))
            continue;
        struct stat named { };
        if (fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != geteuid())
            continue;
        const CFileHandle file(::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened { };
        if (!file.IsOpen() || !TakeFreeLock(file) || fstat(file.Descriptor(), &opened) != 0)
            continue;
        // Removed while locked, so that no writer takes it meanwhile; and
        // only when the name still leads to the file that was locked.
        if (fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, opened))
            ::unlinkat(at, entry->d_name, 0);
    }
}

// Makes the temporary file of `name` in its folder, open to its user alone
// from its first instant whatever the umask. `lock` shares the file's lock,
// which it keeps once the file itself is closed. On failure `error` holds
// the system's error.
CFileHandle CreateBeside(const CFileHandle& folder, const std::string& name, std::string& temporary, CFileHandle& lock,
                         int& error)
{
    const std::string stem = TemporaryPrefix(name);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", random());
        temporary = stem + suffix;
        CFileHandle file(::openat(folder.Descriptor(), temporary.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.IsOpen()) {
            error = errno;
            if (error != EEXIST)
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
        return file;
    }
    temporary.clear();
    return CFileHandle();
}

void SyncFolder(const CFileHandle& folder)
{
    const CFileHandle synced = OpenToRead(folder);
    if (synced.IsOpen())
        ::fsync(synced.Descriptor());
}

} // namespace

CAtomicFileWriter::CAtomicFileWriter(const std::string& target, Replacing replacing)
    : mayReplace_(replacing == Replacing::kAllowed)
{
    Open(CSaveTarget(target, mayReplace_ ? CSaveTarget::LastPart::kFollowed : CSaveTarget::LastPart::kAsItStands));
}

CAtomicFileWriter::CAtomicFileWriter(const std::string& target, const ReplaceConsent& consent)
    : mayReplace_(consent.file.has_value()), consented_(true), agreed_(consent.file)
{
    Open(CSaveTarget(target, mayReplace_ ? CSaveTarget::LastPart::kFollowed : CSaveTarget::LastPart::kAsItStands));
}

CAtomicFileWriter::CAtomicFileWriter(const CSaveTarget& place)
{
    Open(place);
}

// Whether the file found at the name may be replaced: where the save follows
// the user's answer, only the file that answer named.
bool CAtomicFileWriter::MayReplace(const struct stat& found) const
{
    return mayReplace_ && (!consented_ || agreed_ == FileIdentity{found.st_dev, found.st_ino});
}

bool CAtomicFileWriter::NameTaken()
{
    taken_ = true;
    cause_ = consented_ ? "the file at that name changed after it was chosen, so nothing was saved" : ErrorText(EEXIST);
    return false;
}

void CAtomicFileWriter::Open(const CSaveTarget& place)
{
    if (!place.GetProblem().empty()) {
        refused_ = place.IsRefused();
        cause_ = place.GetProblem();
        return;
    }
    // Every step from here goes through the folder found, never through its
    // path, which another user may lead elsewhere meanwhile.
    name_ = place.GetName();
    folder_ = place.OpenFolder();
    if (!folder_.IsOpen()) {
        Fail(errno);
        return;
    }
    replacing_ = fstatat(folder_.Descriptor(), name_.c_str(), &replaced_, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing_ && !MayReplace(replaced_)) {
        NameTaken();
        return;
    }
    if (replacing_ && !S_ISREG(replaced_.st_mode)) {
        refused_ = true;
        cause_ = NotAFileText(replaced_.st_mode, false);
        return;
    }
    if (replacing_ && !MayWrite(replaced_)) {
        refused_ = true;
        Fail(EACCES);
        return;
    }
    RemoveStaleTemporaries(folder_, name_);
    int error = 0;
    file_ = CreateBeside(folder_, name_, temporary_, lock_, error);
    if (!file_.IsOpen())
        Fail(error);
}

bool CAtomicFileWriter::Fail(int error)
{
    cause_ = ErrorText(error);
    return false;
}

// The replaced file's owner and group where the user may give them (the
// superuser may, and anyone a group of their own), so that a save by the
// superuser leaves the file its owner's; then its mode, its data on the
// disk, and its name.
bool CAtomicFileWriter::GiveFileItsPlace()
{
    const int fd = file_.Descriptor();
    if (replacing_ && fchown(fd, replaced_.st_uid, replaced_.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), replaced_.st_gid) != 0) {
        // The user's own owner and group stay.
    }
    const mode_t mode = replacing_ ? replaced_.st_mode & 07777 : 0666 & ~CurrentUmask();
    if (fchmod(fd, mode) != 0 || !file_.Sync() || ::close(file_.Release()) != 0)
        return Fail(errno);
    // Something else may have taken the name since it was looked at: only a
    // regular file (or nothing) is replaced, and after the user's answer
    // only the file agreed to; where nothing stands, the name is taken only
    // while it is free.
    struct stat now { };
    const bool standing = fstatat(folder_.Descriptor(), name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (standing && !S_ISREG(now.st_mode)) {
        refused_ = true;
        cause_ = NotAFileText(now.st_mode, false);
        return false;
    }
    if (standing && !MayReplace(now))
        return NameTaken();
    return Rename(mayReplace_ && (standing || !consented_));
}

// Where it may not replace, the file takes the name only while it is free, in
// the same step: where the file system cannot rename so, through a second link
// to the file, which the system makes only at a free name too.
bool CAtomicFileWriter::Rename(bool replace)
{
    const int at = folder_.Descriptor();
    if (replace)
        return renameat(at, temporary_.c_str(), at, name_.c_str()) == 0 || Fail(errno);
    if (renameat2(at, temporary_.c_str(), at, name_.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL && linkat(at, temporary_.c_str(), at, name_.c_str(), 0) == 0) {
        ::unlinkat(at, temporary_.c_str(), 0);
        return true;
    }
    return errno == EEXIST ? NameTaken() : Fail(errno);
}

bool CAtomicFileWriter::Commit()
{
    if (committed_)
        return true;
    if (!file_.IsOpen())
        return false;
    if (!GiveFileItsPlace()) {
        Discard();
        return false;
    }
    temporary_.clear();
    lock_.Close();
    committed_ = true;
    SyncFolder(folder_);
    return true;
}

void CAtomicFileWriter::Discard()
{
    file_.Close();
    if (!temporary_.empty()) {
        ::unlinkat(folder_.Descriptor(), temporary_.c_str(), 0);
        temporary_.clear();
    }
    lock_.Close();
}

namespace {

bool WriteWhole(CAtomicFileWriter& writer, const void* data, size_t size, std::string* whyNot)
{
    std::string cause;
    if (writer.IsOpen() && !writer.File().WriteFully(data, size))
        cause = ErrorText(errno);
    else if (writer.IsOpen() && writer.Commit())
        return true;
    if (whyNot != nullptr)
        *whyNot = cause.empty() ? writer.GetCause() : cause;
    return false;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* whyNot)
{
    CAtomicFileWriter writer(path);
    return WriteWhole(writer, data, size, whyNot);
}

bool WriteFileAtomically(const CSaveTarget& place, const void* data, size_t size, std::string* whyNot)
{
    CAtomicFileWriter writer(place);
    return WriteWhole(writer, data, size, whyNot);
}

} // namespace platform
