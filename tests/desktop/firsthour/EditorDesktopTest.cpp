// Patchora on the desktop as a person meets it, with real X input under the
// window manager: quitting whatever is open, tooltips, the menu bar's
// mnemonics and an alert that comes while a mouse button is held.
#include "ScenarioPatch.h"
#include "ScenarioSession.h"
#include "tests/support/OwnJackServer.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempDir.h"

#include "X11Screenshot.h"
#include "simulator/SimPatchFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace firsthour {
namespace {

using namespace std::chrono_literals;
using desktoptest::Center;
using desktoptest::Id;
using desktoptest::MoveTo;
using desktoptest::VirtualDesktop;
using platform::Point;
using platform::Rect;

class EditorDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testsupport::Unavailable({.programs = VirtualDesktop::Tools(true), .jackServer = true}))
            return;
        std::string why;
        ASSERT_TRUE(session.StartDesktop(why)) << why;
    }

    void TearDown() override
    {
        // Let go of a stopped synthesizer whatever the outcome, so that it
        // can end.
        if (stoppedSynth_ != 0)
            kill(stoppedSynth_, SIGCONT);
        if (HasFailure()) {
            session.Screenshot("editor-desktop-failed");
            std::printf("--- Patchora's output:\n%s\n", session.EditorLog().c_str());
            std::printf("--- simsynthd's output:\n%s\n", session.SynthOutput().c_str());
        }
    }

    // Patchora started, its main window known; the state once it shows.
    EditorReport StartEditor()
    {
        std::string why;
        EXPECT_TRUE(session.StartEditor(why)) << why;
        const EditorReport report = session.WaitFor([](const EditorReport& r) { return !r.menuTitles.empty(); });
        EXPECT_FALSE(report.menuTitles.empty());
        main = report.menuTitles.empty() ? 0 : session.Desktop().WindowAt(Center(report.menuTitles[0]));
        return report;
    }

    // The programs the test starts from now on use a JACK server of the
    // test's own, ended with it: a client the test stops holds up no later
    // test's server, which would still be dropping it.
    void UseOwnJackServer()
    {
        ownServer_.emplace("torvan-desktop",
                           testsupport::OwnJackServer::Options{true, 256, session.Folder().File("jackd.log")});
        ASSERT_TRUE(ownServer_->server.IsStarted()) << "jackd could not be started";
        ASSERT_TRUE(ownServer_->server.Answers()) << "the test's own JACK server did not answer";
    }

    // Stops the synthesizer's MIDI client (SIGSTOP) for the rest of the
    // test: the JACK server answers no client until it goes on.
    void StopSynthClient()
    {
        ASSERT_EQ(kill(session.SynthPid(), SIGSTOP), 0);
        stoppedSynth_ = session.SynthPid();
        // The server's cycles wait for it from the next on.
        std::this_thread::sleep_for(500ms);
    }

    // SIGTERM while the server is stuck: the editor ends, its MIDI
    // system's calls waited for only a while.
    void EndEditorWhileStuck()
    {
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_EQ(kill(session.EditorPid(), SIGTERM), 0);
        EXPECT_EQ(session.WaitForEditorExit(15s), 0) << "the editor did not end while the server was stuck";
        RecordProperty("endMs",
                       static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - asked)
                                            .count()));
    }

    void Xdo(const std::string& arguments) { session.Desktop().Xdo(arguments); }
    void Click(Point p) { Xdo(MoveTo(p) + " click 1"); }

    EditorReport WaitForWindow(const std::string& title, bool shown = true)
    {
        return session.WaitFor(
            [&](const EditorReport& r) {
                const EditorReport::Window* w = r.FindWindow(title);
                return (w && w->visible) == shown;
            },
            15s);
    }

    // Port 1 on the synthesizer through MIDI Setup, which OK then closes;
    // the state once the link is up.
    void LinkPort1(EditorReport& report)
    {
        std::string why;
        ASSERT_TRUE(session.ChoosePort1("simsynth out", "simsynth in", why)) << why;
        report =
            session.WaitFor([](const EditorReport& r) { return !r.ports.empty() && r.ports[0] == "Simulator"; }, 20s);
        ASSERT_EQ(report.ports.at(0), "Simulator") << "the link did not come up";
        ASSERT_TRUE(session.ClickButton("MIDI Setup", "OK"));
        WaitForWindow("MIDI Setup", false);
    }

    // Yesterday's set-up: port 1 linked to the synthesizer and kept in the
    // preferences at Quit; both programs ended.
    void StorePort1()
    {
        ASSERT_TRUE(session.StartSynth({})) << session.SynthOutput();
        EditorReport report = StartEditor();
        FocusFrame(report);
        LinkPort1(report);
        Xdo("key ctrl+q");
        ASSERT_EQ(session.WaitForEditorExit(15s), 0) << "the first start did not end";
        session.StopSynth();
    }

    // Clicks into the frame's empty space so that the keys go to the editor.
    void FocusFrame(const EditorReport& report) { Click({report.frame.right - 40, report.frame.bottom - 40}); }

    // Opens a patch file through Ctrl+O and its file dialog; the state once
    // its window shows the patch (an LFO in the lower area), with its number.
    std::pair<EditorReport, int> OpenPatchFile(const EditorReport& started, const std::string& file)
    {
        FocusFrame(started);
        const auto shown = session.Desktop().ShownWindows();
        Xdo("key ctrl+o");
        const auto dialog = session.Desktop().WaitForNewWindow(shown);
        EXPECT_TRUE(dialog) << "Ctrl+O showed no file dialog";
        EXPECT_TRUE(dialog && session.Desktop().WaitForFocusOnNewWindow(shown)) << "the file dialog took no keys";
        Xdo("key --delay 60 End shift+Home");
        Xdo("type --delay 20 '" + file + "'");
        Xdo("key Return");
        const EditorReport report = session.WaitFor([](const EditorReport& r) { return ShownPatchWithLfo(r) >= 0; });
        return {report, ShownPatchWithLfo(report)};
    }

    // The number of a shown patch with an LFO as module 1 of its lower area; -1 when none.
    static int ShownPatchWithLfo(const EditorReport& r)
    {
        for (const EditorReport::Patch& p : r.patches)
            if (p.shown && r.FindModule(p.number, 0, 1))
                return p.number;
        return -1;
    }

    // Declared before the session: it ends after the session's programs.
    std::optional<testsupport::ChosenJackServer> ownServer_;
    ScenarioSession session;
    unsigned long main = 0;
    pid_t stoppedSynth_ = 0;
};

