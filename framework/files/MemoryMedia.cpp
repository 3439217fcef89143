/*
 * Implements a media over an owned block of memory of fixed size. Read and Write check Fits before
 * touching memory, so a call that would pass the end throws and leaves both the position and the
 * bytes unchanged.
 */
#include "framework/files/MemoryMedia.h"

#include "framework/base/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace NSHarrowen {

namespace {
std::unique_ptr<uint8_t[]> Allocate(size_t size)
{
    // One extra byte keeps the pointer valid for an empty block.
    try {
        // The array form of make_unique value-initialises, which is what makes the block
        // zero-filled.
        return std::make_unique<uint8_t[]>(size + 1);
    } catch (const std::bad_alloc&) {
        throw XOutOfMemory();
    }
}

uint32_t CheckedSize(size_t size)
{
    if (size > std::numeric_limits<uint32_t>::max())
        throw XOutOfMemory();
    return static_cast<uint32_t>(size);
}
} // namespace

CMemoryMedia::CMemoryMedia(uint32_t size) : size_(size), owned_(Allocate(size)), data_(owned_.get()) { }

CMemoryMedia::CMemoryMedia(std::span<const uint8_t> bytes)
    : size_(CheckedSize(bytes.size())), owned_(Allocate(bytes.size())), data_(owned_.get())
{
    std::copy(bytes.begin(), bytes.end(), data_);
}

void CMemoryMedia::Read(uint32_t count, void* buffer)
{
    // size_ - position_ cannot wrap, because SetPosition is the only other place position_ changes
    // and it keeps position_ at or below size_.
    if (!Fits(count))
        throw XRead();
    // A zero count skips memcpy, so an empty read or write may pass a null buffer.
    if (count > 0)
        std::memcpy(buffer, data_ + position_, count);
    position_ += count;
}

void CMemoryMedia::Write(uint32_t count, const void* buffer)
{
    if (!Fits(count))
        throw XWrite();
    if (count > 0)
        std::memcpy(data_ + position_, buffer, count);
    position_ += count;
}

void CMemoryMedia::SetPosition(uint32_t position)
{
    // A position equal to the size is allowed: it is the end, where only zero-byte reads and
    // writes fit.
    if (position > size_)
        throw XPosition();
    position_ = position;
}

} // namespace NSHarrowen
