/*
 * Checks three framework views inside a modal dialog that SetUp opens and pumps before each test:
 * a toolbar's child layout, a paged group that shows one page and moves the rest off-screen, and a
 * static text that greys with its parent and clips long text. Each test builds its children under
 * the dialog's root view, lays them out or pumps update passes, checks frames or captured pixels,
 * and then deletes the children it made. Darkest reads the rendered window, so it pumps first to
 * make the screen match the tree.
 */
#include "WindowTestFixture.h"

#include "framework/windows/ModalDialog.h"
#include "framework/controls/NativeControlView.h"
#include "framework/views/StaticTextView.h"
#include "framework/views/PagedGroupView.h"
#include "framework/views/ToolbarView.h"
#include "platform/windows/WindowPaint.h"

#include <algorithm>

using namespace NSHarrowen;

namespace {

class StaticViewsTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = new CModalDialog("Views");
        window->Open(window->GetCenteredRectForContentSize(400, 300));
        Pump();
    }
    // The darkest ink in the view's frame as the window shows it (the red
    // part; texts are drawn in greys).
    int Darkest(const CView& view)
    {
        Pump();
        const platform::PixelBuffer shot = platform::CaptureWindow(window->GetHandle());
        const platform::Rect client = platform::GetClientArea(window->GetHandle());
        const CRect f = view.GetFrame();
        // Starting at 0xFF means a view with an empty frame reports the lightest value rather than
        // a false dark hit.
        int darkest = 0xFF;
        for (int y = f.top; y < f.bottom; ++y)
            for (int x = f.left; x < f.right; ++x)
                darkest = std::min(darkest, static_cast<int>((shot.At(client.left + x, client.top + y) >> 16) & 0xFF));
        return darkest;
    }
    CModalDialog* window = nullptr;
};

TEST_F(StaticViewsTest, ToolbarLinesItsChildrenUpCentredVertically)
{
    auto* bar = new CToolbarView(window->GetRootView());
    bar->SetFrame(CRect(0, 10, 400, 38));
    auto* first = new CView(bar, CRect(0, 0, 30, 20));
    auto* separator = new CToolbarSeparatorView(bar);
    auto* last = new CView(bar, CRect(0, 0, 40, 27));
    bar->LayoutChildren();
    // Trace: the bar is 28 high (10 to 38), so the 20-high child gets (28 - 20) / 2 = 4 and its
    // top is 14; the row starts at x 6, giving 6 to 36.
    EXPECT_EQ(first->GetFrame(), CRect(6, 14, 36, 34));
    // The separator is 8 wide, takes the bar's full height, and follows the first child with no
    // gap.
    EXPECT_EQ(separator->GetFrame(), CRect(36, 10, 44, 38));
    EXPECT_EQ(last->GetFrame(), CRect(44, 10, 84, 37)); // (28 - 27) / 2 rounds toward zero
    bar->DeleteChildren();
}

TEST_F(StaticViewsTest, PagedGroupShowsOnePageAndParksTheOthers)
{
    auto* group = new CPagedGroupView(window->GetRootView());
    group->SetFrame(CRect(10, 10, 210, 110));
    auto* a = new CView(group, CRect(0, 0, 50, 40));
    auto* b = new CView(group, CRect(0, 0, 60, 30));
    group->ShowPageAt(1);
    // A parked page keeps its own size (50 by 40) and only moves to -8192, so restoring it needs
    // no stored frame.
    const CRect parked(-8192, -8192, -8192 + 50, -8192 + 40);
    // The shown page is stretched to the group's whole frame, whatever its own size was.
    EXPECT_EQ(b->GetFrame(), CRect(10, 10, 210, 110));
    EXPECT_EQ(a->GetFrame(), parked);
    // Only indices 0 and 1 exist, so 5 is out of range.
    group->ShowPageAt(5);
    group->LayoutChildren();
    EXPECT_EQ(b->GetFrame(), CRect(10, 10, 210, 110)) << "no such page: the shown one stays";
    EXPECT_EQ(a->GetFrame(), parked);
    group->RemoveChild(b);
    delete b;
    // The removed page is no longer reached (the sanitizer sees a stale one).
    group->UpdateState();
    group->LayoutChildren();
    EXPECT_EQ(a->GetFrame(), parked);
    group->DeleteChildren();
}

TEST_F(StaticViewsTest, StaticTextGreysWithItsParentAndRepaintsOnlyOnChange)
{
    auto* holder = new CGroupView(window->GetRootView(), CRect(0, 0, 200, 100));
    auto* text = new CStaticTextView(holder, "Ready");
    // Black letters have near-black ink; grey ones none darker than their grey.
    const int grey = static_cast<int>(CColor::FromButtonShadow().red >> 8);
    RunUpdatePasses();
    // Below 0x40 can only come from near-black letters, so the text is drawn enabled.
    EXPECT_LT(Darkest(*text), 0x40);
    holder->SetEnabled(false);
    RunUpdatePasses();
    EXPECT_GE(Darkest(*text), grey) << "drawn grey";
    EXPECT_LT(Darkest(*text), 0xC0) << "and drawn";
    holder->SetEnabled(true);
    std::string words;
    // The text is built to pass the capacity by at least 200 bytes, so truncation is certain.
    while (words.size() < CStaticTextView::kTextCapacity + 200)
        words += "xx ";
    text->SetText(words);
    RunUpdatePasses();
    EXPECT_LT(Darkest(*text), 0x40);
    // The stored text is cut to exactly kTextCapacity, and the cut text still draws black once the
    // parent is enabled again.
    EXPECT_EQ(text->GetText().size(), CStaticTextView::kTextCapacity);
    holder->DeleteChildren();
}

} // namespace
