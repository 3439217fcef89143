/*
 * Drives CApplication through whole runs on a headless desktop. CTestApp gives it a File menu
 * built from the SMNU resource, records commands, opened documents, untitled opens and idle times,
 * and runs one scripted step per idle step before quitting. The Application fixture holds a config
 * home, the desktop, the resource module and an alert recorder for each test, and presses keys
 * through the headless host, so shortcuts, menus, alerts and window cycling reach the program as
 * real input would. Keys a step presses are handled by the loop before the next step runs. Further
 * tests cover quitting and closing, kept frame placement, help requests, the single-instance
 * hand-over socket, popup menus, the image cache and the accepted screen depths.
 */
#include "framework/windows/ABCWindow.h"
#include "tests/support/HelpRecorder.h"
#include "framework/images/Bitmap.h"
#include "framework/images/ImageCache.h"
#include "framework/alerts/AlertBox.h"
#include "framework/alerts/AlertHook.h"
#include "tests/support/AlertRecorder.h"
#include "framework/application/Application.h"
#include "framework/windows/DocumentWindow.h"
#include "framework/base/Exceptions.h"
#include "framework/application/Help.h"
#include "framework/menus/Menu.h"
#include "framework/menus/MenuBar.h"
#include "framework/resources/ResourceModule.h"
#include "framework/application/SingleInstance.h"
#include "framework/application/StartupRecord.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/system/Clock.h"
#include "platform/menus/MenuWindows.h"
#include "platform/system/File.h"
#include "platform/system/SharedInstanceBlock.h"
#include "platform/system/detail/InstanceSocket.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/HeadlessDesktop.h"
#include "tests/support/ScopedProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/PopupMenuRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <stdexcept>
#include <utility>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace NSHarrowen;

namespace {

// As the captions and routed commands below bear out, Open... carries Ctrl+O and command 101, Save
// carries Ctrl+S and 103, and Close carries 102; the dash is a separator.
const std::string kMenus = "1 {File~F;Open...#O~O=101;Save#S~S=103;-;Close~C=102}\n";
// The single entry registers that text as resource type SMNU with id 128, its size taken from the
// string.
const CResourceEntry kEntries[] = {
    {"SMNU", 128, reinterpret_cast<const uint8_t*>(kMenus.data()), kMenus.size()},
};

// A small program: one File menu, commands and opened documents recorded,
// and a script of steps, one per idle step; after the last it quits.
class CTestApp : public CApplication {
public:
    using Step = std::function<void(CTestApp&)>;

    // Steps run in the given order, one per call of Idle. With no steps the program quits on its
    // second idle step.
    explicit CTestApp(const CStartupRecord& record, std::vector<Step> steps = {})
        : CApplication(record), steps_(std::move(steps))
    { }

    void Init() override
    {
        file_ = std::make_unique<CMenu>(600128001);
        bar_ = std::make_unique<CMenuBar>();
        bar_->AppendMenu(file_.get());
        bar_->LeaveModal();
        // onInit runs last in Init, once the menu bar exists, so a start-up step can pump messages
        // or run a dialog with the menus in place.
        if (onInit)
            onInit(*this);
    }
    void Exit() override
    {
        // The bar is reset before the File menu whose raw pointer it was given in Init.
        bar_.reset();
        file_.reset();
    }
    CMenuBar* GetMenuBar() override { return bar_.get(); }
    void UpdateMenus(CMenuBar* bar) override
    {
        // The count shows only that the framework asked for an update. Open and Close stay
        // enabled, while Save follows saveEnabled.
        ++menuUpdates;
        bar->SetCommandEnabled(101, true);
        bar->SetCommandEnabled(103, saveEnabled);
        bar->SetCommandEnabled(102, true);
    }
    void HandleMenuSelect(CMenu* menu, uint32_t command) override
    {
        // The command is recorded before the throw, so failed commands still show in commands.
        commands.push_back(command);
        if (!failure.empty())
            throw std::runtime_error(failure);
        CApplication::HandleMenuSelect(menu, command);
    }
    void OpenDocument(const CFileSpec& file, const CUnknownFileType&, uint32_t) override
    {
        opened.push_back(file.GetFullPath());
    }
    void OpenUntitled() override { ++untitled; }
    void Idle() override
    {
        // The time is recorded on every call, nested ones included, so idleTimes counts each idle
        // the loop ran.
        idleTimes.push_back(platform::NowMilliseconds());
        // A step that pumps messages can bring Idle in again. This guard keeps the nested call
        // from starting the next step and from reaching CApplication::Idle.
        if (running_)
            return; // a step that pumps messages itself
        running_ = true;
        // After the last step, idledAfterSteps_ is 0 on the first idle, so RequestQuit comes on
        // the second.
        if (next_ < steps_.size())
            steps_[next_++](*this);
        else if (quitWhenDone && idledAfterSteps_++ > 0)
            RequestQuit(); // after one idle step of its own
        running_ = false;
        CApplication::Idle();
    }
    // Waits (idle steps) until the condition holds.
    static Step Until(std::function<bool(CTestApp&)> condition)
    {
        // next_ was already advanced past this step. Stepping it back makes the same step run
        // again on the next idle, until the condition holds.
        return [condition](CTestApp& app) {
            if (!condition(app))
                --app.next_;
        };
    }

