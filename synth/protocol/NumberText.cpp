#include "synth/protocol/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

std::string IntToString(int32_t value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

namespace {

// Adds one to the last digit of a decimal text of digits and at most one
// point, carrying to the left.
void IncrementDecimal(std::string& digits)
{
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string FloatToString(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 30);
    if (!std::isfinite(value)) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // Print far more digits than asked (glibc prints the binary value's
    // exact decimal expansion), then round by hand so that an exact half
    // goes up instead of to even.
    constexpr int kExtra = 40;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals + kExtra, std::fabs(value));
    std::string text(buffer);
    const size_t point = text.find('.');
    const size_t keep = decimals == 0 ? point : point + 1 + decimals;
    const bool roundUp = text[point + 1 + decimals] >= '5';
    text.resize(keep);
    if (roundUp)
        IncrementDecimal(text);
    if (std::signbit(value))
        text.insert(text.begin(), '-');
    return text;
}
