/*
 * Tests how views take and give back the mouse capture, how they start and stop mouse tracking,
 * and how the hover view follows the pointer, each inside a document window opened fresh for each
 * test. Counting views record every CaptureLost, MouseEnter and MouseLeave call, so a test can
 * check that the framework told exactly the view it should. Capture and tracking both switch the
 * application into polling while they last. The tests check that polling, the platform capture and
 * the global capture, tracking and hover pointers are cleared however the capture ends: release,
 * destruction, another window taking it, a modal dialog, hiding or disabling.
 */
#include "tests/framework/WindowTestFixture.h"

#include "framework/views/GroupView.h"
#include "framework/windows/ModalDialog.h"

using namespace NSHarrowen;
using testsupport::WindowTest;

namespace {

// Only counts the notifications the framework sends; the counters start at zero and each test
// reads them to see which view was told.
class CCountingView : public CView {
public:
    using CView::CView;
    void CaptureLost() override { ++lost; }
    void MouseEnter() override { ++entered; }
    void MouseLeave() override { ++left; }
    int lost = 0;
    int entered = 0;
    int left = 0;
};

// Fixture that opens one 200 by 100 document window per test, after the base setup has run.
class MouseCaptureTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = OpenDocument(200, 100);
    }
    CDocumentWindow* window = nullptr;
};

} // namespace

TEST_F(MouseCaptureTest, OnlyTheHolderLowersTheCounter)
{
    // Two side-by-side views of the root view: holder covers x 0..50 and other covers 50..100, so
    // they do not overlap.
    CCountingView holder(window->GetRootView(), CRect(0, 0, 50, 50));
    CCountingView other(window->GetRootView(), CRect(50, 0, 100, 50));
    // A view capture sets the platform capture to the whole window's handle and turns polling on.
    ASSERT_TRUE(holder.CaptureMouse());
    EXPECT_EQ(platform::GetCapture(), window->GetHandle());
    // A second capture is refused and changes nothing.
    EXPECT_FALSE(other.CaptureMouse());
    EXPECT_EQ(GetMouseCaptureView(), &holder);
    EXPECT_TRUE(app->IsPolling());

    // Release and cancel from a view that does not hold the capture leave everything in place, and
    // that view gets no CaptureLost.
    other.ReleaseMouse(); // not the holder: nothing happens
    other.CancelMouseCapture();
    EXPECT_TRUE(app->IsPolling());
    EXPECT_EQ(other.lost, 0);

    // Only the holder's release turns polling off and clears the platform capture; a repeated
    // release finds no capture and leaves polling off.
    holder.ReleaseMouse();
    EXPECT_FALSE(app->IsPolling());
    EXPECT_EQ(platform::GetCapture(), 0u);
    holder.ReleaseMouse(); // twice is harmless
    EXPECT_FALSE(app->IsPolling());
}

TEST_F(MouseCaptureTest, DestroyingTheCaptureOrTrackingViewEndsIt)
{
    {
        // Destroying the view that holds the capture clears the global capture pointer, the
        // platform capture and polling, just as a release would.
        CCountingView holder(window->GetRootView(), CRect(0, 0, 50, 50));
        ASSERT_TRUE(holder.CaptureMouse());
    }
    EXPECT_EQ(GetMouseCaptureView(), nullptr);
    EXPECT_EQ(platform::GetCapture(), 0u);
    EXPECT_FALSE(app->IsPolling());

    {
        // Tracking is exclusive like capture: while the first view tracks, a second view's request
        // is refused and polling stays on for the first.
        CCountingView tracker(window->GetRootView(), CRect(0, 0, 50, 50));
        ASSERT_TRUE(tracker.StartMouseTracking());
        CCountingView second(window->GetRootView(), CRect(0, 0, 50, 50));
        EXPECT_FALSE(second.StartMouseTracking());
        EXPECT_TRUE(app->IsPolling());
    }
    EXPECT_EQ(GetMouseTrackingView(), nullptr);
    EXPECT_FALSE(app->IsPolling());
    // Called with nothing tracked, so polling must stay off rather than change.
    StopMouseTracking(); // with no tracking view: nothing to lower
    EXPECT_FALSE(app->IsPolling());
}

TEST_F(MouseCaptureTest, CaptureTakenByAnotherWindowCancelsTheViewCapture)
{
    CCountingView holder(window->GetRootView(), CRect(0, 0, 50, 50));
    ASSERT_TRUE(holder.CaptureMouse());
    // The application frame taking the platform capture from the document window cancels the view
    // capture: the holder gets exactly one CaptureLost and polling ends.
    platform::SetCapture(app->GetFrameHandle());
    EXPECT_EQ(holder.lost, 1);
    EXPECT_FALSE(holder.HasMouseCapture());
    EXPECT_FALSE(app->IsPolling());
}

TEST_F(MouseCaptureTest, TrackingNeedsTheActiveWindow)
{
    // Opening a second document makes it the active window, so a view in the earlier window may
    // not track until that window is brought to the front.
    CDocumentWindow* back = window;
    OpenDocument(100, 100); // now the active one
    CCountingView view(back->GetRootView(), CRect(0, 0, 50, 50));
    EXPECT_FALSE(view.StartMouseTracking());
    back->BringToFront();
    EXPECT_TRUE(view.StartMouseTracking());
    // Cancelling tracking reaches the view through CaptureLost, the same call a lost capture gets.
    view.CancelMouseTracking();
    EXPECT_EQ(view.lost, 1);
    EXPECT_FALSE(app->IsPolling());
}

