#include "tests/editor/EditorFixture.h"

#include "tests/editor/FloaterPlaces.h"

#include "dialogs/browser/Browser.h"
#include "editor/app/EditorCommands.h"
#include "editor/floaters/DialogNotes.h"
#include "editor/floaters/FloaterWindow.h"
#include "editor/floaters/KeyboardFloater.h"
#include "editor/floaters/KnobFloater.h"
#include "editor/floaters/WindowToggler.h"
#include "editor/floaters/WindowTogglerEx.h"
#include "editor/patches/PatchManager.h"
#include "editor/toolbar/TBWindow.h"
#include "editor/prefs/Preferences.h"
#include "framework/drawing/Canvas.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowStyle.h"

#include <functional>
#include <vector>

using namespace NSHarrowen;
using namespace editorcommands;

namespace editortest {

namespace {

// The program's three floaters: the menu command that toggles each, its
// place in the preferences, and the open one (or null).
struct FloaterCase {
    uint32_t command;
    CPreferences::CFloaterPlace CPreferences::*place;
    std::function<CABCWindow*()> get;
};

std::vector<FloaterCase> FloaterCases()
{
    return {
        {kKnobFloater, &CPreferences::knobFloater, [] { return CWindowToggler<CKnobFloater>::Get(); }},
        {kKeyboardFloater, &CPreferences::keyboardFloater, [] { return CWindowToggler<CKeyboardFloater>::Get(); }},
        {kNotesFloater, &CPreferences::notesFloater, [] { return CWindowToggler<CDialogNotes>::Get(); }},
    };
}

// A floater as the browser or a tool of the program would make one, with
// its place kept in a variable in place of the preferences.
class CTestFloater : public CFloaterWindow {
public:
    CTestFloater() : CFloaterWindow("Test Floater", false, 0) { }
    void GetSizeLimits(CPoint& minimum, CPoint& maximum) const override
    {
        minimum = CPoint(100, 50);
        maximum = CPoint(400, 300);
    }
    static CRect GetDefaultRect() { return CRect(500, 300, 700, 400); }
    static CRect GetSavedRect() { return saved; }
    static void SaveRect(const CRect& rect) { saved = rect; }
    static inline CRect saved;
};
using CTestToggler = CWindowToggler<CTestFloater>;

// A floater that is hidden rather than closed, with its state.
class CTestParkedFloater : public CTestFloater {
public:
    void SaveStateToPreferences() { saved = GetWindowRectInFrame(); }
    void LoadStateFromPreferences() { ++loads; }
    static void SetWasOpen(bool open) { wasOpen = open; }
    static inline bool wasOpen = false;
    int loads = 0;
};
using CTestTogglerEx = CWindowTogglerEx<CTestParkedFloater>;

} // namespace

TEST_F(EditorTest, AFloaterIsAToolWindowOfTheFrameWhoseKeysAndMenusReachTheApplication)
{
    Launch();
    CTestFloater::saved = CRect();
    CTestFloater* floater = CTestToggler::Open();
    ASSERT_NE(floater, nullptr);
    Pump();
    EXPECT_EQ(CTestToggler::Open(), floater);
    EXPECT_EQ(platform::GetOwner(floater->GetHandle()), app->GetFrameHandle());
    EXPECT_TRUE(platform::GetWindowExStyle(floater->GetHandle()) & platform::exstyle::ToolWindow);
    EXPECT_TRUE(floater->IsVisible());
    EXPECT_EQ(floater->GetBorderWidth(), platform::GetSystemMetric(platform::Metric::DialogFrameX));

    platform::SetActiveWindow(floater->GetHandle());
    Pump();
    ASSERT_EQ(GetActiveWindow(), floater);
    // A first start: the zero rectangle fails the minimum size.
    CRect content = floater->GetWindowRectInFrame();
    floater->WindowToContentRect(content);
    EXPECT_EQ(content, CTestFloater::GetDefaultRect());

    // The menu bar's accelerators work while the floater has the focus.
    PressCtrl('N');
    EXPECT_EQ(app->GetPatches()->CountOpenWindows(), 1);

    // Back on the floater, Ctrl+W closes the patch window: the floater has
    // no commands of its own.
    platform::SetActiveWindow(floater->GetHandle());
    Pump();
    ASSERT_EQ(GetActiveWindow(), floater);
    PressCtrl('W');
    Step(100);
    EXPECT_EQ(app->GetPatches()->CountOpenWindows(), 0);
    EXPECT_EQ(CTestToggler::Get(), floater);

    // Asked to close, it goes and its place is recorded.
    floater->SetWindowRect(CRect(40, 50, 300, 200));
    floater->RequestClose();
    Step(100);
    EXPECT_EQ(CTestToggler::Get(), nullptr);
    EXPECT_EQ(CTestFloater::saved, CRect(40, 50, 300, 200));

    // Opened again at its recorded place.
    floater = CTestToggler::Open();
    EXPECT_EQ(floater->GetWindowRectInFrame(), CRect(40, 50, 300, 200));
    floater->RequestClose();
    Step(100);
}

TEST_F(EditorTest, AHiddenFloaterLeavesTheScreenAndComesBackWhereItWas)
{
    Launch();
    CTestFloater::saved = CRect(0, -30, 200, 100); // its top above the screen
    CTestParkedFloater* floater = CTestTogglerEx::Open();
    ASSERT_TRUE(CTestTogglerEx::IsShown());
    CRect content = floater->GetWindowRectInFrame();
    floater->WindowToContentRect(content);
    EXPECT_EQ(content, CTestFloater::GetDefaultRect());

    floater->SetWindowRect(CRect(30, 40, 250, 200));
    CTestTogglerEx::Hide();
    EXPECT_FALSE(CTestTogglerEx::IsShown());
    EXPECT_EQ(CTestTogglerEx::Get(), floater);
    EXPECT_FALSE(platform::IsWindowVisible(floater->GetHandle()));
    EXPECT_EQ(floater->GetWindowRectInFrame(), CRect(30, 40, 250, 200));
    EXPECT_EQ(CTestFloater::saved, CRect(30, 40, 250, 200));

    EXPECT_EQ(CTestTogglerEx::Open(), floater);
    EXPECT_EQ(floater->loads, 1);
    EXPECT_TRUE(platform::IsWindowVisible(floater->GetHandle()));
    EXPECT_EQ(floater->GetWindowRectInFrame(), CRect(30, 40, 250, 200));

    // Going while shown records the place and the open flag; while hidden, only a cleared flag.
    floater->SetWindowRect(CRect(60, 70, 280, 230));
    delete floater;
    EXPECT_EQ(CTestTogglerEx::Get(), nullptr);
    EXPECT_TRUE(CTestParkedFloater::wasOpen);
    EXPECT_EQ(CTestFloater::saved, CRect(60, 70, 280, 230));
    floater = CTestTogglerEx::Open();
    CTestTogglerEx::Hide();
    delete floater;
    EXPECT_FALSE(CTestParkedFloater::wasOpen);
    EXPECT_FALSE(CTestTogglerEx::IsShown());
}

TEST_F(EditorTest, TheToolsMenuTogglesEachFloaterWithItsCheckMarkAndPlacesItWhereItFits)
{
    Launch();
    struct Case {
        uint32_t command;
        CPreferences::CFloaterPlace CPreferences::*place;
        CRect defaultRect;
        std::function<CABCWindow*()> get;
    };
    const Case cases[] = {
        {kKnobFloater, &CPreferences::knobFloater, CKnobFloater::GetDefaultRect(),
         [] { return CWindowToggler<CKnobFloater>::Get(); }},
        {kKeyboardFloater, &CPreferences::keyboardFloater, CKeyboardFloater::GetDefaultRect(),
         [] { return CWindowToggler<CKeyboardFloater>::Get(); }},
        {kNotesFloater, &CPreferences::notesFloater, CDialogNotes::GetDefaultRect(),
         [] { return CWindowToggler<CDialogNotes>::Get(); }},
    };
    // Stored places that cannot be used: beyond the right edge, below the
    // bottom, too small, too large; a usable one is taken as it is.
    const CRect unusable[] = {CRect(1030, 100, 1400, 300), CRect(100, 800, 500, 1000), CRect(100, 100, 130, 120),
                              CRect(0, 0, 0, 0)};
    for (const Case& c : cases) {
        for (const CRect& stored : unusable) {
            (GetPreferences().*c.place).rect = stored;
            Choose(c.command);
            CABCWindow* floater = c.get();
            ASSERT_NE(floater, nullptr) << c.command;
            UpdateMenus();
            EXPECT_TRUE(IsChecked(c.command)) << c.command;
            SCOPED_TRACE(std::to_string(c.command) + " from " + std::to_string(stored.left) + "," +
                         std::to_string(stored.top));
            ExpectPlacedClearOfTheBars(*floater, c.defaultRect);
            Choose(c.command);
            Step(100);
            EXPECT_EQ(c.get(), nullptr) << c.command;
            UpdateMenus();
            EXPECT_FALSE(IsChecked(c.command)) << c.command;
        }
        // Closed, the floater left its own place in the preferences, which
        // the next open takes.
        const CRect recorded = (GetPreferences().*c.place).rect;
        Choose(c.command);
        EXPECT_EQ(c.get()->GetWindowRectInFrame(), recorded) << c.command;
    }
    // The keys of the two that have them.
    PressCtrl('K');
    Step(100);
    EXPECT_EQ(CWindowToggler<CKnobFloater>::Get(), nullptr);
    PressCtrl('F');
    Step(100);
    EXPECT_EQ(CWindowToggler<CKeyboardFloater>::Get(), nullptr);
    PressCtrl('K');
    PressCtrl('F');
    EXPECT_NE(CWindowToggler<CKnobFloater>::Get(), nullptr);
    EXPECT_NE(CWindowToggler<CKeyboardFloater>::Get(), nullptr);
}

// A floater chosen again right after it was closed, before the closed one
// is deleted, opens anew: the second choice is not lost, and the closed
// window is not handed back.
TEST_F(EditorTest, AFloaterChosenAgainRightAfterItClosedOpensAgain)
{
    Launch();
    for (const FloaterCase& c : FloaterCases()) {
        SCOPED_TRACE(c.command);
        Choose(c.command);
        ASSERT_NE(c.get(), nullptr);
        Choose(c.command);
        EXPECT_EQ(c.get(), nullptr);
        Choose(c.command);
        Step(100);
        CABCWindow* again = c.get();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->IsVisible());
        EXPECT_FALSE(again->IsMarkedForDeletion());
        UpdateMenus();
        EXPECT_TRUE(IsChecked(c.command));
        Choose(c.command);
        Step(100);
        EXPECT_EQ(c.get(), nullptr);
    }
}

