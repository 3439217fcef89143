/*
 * Tests the scrolling view and its container inside a real document window. It covers how step
 * scrolls are clamped, that scrolling moves drawn content, the timed edge-zone autoscroll during a
 * drag, which bars the container shows for a content size, and how the offsets react to resizing.
 * CPlane is a CScrollViewEx whose children are CBlock rectangles, each framed at its content place
 * plus the current content offset. Scrolling is therefore checked both through the wanted and
 * shown offsets and through pixels captured from the window. Each test frees the views it creates
 * before it ends.
 */
#include "tests/framework/WindowTestFixture.h"

#include "framework/controls/UpDownButtonView.h"
#include "framework/controls/ScrollBarView.h"
#include "framework/drawing/Canvas.h"
#include "patch/area/ScrollViewContainer.h"
#include "patch/area/ScrollViewEx.h"
#include "platform/controls/Controls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/ViewFinder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace NSHarrowen;

namespace {

// A container's scroll bar of one direction (a vertical one is taller than
// wide), found among its views; null while it shows none.
CScrollBarView2* Bar(const CScrollViewContainer& container, bool vertical)
{
    // Orientation is judged only by frame shape, so a bar is told apart correctly only while it is
    // longer than it is wide.
    for (CScrollBarView2* bar : testsupport::FindViews<CScrollBarView2>(container))
        if ((bar->GetFrame().Height() > bar->GetFrame().Width()) == vertical)
            return bar;
    return nullptr;
}

constexpr CColor kBlue(0, 0, 0xFFFF);

// A block of colour on the scrolled plane.
class CBlock : public CView {
public:
    CBlock(CGroupView* parent, const CRect& place, const CColor& color)
        : CView(parent, place), place_(place), color_(color)
    { }
    // Fills its frame, which CPlane has already offset, so the block's place on screen follows the
    // scroll.
    void Draw() override { CCanvas(GetWindow()).FillRect(GetFrame(), color_); }
    const CRect place_; // in content coordinates
    const CColor color_;
};

// Lays its blocks out at their place plus the content offset, as a voice
// area places its panels.
class CPlane : public CScrollViewEx {
public:
    using CScrollViewEx::CScrollViewEx;
    // Blocks are created with new and kept as children, so the plane deletes them itself.
    ~CPlane() override { DeleteChildren(); }
    CBlock* AddBlock(const CRect& place, const CColor& color)
    {
        auto* block = new CBlock(this, place, color);
        // Laid out at once, so a new block appears at the current offset and not at its raw
        // content place.
        LayoutChildren();
        return block;
    }
    void LayoutChildren() override
    {
        // Frames follow the content's origin in the parent, not just the scroll amount. With a
        // plane at x 10 scrolled by 50, the content rectangle's left is -40, so a block placed at
        // x 100 ends up at x 60.
        const CPoint origin = GetContentOffset();
        for (int i = 0; i < CountChildren(); ++i) {
            // The cast relies on every child being a CBlock, which holds because only AddBlock
            // adds children.
            auto* block = static_cast<CBlock*>(GetChild(i));
            CRect frame = block->place_;
            frame.Offset(origin.x, origin.y);
            block->SetFrame(frame);
        }
    }
    // Counts the notifications so a test can check that one scroll gave exactly one.
    void WillScroll() override { ++scrolls; }
    int scrolls = 0;
};

class ScrollViewTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = OpenDocument(300, 200);
    }

    CPlane* MakePlane(const CRect& frame)
    {
        auto* plane = new CPlane(window->GetRootView());
        plane->SetFrame(frame);
        return plane;
    }

    uint32_t PixelAt(int x, int y)
    {
        // Captures the whole window and shifts by the client area, so x and y are client
        // coordinates, as view frames are.
        const platform::PixelBuffer shot = platform::CaptureWindow(window->GetHandle());
        const platform::Rect area = platform::GetClientArea(window->GetHandle());
        return shot.At(area.left + x, area.top + y);
    }

    void MouseTo(int x, int y)
    {
        desktop.Host().MoveMouse(ScreenPoint(window, x, y));
        // Pumped so that the window has received the move before the test goes on.
        Pump();
    }

    CDocumentWindow* window = nullptr;
};

} // namespace

