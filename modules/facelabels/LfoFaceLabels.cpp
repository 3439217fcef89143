/*
 * Holds the LFO tab's label table, giving each face label its position, font and printed text.
 * LfoFaceLabels returns the whole table, and FaceLabelRowsOf filters it together with the other
 * tabs' tables by type name. A "\n" in the text breaks the label into lines, so "Rate\nMA" prints
 * as two stacked words.
 */
#include "modules/facelabels/FaceLabelRows.h"

// The labels of the LFO tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

// ClkRndGen has a heading but no rows, so this table contributes nothing for it. LFOSlvB to
// LFOSlvE, RndStepGen and RandomGen each carry the same single row, a Normal "Rate\nMult" at 200,
// 6, so moving one of those labels means editing that type's own row. No row here sets any marks.
constexpr FaceLabelRow kRows[] = {
    // LFOA
    {"LFOA", Control, "Rate", "Rate", Tiny, 26, 20},
    {"LFOA", Control, "Range", "Range", Tiny, 119, 24},
    {"LFOA", Control, "Waveform", "Waveform", Tiny, 177, 45},
    {"LFOA", Control, "Rate MA", "Rate\nMA", Tiny, 42, 32},
    {"LFOA", Control, "KBT", "KBT", Tiny, 147, 55},
    {"LFOA", Control, "Phase", "Phase", Tiny, 149, 2},
    {"LFOA", Control, "Mute", "Mute", Tiny, 201, 58},

    // LFOB
    {"LFOB", Control, "Rate", "Rate", Tiny, 26, 19},
    {"LFOB", Control, "Range", "Range", Tiny, 120, 24},
    {"LFOB", Control, "Phase", "Phase", Tiny, 149, 2},
    {"LFOB", Control, "Rate MA", "Rate MA", Tiny, 30, 39},
    {"LFOB", Control, "KBT", "KBT", Tiny, 140, 33},
    {"LFOB", Control, "Pulse w MA", "PW MA", Tiny, 171, 36},
    {"LFOB", Control, "Pulse wdth", "Pulse Width", Tiny, 199, 23},
    {"LFOB", Jack, "In 1", "In 1", Tiny, 6, 46},
    {"LFOB", Jack, "In 2", "In 2", Tiny, 160, 61},

    // LFOC
    {"LFOC", Control, "Rate", "Rate", Tiny, 102, 11},
    {"LFOC", Control, "Range", "Range", Tiny, 150, 25},
    {"LFOC", Control, "Waveform", "Waveform", Tiny, 184, 18},
    {"LFOC", Control, "Rate MA", "Rate\nMA", Tiny, 68, 38},
    {"LFOC", Control, "Mute", "Mute", Tiny, 212, 32},

    // LFOSlvA
    {"LFOSlvA", Control, "Rate mul", "Rate\nMultiplier", Tiny, 87, 7},
    {"LFOSlvA", Control, "Phase", "Phase", Tiny, 149, 3},
    {"LFOSlvA", Control, "Waveform", "Waveform", Tiny, 126, 28},
    {"LFOSlvA", Control, "Mute", "Mute", Tiny, 218, 31},

    // LFOSlvB
    {"LFOSlvB", Control, "Rate mul", "Rate\nMult", Normal, 200, 6},

    // LFOSlvC
    {"LFOSlvC", Control, "Rate mul", "Rate\nMult", Normal, 200, 6},

    // LFOSlvD
    {"LFOSlvD", Control, "Rate mul", "Rate\nMult", Normal, 200, 6},

    // LFOSlvE
    {"LFOSlvE", Control, "Rate mul", "Rate\nMult", Normal, 200, 6},

    // ClkGen
    {"ClkGen", Control, "Rate", "Rate", Normal, 124, 6},
    {"ClkGen", Control, "Active", "Active", Normal, 153, 8},
    {"ClkGen", Jack, "Out 1", "Out 1", Normal, 207, 3},
    {"ClkGen", Jack, "Out 2", "Out 2", Normal, 205, 16},
    {"ClkGen", Jack, "Out 3", "Out 3", Normal, 205, 29},

    // ClkRndGen

    // RndStepGen
    {"RndStepGen", Control, "Rate mul", "Rate\nMult", Normal, 200, 6},

    // RandomGen
    {"RandomGen", Control, "Rate mul", "Rate\nMult", Normal, 200, 6},

    // RndPulsGen
    {"RndPulsGen", Control, "Density", "Density", Normal, 138, 10},

    // PatternGen
    {"PatternGen", Control, "Pattern", "Pattern", Tiny, 96, 5},
    {"PatternGen", Control, "Bank", "Bank", Tiny, 141, 5},
    {"PatternGen", Control, "Delta", "Delta", Tiny, 227, 5},
    {"PatternGen", Control, "Step", "Step", Tiny, 198, 7},
    {"PatternGen", Jack, "In 1", "I1", Normal, 8, 28},
    {"PatternGen", Jack, "In 2", "I2", Normal, 34, 28},
};

} // namespace

// Returns a view over the static table, so it never dangles and is never copied per call.
std::span<const FaceLabelRow> LfoFaceLabels()
{
    // The size of the span is the row count of the array.
    return kRows;
}
