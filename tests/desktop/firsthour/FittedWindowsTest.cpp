// Patchora's windows fit the screen they are on, under the window manager
// with real X input, on a large screen and on the small ones a laptop or a
// projector gives: the main window's place kept on a larger screen, the
// browser's, the patch windows in a main window the manager made smaller,
// the floaters the program places, and the file dialog.
#include "ScenarioSession.h"
#include "Screens.h"
#include "tests/support/RequiredTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace firsthour {
namespace {

using namespace std::chrono_literals;
using desktoptest::Center;
using desktoptest::Id;
using desktoptest::MoveTo;
using desktoptest::VirtualDesktop;
using platform::Point;
using platform::Rect;

// A window's frame: a 4-pixel sizing border and a 19-pixel caption whose
// buttons are 15 pixels square, 2 apart, from 2 pixels inside the border.
constexpr int kBorder = 4;
// How far the toolbar's controls reach from its left edge (its port rows'
// flash meters), and where the slot button of a port row stands in it.
constexpr int kToolbarReach = 1003;
Point SlotButton(const Rect& toolbar, int port, int slot)
{
    return {toolbar.left + 728 + 17 * slot + 8, toolbar.top + 3 + 15 * port + 7};
}
// Pop-up menu rows are 20 pixels high below a 1-pixel border and a 2-pixel
// margin.
Point MenuRow(const Rect& popup, int row)
{
    return {popup.left + 30, popup.top + 1 + 2 + row * 20 + 10};
}

// The caption button in this slot from the right (1: maximise or restore).
Point CaptionButton(const Rect& window, int slot)
{
    return {window.right - kBorder - 2 - slot * 17 - 8, window.top + kBorder + 2 + 7};
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
        inner.bottom <= outer.bottom;
}

std::string Describe(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
        std::to_string(r.bottom);
}

const EditorReport::Window* Shown(const EditorReport& r, const std::string& title)
{
    const EditorReport::Window* w = r.FindWindow(title);
    return w && w->visible ? w : nullptr;
}

const EditorReport::Window* Browser(const EditorReport& r)
{
    return Shown(r, "Patch Browser");
}

// The patch windows shown, in the report's order.
std::vector<EditorReport::Window> PatchWindows(const EditorReport& r)
{
    std::vector<EditorReport::Window> shown;
    for (const EditorReport::Window& w : r.windows)
        if (w.document && w.visible)
            shown.push_back(w);
    return shown;
}

// The main window's caption, menus and toolbar: above its patch area.
Rect TopBand(const EditorReport& r)
{
    return {r.frame.left, r.frame.top, r.frame.right, r.area.top};
}

class EditorDesktopFit : public ::testing::TestWithParam<Screen> {
protected:
    bool Unavailable() const
    {
        return testsupport::Unavailable({.programs = VirtualDesktop::Tools(true), .jackServer = true});
    }

    // The desktop with this screen and Patchora on it; the state once it shows.
    EditorReport Start(ScenarioSession& session, const Screen& screen, bool synth = false)
    {
        std::string why;
        EXPECT_TRUE(session.StartDesktop(why, screen.geometry)) << why;
        if (synth) {
            EXPECT_TRUE(session.StartSynth({})) << "simsynthd did not start: " << session.SynthOutput();
        }
        EXPECT_TRUE(session.StartEditor(why)) << why;
        const EditorReport report = session.WaitFor([](const EditorReport& r) { return !r.menuTitles.empty(); });
        EXPECT_FALSE(report.menuTitles.empty());
        main = report.menuTitles.empty() ? 0 : session.Desktop().WindowAt(Center(report.menuTitles[0]));
        return report;
    }

    // Quits by the manager's close and keeps the settings it left.
    void QuitKeepingSettings(ScenarioSession& session, const std::filesystem::path& kept)
    {
        session.Desktop().Wmctrl("-i -c " + Id(main));
        ASSERT_EQ(session.WaitForEditorExit(15s), 0);
        std::filesystem::copy(std::getenv("XDG_CONFIG_HOME"), kept, std::filesystem::copy_options::recursive);
    }

