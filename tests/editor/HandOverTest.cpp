// Names handed to the running editor by a second start: a real second
// process (this test program started again), as a shell starts Patchora in
// another folder while the editor runs.
#include "tests/editor/EditorFixture.h"
#include "tests/editor/ToolbarFixture.h"

#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "framework/alerts/AlertBox.h"
#include "framework/application/SingleInstance.h"
#include "framework/application/StartupRecord.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/ScrollBarView.h"
#include "framework/views/ScrollingTextView.h"
#include "framework/windows/ABCWindow.h"
#include "panels/items/PnlVUMeterABC.h"
#include "platform/input/Keys.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/Patch.h"
#include "platform/host/SystemMetrics.h"
#include "platform/system/SharedInstanceBlock.h"
#include "synth/molecules/ModuleMolecules.h"
#include "tests/support/ScopedProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace NSHarrowen;

namespace editortest {

namespace {

constexpr const char* kKeyVariable = "TORVAN_HANDOVER_TEST_KEY";
constexpr const char* kFolderVariable = "TORVAN_HANDOVER_TEST_FOLDER";
// The second start's arguments follow this on its command line.
constexpr const char* kArgumentsMark = "--handover-test-arguments";

// The editor as the running copy, with a shared block of the test's own.
class HandOverTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Short: the wake socket's name has to fit an address.
        static int tests = 0;
        key_ = "handover" + std::to_string(getpid()) + "-" + std::to_string(++tests);
        UseSharedInstanceKey(key_);
        ASSERT_TRUE(ClaimFirstInstance());
    }
    void TearDown() override
    {
        EditorTest::TearDown();
        ReleaseFirstInstance();
        UseSharedInstanceKey({});
        platform::CSharedInstanceBlock::Remove(key_);
    }

