/*
 * Pixel-box tests and measures that the face rules and the label proposer use to judge where a
 * label stands against a control, jack or item, with Right() and Bottom() taken as the edges just
 * past a box, as Level and Across use them.
 */
#include "tools/picgen/facerules/FaceGeometry.h"

#include "tools/picgen/FaceNames.h"

#include <algorithm>

namespace facerules {

int GapSquared(const FaceRect& a, const FaceRect& b)
{
    // Each axis gap is the larger one-sided gap, or 0 where the spans overlap. For example, if a
    // has a Right of 10, b has an x of 13 and the two share rows, dx is 3, dy is 0 and the result
    // is 9.
    const int dx = std::max({0, a.x - b.Right(), b.x - a.Right()});
    const int dy = std::max({0, a.y - b.Bottom(), b.y - a.Bottom()});
    return dx * dx + dy * dy;
}

bool Level(const FaceRect& a, const FaceRect& b)
{
    return a.y < b.Bottom() && b.y < a.Bottom();
}

bool Across(const FaceRect& a, const FaceRect& b)
{
    return a.x < b.Right() && b.x < a.Right();
}

bool Heads(const FaceRect& name, const FaceRect& item)
{
    return name.Bottom() <= item.y && item.y - name.Bottom() <= kLine && Across(name, item);
}

bool StraightOverOrUnder(const FaceRect& box, const FaceRect& item)
{
    const int cx = box.x + box.w / 2;
    // RowsApart is negative where the rows overlap, so a down value from 0 to kLine holds only for
    // a box wholly over or under the item.
    const int down = RowsApart(box, item);
    return cx >= item.x && cx < item.Right() && down >= 0 && down <= kLine;
}

bool InItsLabelPlace(const FaceRect& box, const FaceRect& jack)
{
    const int cx = box.x + box.w / 2;
    const int cy = box.y + box.h / 2;
    const bool inLine = (cx >= jack.x && cx < jack.Right()) || (cy >= jack.y && cy < jack.Bottom());
    return inLine && GapSquared(box, jack) <= kBesideJack;
}

bool FeedsKnob(const FaceRect& jack, const FaceRect& knob)
{
    return picgen::KnobTakesIn(knob, jack);
}

std::string SideOf(const FaceRect& box, const FaceRect& control)
{
    // Over and under are tested first, so a box that is both above and before the control reads as
    // over.
    return box.Bottom() <= control.y ? "over"
        : box.y >= control.Bottom()  ? "under"
        : box.Right() <= control.x   ? "before"
        : box.x >= control.Right()   ? "after"
                                     : "on";
}

int RowsApart(const FaceRect& a, const FaceRect& b)
{
    return std::max(a.y - b.Bottom(), b.y - a.Bottom());
}

int ColumnsApart(const FaceRect& a, const FaceRect& b)
{
    return std::max(a.x - b.Right(), b.x - a.Right());
}

FaceRect Bounds(const FaceRect& a, const FaceRect& b)
{
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

} // namespace facerules
