/*
 * Exercises the view tree of a document window: paint order and background clipping, click
 * hit-testing, double clicks, mouse capture, failures thrown from view handlers, tooltips,
 * frame-change invalidation, icon views and nested drawing contexts. The fixture builds a red
 * group holding two overlapping probe views. Probes count their draws and record the event kinds
 * they receive, and the group records its clip region whenever it paints its background. Input
 * goes through desktop.Host() with simulated time that the tests advance, and Pump delivers the
 * resulting messages before the checks.
 */
#include "tests/support/AlertRecorder.h"
#include "tests/framework/WindowTestFixture.h"

#include "platform/base/DroppedExceptions.h"
#include "framework/drawing/Canvas.h"
#include "framework/views/GroupView.h"
#include "framework/views/IconView.h"
#include "framework/views/SolidColorGroupView.h"
#include "framework/controls/TooltipControl.h"
#include "platform/windows/MessageQueue.h"

#include <stdexcept>
#include <vector>

using namespace NSHarrowen;
using testsupport::WindowTest;

namespace {

// A view that fills its frame and records what reaches it.
class CProbeView : public CView {
public:
    CProbeView(CGroupView* parent, const CRect& frame, const CColor& color) : CView(parent, frame), color_(color) { }

    void Draw() override
    {
        ++draws;
        // Filling the whole frame in its own colour lets pixel checks tell which view painted each
        // spot.
        CCanvas(GetWindow()).FillRect(GetFrame(), color_);
    }
    void MouseDown(const CEvent& event) override
    {
        // The kind is recorded before any capture or throw, so a press that fails still shows up
        // in kinds.
        CView::MouseDown(event);
        kinds.push_back(event.GetKind());
        if (captureOnPress)
            CaptureMouse();
        if (throwOnPress)
            throw std::runtime_error("view failed");
    }
    // Each call counts one release and ends the capture, so a second call would need a new
    // capture.
    void MouseStillDown() override
    {
        ++releases;
        ReleaseMouse();
    }

    CColor color_;
    int draws = 0;
    int releases = 0;
    bool captureOnPress = false;
    bool throwOnPress = false;
    // Event kinds in the order they arrived.
    std::vector<uint32_t> kinds;
};

// A solid group that remembers the area it was allowed to paint.
class CRecordingGroup : public CSolidColorGroupView {
public:
    using CSolidColorGroupView::CSolidColorGroupView;
    // The group deletes its children itself when destroyed.
    ~CRecordingGroup() override { DeleteChildren(); }
    void DrawBackground() override
    {
        const platform::Region* clip = GetWindow()->GetClipRegion();
        // With no clip region set, an empty region is recorded, so a background painted without a
        // clip never matches a non-empty expected area.
        backgroundArea = clip ? *clip : platform::Region();
        CSolidColorGroupView::DrawBackground();
    }
    platform::Region backgroundArea;
};

constexpr CColor kBlue(0, 0, 0xFFFF);
constexpr CColor kYellow(0xFFFF, 0xFFFF, 0);

uint32_t Rgb(const CColor& c)
{
    return ToRgb(c);
}

class ViewTreeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = OpenDocument(120, 80);
        // The group spans 10 to 110 by 10 to 70. The children overlap in 40 to 60 by 30 to 50, and
        // the second child, added later, draws on top there.
        group = new CRecordingGroup(window->GetRootView(), CRect(10, 10, 110, 70));
        group->SetColor(kRed);
        first = new CProbeView(group, CRect(20, 20, 60, 50), kGreen);
        second = new CProbeView(group, CRect(40, 30, 90, 60), kBlue);
        window->InvalidateAll(); // views added to a shown window appear at its next paint
        Pump();
    }

    uint32_t PixelAt(int x, int y)
    {
        // Client coordinates are turned into capture coordinates by adding the client area's
        // origin.
        const platform::PixelBuffer shot = platform::CaptureWindow(window->GetHandle());
        const platform::Rect area = platform::GetClientArea(window->GetHandle());
        return shot.At(area.left + x, area.top + y);
    }

    CDocumentWindow* window = nullptr;
    CRecordingGroup* group = nullptr;
    CProbeView* first = nullptr;
    CProbeView* second = nullptr;
};

} // namespace

