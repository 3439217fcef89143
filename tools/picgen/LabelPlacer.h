#pragma once

#include "tools/picgen/BitmapFont.h"
#include "tools/picgen/FaceRect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace picgen {

// Where a label may go relative to what it names.
enum class LabelSide { Above, Below, Left, Right };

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

// Places short texts on a face so that none covers an item, the title strip
// or another label: each request tries the texts it is given (the whole name
// first) at the places around its target, nearest first; labels one over the
// other a clear gap apart. It proposes the places of a new face's labels.
class CLabelPlacer {
public:
    CLabelPlacer(int width, int height, std::vector<FaceRect> obstacles);

    struct Placement {
        FaceRect box;
        std::string text; // a line break where it takes two lines
        FontSize size;
        bool turned = false;
    };
    // Whether a label may stand where it is placed, beyond being free.
    using Accept = std::function<bool(const Placement&)>;
    // The first free spot for one of the texts around the target, trying the
    // sides in the order given: each text on one line, then on two lines, in
    // the normal font and then, unless the label is optional, in the tiny
    // one, before the next (shorter) text is tried; last, for a label that
    // must be had, the nearest free spot anywhere. The spot is then taken.
    enum class Need { Required, Beside, Optional };
    std::optional<Placement> Place(const FaceRect& target, const std::vector<std::string>& texts,
                                   const std::vector<LabelSide>& sides, Need need = Need::Required,
                                   const Accept& accept = {});

    // One text in one font, on one line or on two, beside the target on the
    // sides given; the spot is then taken.
    std::optional<Placement> PlaceBeside(const FaceRect& target, const std::string& text, FontSize size,
                                         const std::vector<LabelSide>& sides, const Accept& accept = {});

private:
    // Free of the items, a pixel off each.
    bool IsFree(const FaceRect& box) const;
    // The free spot for a w x h box nearest to the target's centre that fits.
    std::optional<FaceRect> NearestFreeSpot(const FaceRect& target, int w, int h,
                                            const std::function<bool(const FaceRect&)>& fits) const;
    // One text in one font, on one line or on two, beside the target on the
    // sides given; else, for a label that must be had, at the nearest free
    // spot anywhere. The spot is then taken.
    std::optional<Placement> PlaceAs(const FaceRect& target, const std::string& text, FontSize size,
                                     const std::vector<LabelSide>& sides, Need need, const Accept& accept);
    std::optional<Placement> PlaceNearby(const FaceRect& target, const std::string& text, FontSize size,
                                         const Accept& accept);
    std::optional<Placement> PlaceText(FontSize size, const FaceRect& target, const std::string& text,
                                       const std::vector<LabelSide>& sides, const Accept& accept);

    int width_;
    int height_;
    std::vector<FaceRect> obstacles_;
    std::vector<FaceRect> taken_;
};

} // namespace picgen
