#include "tools/picgen/LabelPlacer.h"

#include "tools/picgen/BitmapFont.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace picgen {

namespace {

// Empty pixels kept between a label and the items it must not touch, and
// between two labels: across, more than a blank within a label, so that two
// labels side by side never read as one; down, between two labels one over
// the other, more than between a label's own lines, so that they never read
// as one name of two lines (a clear gap).
constexpr int kClearance = 1;
constexpr int kLabelGapAcross = 6;
constexpr int kLabelGapDown = 1;
constexpr int kLineGap = 1;
constexpr int kStackedGap = 4;

// Where a label keeps its clearance from the items, and its gap from
// other labels.
FaceRect Padded(const FaceRect& box)
{
    return box.Inflated(kClearance);
}

FaceRect Spaced(const FaceRect& box)
{
    return {box.x - kLabelGapAcross, box.y - kLabelGapDown, box.w + 2 * kLabelGapAcross, box.h + 2 * kLabelGapDown};
}

// Where no other label may stand right over or under a label, overlapping
// it across.
FaceRect StackSpaced(const FaceRect& box, int gap)
{
    return {box.x, box.y - gap, box.w, box.h + 2 * gap};
}

// A w x h box on one side of the target, gap pixels off it, its middle
// slid along that side from the target's (by half as much beside it).
FaceRect SpotBeside(const FaceRect& target, LabelSide side, int gap, int slide, int w, int h)
{
    const int cx = target.x + target.w / 2 - w / 2;
    const int cy = target.y + target.h / 2 - h / 2;
    switch (side) {
    case LabelSide::Above:
        return {cx + slide, target.y - gap - h, w, h};
    case LabelSide::Below:
        return {cx + slide, target.Bottom() + gap, w, h};
    case LabelSide::Left:
        return {target.x - gap - w, cy + slide / 2, w, h};
    case LabelSide::Right:
        break;
    }
    return {target.Right() + gap, cy + slide / 2, w, h};
}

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

// The spots a w x h box may take on a face, one bit per top-left corner.
// The corners whose box comes too near a given box form a rectangle, ruled
// out row by row: a search over every spot costs about the face's area, not
// the spots times the boxes, and visits only the free ones.
class CSpotGrid {
public:
    CSpotGrid(int faceWidth, int faceHeight, int w, int h)
        : w_(w), h_(h), columns_(std::max(0, faceWidth - w + 1)), rows_(std::max(0, faceHeight - h + 1)),
          words_((columns_ + kBits - 1) / kBits), ruledOut_(static_cast<size_t>(words_) * static_cast<size_t>(rows_))
    {
        // No corner past the last column.
        for (int y = 0; y < rows_; ++y)
            Rule(y, columns_, words_ * kBits);
    }

    // Rules out every corner whose box, grown by the margins, overlaps r as
    // FaceRect::Intersects tells; an empty r covers nothing.
    void RuleOutNear(const FaceRect& r, int across, int down)
    {
        if (r.w <= 0 || r.h <= 0 || w_ + 2 * across <= 0 || h_ + 2 * down <= 0)
            return;
        const int x0 = std::max(0, r.x - w_ - across + 1);
        const int x1 = std::min(columns_, r.Right() + across);
        for (int y = std::max(0, r.y - h_ - down + 1); y < std::min(rows_, r.Bottom() + down); ++y)
            Rule(y, x0, x1);
    }

    size_t FreeCount() const
    {
        size_t n = 0;
        for (const uint64_t word : ruledOut_)
            n += static_cast<size_t>(std::popcount(~word));
        return n;
    }

    // Calls visit(x, y) for every free corner, row by row.
    template <typename Visit> void ForEachFree(const Visit& visit) const
    {
        for (int y = 0; y < rows_; ++y)
            for (int k = 0; k < words_; ++k)
                for (uint64_t free = ~ruledOut_[Index(k, y)]; free != 0; free &= free - 1)
                    visit(k * kBits + std::countr_zero(free), y);
    }

private:
    static constexpr int kBits = 64;

    size_t Index(int word, int y) const { return static_cast<size_t>(y * words_ + word); }

    // Rules out the corners x0 to x1 (past the end) of a row.
    void Rule(int y, int x0, int x1)
    {
        for (int x = x0; x < x1;) {
            const int bit = x % kBits;
            const int n = std::min(kBits - bit, x1 - x);
            const uint64_t ones = n == kBits ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
            ruledOut_[Index(x / kBits, y)] |= ones << bit;
            x += n;
        }
    }

    int w_;
    int h_;
    int columns_;
    int rows_;
    int words_;
    std::vector<uint64_t> ruledOut_;
};

std::string ReadOnOneLine(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    const bool column =
        lines.size() > 1 && std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.size() == 1; });
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (const std::string& line : lines) {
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
        for (int y = 0; y < flat.Height(); ++y)
            for (int x = 0; x < flat.Width(); ++x)
                if (flat.At(x, y) != kKey)
                    raster.Set(box.x + y, box.Bottom() - 1 - x, flat.At(x, y));
        return;
    }
    int y = box.y;
    for (const std::string& line : Lines(text)) {
        const int w = CBitmapFont::TextWidth(line, 1, size);
        CBitmapFont::Draw(raster, box.x + (box.w - w) / 2, y, line, colour, 1, size);
        y += CBitmapFont::Height(size) + kLineGap;
    }
}

