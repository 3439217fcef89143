#pragma once

#include <cstdint>
#include <string>

namespace NSHarrowen {

// A size as a message gives it: "1 MB", "256 KB", "300 bytes" (the largest
// unit that counts it whole).
std::string SizeText(uint64_t bytes);

} // namespace NSHarrowen