    // A meter's clip lamp (the bar's last seven pixels) as the screen shows
    // it with the meter's window in front.
    std::vector<uint32_t> Lamp(const CPnlClipVUMeter& meter)
    {
        const platform::PixelBuffer shown = ClientPixels(meter.GetWindow()->GetHandle());
        const CRect frame = meter.GetFrame();
        std::vector<uint32_t> pixels;
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.right - 7; x < frame.right; ++x)
                pixels.push_back(shown.At(x, y));
        return pixels;
    }

    void LaunchRunningCopy()
    {
        Launch();
        GetSharedInstanceBlock().SetFrame(app->GetFrameHandle());
    }

    // `Patchora NAMES...` started in `where`: a second start.
    pid_t StartSecond(const std::string& where, const std::vector<std::string>& names) const
    {
        std::vector<std::string> args{"/proc/self/exe", "--gtest_filter=HandOverChild.DISABLED_Start",
                                      "--gtest_also_run_disabled_tests", kArgumentsMark};
        args.insert(args.end(), names.begin(), names.end());
        return testsupport::StartTiedProcess(
            args, {std::string(kKeyVariable) + "=" + key_, std::string(kFolderVariable) + "=" + where});
    }

    // A patch file of two oscillators, named after the file.
    void WritePatch(const std::string& path) const
    {
        CPatch patch;
        patch.ApplyModuleNew(CMModuleNew(1, 1, 7, 0, 0, "Osc1"));
        patch.ApplyModuleNew(CMModuleNew(1, 2, 7, 0, 4, "Osc2"));
        patch.ClearMissingParts();
        patch.SetName(std::filesystem::path(path).stem().string());
        ASSERT_TRUE(patch.SaveToFile(CFileSpec(path)));
    }

    // `count` patch files in a folder of their own; their names.
    std::vector<std::string> WritePatches(const std::string& where, int count) const
    {
        std::filesystem::create_directories(where);
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            names.push_back("Many" + std::to_string(i) + ".pch");
            WritePatch(where + "/" + names.back());
        }
        return names;
    }

    // Runs the editor's loop until `done` holds (the running copy has taken
    // the names and acted on them), then waits for the second start to end;
    // its exit status, -1 when it did not end. Both in real time: the
    // second start is a process of its own, slow on a busy machine.
    int HandOver(const std::string& where, const std::vector<std::string>& names, const std::function<bool()>& done)
    {
        const pid_t second = StartSecond(where, names);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            usleep(2000);
            Step(10);
        }
        int status = -1;
        while (waitpid(second, &status, WNOHANG) != second) {
            status = -1;
            if (std::chrono::steady_clock::now() >= deadline)
                return -1;
            usleep(2000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // All of `names` but the first two handed over, each opening in front
    // of the others; then half a second for the idle steps.
    void HandOverTheRest(const std::string& where, const std::vector<std::string>& names)
    {
        const auto all = [&] { return app->GetPatches()->CountOpenWindows() == names.size(); };
        ASSERT_EQ(HandOver(where, std::vector<std::string>(names.begin() + 2, names.end()), all), 0);
        Step(500);
        EXPECT_EQ(app->GetPatches()->CountOpenWindows(), names.size());
    }

    // The shown patch of that name, or null.
    CPatch* Shown(const std::string& name) const
    {
        for (CPatch* patch : Patches())
            if (patch->HasWindow() && patch->GetName() == name)
                return patch;
        return nullptr;
    }

    std::string key_;
};

// Counts the update passes that reach it, put into a window's view tree.
class CWalkCounter : public CView {
public:
    explicit CWalkCounter(CGroupView* parent) : CView(parent) { }
    void ReceiveNotifications() override { ++walks; }
    void UpdateState() override { ++walks; }
    void UpdateDisplay() override { ++walks; }
    int walks = 0;
};

// Counts the idle ticks that reach it, put into a window's view tree.
class CTickCounter : public CView {
public:
    explicit CTickCounter(CGroupView* parent) : CView(parent) { }
    void HandleBroadcast() override { ++ticks; }
    int ticks = 0;
};

// The first view of that class in the tree, or null.
template <typename T> T* FindView(CView& view)
{
    if (auto* found = dynamic_cast<T*>(&view))
        return found;
    T* found = nullptr;
    if (const auto* group = dynamic_cast<CGroupView*>(&view))
        for (int i = 0; !found && group->GetChild(i); ++i)
            found = FindView<T>(*group->GetChild(i));
    return found;
}

// Is an alert box up?
bool AlertShowing()
{
    for (int i = 0; i < CountWindows(); ++i)
        if (dynamic_cast<CAlertBox*>(GetWindowAt(i)) && !GetWindowAt(i)->IsMarkedForDeletion())
            return true;
    return false;
}

} // namespace

