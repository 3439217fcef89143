#include "modules/facelabels/FaceLabelRows.h"

// The labels of the Audio tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

constexpr FaceLabelRow kRows[] = {
    // Clip
    {"Clip", Control, "Clip MA", "Clip\nMA", Tiny, 84, 4},
    {"Clip", Control, "Clip", "Clip", Tiny, 120, 3},
    {"Clip", Jack, "In 1", "I1", Normal, 213, 27},
    {"Clip", Jack, "In 2", "I2", Normal, 54, 10},

    // Overdrive
    {"Overdrive", Control, "Overdrv MA", "Drive\nMA", Tiny, 82, 4},
    {"Overdrive", Control, "Overdrive", "Overdrive", Tiny, 110, 3},

    // WaveWrap
    {"WaveWrap", Control, "Wrap MA", "Wrap\nMA", Tiny, 82, 4},
    {"WaveWrap", Control, "Wrap gain", "Wrap Gain", Tiny, 109, 3},
    {"WaveWrap", Jack, "In 1", "I1", Normal, 213, 27},
    {"WaveWrap", Jack, "In 2", "I2", Normal, 54, 11},

    // Quantizer
    {"Quantizer", Control, "Bits", "Bits", Tiny, 122, 10},

    // Delay
    {"Delay", Control, "Time MA", "Time\nMA", Tiny, 86, 5},
    {"Delay", Control, "Time", "Time", Tiny, 163, 5},
    {"Delay", Jack, "Out 1", "Out 1", Tiny, 215, 5},
    {"Delay", Jack, "Out 2", "Out 2", Tiny, 215, 28},

    // Sample&Hold

    // Diode
    {"Diode", Control, "Type", "Type", Normal, 78, 11},

    // StChorus
    {"StChorus", Control, "Detune", "Detune", Normal, 92, 5},
    {"StChorus", Control, "Amount", "Amount", Normal, 133, 5},
    {"StChorus", Jack, "Out 1", "Out 1", Normal, 207, 1},
    {"StChorus", Jack, "Out 2", "Out 2", Normal, 205, 30},
    // Its button shows "B": the strips over and under it, 20 pixels between
    // the rings of its input and its outputs, hold "Out 1" and "Out 2", where
    // "Byp" and a blank take 17, leaving an output's label 3.
    {"StChorus", Control, "Bypass", "Byp", Tiny, 0, 0, Unprinted},

    // Phaser
    {"Phaser", Control, "Phase Rate", "Phase\nRate", Tiny, 17, 20},
    {"Phaser", Control, "Phaser LFO", "Phaser LFO", Tiny, 47, 69},
    // The gaps between the knobs of its row are narrower than a name with four
    // pixels to spare; every knob of the row is named on the same side, the
    // first in the clear.
    {"Phaser", Control, "C freq MA", "Ctr Freq MA", Tiny, 93, 71, AlongARow},
    {"Phaser", Control, "Center frq", "Center\nFreq", Tiny, 94, 6},
    {"Phaser", Control, "Spread MA", "Spread\nMA", Tiny, 222, 38},
    {"Phaser", Control, "Feedback", "Feedback", Tiny, 140, 15},
    {"Phaser", Control, "Peaks", "Peaks", Tiny, 149, 66},
    {"Phaser", Control, "Spread", "Spread", Tiny, 179, 42},
    {"Phaser", Control, "Depth", "Depth", Tiny, 57, 29},
    {"Phaser", Control, "Input Lvl", "Input Lvl", Tiny, 192, 75},
    // Its button shows "B": over it, the 44 pixels from where "Input Lvl"
    // (whose knob has no side free) clears the input to the LED hold that
    // name, which with "Byp" and the blank between takes 49.
    {"Phaser", Control, "Bypass", "Byp", Tiny, 0, 0, Unprinted},

    // InvLevShift
    // The Shift buttons stand 7 pixels after the Inv button and 5 before the
    // input, 2 rows under the top line and 3 over the foot: the name stands
    // turned, touching the first of them.
    {"InvLevShift", Control, "Shift", "Shift", Tiny, 111, 3, Turned},

    // Shaper
    {"Shaper", Control, "Curve", "Curve", Normal, 52, 11},

    // Compressor
    {"Compressor", Control, "Attack", "Attack", Tiny, 6, 52},
    {"Compressor", Control, "Release", "Release", Tiny, 43, 52},
    {"Compressor", Control, "Threshold", "Threshold", Tiny, 77, 52},
    {"Compressor", Control, "Ratio", "Ratio", Tiny, 125, 52},
    {"Compressor", Control, "Ref Level", "Ref\nLevel", Tiny, 159, 46},
    {"Compressor", Control, "Limiter", "Limiter", Tiny, 194, 52},
    {"Compressor", Control, "SC Active", "SC\nAct", Tiny, 47, 19},
    {"Compressor", Control, "SC Monitor", "SC\nMon", Tiny, 69, 19},
    {"Compressor", Control, "Bypass", "Bypass", Tiny, 227, 43},
    {"Compressor", Jack, "In 1", "I1", Tiny, 16, 17},
    {"Compressor", Jack, "In 3", "I3", Tiny, 17, 34},
    {"Compressor", Jack, "In 2", "I2", Tiny, 42, 10},
    {"Compressor", Jack, "Out 1", "O1", Tiny, 224, 75},
    {"Compressor", Jack, "Out 2", "O2", Tiny, 224, 88},

    // Expander
    {"Expander", Control, "Attack", "Attack", Tiny, 6, 53},
    {"Expander", Control, "Release", "Release", Tiny, 43, 53},
    {"Expander", Control, "Threshold", "Threshold", Tiny, 77, 53},
    {"Expander", Control, "Ratio", "Ratio", Tiny, 125, 53},
    {"Expander", Control, "Gate", "Gate", Tiny, 162, 53},
    {"Expander", Control, "Gate Hold", "Gate\nHold", Tiny, 201, 47},
    {"Expander", Control, "SC Active", "SC\nAct", Tiny, 49, 20},
    {"Expander", Control, "SC Monitor", "SC\nMon", Tiny, 68, 20},
    {"Expander", Control, "Bypass", "Bypass", Tiny, 227, 43},
    {"Expander", Jack, "In 1", "I1", Tiny, 16, 19},
    {"Expander", Jack, "In 3", "I3", Tiny, 17, 36},
    {"Expander", Jack, "In 2", "I2", Tiny, 42, 11},
    {"Expander", Jack, "Out 1", "O1", Tiny, 224, 75},
    {"Expander", Jack, "Out 2", "O2", Tiny, 224, 88},

    // RingMod
    {"RingMod", Control, "Depth MA", "Depth MA", Normal, 94, 9},
    {"RingMod", Control, "Depth", "Depth", Normal, 146, 1},
    {"RingMod", Jack, "In 2", "In 2", Normal, 175, 27},
    {"RingMod", Jack, "In 1", "In 1", Normal, 232, 4},
    {"RingMod", Jack, "In 3", "In 3", Normal, 68, 22},

    // Digitizer
    {"Digitizer", Control, "Bits", "Bits", Tiny, 52, 16},
    {"Digitizer", Control, "SampleRate", "Sample Rate", Tiny, 185, 6},
    // The knob it modulates stands 6-7 pixels after it, where "MA" on one line
    // takes 9: "M" over "A" in the gap between the two.
    {"Digitizer", Control, "SRate MA", "M\nA", Tiny, 164, 23},
    {"Digitizer", Control, "Bits OnOff", "Bits\nOn/Off", Tiny, 4, 11},
    {"Digitizer", Control, "Rate OnOff", "Rate\nOn/Off", Tiny, 89, 4},
};

} // namespace

std::span<const FaceLabelRow> AudioFaceLabels()
{
    return kRows;
}