// Each floater has a close box in its caption, which closes it as its menu
// command does and keeps its place for the next time.
TEST_F(EditorTest, EveryFloaterClosesByTheCloseBoxInItsCaption)
{
    Launch();
    const std::vector<FloaterCase> cases = FloaterCases();
    for (const FloaterCase& c : cases) {
        SCOPED_TRACE(c.command);
        Choose(c.command);
        CABCWindow* floater = c.get();
        ASSERT_NE(floater, nullptr);
        const CRect frame = floater->GetWindowRectInFrame();
        const int border = floater->GetBorderWidth();
        const int box = platform::GetSystemMetric(platform::Metric::CaptionHeight) - 4;
        desktop.Host().Click({frame.right - border - 2 - box / 2, frame.top + border + 2 + box / 2});
        Step(100);
        EXPECT_EQ(c.get(), nullptr) << "its caption has no close box";
        UpdateMenus();
        EXPECT_FALSE(IsChecked(c.command));
        EXPECT_EQ((GetPreferences().*c.place).rect, frame);
        if (c.get())
            Choose(c.command);
        Step(100);
    }
}

// A place stored on a larger desktop, or dragged partly past an edge: the
// floater opens there moved wholly onto the desktop, at its stored size, so
// that its caption and borders can be reached; moved, it leaves the main
// window's caption, menus, toolbar and area bars free as a place the
// program chose does.
TEST_F(EditorTest, AStoredPlacePartlyOffTheDesktopIsMovedWhollyOntoIt)
{
    Launch();
    const std::vector<FloaterCase> cases = FloaterCases();
    ASSERT_EQ(GetScreenRect(), CRect(0, 0, 1024, 768));
    for (const FloaterCase& c : cases) {
        // The floater's own size, from its default place.
        Choose(c.command);
        ASSERT_NE(c.get(), nullptr) << c.command;
        const CRect own = c.get()->GetWindowRectInFrame();
        Choose(c.command);
        Step(100);
        const int w = own.Width();
        const int h = own.Height();
        struct Place {
            CRect stored;
            CRect onScreen;
        };
        const Place places[] = {
            // Its top left corner near the desktop's bottom right one.
            {CRect(1000, 720, 1000 + w, 720 + h), CRect(1024 - w, 768 - h, 1024, 768)},
            // Above and left of the desktop.
            {CRect(-40, -25, -40 + w, -25 + h), CRect(0, 0, w, h)},
            // Past the right edge only: it keeps its height on the screen.
            {CRect(1000, 300, 1000 + w, 300 + h), CRect(1024 - w, 300, 1024, 300 + h)},
        };
        for (const Place& p : places) {
            SCOPED_TRACE(std::to_string(c.command) + " from " + std::to_string(p.stored.left) + "," +
                         std::to_string(p.stored.top));
            (GetPreferences().*c.place).rect = p.stored;
            Choose(c.command);
            ASSERT_NE(c.get(), nullptr) << c.command;
            ExpectPlacedClear(*c.get(), p.onScreen);
            Choose(c.command);
            Step(100);
        }
    }
}