// The second copy: `program NAMES...` run in the folder given, ending with
// what the program's start gives back (0 once the names were handed over).
TEST(HandOverChild, DISABLED_Start)
{
    UseSharedInstanceKey(std::getenv(kKeyVariable));
    if (chdir(std::getenv(kFolderVariable)) != 0)
        std::_Exit(12);
    // Its own command line as the kernel keeps it, the arguments after the mark.
    const std::string line = testsupport::ReadFileBytes("/proc/self/cmdline");
    std::vector<std::string> words{"Patchora"};
    bool marked = false;
    for (size_t at = 0; at < line.size();) {
        const size_t end = line.find('\0', at);
        const std::string word = line.substr(at, end - at);
        if (marked)
            words.push_back(word);
        marked = marked || word == kArgumentsMark;
        at = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const int result = RunProgramMain(static_cast<int>(argv.size()), argv.data(), [](CStartupRecord&) { return 11; });
    std::_Exit(result);
}

// A second start from another folder while the alert of a file that could
// not be opened (or opened only in part) is up: its file opens once the
// alert is closed.
TEST_F(HandOverTest, ANameHandedOverWhileAnOpeningsAlertIsUpOpensOnceTheAlertCloses)
{
    LaunchRunningCopy();
    const std::string elsewhere = folder.File("elsewhere");
    std::filesystem::create_directories(elsewhere);
    WritePatch(folder.File("Whole.pch"));
    // Broken off before its second module: opens with the first, then says so.
    const std::string whole = testsupport::ReadFileBytes(folder.File("Whole.pch"));
    const size_t first = whole.find("[ModuleDump]\r\n1 \r\n1 ");
    ASSERT_NE(first, std::string::npos);
    testsupport::WriteFileBytes(folder.File("Cut.pch"), whole.substr(0, whole.find("\r\n2 ", first + 18)));

    const struct {
        const char* file;
        std::string alert;
    } cases[] = {
        {"Missing.pch", "Can't load file \"" + folder.File("Missing.pch") + "\".\rCan't Open file"},
        {"Cut.pch", "File load problems in \"" + folder.File("Cut.pch") + "\".\rFile Corrupt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string handed = std::string("E") + c.file;
        WritePatch(elsewhere + "/" + handed);
        alerts.clear();
        pid_t second = 0;
        int status = -1;
        int ticksAfter = 0;
        // Held open until the second start has ended and the running copy
        // has taken its names, then for ten ticks more.
        holdBoxes = [&] {
            if (!AlertShowing() || ticksAfter >= 10)
                return false;
            if (second == 0)
                second = StartSecond(elsewhere, {handed});
            if (status < 0) {
                usleep(2000); // the second start runs in real time
                if (waitpid(second, &status, WNOHANG) != second)
                    status = -1;
                return true;
            }
            if (!GetSharedInstanceBlock().IsHandOverLocked())
                ++ticksAfter;
            return true;
        };
        ASSERT_TRUE(app->OpenPath(folder.File(c.file)));
        Step(200);
        holdBoxes = nullptr;
        ASSERT_GT(second, 0) << "no alert came";
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the second start did not hand over";
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find(c.alert), std::string::npos) << alerts[0];
        Step(200);
        EXPECT_NE(Shown(std::filesystem::path(handed).stem().string()), nullptr)
            << handed << " handed over while the alert was up did not open";
        UpdateMenus();
        if (IsEnabled(editorcommands::kCloseAll))
            Choose(editorcommands::kCloseAll);
        Step(100);
    }
}

// Each name handed over is judged alone: a missing one, first or between
// the others, keeps none of them from opening, and once they have opened
// one alert names every missing name, each quoted once.
TEST_F(HandOverTest, EveryNameHandedOverOpensAndOneAlertNamesTheMissingOnes)
{
    LaunchRunningCopy();
    const std::string where = folder.File("some");
    const std::vector<std::string> names = WritePatches(where, 2);
    const std::string missing = where + "/missing.pch";
    const struct {
        std::vector<std::string> handed;
        std::string alert;
    } cases[] = {
        {{"missing.pch", names[0], names[1]}, "The file \"" + missing + "\" could not be found."},
        {{names[0], "missing.pch", names[1]}, "The file \"" + missing + "\" could not be found."},
        {{"gone 1.pch", names[0], "missing.pch", names[1]},
         "These files could not be found:\r\"" + where + "/gone 1.pch\"\r\"" + missing + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handed[0] + " " + c.handed[1]);
        alerts.clear();
        int openAtAlert = -1;
        onOperatorTick = [&] {
            if (openAtAlert < 0 && AlertShowing())
                openAtAlert = app->GetPatches()->CountOpenWindows();
        };
        ASSERT_EQ(HandOver(where, c.handed, [&] { return !alerts.empty(); }), 0);
        Step(300);
        onOperatorTick = nullptr;
        EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
        EXPECT_EQ(openAtAlert, 2) << "the alert came before the others had opened";
        EXPECT_NE(Shown("Many1"), nullptr);
        EXPECT_NE(Shown("Many2"), nullptr);
        UpdateMenus();
        if (IsEnabled(editorcommands::kCloseAll))
            Choose(editorcommands::kCloseAll);
        Step(100);
    }
}

// Hundreds of missing names handed over: their alert stays on the screen
// and holds every name, one a line, scrolled through by its bar or the keys.
TEST_F(HandOverTest, TheAlertOfHundredsOfMissingNamesFitsTheScreenAndScrollsThroughThemAll)
{
    LaunchRunningCopy();
    const std::string where = folder.File("none");
    std::filesystem::create_directories(where);
    std::vector<std::string> handed;
    for (int i = 1; i <= 300; ++i)
        handed.push_back("gone number " + std::to_string(i) + ".pch");
    bool seen = false;
    holdBoxes = [&] {
        CAlertBox* box = nullptr;
        for (int i = 0; i < CountWindows(); ++i)
            if (auto* alert = dynamic_cast<CAlertBox*>(GetWindowAt(i)); alert && !alert->IsMarkedForDeletion())
                box = alert;
        if (!box || seen)
            return false;
        seen = true;
        const platform::Rect window = platform::GetWindowRect(box->GetHandle());
        const platform::Rect screen = platform::GetDesktopRect();
        EXPECT_TRUE(window.left >= screen.left && window.top >= screen.top && window.right <= screen.right &&
                    window.bottom <= screen.bottom)
            << "the alert runs off the screen";
        auto* text = FindView<CScrollingTextView>(*box->GetRootView());
        auto* bar = FindView<CScrollBarView2>(*box->GetRootView());
        EXPECT_NE(bar, nullptr) << "no scroll bar";
        if (!text || !bar) {
            ADD_FAILURE() << "the message does not scroll";
            return false;
        }
        const CRect message = text->GetFrame();
        EXPECT_LE(message.bottom, box->GetButton(1)->GetFrame().top) << "the text runs under the button";
        const auto shown = [&] {
            const platform::PixelBuffer pixels = ClientPixels(box->GetHandle());
            std::vector<uint32_t> inside;
            for (int y = message.top; y < message.bottom; ++y)
                for (int x = message.left; x < message.right; ++x)
                    inside.push_back(pixels.At(x, y));
            return inside;
        };
        const std::vector<uint32_t> top = shown();
        desktop.Host().PressKey(platform::kVKEnd);
        desktop.Host().ReleaseKey(platform::kVKEnd);
        Pump();
        const CScrollRange& range = text->GetRange();
        EXPECT_EQ(range.GetLast(), range.GetMaximum()) << "End did not reach the last name";
        EXPECT_GT(range.GetFirst(), 0);
        EXPECT_NE(shown(), top) << "the screen shows the same lines at the end";
        return false; // the fixture reads the text and presses OK
    };
    ASSERT_EQ(HandOver(where, handed, [&] { return !alerts.empty(); }), 0);
    Step(200);
    holdBoxes = nullptr;
    EXPECT_TRUE(seen);
    ASSERT_EQ(alerts.size(), 1u);
    std::string expected = "These files could not be found:";
    for (const std::string& name : handed)
        expected += "\r\"" + where + "/" + name + "\"";
    EXPECT_EQ(alerts[0], expected);
}

// Each argument of the second start is one name, whatever it holds: names
// that a shell would split or a parser would join open as they are given,
// and "--" only ends the options.
TEST_F(HandOverTest, EveryArgumentHandedOverOpensTheFileOfExactlyThatName)
{
    LaunchRunningCopy();
    const std::string where = folder.File("names");
    std::filesystem::create_directories(where);
    for (const char* name : {"K.pch", "L.pch", "K.pch L.pch", "sp ace \"q\".pch", "-x.pch", "new\nline.pch", "--"})
        WritePatch(where + "/" + name);
    const std::vector<std::string> handed{"K.pch", "L.pch", "sp ace \"q\".pch", "--", "-x.pch", "new\nline.pch", "--"};
    const auto all = [&] { return app->GetPatches()->CountOpenWindows() == 6; };
    ASSERT_EQ(HandOver(where, handed, all), 0);
    Step(300);
    std::vector<std::string> opened;
    for (const CPatch* patch : Patches())
        if (patch->HasWindow() && patch->GetFile())
            opened.push_back(patch->GetFile()->GetFullPath());
    std::sort(opened.begin(), opened.end());
    std::vector<std::string> expected;
    for (const char* name : {"--", "-x.pch", "K.pch", "L.pch", "new\nline.pch", "sp ace \"q\".pch"})
        expected.push_back(where + "/" + name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // The toolbar shows the patch in front, with no synthesizer linked.
    const CPatch* front = app->GetPatches()->GetActivePatch();
    ASSERT_NE(front, nullptr);
    const auto* name = testsupport::FindViewAt<CTextView>(*GetToolbarWindow().GetRootView(), at::kNameX, at::kNameY);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), front->GetName());
    EXPECT_FALSE(name->GetText().empty());
}

