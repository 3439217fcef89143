/*
 * Formats a byte count in the largest of MB, KB or bytes that divides it exactly.
 */
#include "framework/files/SizeText.h"

namespace NSHarrowen {

std::string SizeText(uint64_t bytes)
{
    constexpr uint64_t kKB = 1024;
    constexpr uint64_t kMB = 1024 * kKB;
    // For example, 2048 gives "2 KB", 1536 gives "1536 bytes", and zero falls through to "0
    // bytes".
    if (bytes != 0 && bytes % kMB == 0)
        return std::to_string(bytes / kMB) + " MB";
    if (bytes != 0 && bytes % kKB == 0)
        return std::to_string(bytes / kKB) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

} // namespace NSHarrowen