// The browser was open at the last quit, on a 1600 x 1000 desktop, below
// the toolbar and down to near that desktop's bottom. On this 1024 x 768 one
// it keeps its place below the toolbar and ends at the screen's bottom.
TEST_F(EditorTest, TheBrowsersPlaceFromALargerDesktopIsFittedBelowTheToolbar)
{
    const CRect stored(5, 152, 186, 984);
    Launch([&] {
        CPreferences preferences;
        preferences.browser = {stored, true};
        preferences.Save();
    });
    Step(100);
    ASSERT_EQ(GetScreenRect(), CRect(0, 0, 1024, 768));
    const CBrowser* browser = CWindowTogglerEx<CBrowser>::Get();
    ASSERT_NE(browser, nullptr);
    const CRect shown = browser->GetWindowRectInFrame();
    const platform::Rect toolbar = platform::GetWindowRect(GetToolbarWindow().GetHandle());
    EXPECT_GE(shown.top, toolbar.bottom) << "over the menus and the toolbar";
    EXPECT_EQ(shown, CRect(5, 152, 186, 768));
}

// The floaters' default places on each screen the editor supports, with the
// main window at the top and lower on the screen (its caption then where a
// default place lies): each leaves the main window's caption, menus, toolbar
// and patch area bars free, on the screen. A place stored on a 1024 x 768
// screen and moved onto a smaller one does the same.
struct PlaceScreen {
    int width;
    int height;
};

