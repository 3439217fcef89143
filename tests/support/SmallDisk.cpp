/*
 * Mounts a size-limited tmpfs over Path() inside a mount namespace of this process's own,
 * recording a reason when a step fails. The disk is detached when the object is destroyed. Fill
 * writes until the disk refuses and returns the bytes written.
 */
#include "tests/support/SmallDisk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

std::string Reason(const char* step)
{
    return std::string(step) + ": " + std::strerror(errno) + " (the small disk needs the superuser)";
}

} // namespace

CSmallDisk::CSmallDisk(size_t bytes)
{
    // A namespace of this process alone, whose mounts reach no other.
    if (::unshare(CLONE_NEWNS) != 0) {
        failure_ = Reason("unshare");
        return;
    }
    // Unless every mount is made private, the tmpfs could propagate to shared peers in the
    // original namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        failure_ = Reason("mount --make-rprivate /");
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        failure_ = Reason("mount tmpfs");
        return;
    }
    mounted_ = true;
}

CSmallDisk::~CSmallDisk()
{
    // MNT_DETACH unmounts lazily, so files still open on the disk do not make it fail.
    if (mounted_)
        ::umount2(Path().c_str(), MNT_DETACH);
}

size_t CSmallDisk::Fill() const
{
    // O_EXCL makes a second Fill on the same disk return 0, since .filler already exists.
    const int fd = ::open((Path() / ".filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return 0;
    const std::vector<char> block(512, 'x');
    size_t written = 0;
    // Starting n at 1 enters the loop; the first write returning 0 or -1 (for example on ENOSPC)
    // stops it, and a negative n adds nothing.
    for (ssize_t n = 1; n > 0;) {
        n = ::write(fd, block.data(), block.size());
        written += n > 0 ? static_cast<size_t>(n) : 0;
    }
    ::close(fd);
    return written;
}

} // namespace testsupport
