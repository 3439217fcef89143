// The window layer under the framework: windows, the queue, timers, painting,
// input and the MDI client, on the in-memory desktop.
#include "platform/input/InputState.h"
#include "platform/windows/Mdi.h"
#include "platform/windows/MessageQueue.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/HeadlessDesktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace platform;

namespace {

// One message as a window procedure received it; received keeps these in delivery order for
// MessagesOf to filter.
struct Received {
    WindowHandle window;
    uint32_t message;
    WParam wParam;
    LParam lParam;
};

// Shared by both procedures and cleared in SetUp; tests also clear it just before the step they
// check, so the counts cover only that step.
std::vector<Received> received;
// Per-window answer for Create. A window with no entry gets 0; count() is used so that the lookup
// adds no entry.
std::map<WindowHandle, LResult> createResults;

// Logs every message, answers Create from createResults, and passes everything else to
// DefWindowProc so that default painting, erasing and closing still take place.
LResult RecordingProc(WindowHandle w, uint32_t m, WParam wp, LParam lp)
{
    received.push_back({w, m, wp, lp});
    if (m == msg::Create)
        return createResults.count(w) ? createResults[w] : 0;
    return DefWindowProc(w, m, wp, lp);
}

// The window procedure of the "Test Document" class: it logs, then leaves the rest to
// DefMdiChildProc, which handles the MDI activation and closing that MdiTest checks.
LResult ChildProc(WindowHandle w, uint32_t m, WParam wp, LParam lp)
{
    received.push_back({w, m, wp, lp});
    return DefMdiChildProc(w, m, wp, lp);
}

class WindowLayerTest : public ::testing::Test {
protected:
    // The logs are reset before every test. The two classes differ in procedure and background:
    // Window (white) for "Test Window" and ButtonFace for "Test Document", whose colour the
    // child-window test tells apart from white.
    void SetUp() override
    {
        received.clear();
        createResults.clear();
        RegisterWindowClass({"Test Window", classstyle::DoubleClicks, RecordingProc, ClassBackground::Window});
        RegisterWindowClass({"Test Document", classstyle::DoubleClicks, ChildProc, ClassBackground::ButtonFace});
    }

    // Creates a visible overlapped window at rect in screen coordinates; extra adds style bits and
    // owner 0 means unowned. It returns 0 if creation fails.
    WindowHandle TopLevel(const Rect& rect, uint32_t extra = 0, WindowHandle owner = 0)
    {
        CreateParams p;
        p.className = "Test Window";
        p.title = "Top";
        p.style = style::OverlappedWindow | style::Visible | extra;
        p.rect = rect;
        p.owner = owner;
        return CreateWindow(p);
    }

    // Creates a visible child at rect in the parent's client coordinates; cls picks the class,
    // "Test Document" giving MDI documents and the grey background.
    WindowHandle Child(WindowHandle parent, const Rect& rect, const char* cls = "Test Window", uint32_t extra = 0)
    {
        CreateParams p;
        p.className = cls;
        p.style = style::Child | style::Visible | extra;
        p.rect = rect;
        p.parent = parent;
        return CreateWindow(p);
    }

    // Keeps delivery order and repeats, so tests can compare exact sequences of the chosen kinds
    // for one window.
    std::vector<uint32_t> MessagesOf(WindowHandle w, std::initializer_list<uint32_t> kinds) const
    {
        std::vector<uint32_t> out;
        for (const Received& r : received)
            if (r.window == w && std::find(kinds.begin(), kinds.end(), r.message) != kinds.end())
                out.push_back(r.message);
        return out;
    }

    // The surface the host shows at this place.
    SurfaceId SurfaceAt(const Rect& rect)
    {
        // Returns the first surface in stacking order whose rectangle matches exactly, or 0 when
        // none does, which callers assert against.
        for (const SurfaceId id : desktop.Host().StackingOrder())
            if (desktop.Host().SurfaceRect(id) == rect)
                return id;
        return 0;
    }

    // A fresh in-memory desktop for each test; Pump delivers what is queued, and Host() drives
    // input, the clock and the shown pixels.
    testsupport::HeadlessDesktop desktop;
};

} // namespace

