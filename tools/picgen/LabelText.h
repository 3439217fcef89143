#pragma once

#include "tools/picgen/BitmapFont.h"
#include "tools/picgen/FaceRect.h"

#include <string>
#include <vector>

namespace picgen {

// The size of a label's text, which may hold a line break; a turned one's
// lines run upward, so its width is the lines' height.
FaceRect LabelSize(const std::string& text, FontSize size, bool turned = false);
// The text broken in two lines at the blank that makes them most even, or
// empty where it has no blank that leaves two letters at least on each line.
std::string InTwoLines(const std::string& text);
// A label's text as a reader takes it on one line: its lines one after the
// other with a blank between, or, where it stands as a column of single
// characters ("M" over "A" in a gap a line of them does not fit), the
// letters as one word, a number after them set off by a blank ("MA 2").
std::string ReadOnOneLine(const std::string& text);
// A label's text as a reader takes it: one line, capitals (the tiny font
// has no others).
std::string AsRead(const std::string& text);
// Draws a label in its box, each line centred.
void DrawLabel(CRaster& raster, const FaceRect& box, const std::string& text, uint32_t colour, FontSize size,
               bool turned = false);

} // namespace picgen