TEST_F(ScrollViewTest, StepsStayInsideTheContentAndTakeOnlyTheLowByte)
{
    CPlane* plane = MakePlane(CRect(0, 0, 200, 150));
    plane->AddBlock(CRect(0, 0, 100, 50), kRed);
    plane->ScrollRight(40); // content narrower than the view
    // The 100-wide content is narrower than the 200-wide view, so the largest offset is 0 and the
    // step has no effect.
    EXPECT_EQ(plane->GetWantedX(), 0);

    plane->AddBlock(CRect(0, 0, 400, 300), kBlue);
    plane->ScrollRight(300); // 300 & 0xFF
    EXPECT_EQ(plane->GetWantedX(), 44);
    // 44 plus 255 would reach 299, but the largest offset is the content width 400 minus the view
    // width 200, so the step stops at 200.
    plane->ScrollRight(255);
    EXPECT_EQ(plane->GetWantedX(), 200); // 400 - 200
    // 200 minus 250 would go below 0, so the offset stops at 0.
    plane->ScrollLeft(250);
    EXPECT_EQ(plane->GetWantedX(), 0);
    // A content height of 300 minus a view height of 150 caps the vertical offset at 150.
    plane->ScrollDown(255);
    EXPECT_EQ(plane->GetWantedY(), 150);
    plane->ScrollUp(10);
    EXPECT_EQ(plane->GetWantedY(), 140);
    delete plane;
}

TEST_F(ScrollViewTest, ScrollingShowsTheMovedContent)
{
    CPlane* plane = MakePlane(CRect(10, 10, 210, 160));
    plane->AddBlock(CRect(0, 0, 100, 400), kRed);
    plane->AddBlock(CRect(100, 0, 400, 400), kBlue);
    // A full paint first, so that the pixel check before scrolling sees drawn content.
    window->InvalidateAll();
    Pump();
    // Client x 70 is content x 60 inside a plane at x 10: the red block.
    EXPECT_EQ(PixelAt(10 + 60, 20), ToRgb(kRed));

    plane->ScrollRight(50); // asks every window to update
    Pump();
    // After the pump the shown offset has caught up with the wanted one, and WillScroll has run
    // once.
    EXPECT_EQ(plane->GetShownX(), 50);
    EXPECT_EQ(plane->scrolls, 1);
    EXPECT_EQ(plane->GetContentRect().left, 10 - 50);
    // Client x 50 now shows content x 90 (red), and x 70 shows content x 110 (blue).
    EXPECT_EQ(PixelAt(10 + 40, 20), ToRgb(kRed));
    EXPECT_EQ(PixelAt(10 + 60, 20), ToRgb(kBlue));
    // Nothing of the content is drawn outside the view.
    EXPECT_NE(PixelAt(5, 20), ToRgb(kRed));
    delete plane;
}