// Opening a window does not walk the views of the windows behind it: the
// update passes leave a window behind alone while a dozen open in front of
// it. (Walking every window for each one opened made opening n windows
// cost the square of n.)
TEST_F(HandOverTest, WindowsOpeningInFrontLeaveTheViewsOfTheWindowsBehindAlone)
{
    LaunchRunningCopy();
    const std::string where = folder.File("many");
    const std::vector<std::string> names = WritePatches(where, 14);
    ASSERT_EQ(HandOver(where, {names[0], names[1]}, [&] { return app->GetPatches()->CountOpenWindows() == 2; }), 0);
    ASSERT_EQ(app->GetPatches()->CountOpenWindows(), 2);
    auto* behind = dynamic_cast<CABCWindow*>(Patches().front()->GetWindow());
    ASSERT_NE(behind, nullptr);
    ASSERT_NE(behind, GetActiveDocumentWindow());
    auto* counter = new CWalkCounter(behind->GetRootView());

    ASSERT_NO_FATAL_FAILURE(HandOverTheRest(where, names));
    EXPECT_EQ(counter->walks, 0) << "the window behind was walked while the others opened";
    EXPECT_TRUE(alerts.empty());
}

// Opening a window does not step the windows behind it: their idle steps
// (the broadcast down their views, the modules of their areas) stay still
// while a dozen open in front, however many are open. (Stepping every
// window at each step, and a step for each name, made opening n windows
// cost the square of n.)
TEST_F(HandOverTest, WindowsOpeningInFrontLeaveTheIdleStepsOfTheWindowsBehindAlone)
{
    LaunchRunningCopy();
    const std::string where = folder.File("many");
    const std::vector<std::string> names = WritePatches(where, 14);
    ASSERT_EQ(HandOver(where, {names[0], names[1]}, [&] { return app->GetPatches()->CountOpenWindows() == 2; }), 0);
    auto* behind = dynamic_cast<CABCWindow*>(Patches().front()->GetWindow());
    ASSERT_NE(behind, nullptr);
    ASSERT_NE(behind, GetActiveDocumentWindow());
    auto* window = new CTickCounter(behind->GetRootView());
    auto* module = new CTickCounter(Patches().front()->GetArea(1));
    Step(100);
    window->ticks = module->ticks = 0;

    ASSERT_NO_FATAL_FAILURE(HandOverTheRest(where, names));
    EXPECT_EQ(window->ticks, 0) << "the window behind was stepped while the others opened";
    EXPECT_EQ(module->ticks, 0) << "the modules behind got the idle broadcast";
    EXPECT_TRUE(alerts.empty());
}

