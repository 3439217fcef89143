#pragma once

#include <cstdint>
#include <string>

// Numbers as the editor shows them in value texts and names.

// The integer in decimal: "-" for a negative value, no sign otherwise.
std::string IntToString(int32_t value);
// Fixed-point notation with exactly `decimals` digits after the point,
// rounded to the nearest with an exact half going away from zero; 0
// decimals gives a whole number without a point.
std::string FloatToString(double value, int decimals);
