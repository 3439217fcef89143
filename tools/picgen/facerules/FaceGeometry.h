#pragma once

#include "tools/picgen/FaceRect.h"

#include <string>

namespace facerules {

using picgen::FaceRect;

// A line's height of the normal font with the gap under it: what a name
// stands off an item it heads, at most.
constexpr int kLine = 7;
// The empty columns a blank leaves between two words: less between two
// labels, and they read as one.
constexpr int kBlankAcross = 6;

// The square of the gap a label stands off a jack at most to stand right
// beside it: 5 pixels.
constexpr int kBesideJack = 5 * 5;

// The square of the gap between two boxes: 0 where they touch or overlap.
int GapSquared(const FaceRect& a, const FaceRect& b);
// Whether two boxes share a row of pixels.
bool Level(const FaceRect& a, const FaceRect& b);
// Whether two boxes share a column of pixels.
bool Across(const FaceRect& a, const FaceRect& b);
// Whether a name stands over an item, across it and a line's height off it
// at most, where it reads as the item's heading.
bool Heads(const FaceRect& name, const FaceRect& item);
// Whether a box stands straight over or under an item, its middle within the
// item's width and a line's height off it at most.
bool StraightOverOrUnder(const FaceRect& box, const FaceRect& item);
// Whether a box stands where a jack's own label would: right beside the
// jack, its middle level with it or straight above or below it. There a name
// reads as the jack's.
bool InItsLabelPlace(const FaceRect& box, const FaceRect& jack);
// Whether a jack feeds the knob whose frame stands right after it on its row.
bool FeedsKnob(const FaceRect& jack, const FaceRect& knob);
// Where a name stands by its control: "over", "under", "before", "after" it
// or "on" it.
std::string SideOf(const FaceRect& box, const FaceRect& control);
// The empty rows between two boxes one over the other, and the empty
// columns between two side by side; negative where they overlap that way.
int RowsApart(const FaceRect& a, const FaceRect& b);
int ColumnsApart(const FaceRect& a, const FaceRect& b);
// The smallest box holding both.
FaceRect Bounds(const FaceRect& a, const FaceRect& b);

} // namespace facerules