    // A start-up step of the program's own (a splash shown and painted).
    Step onInit;
    bool saveEnabled = true;
    // Tests that wait for a quit from elsewhere set this false, so the scripted end cannot hide a
    // quit that never came.
    bool quitWhenDone = true;
    // Each command fails with this text (none: the commands work).
    std::string failure;
    int menuUpdates = 0;
    int untitled = 0;
    std::vector<uint32_t> commands;
    std::vector<std::string> opened;
    // Milliseconds from platform::NowMilliseconds, one entry per Idle call.
    std::vector<uint64_t> idleTimes;

private:
    std::vector<Step> steps_;
    // Index of the next step to run; Until moves it back to repeat a step.
    size_t next_ = 0;
    int idledAfterSteps_ = 0;
    bool running_ = false;
    std::unique_ptr<CMenu> file_;
    std::unique_ptr<CMenuBar> bar_;
};

// names become the command-line names the program opens at start; with none, it opens an untitled
// document.
CStartupRecord Record(std::vector<std::string> names = {})
{
    CStartupRecord record;
    record.SetApplicationName("Harrowen Test Program");
    record.names = std::move(names);
    return record;
}

class Application : public ::testing::Test {
protected:
    platform::HeadlessHost& Host() { return desktop_.Host(); }
    // The keys are let go at the next step: modifiers are read as the
    // messages are handled.
    void PressCtrl(uint32_t key)
    {
        // Keys still held from an earlier step are let go first, so one shortcut at most is down
        // at a time.
        ReleaseKeys();
        Host().PressKey(platform::kVKControl);
        Host().PressKey(key);
        held_ = key;
    }
    void ReleaseKeys()
    {
        // held_ is 0 when no key is down, which makes a repeated call do nothing.
        if (!held_)
            return;
        Host().ReleaseKey(held_);
        // The key is released before Ctrl, the reverse of the press order.
        Host().ReleaseKey(platform::kVKControl);
        held_ = 0;
    }
    uint32_t held_ = 0;

    // Members are built in this order and torn down in reverse, so the config home outlives the
    // desktop, the resource module and the alert recorder.
    testsupport::ScopedConfigHome home_;
    testsupport::HeadlessDesktop desktop_;
    CResourceModule module_{"application test", kEntries};
    testsupport::CAlertRecorder alerts_;
};

// A document window that refuses to close while it is told to.
class CStubbornWindow : public CDocumentWindow {
public:
    CStubbornWindow() : CDocumentWindow(0, "Stubborn") { }
    // Counts each ask and answers with mayClose; while mayClose is false, a quit is refused.
    bool CanClose() override
    {
        ++asked;
        return mayClose;
    }
    void Close() override
    {
        // With closes false the window stays open even after agreeing to close, which
        // QuitAsksAWindowThatStaysOpenOnlyOnce relies on.
        if (closes)
            CDocumentWindow::Close();
    }
    bool mayClose = false;
    bool closes = true;
    int asked = 0;
};

// A document window whose idle step runs a job once: as a synthesizer job
// does, the job may take the waiting messages itself.
class CJobWindow : public CDocumentWindow {
public:
    explicit CJobWindow(std::function<void()> job) : CDocumentWindow(0, "Job"), job_(std::move(job)) { }
    void Idle() override
    {
        // std::exchange empties job_ before the job runs. A nested Idle reached through the job's
        // own pumping finds nothing to run, so the job runs once.
        if (auto job = std::exchange(job_, nullptr))
            job();
        CDocumentWindow::Idle();
    }

private:
    std::function<void()> job_;
};

} // namespace

TEST_F(Application, ShortcutRoutesItsCommandOnlyWhileTheItemIsEnabledAndNoModalRuns)
{
    // Of these shortcuts, only the first Ctrl+S and the third step's Ctrl+O may route.
    CTestApp app(Record(),
                 {
                     [&](CTestApp&) { PressCtrl(platform::kVKLetterA + ('S' - 'A')); },
                     [&](CTestApp& a) {
                         // Save is disabled at the next menu update, so this Ctrl+S routes
                         // nothing.
                         a.saveEnabled = false;
                         PressCtrl(platform::kVKLetterA + ('S' - 'A'));
                     },
                     [&](CTestApp&) { PressCtrl(platform::kVKLetterA + ('O' - 'A')); },
                     [&](CTestApp& a) {
                         // With the frame disabled, Ctrl+O is ignored.
                         a.DisableFrame(); // as a modal run does
                         PressCtrl(platform::kVKLetterA + ('O' - 'A'));
                     },
                     [&](CTestApp& a) {
                         // S without Ctrl is no shortcut, so nothing routes.
                         a.EnableFrame();
                         ReleaseKeys();
                         Host().PressKey(platform::kVKLetterA + ('S' - 'A'));
                     },
                 });
    app.Run();
    EXPECT_EQ(app.commands, (std::vector<uint32_t>{103, 101}));
    EXPECT_GT(app.menuUpdates, 0);
}

