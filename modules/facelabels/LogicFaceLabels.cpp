#include "modules/facelabels/FaceLabelRows.h"

// The labels of the Logic tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

constexpr FaceLabelRow kRows[] = {
    // PosEdgeDly
    {"PosEdgeDly", Control, "Time", "Time", Tiny, 176, 11},

    // NegEdgeDly
    {"NegEdgeDly", Control, "Time", "Time", Tiny, 176, 11},

    // Pulse
    {"Pulse", Control, "Pulse wdth", "PW", Normal, 176, 10},

    // LogicDelay
    {"LogicDelay", Control, "Time", "Time", Tiny, 176, 11},

    // LogicInv

    // LogicProc
    {"LogicProc", Control, "Type", "Type", Normal, 63, 11},
    {"LogicProc", Jack, "In 2", "In 2", Tiny, 213, 9},
    // On a face two rows high: 6 px between the Type buttons and its ring, where
    // the tiny "I1" needs 7 and a pixel clear on each side; right against the
    // XOR button, its "I" read as that edge.
    {"LogicProc", Jack, "In 1", "In 1", Tiny, 0, 0, Unprinted},

    // CompareLev
    {"CompareLev", Control, "Level", "Level", Tiny, 165, 16},
    {"CompareLev", Jack, "A", "A", Normal, 179, 5},
    {"CompareLev", Jack, "A>=C", "A>=C", Normal, 210, 8},

    // CompareAB
    {"CompareAB", Jack, "A", "A", Tiny, 151, 9},
    {"CompareAB", Jack, "B", "B", Tiny, 203, 9},
    {"CompareAB", Jack, "A>=B", "A>=B", Tiny, 217, 9},

    // ClkDiv
    {"ClkDiv", Control, "Divider", "Divider", Normal, 172, 1},
    {"ClkDiv", Jack, "Clock", "Clock", Normal, 81, 11},
    {"ClkDiv", Jack, "Rst", "Rst", Normal, 131, 8},

    // ClkDivFix
    {"ClkDivFix", Jack, "Midi cl", "MIDI Clock", Tiny, 77, 11},
    {"ClkDivFix", Jack, "Rst", "Rst", Tiny, 138, 9},
    {"ClkDivFix", Jack, "16", "16", Tiny, 225, 9},
    {"ClkDivFix", Jack, "T8", "T8", Tiny, 198, 9},
    {"ClkDivFix", Jack, "8", "8", Tiny, 172, 9},
};

} // namespace

std::span<const FaceLabelRow> LogicFaceLabels()
{
    return kRows;
}