// A clip lamp lit in a window behind, whose patch shows no values and
// which takes no idle steps, still goes out once its hold is over.
TEST_F(HandOverTest, AClipLampLitInAWindowBehindGoesOutAfterItsHold)
{
    LaunchRunningCopy();
    const std::string where = folder.File("lamps");
    const std::vector<std::string> names = WritePatches(where, 2);
    ASSERT_EQ(HandOver(where, names, [&] { return app->GetPatches()->CountOpenWindows() == 2; }), 0);
    CPatch* behind = Patches().front();
    ASSERT_NE(dynamic_cast<CABCWindow*>(behind->GetWindow()), GetActiveDocumentWindow());
    constexpr uint8_t kAudioIn = 2;
    behind->ApplyModuleNew(CMModuleNew(1, 3, kAudioIn, 0, 8, "In"));
    Step(200);
    auto* meter = FindView<CPnlClipVUMeter>(behind->GetArea(1)->FindModule(3)->GetView());
    ASSERT_NE(meter, nullptr);

    const std::vector<uint32_t> dark = Lamp(*meter);

    meter->SetLevel(CPnlClipVUMeter::kFullScale);
    meter->SetLevel(20);
    Step(400);
    EXPECT_NE(Lamp(*meter), dark) << "the lamp went out before its hold";
    Step(CPnlClipVUMeter::kClipHoldMs);
    EXPECT_EQ(Lamp(*meter), dark) << "the lamp stayed lit in the window behind";
}

