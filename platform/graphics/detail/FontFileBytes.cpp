/*
 * Maps a font file read-only and keeps one mapping per path for the rest of the program, so every
 * face reading that file shares the same bytes.
 */
#include "platform/graphics/detail/FontFileBytes.h"

#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FontFileBytes::FontFileBytes(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open font " + path);
    struct stat info { };
    void* mapped = MAP_FAILED;
    // An empty file or a failed fstat leaves mapped at MAP_FAILED, so it throws like a failed
    // mmap.
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after the descriptor is closed, so none is kept open.
    close(fd);
    if (mapped == MAP_FAILED)
        throw std::runtime_error("cannot read font " + path);
    data_ = static_cast<const unsigned char*>(mapped);
    size_ = static_cast<size_t>(info.st_size);
}

FontFileBytes::~FontFileBytes()
{
    munmap(const_cast<unsigned char*>(data_), size_);
}

std::shared_ptr<const FontFileBytes> FontFileBytes::Of(const std::string& path)
{
    // Not locked here and never evicted; a constructor that throws leaves no entry.
    static std::map<std::string, std::shared_ptr<const FontFileBytes>> mapped;
    auto it = mapped.find(path);
    if (it == mapped.end())
        it = mapped.emplace(path, std::make_shared<const FontFileBytes>(path)).first;
    return it->second;
}

} // namespace platform