TEST_F(MouseCaptureTest, HoverFollowsThePointerAndForgetsDestroyedViews)
{
    // The view covers 10..60 in window coordinates; moving the host pointer to 20,20 of the window
    // and pumping events makes it the hover view with one MouseEnter.
    auto* view = new CCountingView(window->GetRootView(), CRect(10, 10, 60, 60));
    desktop.Host().MoveMouse(ScreenPoint(window, 20, 20));
    Pump();
    EXPECT_EQ(GetHoverView(), view);
    EXPECT_EQ(view->entered, 1);

    // Deleting the hover view clears the hover pointer at once, without a pump.
    delete view; // no leave call for a view that goes away
    EXPECT_EQ(GetHoverView(), nullptr);

    auto* next = new CCountingView(window->GetRootView(), CRect(10, 10, 60, 60));
    // A new view under an unmoved pointer is found only when UpdateHoverView runs.
    UpdateHoverView();
    EXPECT_EQ(GetHoverView(), next);
    // Over no window of the program the hover view becomes none.
    desktop.Host().MoveMouse({1000, 700});
    Pump();
    // After the pointer leaves every window the hover view changes only once UpdateHoverView runs,
    // and the view it leaves gets one MouseLeave.
    UpdateHoverView();
    EXPECT_EQ(GetHoverView(), nullptr);
    EXPECT_EQ(next->left, 1);
}

namespace {

// A view that takes the capture on a press and lets go on the release, as
// buttons and knobs do.
class CPressView : public CCountingView {
public:
    using CCountingView::CCountingView;
    // Counts the press and then asks for the capture, ignoring whether the request was granted.
    void MouseDown(const CEvent&) override
    {
        ++presses;
        CaptureMouse();
    }
    // Counted as a release: each MouseStillDown call hands the capture back.
    void MouseStillDown() override
    {
        ++releases;
        ReleaseMouse();
    }
    int presses = 0;
    int releases = 0;
};

} // namespace

TEST_F(MouseCaptureTest, ADialogOpenedDuringAHeldPressEndsTheCaptureAndEveryClickStillWorks)
{
    auto* held = new CPressView(window->GetRootView(), CRect(0, 0, 50, 50));
    auto* other = new CPressView(window->GetRootView(), CRect(60, 0, 110, 50));
    // A press at 10,10 lands in held (0..50) and, through MouseDown, gives it the capture.
    desktop.Host().PressMouse(ScreenPoint(window, 10, 10));
    Pump();
    ASSERT_TRUE(held->HasMouseCapture());

    // An alert takes over while the button is still down.
    auto* dialog = new CModalDialog("Lost contact");
    // Opening a modal dialog while the button is down must end the view capture: the holder hears
    // CaptureLost once, and the global pointer, the platform capture and polling are all cleared.
    dialog->Open(dialog->GetRectForContentSize(200, 80));
    Pump();
    EXPECT_EQ(held->lost, 1) << "the view that held the capture was not told";
    EXPECT_EQ(GetMouseCaptureView(), nullptr);
    EXPECT_EQ(platform::GetCapture(), 0u);
    EXPECT_FALSE(app->IsPolling());

    // The release lands on the dialog; a click on the dialog reaches it.
    auto* inDialog = new CPressView(dialog->GetRootView(), CRect(0, 0, 100, 40));
    // The release of the press that began in the window arrives over the dialog.
    desktop.Host().ReleaseMouse(ScreenPoint(dialog, 10, 10));
    Pump();
    // The beep count is taken before the click, so the check after it shows the click was not
    // refused with a beep.
    const int beeps = desktop.Host().Beeps();
    Click(dialog, 20, 20);
    EXPECT_EQ(inDialog->presses, 1) << "a click on the dialog went nowhere";
    EXPECT_EQ(desktop.Host().Beeps(), beeps);
    delete dialog;
    Pump();

    // Back in the window, clicks reach the view under the pointer.
    Click(window, 70, 10);
    EXPECT_EQ(other->presses, 1);
    EXPECT_EQ(other->releases, 1);
    EXPECT_EQ(held->presses, 1);
    EXPECT_EQ(held->releases, 0);
}

TEST_F(MouseCaptureTest, HidingOrDisablingTheCaptureWindowEndsTheCapture)
{
    // Runs once hiding and once disabling a fresh document window while a view in it holds the
    // capture after a press; both must end the capture.
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        CDocumentWindow* w = OpenDocument(100, 100);
        auto* held = new CPressView(w->GetRootView(), CRect(0, 0, 50, 50));
        desktop.Host().PressMouse(ScreenPoint(w, 10, 10));
        Pump();
        ASSERT_TRUE(held->HasMouseCapture());
        if (hide)
            platform::ShowWindow(w->GetHandle(), platform::ShowCommand::Hide);
        else
            platform::EnableWindow(w->GetHandle(), false);
        Pump();
        EXPECT_EQ(held->lost, 1);
        EXPECT_EQ(platform::GetCapture(), 0u);
        EXPECT_FALSE(app->IsPolling());
        // The pending release is delivered before the window is deleted.
        desktop.Host().ReleaseMouse(ScreenPoint(w, 10, 10));
        Pump();
        delete w;
    }
}