TEST_F(WindowLayerTest, CreationAndDestructionSendTheirMessagesInOrder)
{
    const WindowHandle top = TopLevel({100, 100, 500, 400});
    const WindowHandle child = Child(top, {0, 0, 50, 50});
    const WindowHandle owned = TopLevel({150, 150, 300, 300}, 0, top);
    // Create comes before Size; the filter leaves out every other message sent during creation.
    EXPECT_EQ(MessagesOf(top, {msg::Create, msg::Size}), (std::vector<uint32_t>{msg::Create, msg::Size}));
    // Client area of a 400 by 300 window: 400 - 2·4 = 392 wide and 300 - 2·4 - 19 = 273 high.
    EXPECT_EQ(GetClientRect(top), Rect(0, 0, 392, 273)); // sizing frame 4, caption 19

    // Cleared so that only the messages sent during destruction are looked at.
    received.clear();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<WindowHandle> destroyed;
    for (const Received& r : received)
        if (r.message == msg::Destroy)
            destroyed.push_back(r.window);
    // Owned windows first; then the window before its children.
    EXPECT_EQ(destroyed, (std::vector<WindowHandle>{owned, top, child}));
    // All three handles die with top, including owned, which is not one of its children.
    for (WindowHandle h : {top, child, owned})
        EXPECT_FALSE(IsWindow(h));
    // A dead handle answers 0 to a sent message, and a second DestroyWindow reports failure.
    EXPECT_EQ(SendMessage(top, msg::User, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(top));

    // A window that refuses its creation is gone again.
    CreateParams p;
    p.className = "No Such Class";
    // An unregistered class name makes CreateWindow return 0.
    EXPECT_EQ(CreateWindow(p), 0u);
}

TEST_F(WindowLayerTest, QueueGivesPostedThenInputThenPaintThenTimers)
{
    const WindowHandle w = TopLevel({0, 0, 200, 200});
    desktop.Pump();
    // Timer 7 has a 10 ms interval, so the Advance(20) makes it due; every other kind of message
    // is made pending before anything is read.
    SetTimer(w, 7, 10);
    desktop.Host().Advance(20);
    InvalidateRect(w, nullptr, false);
    desktop.Host().MoveMouse({50, 50});
    PostMessage(w, msg::User + 1, 0, 0);
    PostQuitMessage(3);
    Message m;
    std::vector<uint32_t> order;
    while (PeekMessage(m)) {
        order.push_back(m.message);
        // The paint is dispatched so that the window validates its update region; left pending, it
        // would be handed out again ahead of the timer.
        if (m.message == msg::Paint)
            DispatchMessage(m);
        if (m.message == msg::Timer)
            break;
    }
    // Posted messages come first, then input, then the quit, then the paint, and timers last.
    EXPECT_EQ(order, (std::vector<uint32_t>{msg::User + 1, msg::MouseMove, msg::Quit, msg::Paint, msg::Timer}));
    // A timer message carries the timer's id in wParam.
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(m.window, w);
}

TEST_F(WindowLayerTest, TimersFollowTheClockAndEndWithTheirWindow)
{
    const WindowHandle w = TopLevel({0, 0, 200, 200});
    desktop.Pump();
    // With a window, the id passed in is the id returned; the window's own handle is used as the
    // id here.
    EXPECT_EQ(SetTimer(w, w, 50), w);
    // With no window, the layer picks a non-zero id and the timer belongs to the thread.
    const uintptr_t thread = SetTimer(0, 0, 30);
    EXPECT_NE(thread, 0u);
    int threadTicks = 0;
    // Thread timer messages have no window and go to onThreadTimer; only ticks with this id are
    // counted.
    desktop.onThreadTimer = [&](const Message& m) { threadTicks += m.wParam == thread; };
    received.clear();
    desktop.Advance(200, 10);
    // 200 ms at a 50 ms interval gives 4 ticks, and at 30 ms gives 6 (200 / 30, rounded down).
    EXPECT_EQ(MessagesOf(w, {msg::Timer}).size(), 4u);
    EXPECT_EQ(threadTicks, 6);

    KillTimer(0, thread);
    DestroyWindow(w);
    received.clear();
    desktop.Advance(200, 10);
    // After KillTimer and the window's destruction no timer message arrives; the window's timer
    // ended with the window, without any KillTimer.
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(SetTimer(w, 1, 10), 0u); // no window, no timer
}

TEST_F(WindowLayerTest, ATimerAlwaysDueDoesNotKeepPaintsOffTheScreen)
{
    // The handler outlasts the timer's interval, so a timer is due at every
    // turn of the loop; each turn paints the window a new colour, which must
    // be on the screen at the next turn.
    const WindowHandle w = TopLevel({0, 0, 200, 200});
    desktop.Pump();
    SetTimer(w, 1, 10);
    // The window is the only top-level, so its surface is last in stacking order.
    const SurfaceId surface = desktop.Host().StackingOrder().back();
    const WindowSurface s = GetWindowSurface(w);
    // A point 20 pixels into the client area, in the surface's own pixel coordinates.
    const Point at{s.clientOrigin.x + 20, s.clientOrigin.y + 20};
    uint32_t painted = 0;
    Message m;
    // Each turn moves the clock by twice the interval, so PeekMessage always has a timer. The
    // colour written in the previous turn must already be on the host's surface, so changed
    // surfaces are handed over before the timer is returned.
    for (uint32_t turn = 1; turn <= 10; ++turn) {
        desktop.Host().Advance(20);
        ASSERT_TRUE(PeekMessage(m));
        ASSERT_EQ(m.message, msg::Timer);
        // In the first turn nothing has been painted yet.
        if (turn > 1) {
            const PixelBuffer* shown = desktop.Host().SurfacePixels(surface);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->At(at.x, at.y), painted) << "turn " << turn;
        }
        // The blue channel is 20·turn, a different colour each turn, from 20 up to 200.
        painted = MakeRgb(0, 0, static_cast<uint8_t>(turn * 20));
        s.pixels->Set(at.x, at.y, painted);
        // A direct pixel write reaches the host only once the change is announced.
        SurfaceChanged(w);
    }
}

