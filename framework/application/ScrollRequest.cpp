/*
 * Turns a scroll bar's message into a target position. The low word picks the action: arrows and
 * the track move from the current position, while the thumb and the ends jump to a position. Every
 * result is kept within the bar's range, less one page.
 */
#include "framework/application/ScrollRequest.h"

#include <algorithm>
#include <cstdint>

namespace NSHarrowen {

std::optional<int> ScrollRequest(platform::WParam word, const platform::ScrollInfo& info, int position, int line,
                                 bool tracking)
{
    const int page = static_cast<int>(info.page);
    int to = position;
    switch (platform::LowWordOf(word)) {
    case platform::scroll::LineUp:
        to -= line;
        break;
    case platform::scroll::LineDown:
        to += line;
        break;
    case platform::scroll::PageUp:
        to -= page;
        break;
    case platform::scroll::PageDown:
        to += page;
        break;
    case platform::scroll::ThumbTrack:
        if (!tracking)
            return std::nullopt;
        [[fallthrough]];
    case platform::scroll::ThumbPosition:
        // Positions below 0 come as 16-bit words.
        to = static_cast<int16_t>(platform::HighWordOf(word));
        break;
    case platform::scroll::Top:
        to = info.minimum;
        break;
    case platform::scroll::Bottom:
        to = info.maximum - page;
        break;
    default:
        return std::nullopt;
    }
    // Example: minimum 0, maximum 1000 and page 200 keep the result within 0..800. When the page
    // exceeds the range, the upper bound falls back to the minimum.
    return std::clamp(to, info.minimum, std::max(info.minimum, info.maximum - page));
}

} // namespace NSHarrowen
