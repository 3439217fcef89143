#include "modules/facelabels/FaceLabelRows.h"

// The labels of the Mixer tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

constexpr FaceLabelRow kRows[] = {
    // 3 inputs mixer
    {"3 inputs mixer", Row, "Level 1", "Level", Normal, 33, 11},
    {"3 inputs mixer", Jack, "In 1", "I1", Tiny, 78, 12},
    {"3 inputs mixer", Jack, "In 2", "I2", Tiny, 129, 9},
    {"3 inputs mixer", Jack, "In 3", "I3", Tiny, 180, 9},

    // 8 inputs mixer
    {"8 inputs mixer", Row, "Level 1", "Level", Normal, 214, 29},
    {"8 inputs mixer", Jack, "In 1", "I1", Tiny, 24, 17},
    {"8 inputs mixer", Jack, "In 2", "I2", Tiny, 51, 17},
    {"8 inputs mixer", Jack, "In 3", "I3", Tiny, 77, 17},
    {"8 inputs mixer", Jack, "In 4", "I4", Tiny, 104, 17},
    {"8 inputs mixer", Jack, "In 5", "I5", Tiny, 132, 17},
    {"8 inputs mixer", Jack, "In 6", "I6", Tiny, 159, 17},
    {"8 inputs mixer", Jack, "In 7", "I7", Tiny, 186, 17},
    {"8 inputs mixer", Jack, "In 8", "I8", Tiny, 213, 17},

    // GainControl
    // Turned, touching its button, the one spot by it: 2 pixels before the
    // second input's ring, whose "In 2" stands after it instead.
    {"GainControl", Control, "Lvl Shift", "Lvl\nShift", Tiny, 182, 3, Turned | InAJacksPlace},
    // After the first input 9 pixels are left before the level shift button,
    // where "In 1" takes 12; before the second input stands the button's turned
    // name.
    {"GainControl", Jack, "In 1", "In 1", Tiny, 116, 9, OffItsRowsSide},
    {"GainControl", Jack, "In 2", "In 2", Tiny, 213, 9},

    // X-Fade
    {"X-Fade", Control, "Balance MA", "Balance MA", Tiny, 90, 8},
    {"X-Fade", Control, "Balance", "Balance", Tiny, 166, 17},
    {"X-Fade", Jack, "In 1", "In 1", Normal, 213, 7},
    {"X-Fade", Jack, "In 2", "In 2", Normal, 213, 30},
    {"X-Fade", Jack, "In 3", "In 3", Normal, 66, 20},

    // Pan
    {"Pan", Control, "Pan MA", "Pan MA", Normal, 100, 6},
    {"Pan", Control, "Pan", "Pan", Normal, 167, 6},
    {"Pan", Jack, "In 1", "In 1", Tiny, 182, 18},
    {"Pan", Jack, "In 2", "In 2", Tiny, 73, 21},
    {"Pan", Jack, "Out 1", "Out 1", Tiny, 215, 7},
    {"Pan", Jack, "Out 2", "Out 2", Tiny, 215, 27},

    // 1to2Fade
    {"1to2Fade", Control, "Out:Level", "Out Level", Normal, 55, 11},
    {"1to2Fade", Jack, "Out 1", "O1", Normal, 185, 8},
    {"1to2Fade", Jack, "Out 2", "O2", Normal, 221, 8},

    // 2to1Fade
    {"2to1Fade", Control, "In:Level", "In Level", Normal, 63, 11},
    {"2to1Fade", Jack, "In 1", "In 1", Tiny, 146, 9},
    {"2to1Fade", Jack, "In 2", "In 2", Tiny, 182, 9},

    // LevMult
    // The knob fills the face's height, 10 pixels after the Polarity button and
    // 4 before the value box: the name stands turned in the column beside it.
    {"LevMult", Control, "Gain", "Gain", Tiny, 127, 3, Turned},
    {"LevMult", Control, "Polarity", "Polarity", Tiny, 68, 12},

    // LevAdd
    // The knob fills the face's height, 10 pixels after the Polarity button and
    // 4 before the value box: the name stands turned in the column beside it.
    {"LevAdd", Control, "Offset", "Ofst", Tiny, 127, 3, Turned},
    {"LevAdd", Control, "Polarity", "Polarity", Tiny, 68, 12},

    // OnOff
    {"OnOff", Control, "Switch", "Switch", Normal, 123, 8},

    // 4-1Switch
    {"4-1Switch", Control, "Input sel", "Input Sel", Tiny, 131, 2},
    {"4-1Switch", Row, "Level 1", "Level 1", Tiny, 7, 12},
    {"4-1Switch", Step, "Level 2", "2", Tiny, 69, 12},
    {"4-1Switch", Step, "Level 3", "3", Tiny, 120, 12},
    {"4-1Switch", Step, "Level 4", "4", Tiny, 164, 12},
    {"4-1Switch", Control, "Mute", "Mute", Tiny, 215, 16},
    {"4-1Switch", Jack, "In 1", "I1", Tiny, 51, 28},
    {"4-1Switch", Jack, "In 2", "I2", Tiny, 102, 28},
    {"4-1Switch", Jack, "In 3", "I3", Tiny, 153, 28},
    {"4-1Switch", Jack, "In 4", "I4", Tiny, 204, 28},

    // 1-4Switch
    {"1-4Switch", Control, "Output sel", "Output Sel", Tiny, 130, 6},
    {"1-4Switch", Control, "Input levl", "Input Level", Tiny, 50, 27},
    {"1-4Switch", Control, "Mute", "Mute", Tiny, 137, 26},
    // Right under the selector's buttons "1" to "4", which number them: a row
    // over them, 3 px between two rings, none under them.
    {"1-4Switch", Jack, "Out 1", "Out 1", Tiny, 0, 0, Unprinted},
    {"1-4Switch", Jack, "Out 2", "Out 2", Tiny, 0, 0, Unprinted},
    {"1-4Switch", Jack, "Out 3", "Out 3", Tiny, 0, 0, Unprinted},
    {"1-4Switch", Jack, "Out 4", "Out 4", Tiny, 0, 0, Unprinted},

    // Amplifier
    {"Amplifier", Control, "Gain", "Gain", Normal, 87, 10},
};

} // namespace

std::span<const FaceLabelRow> MixerFaceLabels()
{
    return kRows;
}