TEST_F(ScrollViewTest, AHeldDragScrollsAfter30MsInAnEdgeZoneAndFasterDeeper)
{
    CPlane* plane = MakePlane(CRect(0, 0, 200, 150));
    plane->AddBlock(CRect(0, 0, 600, 600), kBlue);
    // Starts from (200, 200) so that both directions have room to scroll back toward 0.
    plane->ScrollRight(200);
    plane->ScrollDown(200);
    Pump();
    // The test drives autoscroll by calling HandleBroadcast itself, with the host clock moved on
    // explicitly.
    plane->BeginAutoScroll(0, 0);

    MouseTo(5, 75); // 5 pixels in from the left edge: depth 10
    plane->HandleBroadcast();
    desktop.Host().Advance(30);
    plane->HandleBroadcast();
    // At exactly 30 ms in the zone nothing has moved yet; the first step, 10 pixels here, comes at
    // 31 ms.
    EXPECT_EQ(plane->GetWantedX(), 200) << "not before 30 ms in the zone";
    desktop.Host().Advance(1);
    plane->HandleBroadcast();
    EXPECT_EQ(plane->GetWantedX(), 190);
    plane->HandleBroadcast(); // the same millisecond: once only
    EXPECT_EQ(plane->GetWantedX(), 190);
    // One more millisecond in the same zone gives another 10-pixel step at once, without a new 30
    // ms wait.
    desktop.Host().Advance(1);
    plane->HandleBroadcast();
    EXPECT_EQ(plane->GetWantedX(), 180);

    // Another zone starts the wait again: the top strip, 2 pixels in.
    MouseTo(100, 2);
    // Entering the top zone restarts the wait, so after 10 ms Y is still unchanged.
    plane->HandleBroadcast();
    desktop.Host().Advance(10);
    plane->HandleBroadcast();
    EXPECT_EQ(plane->GetWantedY(), 200);
    desktop.Host().Advance(30);
    plane->HandleBroadcast();
    // The step is 13 pixels at 2 pixels in, against 10 at 5 pixels in within the left zone.
    EXPECT_EQ(plane->GetWantedY(), 187);

    // After EndAutoScroll, further broadcasts leave the offset alone, however long the mouse stays
    // in a zone.
    plane->EndAutoScroll();
    desktop.Host().Advance(100);
    plane->HandleBroadcast();
    EXPECT_EQ(plane->GetWantedY(), 187);
    delete plane;
}

TEST_F(ScrollViewTest, TheContainerShowsTheBarsTheContentNeeds)
{
    struct Case {
        CRect content;
        bool horizontal;
        bool vertical;
    };
    const Case cases[] = {
        {CRect(0, 0, 150, 100), false, false},
        {CRect(0, 0, 400, 100), true, false},
        {CRect(0, 0, 150, 300), false, true},
        // Fits across until the vertical bar takes its width.
        {CRect(0, 0, 190, 300), true, true},
    };
    // Each case builds a fresh container and plane, so no bar state carries over from the case
    // before.
    for (const Case& c : cases) {
        auto* container = new CScrollViewContainer(window->GetRootView());
        container->SetFrame(CRect(0, 0, 200, 150));
        // The plane is created without a parent and lent to the container, while the test keeps
        // ownership through the unique_ptr.
        auto plane = std::make_unique<CPlane>();
        CPlane* hosted = plane.get();
        plane->AddBlock(c.content, kBlue);
        container->LendScrollView(plane.get());
        // Layout decides which bars to show by weighing the lent view's content against the
        // container's frame.
        container->LayoutChildren();
        EXPECT_EQ(Bar(*container, false) != nullptr, c.horizontal) << c.content.right << "x" << c.content.bottom;
        EXPECT_EQ(Bar(*container, true) != nullptr, c.vertical) << c.content.right << "x" << c.content.bottom;
        EXPECT_EQ(container->IsCornerBoxShown(), c.horizontal && c.vertical);
        // Each shown bar takes 16 pixels from the hosted view. The 190-wide case fits across 200
        // until the vertical bar narrows the view to 184, which then needs a horizontal bar as
        // well.
        EXPECT_EQ(hosted->GetFrame().Width(), 200 - (c.vertical ? 16 : 0));
        EXPECT_EQ(hosted->GetFrame().Height(), 150 - (c.horizontal ? 16 : 0));
        if (c.vertical) {
            // State and then display are updated before the native bar is queried; its range
            // should be the content height and its page the hosted view's height.
            container->UpdateState();
            container->UpdateDisplay();
            // As the native bar shows it.
            platform::ScrollInfo shown;
            // Asks the native control directly, so the check covers what the platform bar holds
            // rather than the view's own fields.
            platform::SendMessage(Bar(*container, true)->GetHandle(), platform::ctlmsg::ScrollGetInfo, 0,
                                  reinterpret_cast<platform::LParam>(&shown));
            EXPECT_EQ(shown.maximum, c.content.bottom);
            EXPECT_EQ(static_cast<int>(shown.page), hosted->GetFrame().Height());
        }
        // Lending null takes the view back and detaches it, so the container no longer holds it
        // when it is deleted.
        container->LendScrollView(nullptr);
        EXPECT_EQ(hosted->GetParent(), nullptr);
        delete container;
    }
}

