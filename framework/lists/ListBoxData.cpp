/*
 * Holds a list box's table and turns clicks and arrow keys into selection requests, along with the
 * arithmetic a list needs for rows, scrolling and column edges. Cells sit in one row-major vector
 * of rows × columns, while marks_ alone defines the row count, and AddRows keeps the two in step.
 * ListRequestForClick and ListRequestForKey only compute a CListBoxRequest; ApplyListRequest is
 * what changes the marks. Rows and columns outside the table are ignored when set and read as
 * empty text.
 */
#include "framework/lists/ListBoxData.h"

#include "framework/base/IntFunctions.h"

#include <algorithm>

namespace NSHarrowen {

namespace {
// Returned by reference for cells and titles outside the table, so the getters have something
// lasting to refer to.
const std::string kEmpty;
}

CListBoxData::CListBoxData(uint16_t columns, int32_t rows) : columns_(columns), titles_(columns)
{
    AddRows(rows);
}

bool CListBoxData::IsCell(uint16_t column, int32_t row) const
{
    return column < columns_ && row >= 0 && row < GetRowCount();
}

void CListBoxData::SetCellText(uint16_t column, int32_t row, const std::string& text)
{
    // Row-major index: with 3 columns, row 2, column 1 is cell 7.
    if (IsCell(column, row))
        cells_[static_cast<size_t>(row) * columns_ + column] = text;
}

const std::string& CListBoxData::GetCellText(uint16_t column, int32_t row) const
{
    return IsCell(column, row) ? cells_[static_cast<size_t>(row) * columns_ + column] : kEmpty;
}

void CListBoxData::SetColumnTitle(uint16_t column, const std::string& text)
{
    if (column < columns_)
        titles_[column] = text;
}

const std::string& CListBoxData::GetColumnTitle(uint16_t column) const
{
    return column < columns_ ? titles_[column] : kEmpty;
}

void CListBoxData::AddRows(int32_t n)
{
    if (n <= 0)
        return;
    // New rows start unselected, and cells are resized from the new mark count so the vector stays
    // rows × columns with empty texts.
    marks_.resize(marks_.size() + static_cast<size_t>(n), 0);
    cells_.resize(marks_.size() * columns_);
}

void CListBoxData::RemoveAllRows()
{
    marks_.clear();
    cells_.clear();
}

void CListBoxData::SetRowSelected(int32_t row, bool selected)
{
    if (row >= 0 && row < GetRowCount())
        marks_[static_cast<size_t>(row)] = selected ? 1 : 0;
}

bool CListBoxData::IsRowSelected(int32_t row) const
{
    return row >= 0 && row < GetRowCount() && marks_[static_cast<size_t>(row)] != 0;
}

void CListBoxData::ClearSelection()
{
    std::fill(marks_.begin(), marks_.end(), 0);
}

bool CListBoxData::RowEquals(int32_t row, const CListBoxData& other, int32_t otherRow) const
{
    if (IsRowSelected(row) != other.IsRowSelected(otherRow))
        return false;
    // Loops over this table's columns; columns the other table lacks read as empty text there.
    for (uint16_t c = 0; c < columns_; ++c)
        if (GetCellText(c, row) != other.GetCellText(c, otherRow))
            return false;
    return true;
}

void CListBoxData::CopyRow(int32_t row, const CListBoxData& other, int32_t otherRow)
{
    SetRowSelected(row, other.IsRowSelected(otherRow));
    for (uint16_t c = 0; c < columns_; ++c)
        SetCellText(c, row, other.GetCellText(c, otherRow));
}

CListBoxRequest ListRequestForClick(int32_t row, const CModifierKeys& modifiers, int32_t anchor, bool rowSelected)
{
    // A click outside the rows clears the selection; 65535 marks both row and anchor as none.
    if (row < 0)
        return {kListClear, 65535, 65535};
    const auto r = static_cast<uint16_t>(row);
    // Shift is checked before Control, so Shift+Control acts as Shift; without an anchor, Shift
    // selects just the clicked row.
    if (modifiers.IsShiftOrExtendDown())
        return anchor < 0 ? CListBoxRequest{kListSelectOne, r, 65535}
                          : CListBoxRequest{kListSelectRange, r, static_cast<uint16_t>(anchor)};
    if (modifiers.IsControlOrCommandDown())
        return {rowSelected ? kListRemoveRow : kListAddRow, r, 65535};
    return {kListSelectOne, r, 65535};
}

std::optional<CListBoxRequest> ListRequestForKey(const CKeyEvent& event, int32_t current, int32_t anchor,
                                                 int32_t rowCount)
{
    if (rowCount < 1 || (event.kind != kEventKeyDown && event.kind != kEventKeyRepeat))
        return std::nullopt;
    const bool shift = event.modifiers.IsShiftOrExtendDown();
    if (event.code == kKeyUp) {
        // Up from no current row gives row 0, stays at 0 on the first row, else moves one up (5
        // gives 4); Shift+Up without an anchor gives no request.
        const auto row = static_cast<uint16_t>(current < 0 ? 0 : MaxInt(current - 1, 0));
        if (shift)
            return anchor < 0 ? std::nullopt
                              : std::optional(CListBoxRequest{kListSelectRange, row, static_cast<uint16_t>(anchor)});
        return CListBoxRequest{kListSelectOne, row, 65535};
    }
    if (event.code == kKeyDown) {
        // Down stops at the last row: with 10 rows, current 9 stays 9.
        const auto row = static_cast<uint16_t>(current < 0 ? 0 : MinInt(current + 1, rowCount - 1));
        if (shift) {
            // A missing anchor counts as row 0.
            const auto from = static_cast<uint16_t>(anchor < 0 ? 0 : anchor);
            // Without a current row Shift+Down reaches the second row.
            const auto to = static_cast<uint16_t>(current < 0 ? MinInt(1, rowCount - 1) : row);
            return CListBoxRequest{kListSelectRange, to, from};
        }
        return CListBoxRequest{kListSelectOne, row, 65535};
    }
    return std::nullopt;
}

void ApplyListRequest(CListBoxData& data, const CListBoxRequest& request)
{
    switch (request.kind) {
    case kListClear:
        data.ClearSelection();
        break;
    case kListSelectOne:
        data.ClearSelection();
        data.SetRowSelected(request.row, true);
        break;
    case kListAddRow:
        data.SetRowSelected(request.row, true);
        break;
    case kListRemoveRow:
        data.SetRowSelected(request.row, false);
        break;
    // Takes the anchor and row in either order: anchor 7 and row 3 select rows 3 to 7 and nothing
    // else.
    case kListSelectRange: {
        data.ClearSelection();
        const int32_t from = MinInt(request.anchor, request.row);
        const int32_t to = MaxInt(request.anchor, request.row);
        for (int32_t r = from; r <= to; ++r)
            data.SetRowSelected(r, true);
        break;
    }
    default:
        break;
    }
}

int32_t VisibleRowCount(int32_t height, int32_t rowHeight)
{
    // A partly visible row counts: height 100 with rows of 30 gives 4; a non-positive height or
    // row height gives 0.
    return rowHeight <= 0 || height <= 0 ? 0 : DivRoundUp(height, rowHeight);
}

int32_t GreatestFirstRow(int32_t rows, int32_t visibleRows)
{
    // The +1 leaves room for the partly visible last row: 20 rows with 4 visible give 17; a list
    // that fits gives 0.
    return MaxInt(rows - visibleRows + 1, 0);
}

int16_t ListBarPosition(int32_t firstRow, int32_t greatestFirstRow)
{
    if (greatestFirstRow < 1)
        return 0;
    // Clamps the row, then scales it in 64 bits: first row 8 of greatest 17 gives 999 × 8 / 17 =
    // 470.
    return static_cast<int16_t>(999LL * PinInt(firstRow, 0, greatestFirstRow) / greatestFirstRow);
}

std::vector<int16_t> EvenColumnEdges(int32_t width, uint16_t columns)
{
    std::vector<int16_t> edges;
    if (columns == 0)
        return edges;
    // Rounding up can put the last edge past width: 100 over 3 columns gives edges 34, 68, 102.
    const int32_t each = DivRoundUp(width, columns);
    for (uint16_t c = 1; c <= columns; ++c)
        edges.push_back(static_cast<int16_t>(each * c));
    return edges;
}

void SetColumnWidth(std::vector<int16_t>& edges, uint16_t column, int16_t width)
{
    if (column >= edges.size())
        return;
    const int32_t left = column == 0 ? 0 : edges[column - 1];
    // The same shift moves this edge and every later one: edges 34, 68, 102 with column 1 set to
    // 50 give delta 34 + 50 − 68 = 16 and edges 34, 84, 118.
    const int32_t delta = left + width - edges[column];
    for (size_t c = column; c < edges.size(); ++c)
        edges[c] = static_cast<int16_t>(edges[c] + delta);
}

} // namespace NSHarrowen