TEST_F(EditorDesktop, QuittingWithThePatchBrowserOpenEndsWithStatusZeroAndNoXError)
{
    // The browser's windows went in the same moment as a wake-up message
    // meant for them; the answer came when Xlib's fatal handler was back.
    enum class Way { ShortCut, Menu, Manager };
    for (const Way way : {Way::ShortCut, Way::Menu, Way::Manager}) {
        SCOPED_TRACE(way == Way::ShortCut ? "Ctrl+Q" : way == Way::Menu ? "File > Quit" : "the manager's close");
        const EditorReport started = StartEditor();
        ASSERT_NE(main, 0u);
        FocusFrame(started);
        Xdo("key ctrl+b");
        const EditorReport report = session.WaitFor([](const EditorReport& r) {
            for (const EditorReport::Window& w : r.windows)
                if (w.title.rfind("Patch Browser", 0) == 0 && w.visible)
                    return true;
            return false;
        });
        ASSERT_TRUE(std::any_of(report.windows.begin(), report.windows.end(), [](const EditorReport::Window& w) {
            return w.title.rfind("Patch Browser", 0) == 0;
        })) << "Ctrl+B showed no browser";
        if (way == Way::ShortCut) {
            Xdo("key ctrl+q");
        } else if (way == Way::Manager) {
            session.Desktop().Wmctrl("-i -c " + Id(main));
        } else {
            const auto shown = session.Desktop().ShownWindows();
            Click(Center(started.menuTitles[0]));
            ASSERT_TRUE(session.Desktop().WaitForNewWindow(shown)) << "File did not open";
            Xdo("key q");
        }
        EXPECT_EQ(session.WaitForEditorExit(15s), 0);
        const std::string log = session.EditorLog();
        EXPECT_EQ(log.find("X Error"), std::string::npos) << log;
        EXPECT_EQ(log.find("X error"), std::string::npos) << log;
    }
}

// The toolbar: a window of the frame under its menu bar, the widest one there.
const EditorReport::Window* Toolbar(const EditorReport& r)
{
    const EditorReport::Window* found = nullptr;
    for (const EditorReport::Window& w : r.windows)
        if (!w.document && w.visible && w.rect.top > r.frame.top && w.rect.top < r.frame.top + 120 &&
            (!found || w.rect.Width() > found->rect.Width()))
            found = &w;
    return found;
}

