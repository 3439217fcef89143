#include "modules/facelabels/FaceLabelRows.h"

// The labels of the Ctrl tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

constexpr FaceLabelRow kRows[] = {
    // Constant
    {"Constant", Control, "Level", "Level", Normal, 203, 15},
    {"Constant", Control, "Polarity", "Polarity", Normal, 53, 12},

    // Smooth
    {"Smooth", Control, "Time", "Time", Tiny, 178, 16},

    // PortamentoA
    {"PortamentoA", Control, "Time", "Time", Normal, 96, 10},
    {"PortamentoA", Jack, "On", "On", Normal, 161, 8},

    // PortamentoB
    {"PortamentoB", Control, "Time", "Time", Normal, 96, 10},
    {"PortamentoB", Jack, "Jmp", "Jump", Normal, 149, 8},

    // NoteScaler
    {"NoteScaler", Control, "Range", "Range", Tiny, 72, 11},

    // NoteQuant
    {"NoteQuant", Control, "Range", "Range", Tiny, 100, 3},
    {"NoteQuant", Control, "Notes", "Notes", Tiny, 158, 3},

    // KeyQuant
    {"KeyQuant", Control, "Range", "Range", Normal, 158, 7},

    // PartialGen
    {"PartialGen", Control, "Range", "Range", Tiny, 91, 11},

    // ControlMixer
    // A legend left of the Shape button, the one free block of a face of one
    // crowded row: the Level knobs fill its height, 6 pixels before Invert 2 and
    // 5 before the output jack; the Invert buttons stand 2 pixels before their
    // jacks and 7 and 6 after the items before them, 3 rows under the top and 2
    // over the foot. "Inv 1" takes 16 pixels, "Lvl 1" 17. Its lines stand as
    // close as a label's own, a table read line by line.
    {"ControlMixer", Control, "Invert 1", "Inv 1", Tiny, 6, 11, NearerToAnother},
    {"ControlMixer", Control, "Level 1", "Lvl 1", Tiny, 28, 11, NearerToAnother},
    {"ControlMixer", Control, "Invert 2", "Inv 2", Tiny, 6, 17, NearerToAnother | CloseUnder},
    {"ControlMixer", Control, "Level 2", "Lvl 2", Tiny, 28, 17, NearerToAnother | CloseUnder},
    {"ControlMixer", Control, "Shape", "Shape", Tiny, 61, 12},

    // NoteVelScal
    {"NoteVelScal", Control, "Vel Sens", "Vel Sens", Normal, 40, 20},
    {"NoteVelScal", Control, "L Gain", "L Gain", Normal, 85, 1},
    {"NoteVelScal", Control, "Brk Point", "Break", Normal, 124, 1},
    {"NoteVelScal", Control, "R Gain", "R Gain", Normal, 158, 1},
    {"NoteVelScal", Jack, "Vel", "Vel", Tiny, 3, 31},
    {"NoteVelScal", Jack, "Note", "Note", Tiny, 24, 31},
};

} // namespace

std::span<const FaceLabelRow> CtrlFaceLabels()
{
    return kRows;
}