    // The settings a session kept, for this one to start with.
    static void UseSettings(const std::filesystem::path& kept)
    {
        std::filesystem::copy(kept, std::getenv("XDG_CONFIG_HOME"),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    // Keys go to the main window after a click into its empty patch area.
    static void Keys(ScenarioSession& session, const EditorReport& report, const std::string& keys)
    {
        session.Desktop().Xdo(MoveTo({report.area.left + 40, report.area.bottom - 40}) + " click 1 key " + keys);
    }

    // The manager moves the main window, keeping its size.
    EditorReport MoveMain(ScenarioSession& session, Point to)
    {
        session.Desktop().Wmctrl("-i -r " + Id(main) + " -e 0," + std::to_string(to.x) + "," + std::to_string(to.y) +
                                 ",-1,-1");
        return session.WaitFor([&](const EditorReport& r) { return r.frame.TopLeft() == to; });
    }

    // A picture no larger than the screen: a grab past it ends the test.
    static void Failed(ScenarioSession& session, const std::string& name, const Rect& screen)
    {
        session.Screenshot(name, screen);
        std::printf("--- Patchora's output:\n%s\n", session.EditorLog().c_str());
    }

    unsigned long main = 0;
};

using EditorOnASmallerScreen = EditorDesktopFit;

// Patchora on the test's screen, its state once it shows.
class EditorOnEachScreen : public EditorDesktopFit {
protected:
    void SetUp() override
    {
        if (Unavailable())
            return;
        report = Start(session, GetParam());
        ASSERT_NE(main, 0u);
    }

    void TearDown() override
    {
        if (HasFailure())
            Failed(session, "fitted-windows-failed-" + ScreenName(GetParam()), GetParam().rect);
    }

    ScenarioSession session;
    const Rect screen = GetParam().rect;
    EditorReport report;
};

// The browser was open at the last quit on a 1600 x 1000 screen, below the
// toolbar and down to near that screen's bottom. Started on a smaller one,
// it opens below the menus and the toolbar and ends on the screen.
TEST_P(EditorOnASmallerScreen, TheBrowsersPlaceFromALargerScreenLiesBelowTheToolbar)
{
    if (Unavailable())
        return;
    const testsupport::TempDir kept;
    const std::filesystem::path settings = kept.Path() / "config";
    {
        ScenarioSession large;
        const EditorReport started = Start(large, {"1600x1000x24", {0, 0, 1600, 1000}});
        ASSERT_NE(main, 0u);
        Keys(large, started, "ctrl+b");
        EditorReport report = large.WaitFor([](const EditorReport& r) { return Browser(r) != nullptr; });
        ASSERT_TRUE(Browser(report)) << "Ctrl+B showed no browser";
        const unsigned long browser = large.Desktop().WindowAt(Center(Browser(report)->rect));
        ASSERT_NE(browser, 0u);
        // The user stretches it down to near the large screen's bottom.
        const Rect place = Browser(report)->rect;
        large.Desktop().Wmctrl("-i -r " + Id(browser) + " -e 0," + std::to_string(place.left) + "," +
                               std::to_string(place.top) + "," + std::to_string(place.Width()) + "," +
                               std::to_string(984 - place.top));
        report = large.WaitFor([](const EditorReport& r) { return Browser(r) && Browser(r)->rect.bottom > 900; });
        ASSERT_TRUE(Browser(report) && Browser(report)->rect.bottom > 900) << "the manager could not size the browser";
        ASSERT_NO_FATAL_FAILURE(QuitKeepingSettings(large, settings));
    }

    ScenarioSession small;
    const Rect screen = GetParam().rect;
    UseSettings(settings);
    const EditorReport started = Start(small, GetParam());
    ASSERT_NE(main, 0u);
    EditorReport report = small.WaitFor([](const EditorReport& r) { return Browser(r) != nullptr; }, 10s);
    if (!Browser(report)) {
        Keys(small, started, "ctrl+b");
        report = small.WaitFor([](const EditorReport& r) { return Browser(r) != nullptr; });
    }
    small.Screenshot("browser-from-a-larger-screen-" + ScreenName(GetParam()), screen);
    ASSERT_TRUE(Browser(report)) << "the browser did not show";
    const Rect shown = Browser(report)->rect;
    EXPECT_GE(shown.top, report.area.top) << "over the menus and the toolbar: " << Describe(shown);
    EXPECT_TRUE(Inside(shown, screen)) << "off the screen: " << Describe(shown);
    // The X server shows it there too.
    const unsigned long browser = small.Desktop().WindowAt(Center(shown));
    ASSERT_NE(browser, 0u);
    EXPECT_EQ(small.Desktop().Inspect(browser).rect, shown);
    if (HasFailure())
        Failed(small, "browser-from-a-larger-screen-failed", screen);
}

// The main window was last placed at 60,140 and 1220 x 870 on a 1280 x 1024
// screen, with a synthesizer on port 1. Started on a smaller screen it lies
// wholly on it, and its caption's buttons, its menus and every control of
// its toolbar (the synthesizer's slot buttons at its far end too) take a
// click: where the screen is narrower than the toolbar, after a slide of the
// toolbar by its scroll bar.
TEST_P(EditorOnASmallerScreen, TheMainWindowFromALargerScreenComesBackWithEveryControlWithinReach)
{
    if (Unavailable())
        return;
    const testsupport::TempDir kept;
    const std::filesystem::path settings = kept.Path() / "config";
    {
        ScenarioSession large;
        Start(large, kLargeScreen, true);
        ASSERT_NE(main, 0u);
        std::string why;
        ASSERT_TRUE(large.ChoosePort1("simsynth out", "simsynth in", why)) << why;
        ASSERT_TRUE(large.ClickButton("MIDI Setup", "OK"));
        large.WaitFor([](const EditorReport& r) { return !r.FindWindow("MIDI Setup"); });
        large.Desktop().Wmctrl("-i -r " + Id(main) + " -e 0,60,140,1220,870");
        const EditorReport report =
            large.WaitFor([](const EditorReport& r) { return r.frame == Rect::FromSize(60, 140, 1220, 870); });
        ASSERT_EQ(report.frame, Rect::FromSize(60, 140, 1220, 870)) << "the manager could not place the main window";
        ASSERT_NO_FATAL_FAILURE(QuitKeepingSettings(large, settings));
    }

    ScenarioSession small;
    const Rect screen = GetParam().rect;
    UseSettings(settings);
    Start(small, GetParam(), true);
    ASSERT_NE(main, 0u);
    // The port opens from the settings, and its slots' patches show.
    EditorReport report = small.WaitFor([](const EditorReport& r) { return PatchWindows(r).size() == 4; }, 30s);
    small.Screenshot("main-window-from-a-larger-screen-" + ScreenName(GetParam()), screen);
    ASSERT_EQ(PatchWindows(report).size(), 4u) << "the synthesizer's slots did not open";
    EXPECT_TRUE(Inside(report.frame, screen)) << "the main window at " << Describe(report.frame);
    EXPECT_EQ(small.Desktop().Inspect(main).rect, report.frame);

    // The caption's buttons: maximise, and back.
    const Rect normal = report.frame;
    small.Click(CaptionButton(normal, 1));
    report = small.WaitFor([&](const EditorReport& r) { return r.frame == screen; });
    EXPECT_EQ(report.frame, screen) << "the caption's maximise button did not maximise";
    small.Click(CaptionButton(report.frame, 1));
    report = small.WaitFor([&](const EditorReport& r) { return r.frame == normal; });
    EXPECT_EQ(report.frame, normal) << "the caption's restore button did not restore";

    // The last menu opens on a click on its title.
    auto before = small.Desktop().ShownWindows();
    small.Click(Center(report.menuTitles.back()));
    EXPECT_TRUE(small.Desktop().WaitForNewWindow(before, 5s)) << "a click on the last menu title opened nothing";
    small.Desktop().Xdo("key Escape");

    // The toolbar slides on its bar until its far end shows, where the slot
    // buttons of port 1 are; a click on B brings slot B's patch to the front.
    const int clientRight = report.frame.right - kBorder;
    const auto farEndShown = [&](const EditorReport& r) {
        return r.FindToolbar() && r.FindToolbar()->rect.left + kToolbarReach <= clientRight;
    };
    if (!farEndShown(report)) {
        ASSERT_TRUE(report.toolbarBar) << "the toolbar's far end is cut off, and no bar slides it";
        EXPECT_TRUE(Inside(*report.toolbarBar, report.frame));
        EXPECT_FALSE(report.toolbarBar->Intersects(report.area));
        const Rect bar = *report.toolbarBar;
        small.Desktop().Xdo(MoveTo({bar.right - 8, (bar.top + bar.bottom) / 2}) + " click --repeat 20 --delay 40 1");
        report = small.WaitFor(farEndShown);
    }
    small.Screenshot("toolbar-far-end-" + ScreenName(GetParam()), screen);
    ASSERT_TRUE(farEndShown(report)) << "the toolbar's far end is not reached";
    small.Click(SlotButton(report.FindToolbar()->rect, 0, 1));
    report = small.WaitFor([](const EditorReport& r) { return r.ActivePatch() && r.ActivePatch()->slot == 1; });
    ASSERT_TRUE(report.ActivePatch());
    EXPECT_EQ(report.ActivePatch()->slot, 1) << "a click on slot B did not bring its patch to the front";
    if (report.toolbarBar) {
        // Slid back, the toolbar's start shows again.
        const Rect bar = *report.toolbarBar;
        small.Desktop().Xdo(MoveTo({bar.left + 8, (bar.top + bar.bottom) / 2}) + " click --repeat 20 --delay 40 1");
        report =
            small.WaitFor([&](const EditorReport& r) { return r.FindToolbar()->rect.left == normal.left + kBorder; });
        EXPECT_EQ(report.FindToolbar()->rect.left, normal.left + kBorder) << "the toolbar did not slide back";
    }
    if (HasFailure())
        Failed(small, "main-window-from-a-larger-screen-failed", screen);
}

// A patch window taller than the patch area of a main window the manager
// made smaller: the area's scroll bars reach its far corner, and a new
// patch window opens fitted to the smaller area.
TEST_P(EditorOnEachScreen, PatchWindowsPastASmallerMainWindowAreReachedByClickingItsScrollBars)
{
    // A new patch window opens maximised; its caption's button restores it
    // (on a small screen to the whole area, which it is cut to).
    Keys(session, report, "ctrl+n");
    report = session.WaitFor([](const EditorReport& r) { return PatchWindows(r).size() == 1; });
    ASSERT_EQ(PatchWindows(report).size(), 1u) << "Ctrl+N opened no patch window";
    const Rect maximised = PatchWindows(report)[0].rect;
    session.Desktop().Xdo(MoveTo(CaptionButton(maximised, 1)) + " click 1");
    report = session.WaitFor(
        [&](const EditorReport& r) { return PatchWindows(r).size() == 1 && PatchWindows(r)[0].rect != maximised; }, 3s);
    ASSERT_EQ(PatchWindows(report).size(), 1u);
    EXPECT_TRUE(report.areaBars.empty()) << "scroll bars while the window fits";

    // The manager makes the main window smaller than the patch window.
    const Rect window = PatchWindows(report)[0].rect;
    const int width = std::min(1020, screen.Width() * 3 / 4);
    session.Desktop().Wmctrl("-i -r " + Id(main) + " -e 0,0,0," + std::to_string(width) + ",420");
    report = session.WaitFor([&](const EditorReport& r) { return !r.areaBars.empty() && r.frame.Height() < 500; });
    session.Screenshot("patch-area-scroll-bars-" + ScreenName(GetParam()), screen);
    ASSERT_FALSE(report.areaBars.empty())
        << "no scroll bars reach the patch window's " << Describe(window) << " in the area " << Describe(report.area);
    for (const Rect& bar : report.areaBars) {
        EXPECT_FALSE(bar.Intersects(report.area)) << "a bar over the area";
        EXPECT_TRUE(Inside(bar, report.frame)) << "a bar outside the main window";
        // Its far arrow, clicked as a hand clicks, until the windows stop.
        session.Desktop().Xdo(MoveTo({bar.right - 3, bar.bottom - 3}) + " click --repeat 60 --delay 40 1");
    }
    report = session.WaitFor(
        [](const EditorReport& r) { return PatchWindows(r).size() == 1 && Inside(PatchWindows(r)[0].rect, r.area); });
    ASSERT_EQ(PatchWindows(report).size(), 1u);
    const Rect reached = PatchWindows(report)[0].rect;
    EXPECT_LE(reached.right, report.area.right) << Describe(reached) << " in " << Describe(report.area);
    EXPECT_LE(reached.bottom, report.area.bottom) << Describe(reached) << " in " << Describe(report.area);

    // A new patch window fits the smaller area.
    session.Desktop().Xdo("key ctrl+n");
    report = session.WaitFor([](const EditorReport& r) { return PatchWindows(r).size() == 2; });
    ASSERT_EQ(PatchWindows(report).size(), 2u) << "Ctrl+N opened no second patch window";
    const auto added = std::find_if(report.windows.begin(), report.windows.end(),
                                    [](const EditorReport::Window& w) { return w.document && w.visible && w.active; });
    ASSERT_NE(added, report.windows.end());
    EXPECT_TRUE(Inside(added->rect, report.area))
        << "the new window " << Describe(added->rect) << " runs past the area " << Describe(report.area);
}

// Ctrl+B opens the browser below the main window's toolbar wherever the
// main window is: at first, and shown again after the main window moved
// lower on the screen, where the browser's last place now lies over the
// main window's caption and menus. The notes floater's first place leaves
// them free as well.
TEST_P(EditorOnEachScreen, CtrlBOpensTheBrowserBelowTheToolbarWhereverTheMainWindowIs)
{
    const auto belowTheToolbar = [&](const EditorReport& r) {
        const EditorReport::Window* browser = Browser(r);
        return browser && !browser->rect.Intersects(TopBand(r)) && Inside(browser->rect, screen);
    };
    for (const int down : {screen.Height() / 5, screen.Height() / 3}) {
        report = MoveMain(session, {report.frame.left, down});
        ASSERT_EQ(report.frame.top, down) << "the manager could not move the main window";
        Keys(session, report, "ctrl+b");
        report = session.WaitFor([](const EditorReport& r) { return Browser(r) != nullptr; });
        ASSERT_TRUE(Browser(report)) << "Ctrl+B showed no browser";
        report = session.WaitFor(belowTheToolbar, 2s);
        EXPECT_TRUE(belowTheToolbar(report)) << "the browser at " << Describe(Browser(report)->rect)
                                             << " with the main window's toolbar ending at " << report.area.top;
        // The X server shows it there too.
        EXPECT_EQ(session.Desktop().Inspect(session.Desktop().WindowAt(Center(Browser(report)->rect))).rect,
                  Browser(report)->rect);
        if (HasFailure())
            break;
        Keys(session, report, "ctrl+b");
        report = session.WaitFor([](const EditorReport& r) { return Browser(r) == nullptr; });
        ASSERT_FALSE(Browser(report)) << "Ctrl+B did not hide the browser";
        if (down != screen.Height() / 5)
            continue;
        // The notes floater, opened the first time from the Tools menu, leaves
        // the lower main window's caption, menus and toolbar free too.
        const auto before = session.Desktop().ShownWindows();
        session.Click(Center(report.menuTitles.at(5)));
        const auto tools = session.Desktop().WaitForNewWindow(before, 5s);
        ASSERT_TRUE(tools) << "Tools did not open";
        const Point item = MenuRow(*tools, 2);
        session.Desktop().Xdo(MoveTo(item) + " " + MoveTo({item.x + 1, item.y}) + " click 1");
        report = session.WaitFor([](const EditorReport& r) { return Shown(r, "Notes Floater") != nullptr; });
        const EditorReport::Window* notes = Shown(report, "Notes Floater");
        ASSERT_TRUE(notes) << "the notes floater did not show";
        EXPECT_FALSE(notes->rect.Intersects(TopBand(report)))
            << "the notes floater at " << Describe(notes->rect) << " covers the main window's caption or toolbar";
        EXPECT_TRUE(Inside(notes->rect, screen)) << Describe(notes->rect);
    }
}

// Ctrl+O opens the file dialog over the main window, as the program's other
// dialogs open, wherever the main window is, and on the screen: not in the
// screen's middle, over another part of the main window or beside it.
TEST_P(EditorOnEachScreen, TheFileDialogOpensOverTheMainWindowWhereverItIs)
{
    report = MoveMain(session, {report.frame.left, screen.Height() / 5});
    ASSERT_EQ(report.frame.top, screen.Height() / 5) << "the manager could not move the main window";
    const auto before = session.Desktop().ShownWindows();
    Keys(session, report, "ctrl+o");
    const auto dialog = session.Desktop().WaitForNewWindow(before);
    ASSERT_TRUE(dialog) << "Ctrl+O showed no file dialog";
    session.Screenshot("file-dialog-" + ScreenName(GetParam()), screen);
    const Rect frame = report.frame;
    const Point centred{
        std::clamp(frame.left + (frame.Width() - dialog->Width()) / 2, 0, screen.right - dialog->Width()),
        std::clamp(frame.top + (frame.Height() - dialog->Height()) / 2, 0, screen.bottom - dialog->Height())};
    EXPECT_EQ(dialog->TopLeft(), centred)
        << "the file dialog at " << Describe(*dialog) << " over the main window at " << Describe(frame);
    EXPECT_TRUE(Inside(*dialog, screen)) << Describe(*dialog);
    session.Desktop().Xdo("key Escape");
}

// The main window fills the screen and a patch window runs past its patch
// area, so that the area shows its scroll bars. The floaters the program
// places leave the bars free, and the bars take their clicks.
TEST_P(EditorOnEachScreen, FloatersPlacedByTheProgramLeaveThePatchAreasScrollBarsFree)
{
    session.Click(CaptionButton(report.frame, 1));
    report = session.WaitFor([&](const EditorReport& r) { return r.frame == screen; });
    ASSERT_EQ(report.frame, screen) << "the caption's button did not maximise the main window";
    Keys(session, report, "ctrl+n");
    report = session.WaitFor([](const EditorReport& r) { return PatchWindows(r).size() == 1; });
    ASSERT_EQ(PatchWindows(report).size(), 1u) << "Ctrl+N opened no patch window";
    if (PatchWindows(report)[0].rect == report.area) {
        session.Click(CaptionButton(PatchWindows(report)[0].rect, 1));
        report = session.WaitFor([](const EditorReport& r) { return PatchWindows(r)[0].rect != r.area; });
    }
    // Dragged by its caption past the area's right and bottom edges.
    const Rect window = PatchWindows(report)[0].rect;
    const Point grip{window.left + 60, window.top + kBorder + 8};
    session.Drag(grip, {grip.x + report.area.right - 250 - window.left, grip.y + report.area.bottom - 200 - window.top},
                 10);
    report = session.WaitFor([](const EditorReport& r) { return r.areaBars.size() == 2; });
    ASSERT_EQ(report.areaBars.size(), 2u) << "the area shows no bars for the window past it";

    // Knob and keyboard floater and the browser by their keys, the notes
    // floater from the Tools menu.
    const std::vector<std::string> floaters{"Knob Floater", "Keyboard Floater", "Patch Browser", "Notes Floater"};
    const auto allShown = [&](size_t count) {
        return [&, count](const EditorReport& r) {
            return std::all_of(floaters.begin(), floaters.begin() + static_cast<std::ptrdiff_t>(count),
                               [&](const std::string& f) { return Shown(r, f) != nullptr; });
        };
    };
    Keys(session, report, "ctrl+k ctrl+f ctrl+b");
    report = session.WaitFor(allShown(3));
    const auto before = session.Desktop().ShownWindows();
    session.Click(Center(report.menuTitles.at(5)));
    const auto tools = session.Desktop().WaitForNewWindow(before, 5s);
    ASSERT_TRUE(tools) << "Tools did not open";
    const Point notes = MenuRow(*tools, 2);
    session.Desktop().Xdo(MoveTo(notes) + " " + MoveTo({notes.x + 1, notes.y}) + " click 1");
    report = session.WaitFor(allShown(4));
    session.Screenshot("floaters-beside-the-area-bars-" + ScreenName(GetParam()), screen);
    for (const std::string& title : floaters) {
        const EditorReport::Window* floater = Shown(report, title);
        ASSERT_TRUE(floater) << title << " did not show";
        EXPECT_TRUE(Inside(floater->rect, screen)) << title << " at " << Describe(floater->rect);
        for (const Rect& bar : report.areaBars)
            EXPECT_FALSE(floater->rect.Intersects(bar))
                << title << " at " << Describe(floater->rect) << " covers the bar at " << Describe(bar);
    }
    // The bars' far arrows bring the patch window a step nearer each.
    const Rect past = PatchWindows(report)[0].rect;
    for (const Rect& bar : report.areaBars)
        session.Click({bar.right - 8, bar.bottom - 8});
    report = session.WaitFor([&](const EditorReport& r) {
        return PatchWindows(r).size() == 1 && PatchWindows(r)[0].rect.left < past.left &&
            PatchWindows(r)[0].rect.top < past.top;
    });
    EXPECT_LT(PatchWindows(report).at(0).rect.left, past.left) << "a click on the across bar did nothing";
    EXPECT_LT(PatchWindows(report).at(0).rect.top, past.top) << "a click on the down bar did nothing";
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorOnASmallerScreen, ::testing::Values(kMediumScreen, kSmallScreen),
                         ScreenTestName);
INSTANTIATE_TEST_SUITE_P(Screens, EditorOnEachScreen, ::testing::Values(kLargeScreen, kMediumScreen, kSmallScreen),
                         ScreenTestName);

} // namespace
} // namespace firsthour
