/*
 * Compares text without regard to case, and reads a signed decimal that saturates to the 32-bit
 * range.
 */
#include "framework/base/StringFunctions.h"

#include <cctype>
#include <limits>

namespace NSHarrowen {

bool EqualsIgnoreCase(const char* a, const char* b)
{
    // The characters are compared before the terminator is tested. A shorter string therefore
    // fails on its '\0' against the other's character, and true comes only when both end together.
    for (;; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
        if (*a == '\0')
            return true;
    }
}

bool ParseInt(const char* text, int32_t& value)
{
    const char* p = text;
    while (*p == ' ' || *p == ',')
        ++p;
    bool negative = false;
    // For example, "--5" reads as 5 and "+-5" as -5.
    for (; *p == '+' || *p == '-'; ++p)
        if (*p == '-')
            negative = !negative;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    // Accumulated past the limit only as far as saturating needs.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t number = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        if (number <= kLimit)
            number = number * 10 + (*p - '0');
    if (negative)
        number = -number;
    if (number > std::numeric_limits<int32_t>::max())
        number = std::numeric_limits<int32_t>::max();
    if (number < std::numeric_limits<int32_t>::min())
        number = std::numeric_limits<int32_t>::min();
    value = static_cast<int32_t>(number);
    return true;
}

} // namespace NSHarrowen