TEST_F(EditorDesktop, ThePointerRestingOnAToolbarButtonShowsItsTip)
{
    const EditorReport started = StartEditor();
    const EditorReport::Window* toolbar = Toolbar(started);
    ASSERT_NE(toolbar, nullptr);
    const Point origin = toolbar->rect.TopLeft();
    struct Case {
        const char* what;
        Point at;        // in the toolbar
        std::string tip; // empty: any tip longer than a tab button's picture text
    };
    const Case cases[] = {
        {"the S button", {577, 11}, "shake cables"},
        {"the first module button of the In/Out tab", {18, 52}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moved on in two steps, as a hand comes to rest.
        Xdo(MoveTo({origin.x + c.at.x - 3, origin.y + c.at.y}) + " sleep 0.1 " +
            MoveTo({origin.x + c.at.x, origin.y + c.at.y}));
        const EditorReport report = session.WaitFor([](const EditorReport& r) { return !r.tooltips.empty(); }, 5s);
        session.Screenshot(std::string("tooltip-") + (c.tip.empty() ? "module" : "shake"));
        ASSERT_EQ(report.tooltips.size(), 1u) << "no tip showed";
        if (c.tip.empty())
            EXPECT_GT(report.tooltips[0].text.size(), 2u) << report.tooltips[0].text;
        else
            EXPECT_EQ(report.tooltips[0].text, c.tip);
        // Near the pointer, below it.
        EXPECT_LE(std::abs(report.tooltips[0].rect.left - (origin.x + c.at.x)), 40);
        EXPECT_GT(report.tooltips[0].rect.top, origin.y + c.at.y);
        // Away: the tip goes.
        Xdo(MoveTo({started.frame.right - 40, started.frame.bottom - 40}));
        EXPECT_TRUE(session.WaitFor([](const EditorReport& r) { return r.tooltips.empty(); }, 5s).tooltips.empty());
    }
}

// Without a session bus the editor keeps SDL from launching one, through
// its own environment; the browser its help starts gets the environment the
// editor was given, and finds or launches a bus as it would.
TEST_F(EditorDesktop, TheHelpsBrowserGetsTheEnvironmentTheEditorWasGiven)
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> given = bus ? std::optional<std::string>(bus) : std::nullopt;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const EditorReport started = StartEditor();
    if (given)
        setenv("DBUS_SESSION_BUS_ADDRESS", given->c_str(), 1);
    FocusFrame(started);
    Xdo("key alt+h");
    std::this_thread::sleep_for(300ms);
    Xdo("key c");
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (session.OpenedUrls().empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    ASSERT_EQ(session.OpenedUrls().size(), 1u) << "Help > Contents opened nothing";
    const std::vector<std::string> environment = session.OpenerEnvironment();
    ASSERT_FALSE(environment.empty());
    for (const std::string& variable : environment)
        EXPECT_NE(variable.rfind("DBUS_SESSION_BUS_ADDRESS=", 0), 0u)
            << "the browser got the editor's own " << variable;
}

TEST_F(EditorDesktop, AltAndTheScriptedMnemonicOpenThatMenu)
{
    const EditorReport started = StartEditor();
    ASSERT_GE(started.menuTitles.size(), 5u);
    // File, Edit, Patch, Synth, Setup...: Alt+U is Setup, Alt+S is Synth.
    for (const auto& [keys, title] : {std::pair<std::string, size_t>{"alt+u", 4}, {"alt+s", 3}, {"alt+f", 0}}) {
        SCOPED_TRACE(keys);
        FocusFrame(started);
        const auto shown = session.Desktop().ShownWindows();
        Xdo("key " + keys);
        const auto menu = session.Desktop().WaitForNewWindow(shown, 5s);
        ASSERT_TRUE(menu) << keys << " opened no menu";
        EXPECT_EQ(menu->left, started.menuTitles[title].left);
        EXPECT_EQ(menu->top, started.menuTitles[title].bottom);
        Xdo("key Escape");
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (session.Desktop().ShownWindows().size() > shown.size() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
    }
}

TEST_F(EditorDesktop, AModuleDraggedLandsInTheCellUnderItsOutlineAndLeavesTheSplitBarClean)
{
    const std::string file = session.Folder().File("Dragged.pch");
    sim::WritePatchFile(file, MakeSlotPatch());
    const EditorReport started = StartEditor();
    // The window of the file: the one whose patch has an LFO below the bar.
    auto [report, patch] = OpenPatchFile(started, file);
    const int poly = 1, common = 0;
    ASSERT_GE(patch, 0) << "the patch did not open";
    // The grid from the patch's own modules: Osc1 at 0,0, Filter1 at 0,8,
    // Env1 at 1,0 above the bar; LFO1 at 0,0 below it.
    const Rect osc = report.FindModule(patch, poly, 1)->rect;
    const int row = (report.FindModule(patch, poly, 2)->rect.top - osc.top) / 8;
    const int column = report.FindModule(patch, poly, 3)->rect.left - osc.left;
    ASSERT_GT(row, 0);
    ASSERT_GT(column, 0);
    // Pressed on its title strip, beside the name.
    const auto grip = [](const Rect& r) { return Point{r.left + 70, r.top + 6}; };

    // Straight down five rows: the same column.
    Rect env = report.FindModule(patch, poly, 3)->rect;
    session.Drag(grip(env), grip(env.Offset(0, 5 * row)), 10);
    report = session.WaitFor([&](const EditorReport& r) { return r.FindModule(patch, poly, 3)->row != 0; });
    const EditorReport::Module* moved = report.FindModule(patch, poly, 3);
    EXPECT_EQ(moved->column, 1) << "dragged straight down, it changed its column";
    EXPECT_EQ(moved->row, 5);

    // Into the lower area, to column 1, row 0 there, right under the bar: a
    // copy lands in that cell and the bar looks as before.
    const Rect bar = report.patches.at(patch).split;
    ASSERT_GT(bar.Height(), 0);
    const platform::PixelBuffer barBefore = session.Desktop().GrabAtRest(bar);
    const Rect lfo = report.FindModule(patch, common, 1)->rect;
    env = moved->rect;
    const Point target{lfo.left + column, lfo.top};
    session.Drag(grip(env), grip(env.Offset(target.x - env.left, target.y - env.top)), 12);
    report = session.WaitFor([&](const EditorReport& r) {
        return std::count_if(r.modules.begin(), r.modules.end(),
                             [&](const EditorReport::Module& m) { return m.patch == patch && m.area == common; }) == 2;
    });
    const EditorReport::Module* copy = nullptr;
    for (const EditorReport::Module& m : report.modules)
        if (m.patch == patch && m.area == common && m.index != 1)
            copy = &m;
    ASSERT_NE(copy, nullptr) << "the drag into the lower area made no copy";
    EXPECT_EQ(copy->column, 1);
    EXPECT_EQ(copy->row, 0);
    const platform::PixelBuffer barAfter = session.Desktop().GrabAtRest(bar);
    session.Screenshot("dragged-into-the-lower-area");
    EXPECT_EQ(demo::CountDifferences(barBefore, barAfter), 0) << "the drag left something painted over the split bar";
}

// Two patch windows side by side: a module dragged by its title from one
// into the other is outlined over the other on the way and copied there.
TEST_F(EditorDesktop, AModuleDraggedByItsTitleIntoAnotherPatchWindowIsCopiedThere)
{
    const std::string file = session.Folder().File("Source.pch");
    sim::WritePatchFile(file, MakeSlotPatch());
    const EditorReport started = StartEditor();
    FocusFrame(started);
    auto shown = session.Desktop().ShownWindows();
    Xdo("key ctrl+o");
    const auto dialog = session.Desktop().WaitForNewWindow(shown);
    ASSERT_TRUE(dialog) << "Ctrl+O showed no file dialog";
    ASSERT_TRUE(session.Desktop().WaitForFocusOnNewWindow(shown)) << "the file dialog took no keys";
    Xdo("key --delay 60 End shift+Home");
    Xdo("type --delay 20 '" + file + "'");
    Xdo("key Return");
    const int poly = 1;
    // The file's window: the patch with an oscillator; the other one, empty.
    const auto source = [&](const EditorReport& r) {
        for (const EditorReport::Patch& p : r.patches)
            if (p.shown && r.FindModule(p.number, poly, 1))
                return p.number;
        return -1;
    };
    const auto empty = [&](const EditorReport& r) {
        for (const EditorReport::Patch& p : r.patches)
            if (p.shown && p.number != source(r) &&
                std::none_of(r.modules.begin(), r.modules.end(),
                             [&](const EditorReport::Module& m) { return m.patch == p.number; }))
                return p.number;
        return -1;
    };
    EditorReport report = session.WaitFor([&](const EditorReport& r) { return source(r) >= 0; });
    const int from = source(report);
    ASSERT_GE(from, 0) << "the patch did not open";
    Xdo("key ctrl+n");
    report = session.WaitFor([&](const EditorReport& r) { return empty(r) >= 0; });
    const int into = empty(report);
    ASSERT_GE(into, 0) << "Ctrl+N showed no new patch";
    // Windows > Tile Vertically: side by side.
    Xdo("key --delay 150 alt+w v");
    const auto windowOf = [](const EditorReport& r, int patch) -> const EditorReport::Window* {
        return r.FindWindow(r.patches.at(patch).title);
    };
    report = session.WaitFor([&](const EditorReport& r) {
        const EditorReport::Window* a = windowOf(r, from);
        const EditorReport::Window* b = windowOf(r, into);
        return a && b && (a->rect.right <= b->rect.left || b->rect.right <= a->rect.left);
    });
    const EditorReport::Window* target = windowOf(report, into);
    ASSERT_NE(target, nullptr);
    const Rect bar = report.patches.at(into).split;
    ASSERT_GT(bar.top - target->rect.top, 140) << "no room above the other window's bar";
    // Env1 by its title strip, beside the name, to the middle of the other
    // window's upper area.
    const Rect env = report.FindModule(from, poly, 3)->rect;
    const Point grip{env.left + 70, env.top + 6};
    const Point drop{(bar.left + bar.right) / 2, bar.top - 60};
    const Rect otherArea{bar.left, target->rect.top + 30, bar.right, bar.top};
    const platform::PixelBuffer before = session.Desktop().Grab(otherArea);
    std::string script = MoveTo(grip) + " mousedown 1 sleep 0.1";
    for (int i = 1; i <= 12; ++i)
        script +=
            " " + MoveTo({grip.x + (drop.x - grip.x) * i / 12, grip.y + (drop.y - grip.y) * i / 12}) + " sleep 0.03";
    Xdo(script + " sleep 0.3");
    const platform::PixelBuffer dragging = session.Desktop().Grab(otherArea);
    session.Screenshot("dragged-into-another-window");
    Xdo("mouseup 1");
    EXPECT_GT(demo::CountDifferences(before, dragging), 0) << "no outline over the other window";
    report = session.WaitFor([&](const EditorReport& r) { return r.FindModule(into, poly, 1) != nullptr; });
    const EditorReport::Module* copy = report.FindModule(into, poly, 1);
    ASSERT_NE(copy, nullptr) << "the drag into the other window made no copy";
    EXPECT_EQ(copy->type, report.FindModule(from, poly, 3)->type);
    EXPECT_EQ(copy->name, "Env1");
    EXPECT_NE(report.FindModule(from, poly, 3), nullptr) << "the first window's module went";
}

// The window that shows a text, by its title; empty when none does.
std::string WindowShowing(const EditorReport& r, const std::string& text)
{
    for (const EditorReport::Window& w : r.windows)
        for (const EditorReport::View& v : r.ViewsOf(w.title))
            if (v.text.find(text) != std::string::npos)
                return w.title;
    return {};
}

TEST_F(EditorDesktop, AnAlertThatComesWhileAnArrowIsHeldLeavesEveryLaterClickWorking)
{
    const std::string slot = session.Folder().File("Held.pch");
    sim::WritePatchFile(slot, MakeSlotPatch());
    ASSERT_TRUE(session.StartSynth({"--slot", "A=" + slot})) << session.SynthOutput();
    const EditorReport started = StartEditor();
    EditorReport report;
    ASSERT_NO_FATAL_FAILURE(LinkPort1(report));

    // The slot's patch in its window and no slot still on its way: the
    // toolbar shows the active patch and changes no more.
    report = session.WaitFor(
        [](const EditorReport& r) {
            const EditorReport::Patch* active = r.ActivePatch();
            return active && active->shown &&
                std::none_of(r.patches.begin(), r.patches.end(), [](const EditorReport::Patch& p) { return p.busy; });
        },
        30s);
    ASSERT_NE(report.ActivePatch(), nullptr) << "the slot's patch did not open";
    const EditorReport::Window* toolbar = Toolbar(report);
    ASSERT_NE(toolbar, nullptr);
    const Point origin = toolbar->rect.TopLeft();
    // The upper half of the portamento time's arrows, and the tab bar.
    const Rect arrow{origin.x + 647, origin.y + 22, origin.x + 658, origin.y + 43};
    const Rect tabs{origin.x + 2, origin.y + 24, origin.x + 432, origin.y + 66};
    const platform::PixelBuffer arrowBefore = session.Desktop().GrabAtRest(arrow);
    const platform::PixelBuffer tabsBefore = session.Desktop().GrabAtRest(tabs);

    // Held down on the arrow (the editor has taken the press once the arrow
    // shows it) while the synthesizer goes: its alert comes during the
    // press, the release comes after it.
    Xdo(MoveTo({arrow.left + 5, arrow.top + 5}) + " mousedown 1");
    ASSERT_TRUE(session.Desktop().WaitForPicture(arrow, arrowBefore, false)) << "the arrow never showed the press";
    session.StopSynth();
    report = session.WaitFor([](const EditorReport& r) { return !WindowShowing(r, "Lost contact").empty(); }, 30s);
    const std::string alert = WindowShowing(report, "Lost contact");
    ASSERT_FALSE(alert.empty()) << "no alert told of the lost contact";
    session.Screenshot("held-press-alert");
    Xdo("mouseup 1");

    // The alert's OK acts on the first click; the arrow no longer shows as
    // pressed.
    ASSERT_TRUE(session.ClickButton(alert, "OK"));
    report = WaitForWindow(alert, false);
    EXPECT_EQ(report.FindWindow(alert), nullptr) << "the alert's OK did not close it";
    EXPECT_TRUE(session.Desktop().WaitForPicture(arrow, arrowBefore)) << "the arrow still looks held";
    // A tab of the toolbar acts on the first click: its page shows.
    session.Click({tabs.left + 110, tabs.top + 8});
    const bool changed = session.Desktop().WaitForPicture(tabs, tabsBefore, false);
    session.Screenshot("held-press-after");
    EXPECT_TRUE(changed) << "the click on a tab did nothing";
}

// The synthesizer's MIDI client stopped (SIGSTOP): the JACK server answers
// no client until it goes on. The editor tells of the lost contact about
// 20 s after the last answer, and with the server still stuck, once the
// port is dropped, it repaints and saves a patch as ever, and Ctrl+Q ends
// it: its MIDI clients' closes are waited for only a while.
TEST_F(EditorDesktop, AStoppedMidiClientLeavesTheWindowPaintingSavingAndQuitting)
{
    ASSERT_NO_FATAL_FAILURE(UseOwnJackServer());
    const std::string file = session.Folder().File("Stuck.pch");
    sim::WritePatchFile(file, MakeSlotPatch());
    ASSERT_TRUE(session.StartSynth({})) << session.SynthOutput();
    const EditorReport started = StartEditor();
    auto [report, patch] = OpenPatchFile(started, file);
    ASSERT_GE(patch, 0) << "the patch did not open";
    ASSERT_NO_FATAL_FAILURE(LinkPort1(report));

    ASSERT_EQ(kill(session.SynthPid(), SIGSTOP), 0);
    const auto stopped = std::chrono::steady_clock::now();
    // Let go of the synthesizer whatever the outcome, so that it can end.
    struct Resumed {
        pid_t pid;
        ~Resumed() { kill(pid, SIGCONT); }
    } const resumed{session.SynthPid()};
    report = session.WaitFor([](const EditorReport& r) { return !WindowShowing(r, "Lost contact").empty(); }, 40s);
    const auto lost = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - stopped);
    const std::string alert = WindowShowing(report, "Lost contact");
    ASSERT_FALSE(alert.empty()) << "no alert told of the lost contact";
    // The link gives up 20 s after the last answer, which came at most a
    // ping's wait (2 s) before the stop; the dropped port's devices close
    // on the MIDI system's thread, holding the window no longer.
    EXPECT_GE(lost.count(), 17);
    EXPECT_LE(lost.count(), 25);
    RecordProperty("lostContactSeconds", static_cast<int>(lost.count()));
    ASSERT_TRUE(session.ClickButton(alert, "OK"));
    report = WaitForWindow(alert, false);

    // An edit, then Ctrl+S, while the server is still stuck.
    const Rect env = report.FindModule(patch, 1, 3)->rect;
    const int row = (report.FindModule(patch, 1, 2)->rect.top - report.FindModule(patch, 1, 1)->rect.top) / 8;
    session.Drag({env.left + 70, env.top + 6}, {env.left + 70, env.top + 6 + 2 * row}, 8);
    report = session.WaitFor([&](const EditorReport& r) { return r.patches.at(patch).dirty; });
    ASSERT_TRUE(report.patches.at(patch).dirty) << "the drag changed nothing";
    const auto written = std::filesystem::last_write_time(file);
    Xdo("key ctrl+s");
    report = session.WaitFor([&](const EditorReport& r) { return !r.patches.at(patch).dirty; });
    EXPECT_FALSE(report.patches.at(patch).dirty) << "Ctrl+S did not save";
    EXPECT_NE(std::filesystem::last_write_time(file), written) << "the file was not written";
    EXPECT_TRUE(session.ReportWithRepaint().repaintMs.has_value()) << "the window did not repaint";
    session.Screenshot("stuck-midi-saved");

    // Another edit, left unsaved: the module dragged back up.
    const Rect moved = report.FindModule(patch, 1, 3)->rect;
    session.Drag({moved.left + 70, moved.top + 6}, {moved.left + 70, moved.top + 6 - 2 * row}, 8);
    report = session.WaitFor([&](const EditorReport& r) { return r.patches.at(patch).dirty; });
    ASSERT_TRUE(report.patches.at(patch).dirty) << "the second drag changed nothing";

    // Ctrl+Q asks about each unsaved patch: that one first, then those of
    // the slots the synthesizer may lack edits of (how many depends on the
    // machine's pace; a window nobody touched is not asked about). "No" to
    // each decides the quit.
    Xdo("key ctrl+q");
    report = session.WaitFor([](const EditorReport& r) { return !WindowShowing(r, "Save changes").empty(); }, 15s);
    const std::string question = WindowShowing(report, "Save changes");
    ASSERT_FALSE(question.empty()) << "Ctrl+Q asked nothing";
    const std::vector<EditorReport::View> asked = report.ViewsOf(question);
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const EditorReport::View& v) {
        return v.text.find("Stuck") != std::string::npos;
    })) << "the first question is not about the changed window";
    const EditorReport::View* no = report.FindView(question, "button", "No");
    ASSERT_NE(no, nullptr);
    // Each question is a box of its own in the same place; no state report
    // is asked for once the editor may be ending.
    const Point noAt = Center(no->rect);
    const Rect boxRect = report.FindWindow(question)->rect;
    const VirtualDesktop& screen = session.Desktop();
    const auto boxOtherThan = [&](unsigned long answered) {
        const unsigned long at = screen.WindowAt(noAt);
        return at != 0 && at != answered && screen.Inspect(at).rect == boxRect ? at : 0;
    };
    int questions = 0;
    int exit = -1;
    auto quitting = std::chrono::steady_clock::now();
    unsigned long box = 0;
    while (exit == -1 && questions < 8) {
        const auto asked = std::chrono::steady_clock::now();
        unsigned long next = 0;
        while (exit == -1 && (next = boxOtherThan(box)) == 0 && std::chrono::steady_clock::now() - asked < 15s)
            exit = session.WaitForEditorExit(50ms);
        if (next == 0)
            break;
        box = next;
        Click(noAt);
        quitting = std::chrono::steady_clock::now();
        ++questions;
    }
    // A hang detector, not a speed bound: the end waits 5 s at most.
    EXPECT_EQ(exit, 0) << "the editor did not end while the server was stuck (" << questions << " questions answered)";
    RecordProperty("questions", questions);
    RecordProperty("quitMs",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - quitting)
                                        .count()));
}

