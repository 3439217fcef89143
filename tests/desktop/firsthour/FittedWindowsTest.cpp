// Patchora's windows fit where they open, under the window manager with real
// X input: the browser's place kept on a larger screen, and patch windows in
// a main window the manager made smaller.
#include "ScenarioSession.h"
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

const EditorReport::Window* Browser(const EditorReport& r)
{
    const EditorReport::Window* w = r.FindWindow("Patch Browser");
    return w && w->visible ? w : nullptr;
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

class EditorDesktopFit : public ::testing::Test {
protected:
    bool Unavailable() const
    {
        return testsupport::Unavailable({.programs = VirtualDesktop::Tools(true), .jackServer = true});
    }

    // The desktop with this screen and Patchora on it; the state once it shows.
    EditorReport Start(ScenarioSession& session, const std::string& screen)
    {
        std::string why;
        EXPECT_TRUE(session.StartDesktop(why, screen)) << why;
        EXPECT_TRUE(session.StartEditor(why)) << why;
        const EditorReport report = session.WaitFor([](const EditorReport& r) { return !r.menuTitles.empty(); });
        EXPECT_FALSE(report.menuTitles.empty());
        main = report.menuTitles.empty() ? 0 : session.Desktop().WindowAt(Center(report.menuTitles[0]));
        return report;
    }

    // Keys go to the main window after a click into its empty patch area.
    static void Keys(ScenarioSession& session, const EditorReport& report, const std::string& keys)
    {
        session.Desktop().Xdo(MoveTo({report.frame.right - 40, report.frame.bottom - 40}) + " click 1 key " + keys);
    }

    // A picture no larger than the screen: a grab past it ends the test.
    static void Failed(ScenarioSession& session, const std::string& name, const Rect& screen)
    {
        session.Screenshot(name, screen);
        std::printf("--- Patchora's output:\n%s\n", session.EditorLog().c_str());
    }

    unsigned long main = 0;
};

// The browser was open at the last quit on a 1600 x 1000 screen, below the
// toolbar and down to near that screen's bottom. Started on 1024 x 768, it
// opens below the menus and the toolbar and ends on the screen.
TEST_F(EditorDesktopFit, TheBrowsersPlaceFromALargerScreenLiesBelowTheToolbarOnASmallerOne)
{
    if (Unavailable())
        return;
    const testsupport::TempDir kept;
    const std::filesystem::path settings = kept.Path() / "config";
    {
        ScenarioSession large;
        const EditorReport started = Start(large, "1600x1000x24");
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
        large.Desktop().Wmctrl("-i -c " + Id(main));
        ASSERT_EQ(large.WaitForEditorExit(15s), 0);
        std::filesystem::copy(std::getenv("XDG_CONFIG_HOME"), settings, std::filesystem::copy_options::recursive);
    }

    ScenarioSession small;
    const Rect screen{0, 0, 1024, 768};
    std::filesystem::copy(settings, std::getenv("XDG_CONFIG_HOME"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const EditorReport started = Start(small, "1024x768x24");
    ASSERT_NE(main, 0u);
    EditorReport report = small.WaitFor([](const EditorReport& r) { return Browser(r) != nullptr; }, 10s);
    if (!Browser(report)) {
        Keys(small, started, "ctrl+b");
        report = small.WaitFor([](const EditorReport& r) { return Browser(r) != nullptr; });
    }
    small.Screenshot("browser-from-a-larger-screen", screen);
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

// A patch window taller than the patch area of a main window the manager
// made smaller: the area's scroll bars reach its far corner, and a new
// patch window opens fitted to the smaller area.
TEST_F(EditorDesktopFit, PatchWindowsPastASmallerMainWindowAreReachedByClickingItsScrollBars)
{
    if (Unavailable())
        return;
    ScenarioSession session;
    const EditorReport started = Start(session, "1280x1024x24");
    ASSERT_NE(main, 0u);
    // A new patch window opens maximised; its caption's button restores it.
    Keys(session, started, "ctrl+n");
    EditorReport report = session.WaitFor([](const EditorReport& r) { return PatchWindows(r).size() == 1; });
    ASSERT_EQ(PatchWindows(report).size(), 1u) << "Ctrl+N opened no patch window";
    const Rect maximised = PatchWindows(report)[0].rect;
    session.Desktop().Xdo(MoveTo(CaptionButton(maximised, 1)) + " click 1");
    report = session.WaitFor(
        [&](const EditorReport& r) { return PatchWindows(r).size() == 1 && PatchWindows(r)[0].rect != maximised; });
    ASSERT_NE(PatchWindows(report).at(0).rect, maximised) << "the caption's button did not restore the window";
    EXPECT_TRUE(report.areaBars.empty()) << "scroll bars while the window fits";

    // The manager makes the main window smaller than the patch window.
    const Rect window = PatchWindows(report)[0].rect;
    session.Desktop().Wmctrl("-i -r " + Id(main) + " -e 0,-1,-1,1020,420");
    report = session.WaitFor([&](const EditorReport& r) { return !r.areaBars.empty() && r.frame.Height() < 500; });
    session.Screenshot("patch-area-scroll-bars");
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
    session.Screenshot("patch-area-scrolled-to-the-corner");
    ASSERT_EQ(PatchWindows(report).size(), 1u);
    const Rect reached = PatchWindows(report)[0].rect;
    EXPECT_LE(reached.right, report.area.right) << Describe(reached) << " in " << Describe(report.area);
    EXPECT_LE(reached.bottom, report.area.bottom) << Describe(reached) << " in " << Describe(report.area);

    // A new patch window fits the smaller area.
    session.Desktop().Xdo("key ctrl+n");
    report = session.WaitFor([](const EditorReport& r) { return PatchWindows(r).size() == 2; });
    session.Screenshot("patch-window-new-in-a-smaller-area");
    ASSERT_EQ(PatchWindows(report).size(), 2u) << "Ctrl+N opened no second patch window";
    const auto added = std::find_if(report.windows.begin(), report.windows.end(),
                                    [](const EditorReport::Window& w) { return w.document && w.visible && w.active; });
    ASSERT_NE(added, report.windows.end());
    EXPECT_TRUE(Inside(added->rect, report.area))
        << "the new window " << Describe(added->rect) << " runs past the area " << Describe(report.area);
    if (HasFailure())
        Failed(session, "patch-area-failed", {0, 0, 1280, 1024});
}

} // namespace
} // namespace firsthour