class FloaterPlacesTest : public EditorTest, public testing::WithParamInterface<PlaceScreen> {
protected:
    FloaterPlacesTest() : EditorTest(GetParam().width, GetParam().height) { }

    // The main window moved down to `top`, ending at the screen's bottom.
    void MoveMainWindowTo(int top)
    {
        const platform::WindowHandle frame = app->GetFrameHandle();
        const platform::Rect r = platform::GetWindowRect(frame);
        platform::MoveWindow(frame, platform::Rect{r.left, top, r.right, GetParam().height}, true);
        Step(50);
        ASSERT_EQ(platform::GetWindowRect(frame).top, top);
    }
};

TEST_P(FloaterPlacesTest, FloatersLeaveTheMainWindowsCaptionToolbarAndBarsFree)
{
    Launch();
    const std::vector<FloaterCase> cases = FloaterCases();
    for (const int top : {0, GetParam().height / 4}) {
        ASSERT_NO_FATAL_FAILURE(MoveMainWindowTo(top));
        for (const FloaterCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.command) + " with the main window at " + std::to_string(top));
            (GetPreferences().*c.place).rect = CRect();
            Choose(c.command);
            CABCWindow* floater = c.get();
            ASSERT_NE(floater, nullptr);
            const CRect placed = floater->GetWindowRectInFrame();
            EXPECT_TRUE(placed.IsInside(GetScreenRect()));
            for (const CRect& strip : KeptFreeStrips())
                EXPECT_FALSE(placed.Intersects(strip))
                    << placed.left << "," << placed.top << " - " << placed.right << "," << placed.bottom << " covers "
                    << strip.left << "," << strip.top << " - " << strip.right << "," << strip.bottom;
            Choose(c.command);
            Step(100);
        }
        Choose(kBrowser);
        const CBrowser* browser = CWindowTogglerEx<CBrowser>::Get();
        ASSERT_NE(browser, nullptr);
        for (const CRect& strip : KeptFreeStrips())
            EXPECT_FALSE(browser->GetWindowRectInFrame().Intersects(strip)) << "the browser, main window at " << top;
        Choose(kBrowser);
        Step(100);
    }
    // The knob floater's default place on a 1024 x 768 screen, stored there.
    Choose(kKnobFloater);
    ASSERT_NE(CWindowToggler<CKnobFloater>::Get(), nullptr);
    CRect stored(1024 - 350, 768 - 205, 1024 - 350 + 320, 768 - 205 + 180);
    CWindowToggler<CKnobFloater>::Get()->ContentToWindowRect(stored);
    Choose(kKnobFloater);
    Step(100);
    GetPreferences().knobFloater.rect = stored;
    Choose(kKnobFloater);
    ASSERT_NE(CWindowToggler<CKnobFloater>::Get(), nullptr);
    ExpectPlacedClear(*CWindowToggler<CKnobFloater>::Get(), OntoScreen(stored, GetScreenRect()));
}