// SIGTERM the moment the synthesizer's MIDI client stopped, its port still
// open: the editor ends, the closes of its clients, which the stuck server
// holds, waited for only a while.
TEST_F(EditorDesktop, AnEndRequestWhileTheMidiClientIsStoppedEndsTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(UseOwnJackServer());
    ASSERT_TRUE(session.StartSynth({})) << session.SynthOutput();
    EditorReport report = StartEditor();
    FocusFrame(report);
    ASSERT_NO_FATAL_FAILURE(LinkPort1(report));

    ASSERT_NO_FATAL_FAILURE(StopSynthClient());
    EndEditorWhileStuck();
}

// The synthesizer's MIDI client stopped before the editor starts: the look
// for a JACK server waits for the stuck server only a while, on the MIDI
// system's own thread, so the window shows, and SIGTERM ends the editor,
// while the server still answers no client.
TEST_F(EditorDesktop, AMidiClientStoppedBeforeTheStartHoldsNeitherTheWindowNorTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(UseOwnJackServer());
    ASSERT_TRUE(session.StartSynth({})) << session.SynthOutput();
    ASSERT_NO_FATAL_FAILURE(StopSynthClient());
    const EditorReport report = StartEditor();
    ASSERT_FALSE(report.menuTitles.empty()) << "no window while the server was stuck";
    RecordProperty("firstFrameMs", static_cast<int>(session.FirstFrameMs()));
    session.Screenshot("stuck-midi-at-start");
    EndEditorWhileStuck();
}

