#pragma once

#include <cstdint>

// Functions on zero-terminated byte strings (UTF-8 text).
namespace NSHarrowen {

// Equal once both are changed to upper case.
bool EqualsIgnoreCase(const char* a, const char* b);

// Skips blanks and commas, then any run of '+' and '-' (each '-' turns the
// sign), then reads the decimal digits that follow. False, with value left
// alone, when no digit follows. A number beyond 32 bits gives the nearest
// 32-bit value.
bool ParseInt(const char* text, int32_t& value);

} // namespace NSHarrowen
