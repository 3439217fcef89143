#pragma once

#include "framework/base/Rect.h"
#include "platform/graphics/PixelBuffer.h"

#include <string>
#include <vector>

class CDialogLog;

namespace banktest {

// The lines a log box shows, kept as the pixels of its lines on the screen:
// what a person reads there, compared with a drawing of the lines it should
// read in the same font.
class CShownLog {
public:
    CShownLog() = default;
    // The box's lines as the screen shows them now.
    CShownLog(const CDialogLog& box, const platform::PixelBuffer& screen);

    // Whether the box shows these lines, from its top, and nothing else; a
    // line ending in "..." need only begin with the text before it. No box
    // shows no lines.
    bool Shows(const std::vector<std::string>& lines) const;

private:
    // The lines drawn as the box draws them, with their text `inset` pixels
    // from its left; the columns a line only begins in are marked in `free`.
    // Empty when the lines do not fit in the box.
    platform::PixelBuffer Draw(const std::vector<std::string>& lines, int inset, std::vector<bool>& free) const;

    bool shown_ = false;
    NSHarrowen::CRect frame_;
    platform::PixelBuffer pixels_;
};

} // namespace banktest