// A command whose handler fails tells the user, with the cause, at the
// next idle step, and the loop goes on; the same failure again brings no
// second alert.
TEST_F(Application, ACommandThatFailsIsToldWithItsCauseOnce)
{
    // Two failing Ctrl+O presses, then a release, then an empty step that adds one more idle step
    // before the end.
    CTestApp app(Record(),
                 {
                     [&](CTestApp&) { PressCtrl(platform::kVKLetterA + ('O' - 'A')); },
                     [&](CTestApp&) { PressCtrl(platform::kVKLetterA + ('O' - 'A')); },
                     [&](CTestApp&) { ReleaseKeys(); },
                     [&](CTestApp&) {},
                 });
    app.failure = "the disk went away";
    app.Run();
    EXPECT_EQ(app.commands, (std::vector<uint32_t>{101, 101}));
    // The second failure has the same cause, so the recorder holds one alert.
    ASSERT_EQ(alerts_.Alerts().size(), 1u);
    EXPECT_EQ(alerts_.Alerts()[0].text,
              "[STOP]Could not carry out an action: std::runtime_error (the disk went away).[OK]");
    // Both exceptions are still counted among the dropped ones, although only one was shown.
    EXPECT_EQ(platform::TakeDroppedExceptions().size(), 2u);
}

TEST_F(Application, MenuBarOfTheFrameOpensItsMenusAndRoutesTheChoice)
{
    // The first shown menu is answered by picking Save, the second by picking nothing.
    testsupport::CPopupMenuRecorder popups;
    popups.Answer("Save");
    popups.Answer("");
    CTestApp app(Record(),
                 {
                     [&](CTestApp& a) {
                         const platform::WindowHandle bar = platform::FindMenuBarWindow(a.GetFrameHandle());
                         ASSERT_NE(bar, 0u);
                         const platform::Rect file = platform::MenuBarTitleRects(bar).at(0);
                         // Clicks three pixels inside the first title, the File menu, which opens
                         // its popup.
                         Host().Click(platform::ClientToScreen(bar, {file.left + 3, file.top + 3}));
                     },
                     [&](CTestApp& a) {
                         const platform::WindowHandle bar = platform::FindMenuBarWindow(a.GetFrameHandle());
                         // A second click on the bar shows a menu again. Its empty answer routes
                         // nothing, so only 103 is recorded.
                         Host().Click(platform::ClientToScreen(bar, {5, 5}));
                     },
                 });
    app.Run();
    ASSERT_EQ(popups.ShownMenus().size(), 2u);
    EXPECT_EQ(popups.ShownMenus()[0].captions,
              (std::vector<std::string>{"&Open...\tCtrl+O", "&Save\tCtrl+S", "", "&Close"}));
    EXPECT_EQ(app.commands, (std::vector<uint32_t>{103}));
}

TEST_F(Application, AltAndATitlesLetterOpensThatMenu)
{
    testsupport::CPopupMenuRecorder popups;
    popups.Answer("Open...");
    CTestApp app(Record(),
                 {
                     [&](CTestApp&) {
                         // Alt with F opens the File menu by its letter; the recorder then picks
                         // Open..., routing 101.
                         Host().PressKey(platform::kVKAlt);
                         Host().PressKey(platform::kVKLetterA + ('F' - 'A'));
                     },
                     [&](CTestApp&) {
                         Host().ReleaseKey(platform::kVKLetterA + ('F' - 'A'));
                         Host().ReleaseKey(platform::kVKAlt);
                     },
                 });
    app.Run();
    ASSERT_EQ(popups.ShownMenus().size(), 1u);
    EXPECT_EQ(popups.ShownMenus()[0].captions.at(0), "&Open...\tCtrl+O");
    EXPECT_EQ(app.commands, (std::vector<uint32_t>{101}));
}

TEST_F(Application, TheKeyRightAfterAnAlertIsClosedByTheKeyboardReachesTheProgram)
{
    // Escape answers the alert, and Ctrl+O follows at once, before the
    // alert is deleted: the accelerator works, and nothing waits for a
    // second press.
    int answer = 0;
    // Counts idle steps spent waiting for the command, so a lost key ends the wait after 40 steps
    // instead of hanging.
    int waited = 0;
    CTestApp app(Record(),
                 {
                     [&](CTestApp&) {
                         // The Escape press and release and the Ctrl+O are queued before the alert
                         // starts. The alert's own loop takes the Escape, and Ctrl+O waits behind
                         // it.
                         Host().PressKey(platform::kVKEscape);
                         Host().ReleaseKey(platform::kVKEscape);
                         PressCtrl(platform::kVKLetterA + ('O' - 'A'));
                         // RunAlertText returns only once the alert is answered; Escape chooses
                         // No, which is kAlertButton1.
                         answer = RunAlertText("[WARN]Go on?[Yes][No]");
                     },
                     CTestApp::Until([&](CTestApp& a) { return !a.commands.empty() || ++waited > 40; }),
                     [&](CTestApp&) { ReleaseKeys(); },
                 });
    app.Run();
    EXPECT_EQ(answer, kAlertButton1); // No
    EXPECT_EQ(app.commands, (std::vector<uint32_t>{101}));
}

TEST_F(Application, IdleRunsEveryFiftyMillisecondsAndOnEveryPollWhileTracking)
{
    // The first Until ends once six idle times are recorded. Tracking begins on the next idle step
    // and ends once sixteen are recorded.
    CTestApp app(Record(),
                 {
                     CTestApp::Until([](CTestApp& a) { return a.idleTimes.size() >= 6; }),
                     [](CTestApp& a) { a.BeginMouseTracking(); },
                     CTestApp::Until([](CTestApp& a) { return a.idleTimes.size() >= 16; }),
                     [](CTestApp& a) { a.EndMouseTracking(); },
                 });
    app.Run();
    ASSERT_GE(app.idleTimes.size(), 16u);
    // Without tracking, idle steps are exactly 50 ms apart; the first interval is not checked.
    for (size_t i = 2; i < 6; ++i)
        EXPECT_EQ(app.idleTimes[i] - app.idleTimes[i - 1], 50u) << i;
    // While tracking, idle runs on every poll, at most 1 ms apart; intervals across the start of
    // tracking are left out.
    for (size_t i = 8; i < 16; ++i)
        EXPECT_LE(app.idleTimes[i] - app.idleTimes[i - 1], 1u) << i;
}