// The entry of a device list that holds `part`; -1 when none does.
int IndexOf(const std::vector<std::string>& names, const std::string& part)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].find(part) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

// The synthesizer switched on while MIDI Setup is open: a list, opened,
// offers its ports (no closing and opening the dialog again), filling while
// it is down if the listing it started answers only then, and port 1 comes
// up on them.
TEST_F(EditorDesktop, AListOpenedInMidiSetupOffersASynthesizerSwitchedOnWhileTheDialogIsOpen)
{
    const EditorReport started = StartEditor();
    FocusFrame(started);
    Xdo("key ctrl+m");
    EditorReport report = WaitForWindow("MIDI Setup");
    ASSERT_TRUE(report.FindWindow("MIDI Setup")) << "Ctrl+M opened no MIDI dialog";
    EXPECT_LT(IndexOf(report.midiIn, "simsynth out"), 0) << "a synthesizer not started yet is listed";
    std::vector<EditorReport::View> popups;
    for (const EditorReport::View& v : report.ViewsOf("MIDI Setup"))
        if (v.kind == "popup")
            popups.push_back(v);
    const EditorReport::View* box = report.FindView("MIDI Setup", "checkbox", "Enabled");
    ASSERT_EQ(popups.size(), 8u);
    ASSERT_NE(box, nullptr);

    ASSERT_TRUE(session.StartSynth({})) << session.SynthOutput();
    Click(Center(box->rect)); // Port 1: Enabled
    report = session.WaitFor([](const EditorReport& r) {
        const EditorReport::View* enabled = r.FindView("MIDI Setup", "checkbox", "Enabled");
        return enabled && enabled->checked;
    });
    // Port 1's input list, opened, offers the synthesizer's ports, and its
    // port is picked there.
    const std::optional<Rect> list = session.DropDown(popups[0].rect);
    ASSERT_TRUE(list) << "the list did not drop down";
    report = session.WaitFor([](const EditorReport& r) { return IndexOf(r.midiIn, "simsynth out") >= 0; }, 5s);
    const int in = IndexOf(report.midiIn, "simsynth out");
    const int out = IndexOf(report.midiOut, "simsynth in");
    ASSERT_GE(in, 0) << "the opened list does not offer the synthesizer";
    ASSERT_GE(out, 0);
    ASSERT_TRUE(session.PickDropped(*list, in)) << "the list, down, does not show the synthesizer";
    ASSERT_TRUE(session.Pick(popups[1].rect, out));
    session.Screenshot("midi-setup-synth-switched-on");
    ASSERT_TRUE(session.ClickButton("MIDI Setup", "Apply"));
    report = session.WaitFor([](const EditorReport& r) { return !r.ports.empty() && r.ports[0] == "Simulator"; }, 20s);
    EXPECT_EQ(report.ports.at(0), "Simulator") << "the link did not come up on the chosen ports";
    ASSERT_TRUE(session.ClickButton("MIDI Setup", "OK"));
    WaitForWindow("MIDI Setup", false);
}

