#include "modules/facelabels/FaceLabelRows.h"

// The labels of the Osc tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

constexpr FaceLabelRow kRows[] = {
    // MasterOsc
    {"MasterOsc", Control, "Freq coars", "Freq Coarse", Tiny, 44, 11},
    {"MasterOsc", Control, "Freq fine", "Freq Fine", Tiny, 130, 3},
    {"MasterOsc", Control, "Pitch MA 1", "Pitch\nMA 1", Tiny, 178, 5},
    {"MasterOsc", Control, "Pitch MA 2", "Pitch\nMA 2", Tiny, 203, 5},

    // OscA
    {"OscA", Control, "Freq coars", "Freq Coarse", Tiny, 40, 16},
    {"OscA", Control, "Freq fine", "Freq\nFine", Tiny, 104, 10},
    {"OscA", Control, "KBT", "KBT", Tiny, 140, 16},
    {"OscA", Control, "Pulse wdth", "Pulse Width", Tiny, 166, 13},
    {"OscA", Control, "Waveform", "Wave", Tiny, 208, 5},
    {"OscA", Control, "Pitch MA 1", "Pitch MA 1", Tiny, 13, 56},
    // The gaps between the knobs of its row are narrower than a name with four
    // pixels to spare; every knob of the row is named on the same side, the
    // first in the clear.
    {"OscA", Control, "Pitch MA 2", "Pitch MA 2", Tiny, 65, 56, AlongARow},
    {"OscA", Control, "FM amount", "FM Amount", Tiny, 108, 56, AlongARow},
    {"OscA", Control, "Pulse w MA", "PW MA", Tiny, 190, 77},
    {"OscA", Jack, "In 3", "In 3", Tiny, 155, 72},
    {"OscA", Jack, "In 5", "In 5", Tiny, 157, 59},
    // Each between the knob before it (or the face's edge) and the knob that
    // takes it in: 0 to 4 px between its ring's marks and those, where the tiny
    // "I1" needs 7 and a pixel clear on each side; 2 rows over it under the
    // knobs' names, 2 under it over the strip.
    {"OscA", Jack, "In 1", "In 1", Tiny, 0, 0, Unprinted},
    {"OscA", Jack, "In 2", "In 2", Tiny, 0, 0, Unprinted},
    {"OscA", Jack, "In 4", "In 4", Tiny, 0, 0, Unprinted},

    // OscB
    {"OscB", Control, "Freq coars", "Freq Coarse", Tiny, 40, 16},
    {"OscB", Control, "Freq fine", "Freq\nFine", Tiny, 104, 10},
    {"OscB", Control, "KBT", "KBT", Tiny, 140, 16},
    {"OscB", Control, "Waveform", "Wave", Tiny, 207, 51},
    {"OscB", Control, "Pitch MA 1", "Pitch\nMA 1", Tiny, 22, 50},
    {"OscB", Control, "Pitch MA 2", "MA 2", Tiny, 65, 56},
    {"OscB", Control, "FM amount", "FM Amount", Tiny, 129, 71},
    {"OscB", Control, "Pulse w MA", "Pulse\nWidth MA", Tiny, 182, 14},
    {"OscB", Control, "Mute", "Mute", Tiny, 200, 73},
    {"OscB", Jack, "In 1", "I1", Normal, 5, 55},
    {"OscB", Jack, "In 2", "I2", Normal, 46, 55},
    {"OscB", Jack, "In 3", "I3", Normal, 160, 32},

    // OscC
    {"OscC", Control, "Freq coars", "Freq\nCoarse", Tiny, 90, 10},
    {"OscC", Control, "Freq fine", "Freq Fine", Tiny, 130, 18},
    // The knob it modulates stands 6-7 pixels after it, where "MA" on one line
    // takes 9: "M" over "A" in the gap between the two.
    {"OscC", Control, "Pitch MA", "M\nA", Tiny, 79, 38},
    {"OscC", Control, "FM amount", "FM\nAmt", Tiny, 203, 41},
    {"OscC", Control, "Mute", "Mute", Tiny, 212, 32},
    {"OscC", Jack, "In 3", "In 3", Tiny, 148, 38},
    {"OscC", Jack, "In 2", "In 2", Tiny, 25, 38},
    {"OscC", Jack, "In 1", "In 1", Tiny, 193, 4},

    // SpectralOsc
    {"SpectralOsc", Control, "Freq coars", "Freq Coarse", Tiny, 49, 14},
    {"SpectralOsc", Control, "Freq fine", "Freq Fine", Tiny, 135, 3},
    {"SpectralOsc", Control, "S Shape", "Shape", Tiny, 175, 15},
    {"SpectralOsc", Control, "Partials", "Partials", Tiny, 214, 27},
    {"SpectralOsc", Control, "Pitch MA 1", "Pitch MA 1", Tiny, 14, 41},
    {"SpectralOsc", Control, "Pitch MA 2", "Pitch MA 2", Tiny, 55, 41},
    // The gaps between the knobs of its row are narrower than a name with four
    // pixels to spare; every knob of the row is named on the same side, the
    // first in the clear.
    {"SpectralOsc", Control, "FM amount", "FM Amt", Tiny, 110, 42, AlongARow},
    {"SpectralOsc", Control, "S Shape MA", "MA", Tiny, 204, 55},

    // FormantOsc
    {"FormantOsc", Control, "Freq coars", "Freq\nCoarse", Tiny, 94, 10},
    {"FormantOsc", Control, "Freq fine", "Freq\nFine", Tiny, 127, 12},
    {"FormantOsc", Control, "Timbre", "Timbre", Tiny, 203, 2},
    {"FormantOsc", Control, "Pitch MA 1", "Pitch\nMA 1", Tiny, 6, 16},
    // The knob it modulates stands 6-7 pixels after it, where "MA" on one line
    // takes 9: "M" over "A" in the gap between the two.
    {"FormantOsc", Control, "Pitch MA 2", "M\nA\n2", Tiny, 84, 32},
    {"FormantOsc", Jack, "In 3", "In 3", Normal, 150, 2},

    // OscSlvA
    {"OscSlvA", Control, "Detune", "Detune", Tiny, 96, 11},
    {"OscSlvA", Control, "Dtune fine", "Fine", Tiny, 135, 11},
    {"OscSlvA", Control, "Waveform", "Waveform", Tiny, 183, 16},
    {"OscSlvA", Control, "FM amount", "FM Amt", Tiny, 183, 26},
    {"OscSlvA", Jack, "In 3", "I3", Normal, 166, 24},
    {"OscSlvA", Jack, "In 2", "I2", Normal, 239, 23},
    {"OscSlvA", Jack, "In 1", "I1", Normal, 3, 26},

    // OscSlvB
    {"OscSlvB", Control, "Detune", "Detune", Tiny, 89, 3},
    {"OscSlvB", Control, "Dtune fine", "Fine", Tiny, 125, 3},
    {"OscSlvB", Control, "Pulse wdth", "PW", Tiny, 216, 1},
    {"OscSlvB", Control, "Pulse w MA", "Pulse\nWidth MA", Tiny, 155, 2},
    {"OscSlvB", Control, "Mute", "Mute", Tiny, 224, 16},

    // OscSlvC
    {"OscSlvC", Control, "Detune", "Detune", Tiny, 89, 3},
    {"OscSlvC", Control, "Dtune fine", "Fine", Tiny, 125, 3},
    {"OscSlvC", Control, "FM amount", "FM\nAmount", Tiny, 180, 1},
    {"OscSlvC", Control, "Mute", "Mute", Tiny, 212, 17},

    // OscSlvD
    {"OscSlvD", Control, "Detune", "Detune", Tiny, 89, 3},
    {"OscSlvD", Control, "Dtune fine", "Fine", Tiny, 125, 3},
    {"OscSlvD", Control, "FM amount", "FM\nAmount", Tiny, 180, 1},
    {"OscSlvD", Control, "Mute", "Mute", Tiny, 212, 17},

    // OscSlvE
    {"OscSlvE", Control, "Detune", "Detune", Tiny, 89, 3},
    {"OscSlvE", Control, "Dtune fine", "Fine", Tiny, 125, 3},
    {"OscSlvE", Control, "FM amount", "FM\nAmt", Tiny, 176, 2},
    {"OscSlvE", Control, "Mute", "Mute", Tiny, 221, 16},
    {"OscSlvE", Jack, "In 2", "I2", Normal, 156, 6},
    {"OscSlvE", Jack, "In 1", "I1", Normal, 202, 6},

    // OscSineBank
    {"OscSineBank", Row, "Detune 1", "Detune", Tiny, 121, 36},
    {"OscSineBank", Row, "Fine t 1", "Fine", Tiny, 2, 92},
    {"OscSineBank", Row, "Level 1", "Lvl 1", Tiny, 22, 99},
    {"OscSineBank", Step, "Level 2", "2", Tiny, 69, 99},
    {"OscSineBank", Step, "Level 3", "3", Tiny, 110, 99},
    {"OscSineBank", Step, "Level 4", "4", Tiny, 151, 99},
    {"OscSineBank", Step, "Level 5", "5", Tiny, 192, 99},
    {"OscSineBank", Step, "Level 6", "6", Tiny, 233, 99},
    {"OscSineBank", Row, "Mute 1", "Mute", Tiny, 0, 70},
    {"OscSineBank", Jack, "In 8", "In 8", Tiny, 158, 134},
    {"OscSineBank", Jack, "In 7", "In 7", Tiny, 108, 134},
    // Over the first level input "In 1" would stand right under "Fine", the
    // fine-tune row's name, and read on from it: it stands under its jack, the
    // other five over theirs.
    {"OscSineBank", Jack, "In 1", "In 1", Tiny, 4, 128, OffItsRowsSide},
    {"OscSineBank", Jack, "In 2", "In 2", Tiny, 45, 104},
    {"OscSineBank", Jack, "In 3", "In 3", Tiny, 86, 104},
    {"OscSineBank", Jack, "In 4", "In 4", Tiny, 127, 104},
    {"OscSineBank", Jack, "In 5", "In 5", Tiny, 168, 104},
    {"OscSineBank", Jack, "In 6", "In 6", Tiny, 209, 104},

    // OscSlvFM
    {"OscSlvFM", Control, "Detune", "Detune", Tiny, 89, 3},
    {"OscSlvFM", Control, "Detun Fine", "Fine", Tiny, 125, 3},
    {"OscSlvFM", Control, "FM Amount", "FM Amount", Tiny, 193, 2},
    {"OscSlvFM", Control, "Mute", "Mute", Tiny, 224, 16},
    {"OscSlvFM", Jack, "In 2", "I2", Tiny, 181, 2},
    {"OscSlvFM", Jack, "In 1", "I1", Tiny, 157, 2},

    // Noise
    {"Noise", Control, "Color", "Color", Normal, 114, 9},

    // PercOsc
    {"PercOsc", Control, "Pitch", "Pitch", Tiny, 160, 9},
    {"PercOsc", Control, "Click", "Click", Tiny, 41, 18},
    {"PercOsc", Control, "Decay", "Decay", Tiny, 70, 18},
    {"PercOsc", Control, "Pitch MA", "MA", Tiny, 143, 37},
    {"PercOsc", Control, "Pitch fine", "Fine", Tiny, 191, 8},
    {"PercOsc", Control, "Mute", "Mute", Tiny, 200, 47},
    {"PercOsc", Jack, "In 2", "In 2", Normal, 20, 42},
    {"PercOsc", Jack, "In 1", "In 1", Normal, 20, 26},

    // DrumSynth
    {"DrumSynth", Control, "Osc1 Pitch", "Osc1\nPitch", Tiny, 39, 20},
    {"DrumSynth", Control, "Osc2 Dtune", "Osc2\nDetune", Tiny, 80, 20},
    {"DrumSynth", Control, "Osc1 Decay", "Osc1\nDecay", Tiny, 11, 86},
    {"DrumSynth", Control, "Osc2 Decay", "Osc2\nDecay", Tiny, 66, 83},
    {"DrumSynth", Control, "Osc1 Level", "Osc1\nLevel", Tiny, 55, 110},
    {"DrumSynth", Control, "Osc2 Level", "Osc2\nLevel", Tiny, 110, 110},
    {"DrumSynth", Control, "Filt. Freq", "Filter\nFreq", Tiny, 119, 12},
    {"DrumSynth", Control, "Filt. Res", "Res", Tiny, 152, 18},
    {"DrumSynth", Control, "Filt. Swp", "Filter\nSweep", Tiny, 172, 12},
    {"DrumSynth", Control, "Filt. Dcy", "Decay", Tiny, 199, 18},
    {"DrumSynth", Control, "Filt. Type", "Type", Tiny, 228, 47},
    {"DrumSynth", Control, "Bend Amt", "Bend Amt", Tiny, 116, 58},
    {"DrumSynth", Control, "Bend Decay", "Bend Dcy", Tiny, 156, 90},
    {"DrumSynth", Control, "Click", "Click", Tiny, 194, 58},
    {"DrumSynth", Control, "Noise", "Noise", Tiny, 225, 58},
    {"DrumSynth", Control, "Mute", "Mute", Tiny, 212, 107},
    {"DrumSynth", Jack, "In 1", "I1", Normal, 20, 73},
    {"DrumSynth", Jack, "In 2", "I2", Normal, 20, 114},
};

} // namespace

std::span<const FaceLabelRow> OscFaceLabels()
{
    return kRows;
}
