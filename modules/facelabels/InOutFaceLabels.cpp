/*
 * Holds the In/Out tab's label table: where each jack and control name stands on a face, its
 * printed text and its font. InOutFaceLabels hands out the whole table, and FaceLabelRowsOf scans
 * it alongside the other tabs' tables, keeping the rows whose type matches. Rows of one type stand
 * together in the order their labels are drawn, so the order of a type's rows is significant.
 */
#include "modules/facelabels/FaceLabelRows.h"

// The labels of the In/Out tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

// A row's type must equal the name FaceLabelRowsName gives that type, or FaceLabelRowsOf will
// never find the row. x and y are the label's top-left corner in face pixels. No row here sets
// marks, so each one keeps the default None. Where space is tight, the jack's name stays "Out 1"
// while the printed text shortens to "O1" (AudioIn, PolyAreaIn, NoteDetect).
constexpr FaceLabelRow kRows[] = {
    // Keyboard
    {"Keyboard", Jack, "Out 1", "Out 1", Tiny, 101, 9},
    {"Keyboard", Jack, "Out 2", "Out 2", Tiny, 177, 9},
    {"Keyboard", Jack, "Out 3", "Out 3", Tiny, 215, 9},

    // KbdPatch
    {"KbdPatch", Jack, "Out 1", "Out 1", Normal, 11, 27},
    {"KbdPatch", Jack, "Out 2", "Out 2", Normal, 133, 27},
    {"KbdPatch", Jack, "Out 3", "Out 3", Normal, 195, 27},

    // MIDIGlobal
    {"MIDIGlobal", Jack, "Out 1", "Out 1", Normal, 89, 8},
    {"MIDIGlobal", Jack, "Out 2", "Out 2", Normal, 146, 8},
    {"MIDIGlobal", Jack, "Out 3", "Out 3", Normal, 205, 8},

    // AudioIn
    {"AudioIn", Jack, "Out 1", "O1", Tiny, 222, 2},
    {"AudioIn", Jack, "Out 2", "O2", Tiny, 238, 2},

    // PolyAreaIn
    {"PolyAreaIn", Jack, "Out 1", "O1", Tiny, 223, 2},
    {"PolyAreaIn", Jack, "Out 2", "O2", Tiny, 238, 2},

    // 1 output
    {"1 output", Control, "Level", "Level", Normal, 218, 1},
    {"1 output", Control, "Dest", "Dest", Normal, 85, 10},
    {"1 output", Control, "Mute", "Mute", Normal, 168, 10},

    // 2 outputs
    {"2 outputs", Control, "Level", "Level", Normal, 218, 1},
    {"2 outputs", Control, "Dest", "Dest", Normal, 83, 10},
    {"2 outputs", Control, "Mute", "Mute", Normal, 139, 10},
    {"2 outputs", Jack, "In 1", "I1", Normal, 173, 9},
    {"2 outputs", Jack, "In 2", "I2", Normal, 199, 9},

    // 4 outputs
    {"4 outputs", Control, "Level", "Level", Normal, 218, 1},
    {"4 outputs", Jack, "In 1", "I1", Normal, 97, 21},
    {"4 outputs", Jack, "In 2", "I2", Normal, 125, 21},
    {"4 outputs", Jack, "In 3", "I3", Normal, 155, 21},
    {"4 outputs", Jack, "In 4", "I4", Normal, 185, 21},

    // NoteDetect
    {"NoteDetect", Control, "Note", "Note", Normal, 71, 11},
    {"NoteDetect", Jack, "Out 1", "O1", Tiny, 196, 9},
    {"NoteDetect", Jack, "Out 2", "O2", Tiny, 224, 9},

    // KeybSplit
    {"KeybSplit", Control, "Upper note", "Upper Note", Tiny, 125, 6},
    {"KeybSplit", Control, "Lower note", "Lower Note", Tiny, 47, 31},
    {"KeybSplit", Jack, "In 1", "In 1", Tiny, 182, 3},
    {"KeybSplit", Jack, "In 2", "In 2", Tiny, 182, 32},
    {"KeybSplit", Jack, "Out 1", "Out 1", Tiny, 215, 3},
    {"KeybSplit", Jack, "Out 2", "Out 2", Tiny, 215, 29},
};

} // namespace

// The span views the static array itself, so it never dangles and the caller owns nothing.
std::span<const FaceLabelRow> InOutFaceLabels()
{
    // The array converts to a span whose size is its row count.
    return kRows;
}