TEST_F(ScrollViewTest, TheCornerBoxIsDrawnRaisedInTheFaceColour)
{
    auto* container = new CScrollViewContainer(window->GetRootView());
    container->SetFrame(CRect(0, 0, 200, 150));
    auto plane = std::make_unique<CPlane>();
    plane->AddBlock(CRect(0, 0, 500, 500), kBlue);
    container->LendScrollView(plane.get());
    window->InvalidateAll();
    Pump();
    ASSERT_TRUE(container->IsCornerBoxShown());
    // The corner box is the 16-pixel square where the two bars meet; its middle shows the button
    // face colour.
    EXPECT_EQ(PixelAt(200 - 8, 150 - 8), ToRgb(CColor::FromButtonFace()));
    EXPECT_NE(PixelAt(200 - 16, 150 - 16), ToRgb(CColor::FromButtonFace())); // the raised edge
    // The hosted content still draws in the area that the bars leave to it.
    EXPECT_EQ(PixelAt(50, 50), ToRgb(kBlue));
    delete container;
}

TEST_F(ScrollViewTest, AClickOnAScrollBarScrollsTheHostedView)
{
    auto* container = new CScrollViewContainer(window->GetRootView());
    container->SetFrame(CRect(0, 0, 200, 150));
    auto plane = std::make_unique<CPlane>();
    CPlane* hosted = plane.get();
    plane->AddBlock(CRect(0, 0, 150, 300), kRed);
    plane->AddBlock(CRect(0, 300, 150, 600), kBlue);
    container->LendScrollView(plane.get());
    UpdateAllWindows(); // as after any change of the model
    window->InvalidateAll();
    Pump();
    ASSERT_NE(Bar(*container, true), nullptr);
    ASSERT_EQ(Bar(*container, false), nullptr);

    const CRect bar = Bar(*container, true)->GetFrame();
    Click(window, bar.left + 8, bar.bottom - 4); // the lower arrow: one line, a tenth of the view
    // A line is a tenth of the 150-high view, so one arrow click scrolls 15.
    EXPECT_EQ(hosted->GetWantedY(), 15);
    EXPECT_EQ(hosted->GetShownY(), 15);
    Click(window, bar.left + 8, bar.bottom - 30); // the track below the thumb: one page
    // A page is the view height of 150, so 15 plus 150 gives 165.
    EXPECT_EQ(hosted->GetShownY(), 165);
    // Client y 140 is content y 305, in the blue block; client y 130 is content y 295, still in
    // the red one.
    EXPECT_EQ(PixelAt(50, 140), ToRgb(kBlue));
    EXPECT_EQ(PixelAt(50, 130), ToRgb(kRed));
    delete container;
}

TEST_F(ScrollViewTest, AGrowingViewPullsItsOffsetsBack)
{
    CPlane* plane = MakePlane(CRect(0, 0, 200, 150));
    plane->AddBlock(CRect(0, 0, 600, 600), kBlue);
    // (300, 20) lies within the limits 600 - 200 and 600 - 150, so both offsets are taken as
    // given.
    plane->ScrollTo(300, 20);
    plane->SetFrame(CRect(0, 0, 260, 200)); // 60 wider, 50 taller
    // X drops by exactly the 60 gained, from 300 to 240, though the new limit 600 - 260 = 340
    // would allow 300: the offset is pulled back by the growth, not clamped to the limit. Y would
    // be 20 - 50.
    EXPECT_EQ(plane->GetWantedX(), 240);
    EXPECT_EQ(plane->GetWantedY(), 0); // not below 0
    // Shrinking never moves them.
    plane->SetFrame(CRect(0, 0, 100, 100));
    EXPECT_EQ(plane->GetWantedX(), 240);
    delete plane;
}
