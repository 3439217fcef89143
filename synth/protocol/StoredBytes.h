#pragma once

#include <algorithm>
#include <cstdint>

// Bytes read from a file or a message, limited to the values they may take.

// An area's code: 0, 1, 2; others 1.
constexpr uint8_t ToAreaIndex(uint8_t code)
{
    return code <= 2 ? code : 1;
}

// A cable's colour: above 6 becomes 6.
constexpr uint8_t ClampCableColor(uint8_t value)
{
    return std::min<uint8_t>(value, 6);
}

// A morph group's keyboard assignment: 0, 1, 2; others 0.
constexpr uint8_t KeyboardAssignFromFile(uint8_t value)
{
    return value <= 2 ? value : 0;
}