INSTANTIATE_TEST_SUITE_P(Screens, FloaterPlacesTest,
                         testing::Values(PlaceScreen{1600, 1000}, PlaceScreen{1024, 768}, PlaceScreen{800, 600}),
                         [](const testing::TestParamInfo<PlaceScreen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(FloaterPlace, AStoredPlaceIsUsedOnlyOnTheScreenAndWithinTheSizeLimits)
{
    const CRect screen(0, 0, 1024, 768);
    const CPoint minimum(120, 32), maximum(676, 50);
    struct Case {
        CRect content;
        bool allowAbove;
        bool usable;
    };
    const Case cases[] = {
        {{10, 10, 210, 50}, true, true},       {{0, 0, 0, 0}, true, false}, // a first start
        {{1024, 10, 1224, 50}, true, false},                                // beyond the right edge
        {{1023, 10, 1223, 50}, true, true},                                 // one pixel still on it
        {{10, 768, 210, 808}, true, false},                                 // below the bottom
        {{10, 10, 129, 50}, true, false},                                   // narrower than the minimum
        {{10, 10, 10 + 677, 50}, true, false},                              // wider than the maximum
        {{10, 10, 210, 41}, true, false},                                   // lower than the minimum
        {{10, 10, 210, 61}, true, false},                                   // higher than the maximum
        {{10, -20, 210, 20}, true, true},                                   // above the screen: the floaters take it
        {{10, -20, 210, 20}, false, false},                                 // the browser does not
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUsableFloaterPlace(c.content, screen, minimum, maximum, c.allowAbove), c.usable)
            << c.content.left << "," << c.content.top << "," << c.content.right << "," << c.content.bottom;
}

} // namespace editortest
