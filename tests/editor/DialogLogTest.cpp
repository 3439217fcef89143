/*
 * Tests the log dialog by opening a CDialogLog modally over a CLineRing and working it from the
 * `operate` callback, which leaves any other window unhandled by returning false. The helpers find
 * the box's line view, scroll bar and Close button in its view tree. The first test reads the bar
 * before and after End. The second reads the screen pixels to find where the text stands.
 */
#include "tests/editor/EditorFixture.h"

#include "dialogs/log/DialogLog.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/ScrollBarView.h"
#include "framework/lists/LineRing.h"
#include "framework/lists/TerminalView.h"
#include "platform/input/Keys.h"
#include "platform/windows/Window.h"
#include "tests/support/ViewFinder.h"

#include <string>
#include <vector>

using namespace NSHarrowen;

namespace editortest {

namespace {

// The -1 and false starts make a phase that never ran fail its checks: barValue must be 0, and
// firstLineAtEnd must be above 0 or equal to 0.
struct CSeen {
    bool shown = false;
    bool barEnabled = false;
    int16_t barValue = -1;
    bool barEnabledAtEnd = false;
    int16_t barValueAtEnd = -1;
    int32_t firstLineAtEnd = -1;
};

// The log box's parts, found as a person finds them.
CTerminalView& Lines(const CDialogLog& box)
{
    return *testsupport::FindView<CTerminalView>(*box.GetRootView());
}
CScrollBarView& Bar(const CDialogLog& box)
{
    return *testsupport::FindView<CScrollBarView>(*box.GetRootView());
}
CPushButtonView& CloseButton(const CDialogLog& box)
{
    return *testsupport::FindControl<CPushButtonView>(*box.GetRootView(), "Close");
}

} // namespace

// The log box as the bank transfers show their reports: the operator looks
// at it, presses End, looks again and clicks Close.
TEST_F(EditorTest, TheLogBoxScrollsItsLinesAndDisablesItsBarWhileAllFit)
{
    Launch();
    struct Case {
        int lines;
        bool barEnabled;
    };
    // Zero and five lines fit in the box, so its bar stays disabled; a hundred do not.
    for (const Case c : {Case{0, false}, Case{5, false}, Case{100, true}}) {
        CLineRing log(100, 60);
        for (int i = 0; i < c.lines; ++i)
            log.AddLine(("line " + std::to_string(i)).c_str());
        CSeen seen;
        // `operate` is entered once per phase. Phase 0 reads the box and presses End. Phase 1
        // reads it again after the key and clicks Close, which ends RunModal.
        int phase = 0;
        operate = [&](CABCWindow& window) {
            auto* box = dynamic_cast<CDialogLog*>(&window);
            if (!box)
                return false;
            if (phase == 0) {
                seen.shown = true;
                seen.barEnabled = Bar(*box).IsEnabled();
                seen.barValue = Bar(*box).GetValue();
                desktop.Host().PressKey(platform::kVKEnd);
                desktop.Host().ReleaseKey(platform::kVKEnd);
            } else if (phase == 1) {
                seen.barEnabledAtEnd = Bar(*box).IsEnabled();
                seen.barValueAtEnd = Bar(*box).GetValue();
                seen.firstLineAtEnd = Lines(*box).GetScrollOffset();
                CloseButton(*box).Click();
            }
            ++phase;
            return true;
        };
        auto* box = new CDialogLog(nullptr, &log, "Bank Download log");
        box->Open(box->GetWindowRectInFrame());
        RunModal(box);
        ASSERT_TRUE(seen.shown) << c.lines;
        EXPECT_EQ(seen.barEnabled, c.barEnabled) << c.lines;
        EXPECT_EQ(seen.barValue, 0) << c.lines;
        if (c.barEnabled) {
            EXPECT_GT(seen.firstLineAtEnd, 0);
            // The bar's value is the first shown line scaled to 0..999 by the line count, with
            // integer division: a first line of 70 in 100 lines gives 999 * 70 / 100 = 699.
            EXPECT_EQ(seen.barValueAtEnd, 999 * seen.firstLineAtEnd / c.lines);
        } else {
            EXPECT_FALSE(seen.barEnabledAtEnd) << c.lines;
            EXPECT_EQ(seen.firstLineAtEnd, 0) << c.lines;
        }
    }
}

// A short log reads from the top of its box, as a page does: the bank
// log's few lines once stood at the bottom of a large empty box.
TEST_F(EditorTest, AShortLogStartsAtTheTopOfItsBox)
{
    Launch();
    CLineRing log(100, 60);
    for (const char* line : {"Bank 1: 12 patches received.", "Bank 2: 3 patches received.", "Done."})
        log.AddLine(line);
    // The rows of the log's box, from its top, that hold black text.
    std::vector<int> inked;
    int boxHeight = 0;
    int visibleLines = 0;
    operate = [&](CABCWindow& window) {
        auto* box = dynamic_cast<CDialogLog*>(&window);
        if (!box)
            return false;
        const CRect frame = Lines(*box).GetFrame();
        boxHeight = frame.Height();
        visibleLines = Lines(*box).GetVisibleLineCount();
        const platform::Point origin = platform::ClientToScreen(box->GetHandle(), {frame.left, frame.top});
        const platform::PixelBuffer screen = desktop.Host().Screen();
        // Each row is recorded once, at its first pure black pixel. The alpha byte is masked off.
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x)
                if ((screen.At(origin.x + x, origin.y + y) & 0xFFFFFFu) == 0) {
                    inked.push_back(y);
                    break;
                }
        CloseButton(*box).Click();
        return true;
    };
    auto* box = new CDialogLog(nullptr, &log, "Bank Download log");
    box->Open(box->GetWindowRectInFrame());
    RunModal(box);
    // A tall box holding more than three lines makes text standing at the bottom fail the checks
    // below.
    ASSERT_GT(boxHeight, 200);
    ASSERT_FALSE(inked.empty()) << "the log shows no text";
    ASSERT_GT(visibleLines, 3);
    // One line's height in pixels: a 240-pixel box showing 12 lines gives 20. So ink must begin
    // above row 20 and end above row 62, three lines plus two pixels of slack.
    const int line = boxHeight / visibleLines;
    EXPECT_LT(inked.front(), line) << "the first line does not stand at the top";
    EXPECT_LT(inked.back(), 3 * line + 2) << "a line stands below the third";
}

} // namespace editortest
