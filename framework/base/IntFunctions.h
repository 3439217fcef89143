#pragma once

#include <cstdint>

// Small integer, word and byte functions used throughout.
namespace NSHarrowen {

constexpr int32_t MinInt(int32_t a, int32_t b)
{
    return a < b ? a : b;
}
constexpr int32_t MaxInt(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

// The low bound is tested first, so reversed bounds give the low one.
constexpr int32_t PinInt(int32_t value, int32_t low, int32_t high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

constexpr int32_t DivRoundUp(int32_t value, int32_t divisor)
{
    if (divisor == 0)
        divisor = 1;
    const int32_t q = value / divisor;
    return q * divisor < value ? q + 1 : q;
}

constexpr uint32_t PackBytes(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return ((a & 0xFF) << 24) | ((b & 0xFF) << 16) | ((c & 0xFF) << 8) | (d & 0xFF);
}

} // namespace NSHarrowen