TEST_F(WindowLayerTest, PaintingTakesTheUpdateRegionAndErasesWithTheClassBackground)
{
    const WindowHandle w = TopLevel({0, 0, 200, 200});
    desktop.Pump();
    const Rect a{10, 10, 20, 20};
    const Rect b{50, 50, 60, 70};
    // a asks for an erase and b does not; the update region holds both either way.
    InvalidateRect(w, &a, true);
    InvalidateRect(w, &b, false);
    Region expected(a);
    expected.CombineWith(Region(b), RegionOp::Or);
    EXPECT_EQ(GetUpdateRegion(w), expected);
    // Validating b takes exactly b back, leaving a.
    ValidateRect(w, &b);
    EXPECT_EQ(GetUpdateRegion(w), Region(a));

    received.clear();
    desktop.Pump();
    // EraseBackground arrives after Paint, so the erase happens while the paint is handled; it is
    // sent because a asked for one.
    EXPECT_EQ(MessagesOf(w, {msg::Paint, msg::EraseBackground}),
              (std::vector<uint32_t>{msg::Paint, msg::EraseBackground}));
    EXPECT_TRUE(GetUpdateRegion(w).IsEmpty());
    const PixelBuffer shot = CaptureWindow(w);
    const Rect area = GetClientArea(w);
    // (15, 15) in the client lies inside a, so it was erased with the Window class background,
    // white.
    EXPECT_EQ(shot.At(area.left + 15, area.top + 15), 0xFFFFFFu);

    // A hidden window is not painted.
    ShowWindow(w, ShowCommand::Hide);
    InvalidateRect(w, nullptr, false);
    received.clear();
    desktop.Pump();
    // The hidden window keeps its invalid region but gets no Paint.
    EXPECT_TRUE(MessagesOf(w, {msg::Paint}).empty());
}

