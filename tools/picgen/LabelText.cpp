/*
 * Splits, reads, measures and draws label texts, with each task going through Lines, which breaks
 * a text at its line breaks. LabelSize and DrawLabel stack lines kLineGap rows apart, so a box
 * sized by LabelSize holds exactly what DrawLabel draws. InTwoLines picks its split by measuring
 * with LabelSize, and AsRead builds on ReadOnOneLine. A turned label is measured and drawn as a
 * flat one with its axes swapped.
 */
#include "tools/picgen/LabelText.h"

#include "tools/picgen/BitmapFont.h"

#include <algorithm>
#include <cctype>

namespace picgen {

namespace {

// The empty rows between a label's own lines.
constexpr int kLineGap = 1;

// Always yields at least one line: an empty text gives one empty line, and a trailing break gives
// an empty last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::string ReadOnOneLine(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    const bool column =
        lines.size() > 1 && std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.size() == 1; });
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (const std::string& line : lines) {
        // Only a column joins, and there every line has one character, so line[0] is never read on
        // an empty line; "M\nA\n2" joins M and A, then 2 differs in being a digit and gets a
        // blank: "MA 2".
        const bool joined = column && !out.empty() && digit(line[0]) == digit(out.back());
        out += (out.empty() || joined ? "" : " ") + line;
    }
    return out;
}

std::string AsRead(const std::string& text)
{
    std::string out = ReadOnOneLine(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

FaceRect LabelSize(const std::string& text, FontSize size, bool turned)
{
    if (turned) {
        const FaceRect flat = LabelSize(text, size);
        return {0, 0, flat.h, flat.w};
    }
    const std::vector<std::string> lines = Lines(text);
    int w = 0;
    for (const std::string& line : lines)
        w = std::max(w, CBitmapFont::TextWidth(line, 1, size));
    const int n = static_cast<int>(lines.size());
    // Two lines take two font heights plus one gap row.
    return {0, 0, w, n * CBitmapFont::Height(size) + (n - 1) * kLineGap};
}

std::string InTwoLines(const std::string& text)
{
    std::string best;
    int bestWidth = 0;
    // Neither line a lone letter or digit: "In 4" stays one line.
    for (size_t i = text.find(' ', 2); i != std::string::npos && i + 2 < text.size(); i = text.find(' ', i + 1)) {
        std::string split = text;
        split[i] = '\n';
        // Measured in the normal font whatever size the label will use; the split with the
        // narrowest widest line wins, and ties keep the earlier blank.
        const int w = LabelSize(split, FontSize::Normal).w;
        if (best.empty() || w < bestWidth) {
            best = split;
            bestWidth = w;
        }
    }
    return best;
}

void DrawLabel(CRaster& raster, const FaceRect& box, const std::string& text, uint32_t colour, FontSize size,
               bool turned)
{
    if (turned) {
        // Drawn flat on a scrap of the face turned back, then turned onto
        // the face: the flat picture's column x is the face's row from the
        // box's foot, its row y the face's column.
        constexpr uint32_t kKey = 0xFF00FF;
        CRaster flat(box.h, box.w, kKey);
        DrawLabel(flat, {0, 0, box.h, box.w}, text, colour, size);
        // Pixels still in the key colour are unpainted and skipped, so the face shows through;
        // flat x counts up from the box's foot, so the lines read upward.
        for (int y = 0; y < flat.Height(); ++y)
            for (int x = 0; x < flat.Width(); ++x)
                if (flat.At(x, y) != kKey)
                    raster.Set(box.x + y, box.Bottom() - 1 - x, flat.At(x, y));
        return;
    }
    int y = box.y;
    for (const std::string& line : Lines(text)) {
        const int w = CBitmapFont::TextWidth(line, 1, size);
        // Integer halving leaves an odd spare pixel on the right.
        CBitmapFont::Draw(raster, box.x + (box.w - w) / 2, y, line, colour, 1, size);
        y += CBitmapFont::Height(size) + kLineGap;
    }
}

} // namespace picgen
