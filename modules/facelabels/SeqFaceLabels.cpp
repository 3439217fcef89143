#include "modules/facelabels/FaceLabelRows.h"

// The labels of the Seq tab's faces: each face's controls' names in
// their parameters' order, then its jacks' and its own name.
namespace {

using enum FaceLabelOf;
using enum FaceLabelFont;
using enum FaceLabelMark;

constexpr FaceLabelRow kRows[] = {
    // EventSeq
    {"EventSeq", Control, "Steps", "Steps", Tiny, 178, 19},
    {"EventSeq", Control, "Loop", "Loop", Tiny, 116, 17},
    // The legend "Output A" over "Output B" names the Output buttons in the
    // order they stand. It stands off them, up under the link output, as near
    // to it and to the Steps buttons as to its own: the rows over the buttons
    // are where the row A output's "Out A" stands, the one spot by that jack.
    {"EventSeq", Control, "Output A", "Output A", Tiny, 218, 19, NearerToAnother | AsNearToAnother | OverAJack},
    {"EventSeq", Control, "Output B", "Output B", Tiny, 218, 25, CloseUnder},
    {"EventSeq", Row, "Event A 1", "Event A", Tiny, 49, 15},
    {"EventSeq", Row, "Event B 1", "Event B", Tiny, 49, 26},
    {"EventSeq", Jack, "Clk", "Clk", Tiny, 20, 16},
    {"EventSeq", Jack, "Link", "Link", Tiny, 217, 5},
    {"EventSeq", Jack, "Rst", "Rst", Tiny, 15, 28},
    // At the face's left edge and foot, no spot holds "Snc", 12 columns wide
    // and 5 turned: after the jack, the 5 columns a pixel off it and off the
    // second row's first button leave the word, turned, against its ring;
    // over it, the 5 rows between its ring and the reset input's, a pixel off
    // both, stand as near to the reset input as to it, and a row lower the
    // word lies on its ring.
    {"EventSeq", Jack, "Snc", "Snc", Tiny, 0, 0, Unprinted},
    {"EventSeq", Jack, "Out (row A)", "Out A", Tiny, 231, 34},
    // At the right edge, no spot holds "Out B": its Output button stands a
    // pixel before its ring and the row's last step 2 pixels before the
    // button, the face's edge after it and its foot under it, and every spot
    // over it is nearer to the row A output. "Out A" over the column and the
    // legend name the outputs in the order they stand.
    {"EventSeq", Jack, "Out (row B)", "Out (row B)", Tiny, 0, 0, Unprinted},

    // CtrlSeq
    {"CtrlSeq", Row, "Level 1", "Level", Tiny, 28, 22},
    {"CtrlSeq", Control, "Steps", "Steps", Tiny, 172, 17},
    {"CtrlSeq", Control, "Polarity", "Polarity", Tiny, 220, 72},
    {"CtrlSeq", Control, "Loop", "Loop", Tiny, 81, 13},
    {"CtrlSeq", Jack, "Clk", "Clk", Tiny, 4, 16},
    {"CtrlSeq", Jack, "Rst", "Rst", Tiny, 5, 45},
    {"CtrlSeq", Jack, "Out", "Out", Tiny, 221, 88},
    {"CtrlSeq", Jack, "Snc", "Snc", Tiny, 4, 76},
    {"CtrlSeq", Jack, "Link", "Link", Tiny, 218, 44},

    // NoteSeqA
    {"NoteSeqA", Row, "Note 1", "Note", Tiny, 32, 23},
    {"NoteSeqA", Control, "Steps", "Steps", Tiny, 178, 16},
    {"NoteSeqA", Control, "Rec step", "Rec Step", Tiny, 220, 43},
    {"NoteSeqA", Control, "Record", "Record", Tiny, 203, 14},
    {"NoteSeqA", Control, "Stop", "Stop", Tiny, 211, 23},
    {"NoteSeqA", Control, "Loop", "Loop", Tiny, 118, 16},
    {"NoteSeqA", Jack, "Clk", "Clk", Tiny, 4, 16},
    {"NoteSeqA", Jack, "Rst", "Rst", Tiny, 5, 45},
    {"NoteSeqA", Jack, "Out", "Out", Tiny, 221, 88},
    {"NoteSeqA", Jack, "Snc", "Snc", Tiny, 4, 76},
    {"NoteSeqA", Jack, "Link", "Link", Tiny, 218, 58},
    {"NoteSeqA", Jack, "Gclk", "Gclk", Tiny, 217, 73},

    // NoteSeqB
    {"NoteSeqB", Row, "Note 1", "Note", Tiny, 33, 21},
    {"NoteSeqB", Control, "Steps", "Steps", Tiny, 167, 16},
    {"NoteSeqB", Control, "Rec step", "Rec\nStep", Tiny, 232, 43},
    {"NoteSeqB", Control, "Record", "Rec", Tiny, 217, 5},
    {"NoteSeqB", Control, "Stop", "Stop", Tiny, 213, 20},
    {"NoteSeqB", Control, "Loop", "Loop", Tiny, 97, 16},
    {"NoteSeqB", Jack, "Clk", "Clk", Tiny, 4, 15},
    {"NoteSeqB", Jack, "Rst", "Rst", Tiny, 5, 42},
    {"NoteSeqB", Jack, "Out", "Out", Tiny, 220, 118},
    {"NoteSeqB", Jack, "Snc", "Snc", Tiny, 20, 116},
    {"NoteSeqB", Jack, "Link", "Link", Tiny, 233, 76},
    {"NoteSeqB", Jack, "Gclk", "Gclk", Tiny, 233, 103},
};

} // namespace

std::span<const FaceLabelRow> SeqFaceLabels()
{
    return kRows;
}