TEST_F(WindowLayerTest, InvalidationsAddUpToWhatIsRepainted)
{
    // Each case: invalidations (an empty rectangle stands for the whole
    // client area, a `validate` step takes its rectangle back), then the
    // paint. Only an erased pixel turns white, so the screen shows exactly
    // what the paint covered, which must be the union of what was asked.
    struct Step {
        Rect rect;
        bool erase = false;
        bool validate = false;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Rect a{20, 20, 120, 100};
    // The cases cover containment, repetition, overlap, disjoint areas, ragged and bridged shapes
    // in both directions, the whole area, a validation followed by a new invalidation, and
    // clipping. In most cases only one step asks for an erase, yet the whole expected region must
    // turn white, so one erase request erases the whole update region.
    const std::vector<Case> cases = {
        {"inside an area already invalid, with erase", {{a}, {{40, 40, 60, 60}, true}}},
        {"the same area twice", {{a, true}, {a}}},
        {"overlapping", {{a, true}, {{100, 80, 160, 150}}}},
        {"apart", {{a, true}, {{150, 150, 180, 190}}}},
        {"a corner on a ragged region", {{a, true}, {{100, 80, 160, 150}}, {{110, 90, 130, 110}}}},
        {"across the gap between two areas", {{{20, 20, 60, 60}, true}, {{80, 20, 120, 60}}, {{40, 30, 100, 50}}}},
        {"across the gap between two bands", {{{20, 20, 60, 40}, true}, {{20, 60, 60, 80}}, {{30, 30, 50, 70}}}},
        {"the whole client area, then a part", {{{}, true}, {{30, 30, 50, 50}}}},
        {"inside an area taken back", {{a, true}, {a, false, true}, {{40, 40, 60, 60}, true}}},
        {"past the client area's edge", {{{150, 150, 400, 400}, true}}},
    };
    // A 200 by 200 window has a 192 by 173 client area, so the last case is clipped from 150..400
    // to 150..192 by 150..173.
    const WindowHandle w = TopLevel({0, 0, 200, 200});
    desktop.Pump();
    const Rect client = GetClientArea(w);
    // Screen position of the client origin; the host's screen is read relative to it.
    const Point c = ClientToScreen(w, {0, 0});
    const uint32_t white = 0xFFFFFF;
    const uint32_t marked = 0x123456;
    for (const Case& test : cases) {
        // The client area marked behind the layer's back, and shown.
        WindowSurface s = GetWindowSurface(w);
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                s.pixels->Set(s.clientOrigin.x + x, s.clientOrigin.y + y, marked);
        SurfaceChanged(w);
        desktop.Pump();

        Region expected;
        for (const Step& step : test.steps) {
            // An empty rectangle stands for the whole client area: nullptr is passed to
            // InvalidateRect, while the expected region uses the full rectangle.
            const Rect area = step.rect.IsEmpty() ? Rect{0, 0, client.Width(), client.Height()} : step.rect;
            if (step.validate) {
                ValidateRect(w, &area);
                expected.CombineWith(Region(area), RegionOp::Diff);
                continue;
            }
            InvalidateRect(w, step.rect.IsEmpty() ? nullptr : &area, step.erase);
            expected.CombineWith(Region(area), RegionOp::Or);
        }
        // The layer clips invalidations to the client area, so the expected region is clipped the
        // same way.
        expected.CombineWith(Region(Rect{0, 0, client.Width(), client.Height()}), RegionOp::And);
        EXPECT_EQ(GetUpdateRegion(w), expected) << test.what;

        desktop.Pump();
        EXPECT_TRUE(GetUpdateRegion(w).IsEmpty()) << test.what;
        const PixelBuffer screen = desktop.Host().Screen();
        int wrong = 0;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                wrong += screen.At(c.x + x, c.y + y) != (expected.Contains(x, y) ? white : marked);
        EXPECT_EQ(wrong, 0) << test.what;
    }
}

TEST_F(WindowLayerTest, ScrollingMovesPixelsAndInvalidatesWhatIsUncovered)
{
    const WindowHandle w = TopLevel({0, 0, 200, 200}, 0);
    desktop.Pump();
    WindowSurface s = GetWindowSurface(w);
    // The pixel is drawn directly into the surface, without a paint.
    s.pixels->Set(s.clientOrigin.x + 10, s.clientOrigin.y + 10, 0x123456);
    const Rect area{0, 0, 100, 100};
    // Scrolls the area 5 right and 3 down, moving the pixel from (10, 10) to (15, 13).
    ScrollWindow(w, 5, 3, &area);
    EXPECT_EQ(s.pixels->At(s.clientOrigin.x + 15, s.clientOrigin.y + 13), 0x123456u);
    // The uncovered part is an L: the top 3 rows across the area, plus the left 5 columns below
    // them down to 100.
    Region uncovered(Rect(0, 0, 100, 3));
    uncovered.CombineWith(Region(Rect(0, 3, 5, 100)), RegionOp::Or);
    EXPECT_EQ(GetUpdateRegion(w), uncovered);
}

TEST_F(WindowLayerTest, ChildWindowsShowWhereTheyStandAndWhatTheyUncoverPaintsAgain)
{
    // White top-level (client at 4, 23 on the desktop), grey children.
    const WindowHandle top = TopLevel({0, 0, 300, 300});
    // The children overlap on 60..110; upper, created later, lies above lower.
    const WindowHandle lower = Child(top, {10, 10, 110, 110}, "Test Document");
    const WindowHandle upper = Child(top, {60, 60, 160, 160}, "Test Document");
    desktop.Pump();
    const Point c = ClientToScreen(top, {0, 0});
    auto at = [&](int x, int y) { return desktop.Host().Screen().At(c.x + x, c.y + y); };
    const uint32_t white = 0xFFFFFF;
    // The grey is read from the screen inside lower instead of being assumed; it only has to
    // differ from white.
    const uint32_t grey = at(20, 20);
    EXPECT_NE(grey, white);
    EXPECT_EQ(at(200, 200), white);

    struct Step {
        const char* what;
        std::function<void()> act;
        Point shown; // grey after the step
        Point gone;  // white after the step
    };
    // Each step names a point that must be grey and one that must be white afterwards. For
    // example, after the move (150, 150) belonged only to upper, since lower ends at 110, so the
    // parent must have repainted it although the move asked for no repaint.
    const std::vector<Step> steps = {
        // Moved without asking for a repaint: the old place is the parent's again.
        {"move",
         [&] {
             MoveWindow(upper, {180, 180, 280, 280}, false);
         },
         {200, 200},
         {150, 150}},
        {"hide", [&] { ShowWindow(lower, ShowCommand::Hide); }, {200, 200}, {20, 20}},
        {"show", [&] { ShowWindow(lower, ShowCommand::Show); }, {20, 20}, {150, 150}},
        {"destroy", [&] { DestroyWindow(upper); }, {20, 20}, {200, 200}},
    };
    for (const Step& step : steps) {
        // The checks carry over from one step to the next: the steps act on the windows as the
        // earlier steps left them.
        step.act();
        desktop.Pump();
        EXPECT_EQ(at(step.shown.x, step.shown.y), grey) << step.what;
        EXPECT_EQ(at(step.gone.x, step.gone.y), white) << step.what;
    }

    // The parent's own drawing stays off its children.
    const Rect all{0, 0, 290, 270};
    // The erase covers nearly the whole 292 by 273 client area, including both children's places;
    // they must keep their grey both on the screen and in lower's own pixels.
    InvalidateRect(top, &all, true);
    desktop.Pump();
    EXPECT_EQ(at(20, 20), grey);
    EXPECT_EQ(CaptureWindow(lower).At(5, 5), grey);
}

TEST_F(WindowLayerTest, OnlyWhatChangedIsHandedToTheDesktop)
{
    const WindowHandle top = TopLevel({0, 0, 300, 300});
    desktop.Pump();
    const Point c = ClientToScreen(top, {0, 0});
    // A pixel changed behind the layer's back is not shown by a paint
    // elsewhere; the painted part is.
    WindowSurface s = GetWindowSurface(top);
    // Both pixels are written directly and not announced; (10, 10) lies inside the painted area
    // and (100, 100) outside it.
    s.pixels->Set(s.clientOrigin.x + 100, s.clientOrigin.y + 100, 0x123456);
    s.pixels->Set(s.clientOrigin.x + 10, s.clientOrigin.y + 10, 0x123456);
    const Rect painted{0, 0, 50, 50};
    InvalidateRect(top, &painted, true);
    desktop.Pump();
    // Only the painted area was handed to the host, so the screen still shows white at (100, 100)
    // although the surface holds the marked pixel.
    EXPECT_EQ(desktop.Host().Screen().At(c.x + 100, c.y + 100), 0xFFFFFFu);
    EXPECT_EQ(desktop.Host().Screen().At(c.x + 10, c.y + 10), 0xFFFFFFu); // erased by the paint
    // Announcing the change hands over the rest of the surface.
    SurfaceChanged(top);
    desktop.Pump();
    EXPECT_EQ(desktop.Host().Screen().At(c.x + 100, c.y + 100), 0x123456u);
}

TEST_F(WindowLayerTest, OneWindowGoesToTheScreenAheadOfTheWindowsUnderIt)
{
    // A start-up picture over a large main window: the picture shows
    // first, and the main window's caption and borders (drawn only as it
    // is shown) follow with the rest.
    const WindowHandle main = TopLevel({0, 0, 600, 500});
    const WindowHandle picture = TopLevel({200, 150, 400, 350}, 0, main);
    // Both surfaces exist as soon as the windows are created, before either is painted or shown.
    const SurfaceId mainSurface = SurfaceAt({0, 0, 600, 500});
    const SurfaceId pictureSurface = SurfaceAt({200, 150, 400, 350});
    ASSERT_NE(mainSurface, 0u);
    ASSERT_NE(pictureSurface, 0u);
    // UpdateWindow paints the picture at once, and FlushWindow hands over only its surface.
    UpdateWindow(picture);
    FlushWindow(picture);
    const Point inPicture = ClientToScreen(picture, {10, 10});
    EXPECT_EQ(desktop.Host().Screen().At(inPicture.x, inPicture.y), 0xFFFFFFu);
    const PixelBuffer* shownMain = desktop.Host().SurfacePixels(mainSurface);
    // At this point the main window was either not handed over at all or handed over empty.
    EXPECT_TRUE(shownMain == nullptr || shownMain->Width() == 0) << "the main window went out with the picture";

    desktop.Pump();
    shownMain = desktop.Host().SurfacePixels(mainSurface);
    ASSERT_NE(shownMain, nullptr);
    const PixelBuffer drawn = CaptureWindow(main);
    // The same width shows that the whole surface went to the host, frame included.
    ASSERT_EQ(shownMain->Width(), drawn.Width());
    // The caption bar and the left border, down to the bottom row.
    for (const Point p : {Point{40, 10}, Point{1, 250}, Point{1, 498}})
        EXPECT_EQ(shownMain->At(p.x, p.y), drawn.At(p.x, p.y)) << p.x << "," << p.y;
    // The caption row must differ from a client row, so the comparison above is not just between
    // two blank surfaces.
    EXPECT_NE(shownMain->At(40, 10), shownMain->At(40, 100)) << "no caption was drawn";
}

TEST_F(WindowLayerTest, MouseInputReachesTheWindowUnderThePointerOrTheCapture)
{
    const WindowHandle top = TopLevel({100, 100, 400, 400});
    const WindowHandle child = Child(top, {20, 30, 120, 130});
    desktop.Pump();
    const Point inChild = ClientToScreen(child, {5, 6});
    received.clear();
    // Both clicks are queued 100 ms apart before anything is pumped.
    desktop.Host().Click(inChild);
    desktop.Host().Advance(100);
    desktop.Host().Click(inChild);
    desktop.Pump();
    // The second press arrives as a double click instead of a second LButtonDown; each release
    // still comes as LButtonUp.
    EXPECT_EQ(MessagesOf(child, {msg::LButtonDown, msg::LButtonUp, msg::LButtonDoubleClick}),
              (std::vector<uint32_t>{msg::LButtonDown, msg::LButtonUp, msg::LButtonDoubleClick, msg::LButtonUp}));
    for (const Received& r : received) {
        if (r.window == child && r.message == msg::LButtonDown) {
            // The press carries client coordinates of the child, the (5, 6) that was turned into a
            // screen point.
            EXPECT_EQ(PointFromLParam(r.lParam), (Point{5, 6}));
        }
    }
    // Clicking the child activates its top-level window.
    EXPECT_EQ(GetActiveWindow(), top);

    // With the capture, a release far away still reaches the capturing window.
    SetCapture(child);
    received.clear();
    // (10, 10) lies outside top, which starts at (100, 100).
    desktop.Host().ReleaseMouse({10, 10});
    desktop.Pump();
    EXPECT_EQ(MessagesOf(child, {msg::LButtonUp}).size(), 1u);
    ReleaseCapture();
    // Releasing the capture tells the window that lost it with CaptureChanged.
    EXPECT_EQ(MessagesOf(child, {msg::CaptureChanged}).size(), 1u);
}

// A double click is timed by when the desktop took each press, not by when
// a busy window gets to them.
TEST_F(WindowLayerTest, ADoubleClickIsTimedByTheDesktopsTimesOfThePresses)
{
    const WindowHandle top = TopLevel({100, 100, 400, 400});
    desktop.Pump();
    const Point at = ClientToScreen(top, {50, 60});
    struct Case {
        const char* what;
        uint64_t apart;   // between the two clicks as the user made them
        uint64_t busy;    // before the window takes the second one
        bool pumpBetween; // the first click taken before the window is busy
        bool doubleClick;
    };
    const Case cases[] = {
        {"quick clicks, the second taken late", 80, 900, true, true},
        {"slow clicks, both taken late together", 900, 0, false, false},
    };
    for (const Case& c : cases) {
        // 5 s separate each case's first click from the previous case's last one.
        desktop.Host().Advance(5000); // no double click with the case before
        received.clear();
        desktop.Host().Click(at);
        if (c.pumpBetween)
            desktop.Pump();
        desktop.Host().Advance(c.apart);
        desktop.Host().Click(at);
        desktop.Host().Advance(c.busy);
        desktop.Pump();
        EXPECT_EQ(MessagesOf(top, {msg::LButtonDoubleClick}).size(), c.doubleClick ? 1u : 0u) << c.what;
    }
}

// The owner is disabled while its owned dialog stays enabled.
TEST_F(WindowLayerTest, AClickOnADisabledOwnerBeepsAndBringsItsDialogForward)
{
    const WindowHandle owner = TopLevel({0, 0, 300, 300});
    const WindowHandle dialog = TopLevel({400, 400, 500, 500}, 0, owner);
    EnableWindow(owner, false);
    SetActiveWindow(owner);
    EXPECT_EQ(GetActiveWindow(), dialog); // a disabled window is not activated
    // Activation is cleared so that the click itself has to bring the dialog forward.
    SetActiveWindow(0);
    received.clear();
    desktop.Host().Click({100, 100});
    desktop.Pump();
    // The click is refused with one beep and never reaches the owner.
    EXPECT_EQ(desktop.Host().Beeps(), 1);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_TRUE(MessagesOf(owner, {msg::LButtonDown}).empty());

    // The desktop's close (the window manager's, Alt+F4) is refused the same way.
    SetActiveWindow(0);
    // The owner's surface is found by its rectangle and closed through the host.
    desktop.Host().RequestClose(SurfaceAt({0, 0, 300, 300}));
    desktop.Pump();
    EXPECT_TRUE(IsWindow(owner));
    EXPECT_TRUE(MessagesOf(owner, {msg::Close}).empty());
    EXPECT_EQ(desktop.Host().Beeps(), 2);
    EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST_F(WindowLayerTest, AWindowTheDesktopMovedOrSizedTakesClicksAtItsNewPlace)
{
    const WindowHandle w = TopLevel({100, 100, 300, 300});
    // below covers the whole area and lies under w after BringWindowToTop; a click at w's new
    // place must not fall through to it.
    const WindowHandle below = TopLevel({0, 0, 1000, 700});
    const WindowHandle child = Child(w, {0, 0, 50, 50});
    BringWindowToTop(w);
    desktop.Pump();
    const Rect moved{500, 300, 700, 500};
    // The host moves the surface itself, as a window manager would, and the layer must take over
    // the new rectangle.
    desktop.Host().PlaceByDesktop(SurfaceAt({100, 100, 300, 300}), moved);
    desktop.Pump();
    EXPECT_EQ(GetWindowRect(w), moved);
    // Only Move is sent, since the size stayed the same.
    EXPECT_EQ(MessagesOf(w, {msg::Move}), std::vector<uint32_t>{msg::Move});
    received.clear();
    const Point inChild = ClientToScreen(child, {10, 10});
    // 500 + 4 + 10 = 514: the new left edge, the frame, and the point within the child.
    EXPECT_EQ(inChild.x, moved.left + GetClientArea(w).left + 10);
    desktop.Host().Click(inChild);
    desktop.Pump();
    EXPECT_EQ(MessagesOf(child, {msg::LButtonDown}), std::vector<uint32_t>{msg::LButtonDown});
    EXPECT_TRUE(MessagesOf(below, {msg::LButtonDown}).empty());
    // Sized: the window lays out for its new size, and the desktop is not asked again.
    const Rect sized{500, 300, 900, 650};
    desktop.Host().PlaceByDesktop(SurfaceAt(moved), sized);
    desktop.Pump();
    EXPECT_EQ(GetWindowRect(w), sized);
    EXPECT_EQ(MessagesOf(w, {msg::Size}), std::vector<uint32_t>{msg::Size});
    // A 400-wide window has a client area 400 - 2·4 = 392 wide.
    EXPECT_EQ(GetClientRect(w).Width(), sized.Width() - 2 * GetClientArea(w).left);
}

TEST_F(WindowLayerTest, DraggingTheCaptionMovesAndTheBorderSizes)
{
    const WindowHandle w = TopLevel({100, 100, 300, 300});
    desktop.Pump();
    // The window's top is at 100, and below the 4-pixel frame the caption covers rows 104 to 122,
    // so y = 110 lies on it.
    desktop.Host().PressMouse({150, 110}); // on the caption
    desktop.Host().MoveMouse({170, 140});
    desktop.Host().ReleaseMouse({170, 140});
    desktop.Pump();
    // The drag of (+20, +30) moves the window from (100, 100) to (120, 130) at the same size.
    EXPECT_EQ(GetWindowRect(w), Rect(120, 130, 320, 330));

    // The window now spans 120..320 by 130..330, so (318, 328) is within the 4-pixel frame at the
    // bottom-right corner.
    desktop.Host().PressMouse({318, 328}); // the bottom-right corner
    desktop.Host().MoveMouse({100, 100});  // far too small: held at the minimum
    desktop.Host().ReleaseMouse({100, 100});
    desktop.Pump();
    // Sizing from the corner keeps the top-left in place, and the 60 by 60 minimum stops the
    // shrink.
    EXPECT_EQ(GetWindowRect(w).TopLeft(), (Point{120, 130}));
    EXPECT_EQ(GetWindowRect(w).Width(), 60);
    EXPECT_EQ(GetWindowRect(w).Height(), 60);
}

namespace {

// Frame, MDI client and three documents, built fresh before each MDI test.
class MdiTest : public WindowLayerTest {
protected:
    void SetUp() override
    {
        WindowLayerTest::SetUp();
        // A 608 by 427 frame gives a 600 by 400 client area: 608 - 8 = 600 and 427 - 8 - 19 = 400.
        frame = TopLevel({0, 0, 608, 427});
        CreateParams p;
        p.className = kMdiClientClass;
        p.style = style::Child | style::Visible;
        p.parent = frame;
        p.rect = GetClientRect(frame); // 600 x 400
        client = CreateWindow(p);
        // The documents are 200 by 150 each and 10 pixels apart; the last one created ends up
        // active.
        for (int i = 0; i < 3; ++i)
            documents.push_back(Child(client, Rect::FromSize(200 + i * 10, 100, 200, 150), "Test Document",
                                      style::Caption | style::SysMenu | style::ThickFrame | style::MaximizeBox));
        desktop.Pump();
    }
    // Asks the client for its active document and turns the answer back into a handle.
    WindowHandle Active() const { return static_cast<WindowHandle>(SendMessage(client, msg::MdiGetActive, 0, 0)); }

    WindowHandle frame = 0;
    WindowHandle client = 0;
    std::vector<WindowHandle> documents;
};

} // namespace

TEST_F(MdiTest, ShowingAndClickingActivateADocument)
{
    EXPECT_EQ(Active(), documents[2]);
    EXPECT_EQ(GetFocus(), documents[2]);
    received.clear();
    desktop.Host().Click(ClientToScreen(documents[0], {2, 2}));
    desktop.Pump();
    EXPECT_EQ(Active(), documents[0]);
    // The last child in the client's order is the topmost one.
    EXPECT_EQ(GetChild(client, CountChildren(client) - 1), documents[0]); // on top
    // The document losing activation gets NcActivate, then MdiActivate; the one gaining it gets
    // the same and then the click's LButtonDown.
    EXPECT_EQ(MessagesOf(documents[2], {msg::NcActivate, msg::MdiActivate}),
              (std::vector<uint32_t>{msg::NcActivate, msg::MdiActivate}));
    EXPECT_EQ(MessagesOf(documents[0], {msg::NcActivate, msg::MdiActivate, msg::LButtonDown}),
              (std::vector<uint32_t>{msg::NcActivate, msg::MdiActivate, msg::LButtonDown}));

    // Closing the active document activates the one below it.
    SendMessage(documents[0], msg::Close, 0, 0);
    EXPECT_FALSE(IsWindow(documents[0]));
    // documents[2] was active before the click.
    EXPECT_EQ(Active(), documents[2]);
}

TEST_F(MdiTest, CascadeTileMaximiseAndRestore)
{
    SendMessage(client, msg::MdiCascade, 0, 0);
    // Cascading places each document 23 pixels right of and below the one before.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetWindowRectInParent(documents[static_cast<size_t>(i)]).TopLeft(), (Point{23 * i, 23 * i}));

    // Three documents tiled vertically in 600 by 400: two columns of 300 and two rows of 200, with
    // the third document starting the second row.
    SendMessage(client, msg::MdiTile, kTileVertical, 0);
    EXPECT_EQ(GetWindowRectInParent(documents[0]), Rect(0, 0, 300, 200));
    EXPECT_EQ(GetWindowRectInParent(documents[1]), Rect(300, 0, 600, 200));
    EXPECT_EQ(GetWindowRectInParent(documents[2]), Rect(0, 200, 300, 400));

    // The tiled place is kept so the restore can be checked against it.
    const Rect before = GetWindowRectInParent(documents[1]);
    SendMessage(client, msg::MdiMaximize, documents[1], 0);
    EXPECT_TRUE(IsMaximized(documents[1]));
    EXPECT_EQ(Active(), documents[1]);
    EXPECT_EQ(GetWindowRectInParent(documents[1]), GetClientRect(client));
    // A maximised document follows the client's size.
    MoveWindow(client, {0, 0, 500, 300}, true);
    EXPECT_EQ(GetWindowRectInParent(documents[1]), Rect(0, 0, 500, 300));
    SendMessage(client, msg::MdiRestore, documents[1], 0);
    EXPECT_FALSE(IsMaximized(documents[1]));
    // Restoring returns to the tiled place, not to the size the client now has.
    EXPECT_EQ(GetWindowRectInParent(documents[1]), before);
}

TEST(SystemMetricsTest, FixedSizes)
{
    // The low 16 bits hold the base width, 8, and the high 16 bits the base height, 16.
    EXPECT_EQ(GetDialogBaseUnits() & 0xFFFF, 8u);
    EXPECT_EQ(GetDialogBaseUnits() >> 16, 16u);
    EXPECT_EQ(GetSystemMetric(Metric::DialogFrameX), 3);
    EXPECT_EQ(GetSystemMetric(Metric::SizingFrameY), 4);
    EXPECT_EQ(GetSystemMetric(Metric::CaptionHeight), 19);
    EXPECT_EQ(GetSystemMetric(Metric::ScrollBarWidth), 16);
    // The metrics above are fixed without any desktop; the desktop rectangle follows the size the
    // desktop was created with.
    testsupport::HeadlessDesktop desktop(640, 480);
    EXPECT_EQ(GetDesktopRect(), Rect(0, 0, 640, 480));
    EXPECT_EQ(GetScreenColorDepth(), 32);
}
