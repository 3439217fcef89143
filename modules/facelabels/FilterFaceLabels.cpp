#include "modules/facelabels/FaceLabelRows.h"

// The labels of the Filter tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

constexpr FaceLabelRow kRows[] = {
    // FilterA
    {"FilterA", Control, "Frequency", "Frequency", Tiny, 69, 11},

    // FilterB
    {"FilterB", Control, "Frequency", "Frequency", Tiny, 69, 11},

    // FilterC
    {"FilterC", Control, "Frequency", "Frequency", Tiny, 57, 14},
    {"FilterC", Control, "Resonance", "Resonance", Tiny, 142, 14},
    {"FilterC", Control, "Gain comp", "Gain\nComp", Tiny, 91, 41},
    {"FilterC", Jack, "Out 3", "Out 3", Tiny, 215, 44},
    {"FilterC", Jack, "Out 2", "Out 2", Tiny, 215, 29},
    {"FilterC", Jack, "Out 1", "Out 1", Tiny, 215, 14},

    // FilterD
    {"FilterD", Control, "Frequency", "Frequency", Tiny, 63, 25},
    {"FilterD", Control, "KBT", "KBT", Tiny, 111, 19},
    {"FilterD", Control, "Resonance", "Resonance", Tiny, 113, 61},
    {"FilterD", Control, "Freq MA", "MA", Tiny, 55, 38},
    {"FilterD", Jack, "Out 1", "Out 1", Tiny, 215, 25},
    {"FilterD", Jack, "Out 2", "Out 2", Tiny, 215, 42},
    {"FilterD", Jack, "Out 3", "Out 3", Tiny, 215, 58},

    // FilterE
    {"FilterE", Control, "Type", "Type", Tiny, 115, 12},
    {"FilterE", Control, "Gain comp", "Gain Comp", Tiny, 128, 1},
    {"FilterE", Control, "Freq MA 1", "Freq\nMA 1", Tiny, 45, 69},
    {"FilterE", Control, "Frequency", "Freq", Tiny, 81, 32},
    {"FilterE", Control, "KBT", "KBT", Tiny, 89, 43},
    {"FilterE", Control, "Res MA", "Res\nMA", Tiny, 182, 49},
    {"FilterE", Control, "Resonance", "Res", Tiny, 138, 42},
    // Its name and the Resonance knob's contend for the one spot by both their
    // controls: this one stands off.
    {"FilterE", Control, "Slope", "Slope", Tiny, 210, 41, AsNearToAnother},
    {"FilterE", Control, "Freq MA 2", "Freq\nMA 2", Tiny, 19, 23},
    {"FilterE", Control, "Bypass", "Byp", Tiny, 221, 63},
    {"FilterE", Jack, "In 3", "I3", Normal, 185, 73},
    {"FilterE", Jack, "In 2", "I2", Normal, 1, 28},

    // FilterF
    {"FilterF", Control, "Frequency", "Frequency", Tiny, 54, 20},
    {"FilterF", Control, "KBT", "KBT", Tiny, 107, 32},
    {"FilterF", Control, "Resonance", "Resonance", Tiny, 139, 77},
    {"FilterF", Control, "Freq MA 1", "Freq MA 1", Tiny, 6, 21},
    {"FilterF", Control, "Freq MA 2", "Freq MA 2", Tiny, 19, 77},
    {"FilterF", Control, "Slope", "Slope", Tiny, 207, 41},
    {"FilterF", Jack, "In 1", "I1", Normal, 8, 45},
    {"FilterF", Jack, "In 2", "I2", Normal, 4, 73},

    // VocalFilter
    {"VocalFilter", Control, "Vowel 1", "Vowel 1", Tiny, 92, 10},
    {"VocalFilter", Control, "Vowel 2", "Vowel 2", Tiny, 148, 4},
    {"VocalFilter", Control, "Vowel 3", "Vowel 3", Tiny, 193, 10},
    {"VocalFilter", Control, "Level", "Level", Tiny, 172, 42},
    // A value box or a button stands over the big knob and a knob on either
    // side, with no row free between: the name stands turned in the column right
    // after it.
    {"VocalFilter", Control, "Navigator", "Navigator", Tiny, 161, 33, Turned},
    {"VocalFilter", Control, "Nav. MA", "Navigator MA", Tiny, 83, 39},
    {"VocalFilter", Control, "Frequency", "Freq", Tiny, 36, 15},
    // The Frequency knob stands right over the amount knob and the face's foot
    // right under it; beside it the rings of the Freq input before it and of the
    // Navigator MA input after it leave 3 and 8 pixels (for a name touching the
    // knob), where "MA" takes 9. Its name stands over its input, 6 pixels across
    // and 6 up off the knob's top corner.
    {"VocalFilter", Control, "Freq MA", "Freq\nMA", Tiny, 34, 29, NearerToAnother},
    {"VocalFilter", Control, "Resonance", "Res", Tiny, 8, 24},
    {"VocalFilter", Jack, "In 2", "I2", Tiny, 78, 52},
    {"VocalFilter", Jack, "In 1", "I1", Tiny, 28, 52},

    // Vocoder
    {"Vocoder", Row, "Band 1", "Band", Normal, 3, 79},
    {"Vocoder", Control, "Level", "Level", Normal, 221, 40},
    // The Voice button stands boxed in at the face's left edge: the graph 2
    // pixels after it, the Mon button under it, its input's marks touching it
    // from above, where the tiny "Voice" takes 17 pixels and a tiny line 5 rows;
    // over the input stands the input's "I1", in the 25 pixels before the graph
    // that "Voice", a blank and "I1" (27) overrun: its name stands over the
    // graph's corner, the nearest spot that names no other control.
    {"Vocoder", Control, "Voice", "Voice", Normal, 38, 17, HeadsAnotherItem},
    {"Vocoder", Jack, "In 1", "I1", Normal, 8, 12},
    {"Vocoder", Jack, "In 2", "I2", Normal, 213, 102},

    // Filter Bank
    {"Filter Bank", Control, "LP", "LP", Normal, 11, 14},
    {"Filter Bank", Row, "Band 1", "Band", Normal, 25, 86},
    {"Filter Bank", Step, "Band 1", "1", Tiny, 32, 15},
    {"Filter Bank", Step, "Band 2", "2", Tiny, 49, 15},
    {"Filter Bank", Step, "Band 3", "3", Tiny, 66, 15},
    {"Filter Bank", Step, "Band 4", "4", Tiny, 83, 15},
    {"Filter Bank", Step, "Band 5", "5", Tiny, 100, 15},
    {"Filter Bank", Step, "Band 6", "6", Tiny, 117, 15},
    {"Filter Bank", Step, "Band 7", "7", Tiny, 134, 15},
    {"Filter Bank", Step, "Band 8", "8", Tiny, 151, 15},
    {"Filter Bank", Step, "Band 9", "9", Tiny, 168, 15},
    {"Filter Bank", Step, "Band 10", "10", Tiny, 183, 15},
    {"Filter Bank", Step, "Band 11", "11", Tiny, 200, 15},
    {"Filter Bank", Step, "Band 12", "12", Tiny, 217, 15},
    {"Filter Bank", Control, "HP", "HP", Normal, 232, 14},

    // EqMid
    {"EqMid", Control, "Mid freq", "Mid Freq", Tiny, 6, 13},
    {"EqMid", Control, "Gain", "Gain", Tiny, 101, 4},
    {"EqMid", Control, "Bandwidth", "Bandwidth", Tiny, 134, 4},
    {"EqMid", Control, "Bypass", "Byp", Tiny, 220, 31},
    {"EqMid", Control, "Input Lvl", "In\nLvl", Tiny, 176, 21},

    // EqShelving
    {"EqShelving", Control, "Freq", "Freq", Tiny, 9, 14},
    {"EqShelving", Control, "Gain", "Gain", Tiny, 113, 5},
    {"EqShelving", Control, "Shelving", "Shelf", Tiny, 143, 31},
    {"EqShelving", Control, "Bypass", "Byp", Tiny, 221, 31},
    {"EqShelving", Control, "Input Lvl", "In\nLvl", Tiny, 179, 21},
};

} // namespace

std::span<const FaceLabelRow> FilterFaceLabels()
{
    return kRows;
}