// Yesterday's set-up, the editor started first today: port 1, stored on the
// synthesizer's ports, comes up once the synthesizer is switched on, with
// no alert and no visit to MIDI Setup.
TEST_F(EditorDesktop, APortStoredOnASynthesizerSwitchedOnAfterTheEditorComesUpOnItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(StorePort1());
    EditorReport report = StartEditor();
    ASSERT_TRUE(report.ports.empty() || report.ports[0] != "Simulator") << "linked before the synthesizer started";
    ASSERT_TRUE(session.StartSynth({})) << session.SynthOutput();
    report = session.WaitFor([](const EditorReport& r) { return !r.ports.empty() && r.ports[0] == "Simulator"; }, 20s);
    ASSERT_FALSE(report.ports.empty());
    EXPECT_EQ(report.ports[0], "Simulator") << "the stored port did not come up";
    EXPECT_EQ(WindowShowing(report, "MIDI problems"), "") << "the synthesizer switched on late was told as missing";
}

// Yesterday's set-up, both programs started together today (a session's
// autostart, a script): each first in turn, the other at once or 50 ms
// later. Each time the stored port finds the synthesizer: no JACK client of
// either program stays mute or deaf.
TEST_F(EditorDesktop, AStoredPortFindsASynthesizerStartedTogetherWithTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(StorePort1());
    EditorReport report;
    const auto linked = [](const EditorReport& r) { return !r.ports.empty() && r.ports[0] == "Simulator"; };
    for (const bool editorFirst : {true, false}) {
        for (const auto delay : {0ms, 50ms}) {
            SCOPED_TRACE(std::string(editorFirst ? "the editor" : "simsynthd") + " first, the other " +
                         std::to_string(delay.count()) + " ms later");
            std::string why;
            if (editorFirst)
                ASSERT_TRUE(session.SpawnEditor(why)) << why;
            else
                session.SpawnSynth({});
            std::this_thread::sleep_for(delay);
            if (editorFirst)
                session.SpawnSynth({});
            else
                ASSERT_TRUE(session.SpawnEditor(why)) << why;
            ASSERT_TRUE(session.AwaitSynth()) << session.SynthOutput();
            ASSERT_TRUE(session.AwaitEditor(why)) << why;
            report = session.WaitFor(linked, 20s);
            EXPECT_TRUE(linked(report)) << "the synthesizer was never found";
            ASSERT_EQ(kill(session.EditorPid(), SIGTERM), 0);
            ASSERT_EQ(session.WaitForEditorExit(15s), 0);
            session.StopSynth();
        }
    }
}

// The slot that Slot Selection has picked; empty when none is.
std::string PickedSlot(const EditorReport& r, const std::string& window)
{
    const std::vector<EditorReport::View> views = r.ViewsOf(window);
    int index = 0;
    for (const EditorReport::View& v : views)
        if (v.kind == "radio") {
            if (v.checked)
                return std::to_string(index) + " " + v.text;
            ++index;
        }
    return {};
}