TEST_F(ViewTreeTest, OverlappingChildrenPaintOverTheGroupWithoutBackgroundBeneath)
{
    const platform::PixelBuffer shot = platform::CaptureWindow(window->GetHandle());
    const platform::Rect area = platform::GetClientArea(window->GetHandle());
    // The picture the tree should give: root background, the red group, the
    // green child, the blue child added last on top.
    platform::PixelBuffer expected(120, 80, Rgb(CColor::FromButtonFace()));
    auto fill = [&](const CRect& r, const CColor& c) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                expected.Set(x, y, Rgb(c));
    };
    fill(group->GetFrame(), kRed);
    fill(first->GetFrame(), kGreen);
    fill(second->GetFrame(), kBlue);
    // Every pixel of the client area is compared, and ASSERT stops at the first mismatch with its
    // position.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(shot.At(area.left + x, area.top + y), expected.At(x, y)) << "at " << x << ", " << y;

    // The group's background was never painted under its opaque children.
    platform::Region allowed(ToDeviceRect(group->GetFrame()));
    allowed.CombineWith(platform::Region(ToDeviceRect(first->GetFrame())), platform::RegionOp::Diff);
    allowed.CombineWith(platform::Region(ToDeviceRect(second->GetFrame())), platform::RegionOp::Diff);
    EXPECT_EQ(group->backgroundArea, allowed);
}

TEST_F(ViewTreeTest, PaintRedrawsOnlyWhatTouchesTheUpdateRegion)
{
    const int firstDraws = first->draws;
    const int secondDraws = second->draws;
    // The rectangle lies within the second child (40 to 90 by 30 to 60) and outside the first (20
    // to 60 by 20 to 50).
    window->InvalidateRect(CRect(85, 55, 88, 58)); // inside the second child only
    Pump();
    EXPECT_EQ(first->draws, firstDraws);
    EXPECT_EQ(second->draws, secondDraws + 1);

    // Painting with an empty update region draws nothing.
    platform::SendMessage(window->GetHandle(), platform::msg::Paint, 0, 0);
    EXPECT_EQ(second->draws, secondDraws + 1);
}

TEST_F(ViewTreeTest, ClickGoesToTheFirstEnabledChildUnderThePoint)
{
    // Hit-testing prefers the earlier child even though the later one is drawn on top at this
    // point.
    Click(window, 50, 40); // in both children: the first added takes it
    EXPECT_EQ(first->kinds, (std::vector<uint32_t>{kEventMouseDown}));
    EXPECT_TRUE(second->kinds.empty());

    first->SetEnabled(false);
    // Time moves on so the next click is not paired with the previous one as a double click.
    desktop.Host().Advance(1000);
    Click(window, 50, 40);
    EXPECT_EQ(first->kinds.size(), 1u);
    EXPECT_EQ(second->kinds, (std::vector<uint32_t>{kEventMouseDown}));

    // Disabling the group passes over both.
    group->SetEnabled(false);
    desktop.Host().Advance(1000);
    Click(window, 50, 40);
    EXPECT_EQ(second->kinds.size(), 1u);
}

TEST_F(ViewTreeTest, DoubleClickReachesTheViewAsKind45AfterThePress)
{
    Click(window, 25, 25);
    // Presses 100 ms apart form a double click; the later pair, 600 ms apart after a 2000 ms gap,
    // does not.
    desktop.Host().Advance(100);
    Click(window, 25, 25);
    EXPECT_EQ(first->kinds, (std::vector<uint32_t>{kEventMouseDown, kEventDoubleClick}));

    // Too slow for a double click: two presses.
    desktop.Host().Advance(2000);
    Click(window, 25, 25);
    desktop.Host().Advance(600);
    Click(window, 25, 25);
    EXPECT_EQ(first->kinds,
              (std::vector<uint32_t>{kEventMouseDown, kEventDoubleClick, kEventMouseDown, kEventMouseDown}));
}

