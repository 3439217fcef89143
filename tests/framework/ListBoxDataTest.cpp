/*
 * Tests the list box data model and its helpers. The model is a table of cell texts with a
 * selection mark per row. Clicks and arrow keys become selection requests, which ApplyListRequest
 * turns into marks. Scrolling and column edges are computed by their own helpers. A
 * CListBoxRequest is a kind, a row and a second row, with 65535 filling any row the request does
 * not use.
 */
#include "framework/lists/ListBoxData.h"

#include <gtest/gtest.h>

using namespace NSHarrowen;

namespace {

// Builds a two-column table whose first column holds each row's index as text.
CListBoxData Numbered(int32_t rows)
{
    CListBoxData data(2, rows);
    for (int32_t r = 0; r < rows; ++r)
        data.SetCellText(0, r, std::to_string(r));
    return data;
}

TEST(ListBoxDataTest, RowsGrowAndEmptyWithTheirTextsAndMarks)
{
    CListBoxData data = Numbered(3);
    data.SetRowSelected(2, true);
    // Adding rows keeps the existing texts and marks; the new rows start empty and unmarked.
    data.AddRows(2);
    ASSERT_EQ(data.GetRowCount(), 5);
    EXPECT_EQ(data.GetCellText(0, 2), "2");
    EXPECT_EQ(data.GetCellText(0, 3), "");
    EXPECT_TRUE(data.IsRowSelected(2));
    EXPECT_FALSE(data.IsRowSelected(3));
    // Outside the table: ignored and empty.
    data.SetCellText(5, 0, "x");
    data.SetCellText(0, 99, "x");
    EXPECT_EQ(data.GetCellText(0, 99), "");
    data.RemoveAllRows();
    EXPECT_EQ(data.GetRowCount(), 0);
    data.SetColumnTitle(1, "Name");
    EXPECT_EQ(data.GetColumnTitle(1), "Name");
    // A title never set reads as empty.
    EXPECT_EQ(data.GetColumnTitle(0), "");
}

CModifierKeys Mods(bool shift, bool control)
{
    CModifierKeys m;
    m.flags[1] = shift ? 1 : 0;
    m.flags[8] = control ? 1 : 0; // the second control flag counts too
    return m;
}

TEST(ListBoxDataTest, ClicksMakeRequestsByModifier)
{
    // A plain click selects only the row. Shift selects from the anchor (the third argument), or
    // just the row when there is no anchor. Ctrl adds the row, or removes it when the last
    // argument is true. A click on no row clears.
    EXPECT_EQ(ListRequestForClick(4, Mods(false, false), 1, false), (CListBoxRequest{kListSelectOne, 4, 65535}));
    EXPECT_EQ(ListRequestForClick(4, Mods(true, false), 1, false), (CListBoxRequest{kListSelectRange, 4, 1}));
    EXPECT_EQ(ListRequestForClick(4, Mods(true, false), kNoRow, false), (CListBoxRequest{kListSelectOne, 4, 65535}));
    EXPECT_EQ(ListRequestForClick(4, Mods(false, true), 1, false), (CListBoxRequest{kListAddRow, 4, 65535}));
    EXPECT_EQ(ListRequestForClick(4, Mods(false, true), 1, true), (CListBoxRequest{kListRemoveRow, 4, 65535}));
    EXPECT_EQ(ListRequestForClick(kNoRow, Mods(false, false), 1, false).kind, kListClear);
}

TEST(ListBoxDataTest, ArrowKeysMoveAndExtendTheSelection)
{
    CKeyEvent down;
    down.code = kKeyDown;
    CKeyEvent up;
    up.code = kKeyUp;
    CKeyEvent shiftDown = down;
    shiftDown.modifiers.flags[1] = 1;
    CKeyEvent shiftUp = up;
    shiftUp.modifiers.flags[1] = 1;

    // The second argument is the current row, the third the anchor and the last the row count.
    // Down with nothing selected starts at row 0, while Down on the last row and Up on row 0 stay
    // where they are.
    EXPECT_EQ(*ListRequestForKey(down, kNoRow, kNoRow, 10), (CListBoxRequest{kListSelectOne, 0, 65535}));
    EXPECT_EQ(*ListRequestForKey(down, 9, 9, 10), (CListBoxRequest{kListSelectOne, 9, 65535}));
    EXPECT_EQ(*ListRequestForKey(up, 0, 0, 10), (CListBoxRequest{kListSelectOne, 0, 65535}));
    EXPECT_EQ(*ListRequestForKey(up, 5, 5, 10), (CListBoxRequest{kListSelectOne, 4, 65535}));
    // Shift+Down without an anchor requests rows 0 to 1.
    EXPECT_EQ(*ListRequestForKey(shiftDown, kNoRow, kNoRow, 10), (CListBoxRequest{kListSelectRange, 1, 0}));
    // Shift plus an arrow moves the current row one step and keeps the anchor: from 3 with anchor
    // 2, Down gives 4 to 2 and Up gives 2 to 2.
    EXPECT_EQ(*ListRequestForKey(shiftDown, 3, 2, 10), (CListBoxRequest{kListSelectRange, 4, 2}));
    EXPECT_EQ(*ListRequestForKey(shiftUp, 3, 2, 10), (CListBoxRequest{kListSelectRange, 2, 2}));
    // No request when Shift+Up has no row to extend, the list is empty, or the key, like Left, is
    // not handled.
    EXPECT_FALSE(ListRequestForKey(shiftUp, kNoRow, kNoRow, 10));
    EXPECT_FALSE(ListRequestForKey(down, kNoRow, kNoRow, 0)); // an empty list
    CKeyEvent other;
    other.code = kKeyLeft;
    EXPECT_FALSE(ListRequestForKey(other, 1, 1, 10));
}

TEST(ListBoxDataTest, RequestsChangeTheMarks)
{
    CListBoxData data = Numbered(6);
    // The range is inclusive, marking rows 1 to 4.
    ApplyListRequest(data, {kListSelectRange, 1, 4});
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(data.IsRowSelected(r), r >= 1 && r <= 4) << r;
    ApplyListRequest(data, {kListRemoveRow, 2, 65535});
    ApplyListRequest(data, {kListAddRow, 5, 65535});
    EXPECT_FALSE(data.IsRowSelected(2));
    EXPECT_TRUE(data.IsRowSelected(5));
    // SelectOne clears every other mark, so row 5 loses its mark.
    ApplyListRequest(data, {kListSelectOne, 0, 65535});
    EXPECT_TRUE(data.IsRowSelected(0));
    EXPECT_FALSE(data.IsRowSelected(5));
    ApplyListRequest(data, {kListClear, 65535, 65535});
    EXPECT_FALSE(data.IsRowSelected(0));
}

TEST(ListBoxDataTest, ScrollGeometry)
{
    // 10 rows with 4 visible: greatest first row 7, at the bar's end.
    EXPECT_EQ(VisibleRowCount(64, 16), 4);
    // A partly shown row counts: 60 / 16 = 3.75 still gives 4.
    EXPECT_EQ(VisibleRowCount(60, 16), 4);
    // 10 - 4 + 1 = 7; with fewer rows than fit, the greatest first row stays 0.
    EXPECT_EQ(GreatestFirstRow(10, 4), 7);
    // At the greatest first row the bar stands at its end, 999; with both at 0 the position is 0.
    EXPECT_EQ(ListBarPosition(7, 7), 999);
    EXPECT_EQ(ListBarPosition(0, 0), 0);
    EXPECT_EQ(GreatestFirstRow(2, 4), 0);
}

TEST(ListBoxDataTest, ColumnEdgesShareTheWidthAndMoveTogether)
{
    // Each of the 3 columns gets 100 / 3 rounded up, 34, and the edges add up from there, so the
    // last edge reaches 102, past the width.
    auto edges = EvenColumnEdges(100, 3);
    EXPECT_EQ(edges, (std::vector<int16_t>{34, 68, 102}));
    // Width 10 puts column 1's right edge at 34 + 10 = 44, and every later edge moves by the same
    // -24. Column 7 does not exist and changes nothing.
    SetColumnWidth(edges, 1, 10);
    EXPECT_EQ(edges, (std::vector<int16_t>{34, 44, 78}));
    SetColumnWidth(edges, 7, 10);
    EXPECT_EQ(edges.size(), 3u);
}

} // namespace
