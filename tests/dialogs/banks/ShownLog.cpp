#include "tests/dialogs/banks/ShownLog.h"

#include "dialogs/banks/BankTransferDialog.h"
#include "dialogs/log/DialogLog.h"
#include "framework/drawing/FontSpec.h"
#include "framework/drawing/GdiState.h"
#include "framework/lists/LineRing.h"
#include "framework/lists/TerminalLines.h"
#include "framework/lists/TerminalView.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/windows/Window.h"
#include "tests/support/ViewFinder.h"

#include <algorithm>
#include <memory>

namespace banktest {

namespace {

constexpr const char* kOpenEnd = "...";
// The text's distance from the box's left edge is searched up to here.
constexpr int kGreatestInset = 16;

bool IsOpen(const std::string& line)
{
    return line.size() >= 3 && line.compare(line.size() - 3, 3, kOpenEnd) == 0;
}

// The font the box draws its lines in, made once.
const std::shared_ptr<const platform::Font>& StandardFont()
{
    static const std::shared_ptr<const platform::Font> font =
        NSHarrowen::CreateFontFromSpec(NSHarrowen::GetStandardFont());
    return font;
}

} // namespace

CShownLog::CShownLog(const CDialogLog& box, const platform::PixelBuffer& screen)
    : shown_(true), frame_(testsupport::FindView<NSHarrowen::CTerminalView>(*box.GetRootView())->GetFrame()),
      pixels_(frame_.Width(), frame_.Height())
{
    const platform::Point origin = platform::ClientToScreen(box.GetHandle(), {frame_.left, frame_.top});
    for (int y = 0; y < frame_.Height(); ++y)
        for (int x = 0; x < frame_.Width(); ++x)
            pixels_.Row(y)[x] = screen.At(origin.x + x, origin.y + y) & 0xFFFFFFu;
}

platform::PixelBuffer CShownLog::Draw(const std::vector<std::string>& lines, int inset, std::vector<bool>& free) const
{
    const int width = frame_.Width();
    const int height = frame_.Height();
    // The box's own background: its bottom right corner holds no text.
    platform::PixelBuffer drawn(width, height, pixels_.At(width - 1, height - 1));
    free.assign(static_cast<size_t>(width) * static_cast<size_t>(height), false);
    const auto& font = StandardFont();
    const platform::TextMetrics& metrics = font->Metrics();
    NSHarrowen::CLineRing ring(CBankTransferDialog::kLogLines, CBankTransferDialog::kLogLineLength);
    for (const std::string& line : lines)
        ring.AddLine((IsOpen(line) ? line.substr(0, line.size() - 3) : line).c_str());
    const int32_t visible = NSHarrowen::TerminalVisibleLines(height, metrics.height);
    platform::DeviceContext dc(drawn);
    dc.SelectFont(font);
    dc.SetTextColor(0);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const std::vector<NSHarrowen::CTerminalRow> rows =
        NSHarrowen::TerminalRows(ring, 0, visible, 0, height, metrics.height, metrics.ascent);
    if (rows.size() != lines.size())
        return {};
    for (size_t k = 0; k < rows.size(); ++k) {
        const int top = rows[k].baseline - metrics.ascent;
        dc.TextOut(inset, top, rows[k].text);
        // The row counted from the bottom is the line counted from the end.
        if (!IsOpen(lines[lines.size() - 1 - k]))
            continue;
        // What follows the beginning is not compared, nor the last column
        // of the beginning, which the next letter's edge may touch.
        const int from = inset + font->Extent(rows[k].text).width - 1;
        for (int y = std::max(top, 0); y < std::min(top + metrics.height, height); ++y)
            for (int x = std::max(from, 0); x < width; ++x)
                free[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = true;
    }
    return drawn;
}

bool CShownLog::Shows(const std::vector<std::string>& lines) const
{
    if (!shown_)
        return lines.empty();
    for (int inset = 0; inset <= kGreatestInset; ++inset) {
        std::vector<bool> free;
        const platform::PixelBuffer drawn = Draw(lines, inset, free);
        // More lines than the box shows at once.
        if (drawn.Width() == 0)
            return false;
        bool same = true;
        for (int y = 0; same && y < frame_.Height(); ++y)
            for (int x = 0; same && x < frame_.Width(); ++x)
                same = free[static_cast<size_t>(y) * static_cast<size_t>(frame_.Width()) + static_cast<size_t>(x)] ||
                    (drawn.At(x, y) & 0xFFFFFFu) == pixels_.At(x, y);
        if (same)
            return true;
    }
    return false;
}

} // namespace banktest