CLabelPlacer::CLabelPlacer(int width, int height, std::vector<FaceRect> obstacles)
    : width_(width), height_(height), obstacles_(std::move(obstacles))
{ }

bool CLabelPlacer::IsFree(const FaceRect& box) const
{
    if (box.x < 0 || box.y < 0 || box.Right() > width_ || box.Bottom() > height_)
        return false;
    const FaceRect padded = Padded(box);
    const FaceRect spaced = Spaced(box);
    const FaceRect stackSpaced = StackSpaced(box, kStackedGap);
    return std::none_of(obstacles_.begin(), obstacles_.end(),
                        [&padded](const FaceRect& r) { return padded.Intersects(r); }) &&
        std::none_of(taken_.begin(), taken_.end(),
                     [&](const FaceRect& r) { return spaced.Intersects(r) || stackSpaced.Intersects(r); });
}

std::optional<CLabelPlacer::Placement> CLabelPlacer::Place(const FaceRect& target,
                                                           const std::vector<std::string>& texts,
                                                           const std::vector<LabelSide>& sides, Need need,
                                                           const Accept& accept)
{
    if (texts.empty())
        return std::nullopt;
    // An optional label in the normal font only.
    std::vector<FontSize> sizes = {FontSize::Normal};
    if (need != Need::Optional)
        sizes.push_back(FontSize::Tiny);
    for (const std::string& text : texts)
        for (const FontSize size : sizes)
            if (auto placed = PlaceAs(target, text, size, sides, Need::Beside, accept))
                return placed;
    if (need != Need::Required)
        return std::nullopt;
    return PlaceNearby(target, texts.back(), FontSize::Tiny, accept);
}

std::optional<CLabelPlacer::Placement> CLabelPlacer::PlaceAs(const FaceRect& target, const std::string& text,
                                                             FontSize size, const std::vector<LabelSide>& sides,
                                                             Need need, const Accept& accept)
{
    for (const std::string& form : {text, InTwoLines(text)})
        if (!form.empty())
            if (auto placed = PlaceText(size, target, form, sides, accept))
                return placed;
    if (need != Need::Required)
        return std::nullopt;
    return PlaceNearby(target, text, size, accept);
}

std::optional<CLabelPlacer::Placement> CLabelPlacer::PlaceBeside(const FaceRect& target, const std::string& text,
                                                                 FontSize size, const std::vector<LabelSide>& sides,
                                                                 const Accept& accept)
{
    return PlaceAs(target, text, size, sides, Need::Beside, accept);
}

std::optional<FaceRect> CLabelPlacer::NearestFreeSpot(const FaceRect& target, int w, int h,
                                                      const std::function<bool(const FaceRect&)>& fits) const
{
    // As IsFree tells, for every spot at once.
    CSpotGrid grid(width_, height_, w, h);
    for (const FaceRect& r : obstacles_)
        grid.RuleOutNear(r, kClearance, kClearance);
    for (const FaceRect& r : taken_) {
        grid.RuleOutNear(r, kLabelGapAcross, kLabelGapDown);
        grid.RuleOutNear(r, 0, kStackedGap);
    }
    const int cx = target.x + target.w / 2 - w / 2;
    const int cy = target.y + target.h / 2 - h / 2;
    // Nearest first; between spots as near, the one read first (row by row).
    std::vector<std::tuple<int, int, int>> spots;
    spots.reserve(grid.FreeCount());
    grid.ForEachFree([&](int x, int y) { spots.emplace_back((x - cx) * (x - cx) + (y - cy) * (y - cy), y, x); });
    std::sort(spots.begin(), spots.end());
    for (const auto& [distance, y, x] : spots)
        if (const FaceRect box{x, y, w, h}; !fits || fits(box))
            return box;
    return std::nullopt;
}

// Last, the free spot on the face nearest to the target.
std::optional<CLabelPlacer::Placement> CLabelPlacer::PlaceNearby(const FaceRect& target, const std::string& text,
                                                                 FontSize size, const Accept& accept)
{
    const FaceRect extent = LabelSize(text, size);
    const auto box = NearestFreeSpot(target, extent.w, extent.h, [&](const FaceRect& spot) {
        return !accept || accept({spot, text, size});
    });
    if (!box)
        return std::nullopt;
    taken_.push_back(*box);
    return Placement{*box, text, size};
}

std::optional<CLabelPlacer::Placement> CLabelPlacer::PlaceText(FontSize size, const FaceRect& target,
                                                               const std::string& text,
                                                               const std::vector<LabelSide>& sides,
                                                               const Accept& accept)
{
    const FaceRect extent = LabelSize(text, size);
    const int w = extent.w;
    const int h = extent.h;
    // The centred spot first, then slid along the side.
    constexpr int kSlides[] = {0, -3, 3, -6, 6, -10, 10, -14, 14, -18, 18, -24, 24};
    for (const LabelSide side : sides)
        for (int gap = 1; gap <= 5; ++gap)
            for (const int slide : kSlides) {
                const FaceRect box = SpotBeside(target, side, gap, slide, w, h);
                if (IsFree(box) && (!accept || accept({box, text, size}))) {
                    taken_.push_back(box);
                    return Placement{box, text, size};
                }
            }
    return std::nullopt;
}

} // namespace picgen