TEST_F(ViewTreeTest, ReleaseGivesOneMouseStillDownToTheCapturingViewOnly)
{
    // Without a capture, a release reaches no view.
    Click(window, 25, 25);
    EXPECT_EQ(first->releases, 0);

    first->captureOnPress = true;
    desktop.Host().Advance(1000);
    // The press comes without a release, so the capture taken in MouseDown stays in place.
    desktop.Host().PressMouse(ScreenPoint(window, 25, 25));
    Pump();
    ASSERT_TRUE(first->HasMouseCapture());
    // The application polls while a view holds the capture.
    EXPECT_TRUE(app->IsPolling());
    // The release lands over the other child: it still goes to the capture view.
    desktop.Host().ReleaseMouse(ScreenPoint(window, 80, 55));
    Pump();
    EXPECT_EQ(first->releases, 1);
    EXPECT_EQ(second->releases, 0);
    EXPECT_FALSE(first->HasMouseCapture());
    EXPECT_FALSE(app->IsPolling());
}

TEST_F(ViewTreeTest, AnExceptionInAViewDoesNotStopTheLoopAndIsTold)
{
    testsupport::CAlertRecorder alerts;
    first->throwOnPress = true;
    Click(window, 25, 25);
    // The view received the press before its handler threw.
    EXPECT_EQ(first->kinds.size(), 1u);
    // Messages after the failure are still dispatched.
    desktop.Host().Advance(1000);
    // This point is inside the second child only.
    Click(window, 85, 55);
    EXPECT_EQ(second->kinds.size(), 1u);
    // The failure was not dropped silently: the user is told at the idle
    // step, and the record keeps it.
    ASSERT_EQ(alerts.Alerts().size(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].text,
              "[STOP]Could not carry out a window's action: std::runtime_error (view failed).[OK]");
    EXPECT_EQ(platform::TakeDroppedExceptions(),
              std::vector<std::string>{"dropped in carry out a window's action: std::runtime_error (view failed)"});
}

TEST_F(ViewTreeTest, TooltipsSeeAPressFollowedAtOnceByARelease)
{
    first->SetToolTip("Green");
    CTooltipControl* tips = window->GetTooltips(false);
    ASSERT_NE(tips, nullptr);
    desktop.Host().MoveMouse(ScreenPoint(window, 25, 25));
    Pump();
    desktop.Host().PressMouse(ScreenPoint(window, 25, 25));
    // Press and release are separate here, so the tooltip sees the press on its own before the
    // release.
    Pump();
    // A press the tip saw without its release would keep it down for good.
    desktop.Advance(700);
    app->Idle();
    EXPECT_TRUE(tips->IsShowing());
    EXPECT_EQ(platform::GetWindowText(tips->GetHandle()), "Green");
    // The release ends the press the tooltip saw.
    desktop.Host().ReleaseMouse(ScreenPoint(window, 25, 25));
    Pump();
}

TEST_F(ViewTreeTest, TooltipShowsAfterThePointerRestsOnItsView)
{
    first->SetToolTip("Green");
    CTooltipControl* tips = window->GetTooltips(false);
    desktop.Host().MoveMouse(ScreenPoint(window, 30, 30));
    Pump();
    EXPECT_FALSE(tips->IsShowing());
    desktop.Advance(700);
    app->Idle();
    EXPECT_TRUE(tips->IsShowing());
    EXPECT_EQ(platform::GetWindowText(tips->GetHandle()), "Green");
    // The pointer moves onto the second child, which has no tip, and the shown tip hides.
    desktop.Host().MoveMouse(ScreenPoint(window, 85, 55));
    Pump();
    EXPECT_FALSE(tips->IsShowing());
}