// While the names handed over open, the editor answers between them: a key
// pressed once the first window is open acts before the last one opens.
TEST_F(HandOverTest, TheEditorAnswersWhileTheNamesHandedOverOpen)
{
    LaunchRunningCopy();
    const std::string where = folder.File("many");
    const std::vector<std::string> names = WritePatches(where, 6);
    ASSERT_EQ(HandOver(where, names, [&] { return app->GetPatches()->CountOpenWindows() > 0; }), 0);
    ASSERT_GT(app->GetPatches()->CountOpenWindows(), 0);
    PressCtrl('K'); // the knob floater
    const uint16_t openWhenAnswered = app->GetPatches()->CountOpenWindows();
    UpdateMenus();
    EXPECT_TRUE(IsChecked(editorcommands::kKnobFloater)) << "Ctrl+K went unanswered";
    EXPECT_LT(openWhenAnswered, names.size()) << "the key waited until every name was open";
    Step(500);
    EXPECT_EQ(app->GetPatches()->CountOpenWindows(), names.size());
}

// A file handed over that is open already, by its name or through a link
// to it (symbolic or hard), comes to the front instead of opening a second
// window on it.
TEST_F(HandOverTest, AFileOpenAlreadyComesToTheFrontInsteadOfASecondWindow)
{
    LaunchRunningCopy();
    const std::string where = folder.File("files");
    const std::vector<std::string> names = WritePatches(where, 2);
    std::filesystem::create_symlink(where + "/" + names[0], where + "/Link.pch");
    std::filesystem::create_hard_link(where + "/" + names[0], where + "/Hard.pch");
    ASSERT_EQ(HandOver(where, names, [&] { return app->GetPatches()->CountOpenWindows() == 2; }), 0);
    ASSERT_EQ(app->GetPatches()->GetActivePatch()->GetName(), "Many2");

    for (const std::string& again : {names[0], std::string("Link.pch"), std::string("Hard.pch")}) {
        SCOPED_TRACE(again);
        ASSERT_EQ(HandOver(where, {again},
                           [&] {
                               const CPatch* front = app->GetPatches()->GetActivePatch();
                               return front && front->GetName() == "Many1";
                           }),
                  0);
        Step(200);
        EXPECT_EQ(app->GetPatches()->CountOpenWindows(), 2) << "a second window on one file";
        ASSERT_NE(app->GetPatches()->GetActivePatch(), nullptr);
        EXPECT_EQ(app->GetPatches()->GetActivePatch()->GetName(), "Many1") << "the open one did not come forward";
        PressCtrl(platform::kVKTab); // back to the other one
        Step(100);
    }
}

// A file a window saved its patch to under a new name is that window's
// from then on: handed over, it brings the window to the front.
TEST_F(HandOverTest, AFileSavedUnderANewNameComesToTheFrontOfItsWindow)
{
    LaunchRunningCopy();
    const std::string where = folder.File("saved");
    const std::vector<std::string> names = WritePatches(where, 2);
    ASSERT_EQ(HandOver(where, names, [&] { return app->GetPatches()->CountOpenWindows() == 2; }), 0);
    CPatch* saved = Patches().front();
    ASSERT_NE(saved, app->GetPatches()->GetActivePatch());
    ASSERT_TRUE(saved->SaveToFile(CFileSpec(where + "/Renamed.pch")));
    Step(100);

    ASSERT_EQ(HandOver(where, {"Renamed.pch"}, [&] { return app->GetPatches()->GetActivePatch() == saved; }), 0);
    Step(200);
    EXPECT_EQ(app->GetPatches()->CountOpenWindows(), 2) << "a second window on one file";
    EXPECT_EQ(app->GetPatches()->GetActivePatch(), saved) << "the window that saved it did not come forward";
}

} // namespace editortest