TEST_F(Application, EmptyCommandLineOpensAnUntitledDocument)
{
    // No names and no steps: the program opens one untitled document and quits on its second idle
    // step.
    CTestApp app(Record());
    app.Run();
    EXPECT_EQ(app.untitled, 1);
}

// The start's own command line: every name is judged alone, and once the
// others have opened one alert names the missing ones, each quoted once.
TEST_F(Application, EveryNameOfTheCommandLineOpensAndOneAlertNamesTheMissingOnes)
{
    // Two existing files, one with a blank in its name, and missing names given as a full path or
    // as a bare relative name.
    testsupport::TempDir dir;
    const std::string a = dir.File("a b.pch");
    const std::string b = dir.File("b.pch");
    testsupport::WriteFileBytes(a, "x");
    testsupport::WriteFileBytes(b, "x");
    const std::string missing = dir.File("missing.pch");
    const struct {
        std::vector<std::string> names;
        std::string alert;
    } cases[] = {
        {{missing, a, b}, "[STOP]The file \"" + missing + "\" could not be found.[OK]"},
        {{a, missing, b}, "[STOP]The file \"" + missing + "\" could not be found.[OK]"},
        {{a, dir.File("no such.pch"), b, "nothing-here"},
         "[STOP]These files could not be found:\r\"" + dir.File("no such.pch") + "\"\r\"nothing-here\"[OK]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names[1]);
        std::vector<std::string> shown;
        size_t openedAtAlert = 0;
        const std::vector<std::string>* opened = nullptr;
        // The presenter is installed before the program starts. It records the formatted text and
        // how many files had opened by then, and answers 1 without showing anything.
        const AlertPresenter before = SetAlertPresenter([&](uint32_t id, const std::vector<std::string>& args) {
            openedAtAlert = opened->size();
            shown.push_back(FormatAlertText(id, args));
            return 1;
        });
        int waited = 0;
        // Waits for the alert, up to 40 idle steps.
        CTestApp app(Record(c.names), {CTestApp::Until([&](CTestApp&) { return !shown.empty() || ++waited > 40; })});
        // opened can be pointed at only once the program exists; the presenter reads it only after
        // the run has started.
        opened = &app.opened;
        app.Run();
        // The earlier presenter is put back, so later cases and tests see the usual one.
        SetAlertPresenter(before);
        EXPECT_EQ(app.untitled, 0);
        EXPECT_EQ(app.opened, (std::vector<std::string>{a, b}));
        EXPECT_EQ(shown, std::vector<std::string>{c.alert});
        EXPECT_EQ(openedAtAlert, 2u) << "the alert came before the others opened";
    }
}

TEST_F(Application, RefusingDocumentKeepsTheLoopRunning)
{
    CStubbornWindow* window = nullptr;
    int stateAfterRefusal = 0;
    CTestApp app(Record(),
                 {
                     [&](CTestApp&) {
                         // Opened on the first step. On the second step the quit is refused,
                         // because mayClose is false.
                         window = new CStubbornWindow;
                         window->Open(window->GetRectForContentSize(200, 100));
                     },
                     [&](CTestApp& a) { a.RequestQuit(); },
                     [&](CTestApp& a) {
                         // The refused quit left the loop running. Allowing the close lets the
                         // quit after the last step close the window.
                         stateAfterRefusal = a.GetRunState();
                         window->mayClose = true;
                     },
                 });
    app.Run();
    EXPECT_EQ(stateAfterRefusal, kRunStateRunning);
    EXPECT_EQ(CountWindows(), 0);
}

// The desktop's end request taken while a window's idle step runs a job
// that handles the waiting messages itself (the frame's timer tick among
// them): the loop ends right after that idle step, although nothing but the
// idle timer's ticks may ever follow.
TEST_F(Application, AQuitAskedInTheIdleStepEndsTheLoopWithoutFurtherInput)
{
    int idleAfterQuit = 0;
    // The first step opens the job window; the second is reached only if the quit was lost.
    CTestApp app(Record(),
                 {[&](CTestApp& a) {
                      // The job runs in the window's idle step: it asks for the desktop's end and
                      // then handles the waiting messages itself, so the main loop never takes the
                      // request.
                      auto* window = new CJobWindow([&] {
                          Host().RequestQuit();
                          a.PumpWaiting(10);
                      });
                      window->Open(window->GetRectForContentSize(200, 100));
                  },
                  [&](CTestApp& a) {
                      // The quit was lost: the test ends the loop.
                      ++idleAfterQuit;
                      // Ends the loop so that a lost quit shows as a failed check instead of a
                      // hang.
                      a.LeaveRunLoopOnceDone();
                  }});
    // The scripted quit after the last step is turned off, so only the desktop's request can end
    // the run.
    app.quitWhenDone = false;
    app.Run();
    // The second step never ran, and the job window closed with the program.
    EXPECT_EQ(idleAfterQuit, 0);
    EXPECT_EQ(CountWindows(), 0);
}

// The desktop's end request (SIGTERM) while the program starts: before its
// frame exists, while a start-up step handles the waiting messages, or while
// a dialog of the desktop runs its own loop in a start-up step (a file to
// start with asked for), which ends on the request as on a Cancel. The
// program ends once started, without any input.
TEST_F(Application, AQuitAskedWhileTheProgramStartsEndsItOnceStarted)
{
    enum class When { BeforeTheFrame, InAStep, InADialogOfAStep };
    for (const When when : {When::BeforeTheFrame, When::InAStep, When::InADialogOfAStep}) {
        SCOPED_TRACE(static_cast<int>(when));
        int idleAfterQuit = 0;
        bool dialogSawQuit = false;
        // The single step runs only if the program reached its loop after the quit; it then ends
        // the loop itself.
        CTestApp app(Record(), {[&](CTestApp& a) {
                         // The quit was lost: the test ends the loop.
                         ++idleAfterQuit;
                         a.LeaveRunLoopOnceDone();
                     }});
        app.quitWhenDone = false;
        if (when == When::BeforeTheFrame) {
            // The request comes before Run, and the waiting messages are taken off the queue
            // without being dispatched, so no handler sees them before the program starts.
            Host().RequestQuit();
            platform::Message message;
            while (platform::PeekMessage(message)) { }
        } else if (when == When::InAStep) {
            // The request is taken while Init's own step pumps messages, before the loop runs.
            app.onInit = [&](CTestApp& a) {
                Host().RequestQuit();
                a.PumpWaiting(10);
            };
        } else {
            app.onInit = [&](CTestApp&) {
                Host().RequestQuit();
                // Runs a loop of its own, as a desktop dialog does, dispatching waiting messages
                // for up to 20 passes and stopping once the platform reports the quit.
                platform::Message message;
                for (int pass = 0; pass < 20 && !platform::IsQuitAsked(); ++pass)
                    while (platform::PeekMessage(message))
                        platform::DispatchMessage(message);
                dialogSawQuit = platform::IsQuitAsked();
            };
        }
        app.Run();
        EXPECT_EQ(idleAfterQuit, 0);
        // An untitled count of 0 shows the quit ended the start before the empty command line
        // could open its untitled document.
        EXPECT_EQ(app.untitled, 0);
        EXPECT_EQ(dialogSawQuit, when == When::InADialogOfAStep);
    }
}

TEST_F(Application, QuitAsksAWindowThatStaysOpenOnlyOnce)
{
    CTestApp app(Record());
    // The frame is created without running the loop.
    app.CreateFrameWindow();
    auto* window = new CStubbornWindow;
    window->Open(window->GetRectForContentSize(200, 100));
    window->mayClose = true;
    window->closes = false;
    // The window agrees, but its Close does nothing, so it stays open. ConfirmQuit still succeeds
    // and has asked that window once, not again.
    EXPECT_TRUE(app.ConfirmQuit());
    EXPECT_EQ(window->asked, 1);
    // The window never closed, so the test deletes it.
    delete window;
}

TEST_F(Application, PlacementAndStayOnTopSurviveARestart)
{
    const platform::Rect where = platform::Rect::FromSize(30, 40, 500, 300);
    {
        // Each program is scoped, so it has ended before the next one starts and reads what was
        // kept; the three runs share the fixture's config home.
        CTestApp app(Record(), {[&](CTestApp& a) {
                         platform::MoveWindow(a.GetFrameHandle(), where, true);
                         a.SetStayOnTop(true);
                     }});
        app.Run();
    }
    platform::Rect restored;
    bool onTop = false;
    {
        CTestApp app(Record(), {[&](CTestApp& a) {
                         restored = platform::GetWindowRect(a.GetFrameHandle());
                         onTop = a.GetStayOnTop();
                         // Left maximised, so the third run starts maximised.
                         platform::ShowWindow(a.GetFrameHandle(), platform::ShowCommand::Maximize);
                     }});
        app.Run();
    }
    EXPECT_EQ(restored, where);
    EXPECT_TRUE(onTop);
    bool maximized = false;
    CTestApp app(Record(), {[&](CTestApp& a) {
                     maximized = platform::IsMaximized(a.GetFrameHandle());
                     // Restoring from maximised gives back the normal rectangle kept in the first
                     // run.
                     platform::ShowWindow(a.GetFrameHandle(), platform::ShowCommand::Restore);
                     restored = platform::GetWindowRect(a.GetFrameHandle());
                 }});
    app.Run();
    EXPECT_TRUE(maximized);
    EXPECT_EQ(restored, where) << "the normal rectangle is kept while maximised";
}

// A place kept on a larger screen, or past this one, comes back wholly on
// this 1024 x 768 desktop: cut at its right and bottom edges where it starts
// on it, moved on at its size where it lies past them; one that fits stays.
TEST_F(Application, APlaceKeptOnALargerScreenComesBackWhollyOnThisOne)
{
    using platform::Rect;
    // For example, 60 + 1220 and 190 + 870 reach past 1024 and 768 and are cut there. The 400 x
    // 300 place past the corner moves to 1024 - 400 = 624 and 768 - 300 = 468. The one 1400 wide
    // at -100 starts at 0 and is cut to 1024.
    const struct {
        Rect kept;
        Rect restored;
    } cases[] = {
        {Rect::FromSize(60, 190, 1220, 870), Rect(60, 190, 1024, 768)},
        {Rect::FromSize(1100, 800, 400, 300), Rect::FromSize(624, 468, 400, 300)},
        {Rect::FromSize(-300, -200, 500, 300), Rect::FromSize(0, 0, 500, 300)},
        {Rect::FromSize(-100, 100, 1400, 300), Rect::FromSize(0, 100, 1024, 300)},
        {Rect::FromSize(30, 40, 500, 300), Rect::FromSize(30, 40, 500, 300)},
    };
    for (const auto& c : cases) {
        {
            // The first run of each case keeps the place; the second reads where the frame came
            // back.
            CTestApp app(Record(), {[&](CTestApp& a) { platform::MoveWindow(a.GetFrameHandle(), c.kept, true); }});
            app.Run();
        }
        Rect restored;
        CTestApp app(Record(), {[&](CTestApp& a) { restored = platform::GetWindowRect(a.GetFrameHandle()); }});
        app.Run();
        EXPECT_EQ(restored, c.restored) << "kept at " << c.kept.left << "," << c.kept.top << " " << c.kept.Width()
                                        << "x" << c.kept.Height();
    }
}

TEST_F(Application, HelpRequestsAreRecordedAndAMissingFileIsReported)
{
    CTestApp app(Record());
    std::string name;
    ASSERT_TRUE(app.GetHelpFilePath(name));
    EXPECT_EQ(name, "test_framework-help/index.html");
    {
        testsupport::CHelpRecorder help;
        // No help file exists at the default path, so no request is made and the help file alert
        // is shown instead.
        app.ShowHelpTopic(30);
        EXPECT_TRUE(help.Requests().empty());
    }
    ASSERT_EQ(alerts_.Alerts().size(), 1u);
    EXPECT_EQ(alerts_.Alerts()[0].id, kHelpFileAlert);

    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("p.hlp"), "help");
    // With an existing file set as the help path, both the topic request and the finder request go
    // through.
    SetHelpFilePath(dir.File("p.hlp"));
    testsupport::CHelpRecorder help;
    app.ShowHelpTopic(30);
    app.ShowHelpFinder();
    ASSERT_EQ(help.Requests().size(), 2u);
    EXPECT_EQ(help.Requests()[0].topic, 30u);
    EXPECT_EQ(help.Requests()[1].kind, CHelpRequest::EKind::Finder);
}