namespace {

// One case of frame change: the redraw mode set on the view and the exact area SetFrame must
// invalidate.
struct FrameChange {
    const char* name;
    CRect from;
    CRect to;
    int32_t mode;
    std::vector<CRect> invalid; // what must be marked, and nothing else
};

} // namespace

TEST_F(ViewTreeTest, FrameChangesInvalidateByTheRedrawMode)
{
    // In the difference mode a pure resize marks only the strip gained or lost; for growth from 30
    // to 40 that is 30 to 40. A move marks the whole span 10 to 40. The old-and-new mode marks the
    // union, and the nothing mode marks nothing.
    const FrameChange cases[] = {
        {"mode 2 growing right", {10, 10, 30, 30}, {10, 10, 40, 30}, kRedrawDifference, {{30, 10, 40, 30}}},
        {"mode 2 shrinking", {10, 10, 30, 30}, {10, 10, 30, 20}, kRedrawDifference, {{10, 20, 30, 30}}},
        {"mode 2 moving", {10, 10, 30, 30}, {20, 10, 40, 30}, kRedrawDifference, {{10, 10, 40, 30}}},
        {"mode 1", {10, 10, 30, 30}, {10, 10, 40, 30}, kRedrawOldAndNew, {{10, 10, 40, 30}}},
        {"mode 0", {10, 10, 30, 30}, {10, 10, 40, 30}, kRedrawNothing, {}},
    };
    for (const FrameChange& c : cases) {
        CView view(window->GetRootView(), c.from);
        view.SetFrameChangeRedraw(c.mode);
        // Validating the whole window first leaves only what SetFrame marks in the update region.
        platform::ValidateRect(window->GetHandle(), nullptr);
        view.SetFrame(c.to);
        platform::Region expected;
        for (const CRect& r : c.invalid)
            expected.CombineWith(platform::Region(ToDeviceRect(r)), platform::RegionOp::Or);
        EXPECT_EQ(platform::GetUpdateRegion(window->GetHandle()), expected) << c.name;
        view.SetFrameChangeRedraw(kRedrawNothing); // leave quietly
    }
}

TEST_F(WindowTest, IconViewsDrawTheirKindAndNoneDrawsNothing)
{
    CDocumentWindow* window = OpenDocument(120, 50);
    new CIconView(window->GetRootView(), CRect(0, 0, 40, 40), kIconStop);
    new CIconView(window->GetRootView(), CRect(40, 0, 80, 40), kIconCaution);
    new CIconView(window->GetRootView(), CRect(80, 0, 120, 40), kIconNone);
    window->InvalidateAll();
    Pump();
    const platform::PixelBuffer shot = platform::CaptureWindow(window->GetHandle());
    const platform::Rect area = platform::GetClientArea(window->GetHandle());
    auto at = [&](int x, int y) { return shot.At(area.left + x, area.top + y); };
    // Spots inside each icon show its colour: red for stop, yellow for caution.
    EXPECT_EQ(at(5, 16), ToRgb(kRed));
    EXPECT_EQ(at(40 + 16, 28), ToRgb(CColor(0xFFFF, 0xFFFF, 0)));
    // Every third pixel of the none icon's area is sampled, and all must show the bare button-face
    // background.
    for (int y = 0; y < 40; y += 3)
        for (int x = 80; x < 120; x += 3)
            ASSERT_EQ(at(x, y), ToRgb(CColor::FromButtonFace()));
}

TEST_F(WindowTest, DrawingContextsNestAndAreGivenBackWhenTheLastUserEnds)
{
    CDocumentWindow* window = OpenDocument(60, 40);
    // Acquiring twice nests the use of one context; it stays current until the matching number of
    // EndDrawing calls, and after the second it is given back.
    CGdiState* outer = window->AcquireCanvas();
    CGdiState* inner = window->AcquireCanvas();
    EXPECT_EQ(outer, inner); // one context, used twice
    window->EndDrawing();
    EXPECT_NE(window->GetCurrentDrawingContext(), nullptr);
    window->EndDrawing();
    EXPECT_EQ(window->GetCurrentDrawingContext(), nullptr);
}
