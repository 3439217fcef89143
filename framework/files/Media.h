#pragma once

#include <cstdint>

namespace NSHarrowen {

// A byte stream with a size and a position: disk files, memory blocks and
// resources copied into memory. Failures throw XRead, XWrite, XPosition or
// XFile (framework/base/Exceptions.h).
class CMedia {
public:
    CMedia() = default;
    virtual ~CMedia() = default;
    CMedia(const CMedia&) = delete;
    CMedia& operator=(const CMedia&) = delete;

    // Reads exactly count bytes at the position and advances it.
    virtual void Read(uint32_t count, void* buffer) = 0;
    // Writes count bytes at the position and advances it.
    virtual void Write(uint32_t count, const void* buffer) = 0;
    virtual uint32_t GetPosition() const = 0;
    virtual void SetPosition(uint32_t position) = 0;
    virtual uint32_t GetSize() const = 0;
};

} // namespace NSHarrowen