// The help an application opened is closed when it goes, also without its
// loop having run: the next application (or a close asked after it) finds
// nothing open.
TEST_F(Application, AnApplicationGoingAwayClosesTheHelpItOpened)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("p.hlp"), "help");
    testsupport::CHelpRecorder help;
    {
        CTestApp app(Record());
        SetHelpFilePath(dir.File("p.hlp"));
        // The program is destroyed without Run; its going away adds a Quit request after the topic
        // request.
        app.ShowHelpTopic(30);
    }
    ASSERT_EQ(help.Requests().size(), 2u);
    EXPECT_EQ(help.Requests()[1].kind, CHelpRequest::EKind::Quit);
    // Nothing is open any more, so this close records no request.
    CloseHelp();
    EXPECT_EQ(help.Requests().size(), 2u);
}

TEST_F(Application, SecondStartForwardsAPathWithBlanksWhole)
{
    // The key carries the process id, so test runs in other processes use other instance blocks.
    const std::string key = "apptest" + std::to_string(getpid());
    UseSharedInstanceKey(key);
    // This process becomes the first instance, so a second start hands its names over to it.
    ASSERT_TRUE(ClaimFirstInstance());
    testsupport::TempDir dir;
    const std::string path = dir.File("my patch file.pch");
    testsupport::WriteFileBytes(path, "x");

    pid_t child = 0;
    int childResult = -1;
    CTestApp app(Record(),
                 {
                     [&](CTestApp&) {
                         // The second start gets the path as one argument, as a
                         // shell passes a quoted name with blanks.
                         setenv("TORVAN_INSTANCE_TEST_KEY", key.c_str(), 1);
                         // The child runs this test program's disabled InstanceChild test, with
                         // the key in TORVAN_INSTANCE_TEST_KEY and the path as one argument.
                         child = testsupport::StartTiedProcess(
                             {"/proc/self/exe", "--gtest_filter=InstanceChild.DISABLED_Start",
                              "--gtest_also_run_disabled_tests", "--instance-test-arguments", path});
                         ASSERT_GT(child, 0);
                     },
                     CTestApp::Until([&](CTestApp& a) {
                         usleep(2000); // the other copy runs on real time
                         // waitpid with WNOHANG returns 0 while the child still runs, and
                         // childResult is set back to -1 so the next poll looks again. Once the
                         // child is reaped, childResult keeps its status.
                         if (childResult < 0 && waitpid(child, &childResult, WNOHANG) == 0)
                             childResult = -1;
                         // Ends when the child has exited and its path was opened, or after 5000
                         // idle steps.
                         return (childResult >= 0 && !a.opened.empty()) || a.idleTimes.size() > 5000;
                     }),
                 });
    app.Run();
    // Releases the instance, clears the key and removes the shared block, so later tests start
    // without them.
    ReleaseFirstInstance();
    UseSharedInstanceKey({});
    platform::CSharedInstanceBlock::Remove(key);
    ASSERT_TRUE(WIFEXITED(childResult));
    EXPECT_EQ(WEXITSTATUS(childResult), 10);
    // The path with blanks arrives as one name, not split at the blanks.
    EXPECT_EQ(app.opened, (std::vector<std::string>{path}));
    EXPECT_TRUE(alerts_.Alerts().empty());
}