// Slot Selection by keys, with the arrows of the cursor block and of the
// keypad with Num Lock off (as a keyboard starts): each Down and Up moves to
// the next slot, Escape ends it.
TEST_F(EditorDesktop, DownAndUpOfBothArrowKeysMoveBetweenTheSlotsInSlotSelection)
{
    ASSERT_TRUE(session.StartSynth({})) << session.SynthOutput();
    const EditorReport started = StartEditor();
    EditorReport report;
    ASSERT_NO_FATAL_FAILURE(LinkPort1(report));

    FocusFrame(started);
    Xdo("key ctrl+n");
    const std::string dialog = "Slot Selection - New patch";
    report = WaitForWindow(dialog);
    ASSERT_NE(report.FindWindow(dialog), nullptr) << "Ctrl+N showed no slot selection";
    const std::string first = PickedSlot(report, dialog);
    ASSERT_EQ(first, "0 Slot A");

    const std::pair<const char*, const char*> steps[] = {
        {"Down", "1 Slot B"}, {"KP_Down", "2 Slot C"}, {"KP_Up", "1 Slot B"}, {"Up", "0 Slot A"}};
    for (const auto& [key, picked] : steps) {
        SCOPED_TRACE(key);
        Xdo(std::string("key ") + key);
        report = session.WaitFor([&](const EditorReport& r) { return PickedSlot(r, dialog) == picked; }, 5s);
        EXPECT_EQ(PickedSlot(report, dialog), picked);
    }
    session.Screenshot("slot-selection-by-keys");
    Xdo("key Escape");
    report = WaitForWindow(dialog, false);
    EXPECT_EQ(report.FindWindow(dialog), nullptr) << "Escape did not end Slot Selection";
}

