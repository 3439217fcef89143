/*
 * Owns one file descriptor, handed on by moves and closed with the handle, and moves bytes through
 * it with loops that retry interruptions and partial transfers. Opening for reading checks the
 * kind twice: by path before opening, so a pipe or device is never opened, then by the opened
 * descriptor, so a swap in between is still refused. Only then is O_NONBLOCK cleared.
 */
#include "platform/system/File.h"

#include "platform/system/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <climits>
#include <iterator>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

CFileHandle& CFileHandle::operator=(CFileHandle&& other) noexcept
{
    // Without this check a self-move would close the descriptor and then take the closed number
    // back.
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

CFileHandle CFileHandle::OpenForReading(const std::string& path, std::string* whyNot)
{
    const auto refuse = [whyNot](int error, std::string cause) {
        if (whyNot)
            *whyNot = std::move(cause);
        errno = error;
        return CFileHandle();
    };
    const auto fail = [&refuse] {
        // errno is read before ErrorText runs, because that call may change it.
        const int error = errno;
        return refuse(error, ErrorText(error));
    };
    // Only regular files are read: a named pipe or a device is not even
    // opened, and the descriptor's own status settles a swap in between.
    struct stat st { };
    if (stat(path.c_str(), &st) != 0)
        return fail();
    CFileHandle file;
    // When the path is no regular file, nothing is opened and the status from stat decides the
    // refusal below.
    if (S_ISREG(st.st_mode)) {
        // Without O_NONBLOCK a named pipe put there meanwhile would wait
        // for a writer for good.
        file = CFileHandle(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (!file.IsOpen() || fstat(file.fd_, &st) != 0)
            return fail();
    }
    // After the fstat above, st describes the opened file rather than whatever the path named at
    // stat time.
    if (!S_ISREG(st.st_mode)) {
        struct stat named { };
        const bool throughLink = lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
        // A folder sets EISDIR and any other kind EINVAL; lstat only chooses the wording, so a
        // link to /dev/null gives "it links to a device, not a file".
        return refuse(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, NotAFileText(st.st_mode, throughLink));
    }
    const int flags = fcntl(file.fd_, F_GETFL);
    // The descriptor was opened non-blocking only to avoid waiting at open; reads through it
    // should wait as usual.
    if (flags < 0 || fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail();
    return file;
}

int CFileHandle::Release()
{
    const int fd = fd_;
    // The handle is left empty, so its destructor closes nothing.
    fd_ = -1;
    return fd;
}

void CFileHandle::Close()
{
    if (fd_ >= 0)
        ::close(Release());
}

namespace {

// Repeats a read or write until all count bytes are moved, through
// interruptions; false on an error or an early end.
template <typename Byte, typename Transfer> bool TransferFully(Byte* p, size_t count, Transfer transfer)
{
    while (count > 0) {
        const ssize_t n = transfer(p, count);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero return is an early end: reading 10 bytes from a 6-byte file gets 6, then 0, and
        // answers false.
        if (n <= 0)
            return false;
        p += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool CFileHandle::ReadFully(void* buffer, size_t count)
{
    return TransferFully(static_cast<char*>(buffer), count, [this](char* p, size_t n) { return ::read(fd_, p, n); });
}

std::optional<size_t> CFileHandle::ReadUpTo(void* buffer, size_t count)
{
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        // Here the end is no failure: the same 10-byte request on a 6-byte file answers 6.
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return got;
}

bool CFileHandle::WriteFully(const void* buffer, size_t count)
{
    return TransferFully(static_cast<const char*>(buffer), count,
                         [this](const char* p, size_t n) { return ::write(fd_, p, n); });
}

std::optional<uint64_t> CFileHandle::Position() const
{
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0)
        return std::nullopt;
    return static_cast<uint64_t>(at);
}

bool CFileHandle::Seek(uint64_t position)
{
    // lseek returns the offset it reached, so only landing exactly on position counts as success.
    return ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) == static_cast<off_t>(position);
}

bool CFileHandle::IsSystemFile() const
{
    struct statfs system { };
    if (fstatfs(fd_, &system) != 0)
        return false;
    // Magic numbers of the file systems whose contents are generated as they are read, compared
    // with the f_type from fstatfs.
    constexpr decltype(system.f_type) kMadeUp[] = {PROC_SUPER_MAGIC,    SYSFS_MAGIC,      DEBUGFS_MAGIC,
                                                   TRACEFS_MAGIC,       SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC,
                                                   CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC,     EFIVARFS_MAGIC};
    return std::find(std::begin(kMadeUp), std::end(kMadeUp), system.f_type) != std::end(kMadeUp);
}

std::optional<uint64_t> CFileHandle::Size() const
{
    struct stat st { };
    if (fstat(fd_, &st) != 0)
        return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

bool CFileHandle::Sync()
{
    return ::fsync(fd_) == 0;
}

} // namespace platform