// Connections to the hand-over socket that send nothing (a second start
// stopped half-way, any other program) never hold the loop: a key is
// handled while twenty of them stay open, a sender that writes long after
// it connected still hands its file over, and one silent for five seconds
// is let go.
TEST_F(Application, IdleConnectionsToTheHandOverSocketNeverHoldTheLoop)
{
    const std::string key = "apptest-idle" + std::to_string(getpid());
    UseSharedInstanceKey(key);
    ASSERT_TRUE(ClaimFirstInstance());
    testsupport::TempDir dir;
    const std::string path = dir.File("late.pch");
    testsupport::WriteFileBytes(path, "x");
    sockaddr_un address{};
    // The address of the hand-over socket for this key, the one a second start connects to.
    ASSERT_TRUE(platform::detail::FillSocketAddress(platform::detail::SocketPath(key), address));
    constexpr size_t kIdle = 20;
    std::vector<platform::CFileHandle> idle;
    // As many as the socket's queue takes now.
    const auto connectMore = [&] {
        while (idle.size() < kIdle) {
            // Non-blocking, so connect fails at once instead of waiting when the queue is full,
            // which ends this round.
            platform::CFileHandle s(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            if (connect(s.Descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                return;
            idle.push_back(std::move(s));
        }
    };
    // The program's end of a connection: open (nothing to read, no end), or closed.
    const auto isOpen = [](const platform::CFileHandle& s) {
        char c = 0;
        // recv without waiting fails with EAGAIN only while the program's end is open and has sent
        // nothing. A closed end, or any byte read, counts as not open.
        return recv(s.Descriptor(), &c, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
    };
    const auto countOpen = [&] { return std::count_if(idle.begin(), idle.end(), isOpen); };
    long openWhenKeyHandled = -1;
    uint64_t sentAt = 0;
    CTestApp app(Record(),
                 {
                     CTestApp::Until([&](CTestApp& a) {
                         // Repeats across idle steps, connecting more as the program takes
                         // connections off the queue, until all twenty are open.
                         connectMore();
                         return idle.size() == kIdle || a.idleTimes.size() > 5000;
                     }),
                     [&](CTestApp&) { PressCtrl(platform::kVKLetterA + ('O' - 'A')); },
                     CTestApp::Until([&](CTestApp& a) { return !a.commands.empty() || a.idleTimes.size() > 5000; }),
                     [&](CTestApp&) {
                         ReleaseKeys();
                         // All twenty silent connections must still be open once the key was
                         // handled, so the loop went on without waiting on them.
                         openWhenKeyHandled = countOpen();
                         // The last one turns out to be a second start, late.
                         const std::string list = path + '\0';
                         // The name list ends with a zero byte; sending it on the last connection
                         // makes that connection a late second start.
                         send(idle.back().Descriptor(), list.data(), list.size(), MSG_NOSIGNAL);
                         // The sender's handle leaves the list, so 19 remain to check.
                         idle.pop_back();
                         sentAt = platform::NowMilliseconds();
                     },
                     CTestApp::Until([&](CTestApp& a) { return !a.opened.empty() || a.idleTimes.size() > 5000; }),
                     CTestApp::Until([&](CTestApp& a) {
                         // Waits past five seconds after the send, the time a silent connection is
                         // given before the program lets it go.
                         return platform::NowMilliseconds() - sentAt > 5200 || a.idleTimes.size() > 5000;
                     }),
                 });
    app.Run();
    const long openAtTheEnd = countOpen();
    ReleaseFirstInstance();
    UseSharedInstanceKey({});
    platform::CSharedInstanceBlock::Remove(key);
    ASSERT_EQ(idle.size(), kIdle - 1);
    EXPECT_EQ(app.commands, (std::vector<uint32_t>{101}));
    EXPECT_EQ(openWhenKeyHandled, static_cast<long>(kIdle));
    EXPECT_EQ(app.opened, (std::vector<std::string>{path}));
    // By now the program has closed each of the 19 silent connections.
    EXPECT_EQ(openAtTheEnd, 0);
}

TEST_F(Application, ContextMenuOpensAtTheViewsPointOnTheScreen)
{
    CTestApp app(Record());
    app.CreateFrameWindow();
    platform::ShowWindow(app.GetFrameHandle(), platform::ShowCommand::Show);
    auto* window = new CDocumentWindow(0, "Doc");
    window->Open(window->GetRectForContentSize(200, 100));
    CMenu menu;
    menu.AppendItemRecord({.command = 42, .label = "Pick"});

    testsupport::CPopupMenuRecorder popups;
    popups.Answer("Pick");
    CMenu* chosen = nullptr;
    int index = -1;
    // TrackPopup takes a point in the root view, here (10, 20), and fills chosen and index with
    // the picked menu and item.
    ASSERT_TRUE(menu.TrackPopup(window->GetRootView(), 10, 20, chosen, index));
    EXPECT_EQ(chosen->GetItemCommand(index), 42u);
    // The popup is asked for at the screen position of that client point, owned by the document
    // window.
    const platform::Point screen = platform::ClientToScreen(window->GetHandle(), {10, 20});
    EXPECT_EQ(popups.ShownMenus().at(0).request.x, screen.x);
    EXPECT_EQ(popups.ShownMenus().at(0).request.y, screen.y);
    EXPECT_EQ(popups.ShownMenus().at(0).request.owner, window->GetHandle());
    // Without a recorder a headless desktop closes the menu at once.
    platform::SetPopupPresenter(nullptr);
    EXPECT_FALSE(menu.TrackPopup(window->GetRootView(), 10, 20, chosen, index));
    EXPECT_EQ(index, 666);
    delete window;
}

TEST_F(Application, PicturesComeFromTheApplicationsCache)
{
    const CImageID id(317);
    {
        CTestApp app(Record());
        // Before anything is added, the cache has no picture for id 317.
        EXPECT_EQ(GetImage(id), nullptr);
        auto bitmap = std::make_unique<CBitmap32>(4, 3);
        CABCBitmap* cached = bitmap.get();
        // The cache takes the bitmap over; GetImage then gives back the same pointer.
        app.GetImageCache().Add(id, std::move(bitmap));
        EXPECT_EQ(GetImage(id), cached);
        EXPECT_EQ(GetImageSize(id), CPoint(4, 3));
    }
    // Once the program is gone, the global lookups have no picture source left.
    EXPECT_FALSE(HasImageSource());
}

TEST_F(Application, CtrlTabAndCtrlF6CycleTheDocumentWindows)
{
    std::vector<CDocumentWindow*> windows;
    std::vector<std::string> active;
    // Records the active document window's title, or "none", at the start of each step, so each
    // entry shows what the keys of the step before did.
    const auto note = [&] {
        const CABCWindow* w = GetActiveDocumentWindow();
        active.push_back(w ? w->GetTitle() : "none");
    };
    CTestApp app(Record(),
                 {
                     [&](CTestApp&) {
                         // C is opened last and so is active at the first note.
                         for (const char* title : {"A", "B", "C"}) {
                             auto* w = new CDocumentWindow(0, title);
                             w->Open(w->GetRectForContentSize(200, 100));
                             windows.push_back(w);
                         }
                     },
                     [&](CTestApp&) {
                         note();
                         PressCtrl(platform::kVKTab); // from C on to A: the cycle wraps
                     },
                     [&](CTestApp&) {
                         note();
                         // kVKF1 + 5 is F6; Ctrl+F6 moves on from A to B.
                         PressCtrl(platform::kVKF1 + 5);
                     },
                     [&](CTestApp&) {
                         note();
                         ReleaseKeys();
                         // Shift is pressed outside PressCtrl, and PressCtrl's ReleaseKeys leaves
                         // it down, so Shift+Ctrl+Tab goes back from B to A.
                         Host().PressKey(platform::kVKShift);
                         PressCtrl(platform::kVKTab);
                     },
                     [&](CTestApp&) {
                         note();
                         ReleaseKeys();
                         Host().ReleaseKey(platform::kVKShift);
                     },
                 });
    app.Run();
    EXPECT_EQ(active, (std::vector<std::string>{"C", "A", "B", "A"}));
}

TEST_F(Application, WindowMenuListsTheWindowsAndBringsTheChosenOneToTheFront)
{
    CTestApp app(Record());
    app.CreateFrameWindow();
    platform::ShowWindow(app.GetFrameHandle(), platform::ShowCommand::Show);
    auto* a = new CDocumentWindow(0, "A");
    a->Open(a->GetRectForContentSize(200, 100));
    auto* b = new CDocumentWindow(0, "B");
    b->Open(b->GetRectForContentSize(200, 100));
    // Lets the desktop handle the opening and activation messages before the menu is built.
    desktop_.Pump();

    CMenu windowMenu;
    // Lists the open document windows in the order opened and checks the active one, B.
    ASSERT_TRUE(windowMenu.BuildWindowList(0));
    ASSERT_EQ(windowMenu.GetItemCount(), 2);
    EXPECT_EQ(windowMenu.GetItem(0).label, "A");
    EXPECT_FALSE(windowMenu.GetItem(0).checked);
    EXPECT_TRUE(windowMenu.GetItem(1).checked);

    // Choosing A's item through the application brings A to the front once the messages are
    // handled.
    app.HandleMenuSelect(&windowMenu, windowMenu.GetItemCommand(0));
    desktop_.Pump();
    EXPECT_EQ(GetActiveDocumentWindow(), a);
    delete a;
    delete b;
}

TEST(ApplicationStart, ScreenDepthsOtherThan8To32AreRefused)
{
    struct Case {
        int bitsPerPixel;
        bool accepted;
    };
    // Depths of 8, 16, 24 and 32 bits are accepted; 4 and 15 are refused.
    const Case cases[] = {{8, true}, {16, true}, {24, true}, {32, true}, {4, false}, {15, false}};
    for (const Case& c : cases) {
        // Each case has a desktop of its own, with the depth set before the application is made.
        testsupport::HeadlessDesktop desktop;
        desktop.Host().SetColorDepth(c.bitsPerPixel);
        if (c.accepted) {
            EXPECT_NO_THROW(CApplication app("Depth Test")) << c.bitsPerPixel;
            EXPECT_TRUE(desktop.Host().MessageBoxTexts().empty()) << c.bitsPerPixel;
        } else {
            // A refused depth makes the constructor throw XBase after one message box to the user.
            EXPECT_THROW(CApplication app("Depth Test"), NSHarrowen::XBase) << c.bitsPerPixel;
            ASSERT_EQ(desktop.Host().MessageBoxTexts().size(), 1u) << c.bitsPerPixel;
            // Caption (the application's name), then the text.
            EXPECT_EQ(desktop.Host().MessageBoxTexts()[0],
                      "Depth Test: Unsupported colordepth, application will terminate.");
        }
    }
}