// The end requests with an unsaved edit: a closed terminal or a logout
// (SIGHUP) and Ctrl+C at the terminal (SIGINT) ask the save question as
// SIGTERM does, and the editor ends once it is answered.
TEST_F(EditorDesktop, AnEndRequestBySignalAsksAboutTheUnsavedPatchFirst)
{
    const std::string file = session.Folder().File("Signalled.pch");
    sim::WritePatchFile(file, MakeSlotPatch());
    for (const auto& [signal, name] :
         {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGHUP, "SIGHUP"}, std::pair{SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(name);
        // Started as a script's background job is, with SIGINT ignored:
        // the editor takes it all the same.
        const auto before = std::signal(SIGINT, SIG_IGN);
        const EditorReport started = StartEditor();
        std::signal(SIGINT, before);
        auto [report, patch] = OpenPatchFile(started, file);
        ASSERT_GE(patch, 0) << "the patch did not open";
        // An edit: the envelope dragged two rows down by its title strip.
        const Rect env = report.FindModule(patch, 1, 3)->rect;
        const int row = (report.FindModule(patch, 1, 2)->rect.top - report.FindModule(patch, 1, 1)->rect.top) / 8;
        session.Drag({env.left + 70, env.top + 6}, {env.left + 70, env.top + 6 + 2 * row}, 8);
        report = session.WaitFor([&](const EditorReport& r) { return r.patches.at(patch).dirty; });
        ASSERT_TRUE(report.patches.at(patch).dirty) << "the drag changed nothing";

        kill(session.EditorPid(), signal);
        report = session.WaitFor([](const EditorReport& r) { return !WindowShowing(r, "Save changes").empty(); }, 15s);
        const std::string question = WindowShowing(report, "Save changes");
        ASSERT_FALSE(question.empty()) << name << " asked nothing; the editor "
                                       << (session.WaitForEditorExit(1s) >= 0 ? "ended" : "runs on");
        session.Screenshot(std::string("save-question-on-") + name);
        ASSERT_TRUE(session.ClickButton(question, "No"));
        EXPECT_EQ(session.WaitForEditorExit(15s), 0);
    }
}

// A second start from another folder with a name relative to that folder:
// the running copy opens that folder's file.
TEST_F(EditorDesktop, ASecondStartFromAnotherFolderOpensTheFileOfThatFolder)
{
    const EditorReport started = StartEditor();
    ASSERT_NE(main, 0u);
    const std::string other = session.Folder().File("other folder");
    std::filesystem::create_directories(other);
    sim::WritePatchFile(other + "/Rel.pch", MakeSlotPatch());
    // As a shell starts it there: `cd "other folder" && Patchora Rel.pch`.
    const pid_t second = desktoptest::SpawnProgram(
        {"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" Rel.pch", other, ScenarioSession::EditorProgram()});
    ASSERT_NE(second, 0);
    int status = -1;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second start did not hand over";
    const EditorReport report = session.WaitFor([](const EditorReport& r) {
        return ShownPatchWithLfo(r) >= 0 || !WindowShowing(r, "could not be found").empty();
    });
    session.Screenshot("second-start-from-another-folder");
    EXPECT_EQ(WindowShowing(report, "could not be found"), "") << "the running copy looked in its own folder";
    ASSERT_GE(ShownPatchWithLfo(report), 0) << "the file of the other folder did not open";
    EXPECT_EQ(report.patches.at(ShownPatchWithLfo(report)).title.rfind("Rel", 0), 0u)
        << report.patches.at(ShownPatchWithLfo(report)).title;
}

// `Patchora FILE` run as a shell runs it in `folder`: the second start's
// exit status (-1 when it did not end by itself).
int StartSecond(const std::string& folder, const std::string& file)
{
    const pid_t second = desktoptest::SpawnProgram(
        {"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" \"$2\"", folder, ScenarioSession::EditorProgram(), file});
    int status = -1;
    if (second <= 0 || waitpid(second, &status, 0) != second || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A second start from another folder while the alert of a file the editor
// could not load is up: its file opens once the alert is answered.
TEST_F(EditorDesktop, AFileHandedOverWhileAnOpeningsAlertIsUpOpensOnceItIsAnswered)
{
    const EditorReport started = StartEditor();
    ASSERT_NE(main, 0u);
    // A patch file with a module index beyond its limits: refused whole.
    const std::string broken = session.Folder().File("Broken.pch");
    sim::WritePatchFile(broken, MakeSlotPatch());
    std::string text = testsupport::ReadFileBytes(broken);
    const size_t first = text.find("[ModuleDump]\r\n1 \r\n1 ");
    ASSERT_NE(first, std::string::npos) << text;
    testsupport::WriteFileBytes(broken, text.replace(first + 18, 1, "200"));
    const std::string other = session.Folder().File("other folder");
    std::filesystem::create_directories(other);
    sim::WritePatchFile(other + "/E.pch", MakeSlotPatch());

    ASSERT_EQ(StartSecond(session.Folder().Path().string(), "Broken.pch"), 0) << "the first hand-over failed";
    EditorReport report =
        session.WaitFor([](const EditorReport& r) { return !WindowShowing(r, "Can't load file").empty(); });
    const std::string alert = WindowShowing(report, "Can't load file");
    ASSERT_FALSE(alert.empty()) << "Broken.pch gave no alert";
    EXPECT_EQ(StartSecond(other, "E.pch"), 0) << "the second start did not hand over while the alert was up";
    // The running copy takes the names at its next ticks, the alert still up.
    std::this_thread::sleep_for(1s);
    session.Screenshot("hand-over-under-an-alert");
    report = session.WaitFor([&](const EditorReport& r) { return r.FindWindow(alert) != nullptr; });
    EXPECT_LT(ShownPatchWithLfo(report), 0) << "E.pch opened under the alert";
    ASSERT_TRUE(session.ClickButton(alert, "OK"));
    report = session.WaitFor([](const EditorReport& r) { return ShownPatchWithLfo(r) >= 0; });
    ASSERT_GE(ShownPatchWithLfo(report), 0) << "E.pch handed over while the alert was up never opened";
    EXPECT_EQ(report.patches.at(ShownPatchWithLfo(report)).title.rfind("E", 0), 0u)
        << report.patches.at(ShownPatchWithLfo(report)).title;
}

// Many names handed over by one second start: the editor opens them one
// after another and answers meanwhile (its state reports come while the
// windows open), and ends with one window a file. (Sixty keep the test
// short under the sanitizers; bench/desktop/many-handed-over.sh times 200.)
TEST_F(EditorDesktop, ManyNamesHandedOverOpenWhileTheEditorAnswers)
{
    constexpr size_t kNames = 60;
    const EditorReport started = StartEditor();
    ASSERT_NE(main, 0u);
    const std::string folder = session.Folder().File("many");
    std::filesystem::create_directories(folder);
    std::vector<std::string> second{ScenarioSession::EditorProgram()};
    for (size_t i = 1; i <= kNames; ++i) {
        second.push_back(folder + "/Many" + std::to_string(i) + ".pch");
        sim::WritePatchFile(second.back(), MakeSlotPatch());
    }
    const auto shown = [](const EditorReport& r) {
        return static_cast<size_t>(
            std::count_if(r.patches.begin(), r.patches.end(), [](const EditorReport::Patch& p) { return p.shown; }));
    };
    const pid_t start = desktoptest::SpawnProgram(second);
    int status = -1;
    ASSERT_EQ(waitpid(start, &status, 0), start);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second start did not hand over";

    std::vector<size_t> answered; // the windows open at each new report
    unsigned serial = 0;
    const EditorReport report = session.WaitFor(
        [&](const EditorReport& r) {
            if (r.serial != serial) {
                serial = r.serial;
                answered.push_back(shown(r));
            }
            return shown(r) == kNames;
        },
        600s);
    session.Screenshot("many-names-handed-over");
    ASSERT_EQ(shown(report), kNames);
    EXPECT_TRUE(std::any_of(answered.begin(), answered.end(), [&](size_t n) { return n > 0 && n < kNames; }))
        << "no state report came while the windows opened";
    std::set<std::string> titles;
    for (const EditorReport::Patch& p : report.patches)
        if (p.shown)
            titles.insert(p.title);
    EXPECT_EQ(titles.size(), kNames) << "a file opened twice, or one not at all";
}

// F1 in a patch window explains the control under the pointer, whatever has
// the focus: here the toolbar's first morph group, which F1 explains where
// the pointer is over no control.
TEST_F(EditorDesktop, F1InAPatchWindowExplainsTheControlUnderThePointerAndElsewhereTheFocusedOne)
{
    const std::string file = session.Folder().File("Helped.pch");
    sim::WritePatchFile(file, MakeSlotPatch());
    const EditorReport started = StartEditor();
    auto [report, patch] = OpenPatchFile(started, file);
    ASSERT_GE(patch, 0) << "the patch did not open";
    const int poly = 1;
    const EditorReport::Module* osc = report.FindModule(patch, poly, 1);
    const EditorReport::Control* coarse = report.FindControl(patch, poly, 1, 0);
    ASSERT_TRUE(osc && coarse) << "no oscillator in the window";

    // A click on the first morph group's knob gives it the focus.
    const EditorReport::Window* toolbar = nullptr;
    for (const EditorReport::View& v : report.views)
        if (v.kind == "tab")
            for (const EditorReport::Window& w : report.windows)
                if (w.number == v.window)
                    toolbar = &w;
    ASSERT_NE(toolbar, nullptr);
    Click({toolbar->rect.left + 440 + 19, toolbar->rect.top + 24 + 9});

    const std::string pages =
        "file://" + std::filesystem::path(ScenarioSession::EditorProgram()).parent_path().string() + "/Patchora-help/";
    const auto f1At = [&](Point at) {
        const size_t asked = session.OpenedUrls().size();
        Xdo(MoveTo(at) + " " + MoveTo({at.x + 1, at.y}) + " key F1");
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (session.OpenedUrls().size() == asked && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(50ms);
        const std::vector<std::string> urls = session.OpenedUrls();
        return urls.size() > asked ? urls.back().substr(std::min(pages.size(), urls.back().size())) : "nothing";
    };
    // Over the patch area's empty space: the focused morph group.
    const Point empty{report.area.right - 60, report.area.bottom - 60};
    EXPECT_EQ(f1At(empty), "index.html#morph-groups");
    // Over the oscillator's "Freq coarse": that parameter's row.
    EXPECT_EQ(f1At(Center(coarse->rect)), "modules/7-OscA.html#param-1");
    // Over the oscillator's face beside its controls: its type's page.
    EXPECT_EQ(f1At({osc->rect.left + 3, osc->rect.bottom - 3}), "modules/7-OscA.html#module");
}

} // namespace
} // namespace firsthour
