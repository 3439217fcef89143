#include "modules/facelabels/FaceLabelRows.h"

// The labels of the Env tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

constexpr FaceLabelRow kRows[] = {
    // ADSR-Env
    {"ADSR-Env", Control, "Atk type", "Attack Type", Tiny, 83, 6},
    {"ADSR-Env", Control, "Attack", "Attack", Tiny, 33, 55},
    // The gaps between the knobs of its row are narrower than a name with four
    // pixels to spare; every knob of the row is named on the same side, the
    // first in the clear.
    {"ADSR-Env", Control, "Decay", "Dcy", Tiny, 82, 55, AlongARow},
    {"ADSR-Env", Control, "Sustain", "Sus", Tiny, 119, 55, AlongARow},
    {"ADSR-Env", Control, "Release", "Rel", Tiny, 156, 55, AlongARow},
    {"ADSR-Env", Control, "Invert", "Invert", Tiny, 148, 6},
    {"ADSR-Env", Jack, "In 1", "In 1", Normal, 20, 24},
    {"ADSR-Env", Jack, "In 2", "In 2", Normal, 20, 41},

    // AD-Env
    {"AD-Env", Control, "Attack", "Attack", Tiny, 73, 26},
    {"AD-Env", Control, "Decay", "Decay", Tiny, 129, 26},
    {"AD-Env", Control, "Env type", "Env\nType", Tiny, 30, 11},

    // Mod-Env
    {"Mod-Env", Control, "Attack", "Attack", Tiny, 15, 38},
    {"Mod-Env", Control, "Decay", "Decay", Tiny, 82, 8},
    {"Mod-Env", Control, "Sustain", "Sustain", Tiny, 107, 8},
    {"Mod-Env", Control, "Release", "Release", Tiny, 143, 8},
    {"Mod-Env", Control, "Attack MA", "Atk\nMA", Tiny, 63, 49},
    {"Mod-Env", Control, "Decay MA", "Dcy\nMA", Tiny, 100, 49},
    {"Mod-Env", Control, "Sustain MA", "Sus\nMA", Tiny, 136, 49},
    {"Mod-Env", Control, "Release MA", "Release MA", Tiny, 178, 55},
    {"Mod-Env", Control, "Invert", "Invert", Tiny, 204, 39},
    {"Mod-Env", Jack, "In 1", "I1", Tiny, 21, 26},
    {"Mod-Env", Jack, "In 2", "I2", Tiny, 20, 58},
    {"Mod-Env", Jack, "In 3", "I3", Tiny, 20, 77},

    // AHD-Env
    {"AHD-Env", Control, "Attack", "Attack", Tiny, 22, 42},
    {"AHD-Env", Control, "Hold", "Hold", Tiny, 94, 5},
    {"AHD-Env", Control, "Decay", "Decay", Tiny, 141, 5},
    {"AHD-Env", Control, "Attack MA", "Atk\nMA", Tiny, 76, 36},
    {"AHD-Env", Control, "Hold MA", "Hold\nMA", Tiny, 119, 36},
    {"AHD-Env", Control, "Decay MA", "Decay\nMA", Tiny, 166, 36},
    {"AHD-Env", Jack, "In 2", "I2", Tiny, 39, 55},
    // Each right before the amount knob it feeds, whose name tells it: 6 and 7
    // pixels between the knob before it and its ring's marks, where the tiny
    // "I3" needs 7 and a pixel clear on each side.
    {"AHD-Env", Jack, "In 3", "I3", Tiny, 0, 0, Unprinted},
    {"AHD-Env", Jack, "In 4", "I4", Tiny, 0, 0, Unprinted},
    {"AHD-Env", Jack, "In 1", "I1", Tiny, 21, 58},

    // Multi-Env
    {"Multi-Env", Row, "Level 1", "Level", Tiny, 1, 16},
    {"Multi-Env", Row, "Time 1", "Time", Tiny, 5, 62},
    {"Multi-Env", Control, "Sus place", "Sustain Place", Tiny, 188, 33},
    // Its buttons stand in the strip between the title and the graph, three
    // pixels over the level boxes: before them the title leaves 11 pixels (12
    // for a name touching them), after them the graph 5, where the tiny
    // "Pol/Wave" takes 33.
    {"Multi-Env", Control, "Pol/Wave", "Polarity/Wave", Tiny, 41, 12, HeadsAnotherItem},

    // EnvFollower
    {"EnvFollower", Control, "Attack", "Attack", Normal, 69, 25},
    {"EnvFollower", Control, "Release", "Rel", Normal, 143, 25},
};

} // namespace

std::span<const FaceLabelRow> EnvFaceLabels()
{
    return kRows;
}
