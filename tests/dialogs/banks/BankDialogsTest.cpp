// The bank upload and download dialogs, opened from the Synth menu and
// worked with clicks, against a simulated synthesizer whose flash is a
// folder of patch files.
#include "tests/dialogs/banks/BankFixture.h"
#include "tests/dialogs/banks/ShownLog.h"

#include "modules/ModuleCatalogueContent.h"

#include "dialogs/banks/DialogPatchDownload.h"
#include "dialogs/banks/DialogPatchUpload.h"
#include "dialogs/log/DialogLog.h"
#include "editor/app/EditorCommands.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/ProgressBarView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/views/GroupBoxView.h"
#include "framework/views/StaticTextView.h"
#include "platform/filedialogs/FileBrowser.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "simulator/SimPatchFile.h"
#include "simulator/Simulator.h"
#include "synth/files/PatchListFile.h"
#include "synth/flash/BankTransfer.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "tests/integration/FilledPatch.h"
#include "tests/support/ShownText.h"
#include "tests/support/ViewFinder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>

using namespace NSHarrowen;
using namespace editorcommands;

namespace banktest {

namespace {

using ScriptStep = std::function<bool(CABCWindow&)>;
namespace fs = std::filesystem;

template <class Dialog> Dialog* As(CABCWindow& window)
{
    return window.IsMarkedForDeletion() ? nullptr : dynamic_cast<Dialog*>(&window);
}

// What a run of a dialog showed.
struct CSeen {
    std::string title;
    uint16_t selectedBank = 0;
    std::string line1;
    bool startEnabled = true;
    uint16_t maxProgress = 0;
    std::string status;
    std::string logTitle;
    CShownLog log;
};

// The parts of a bank dialog, found as a person finds them: by kind, by the
// label shown, the location box's lines by their order in it, the status
// beside "More info".
CPushButtonView* Button(const CABCWindow& window, const std::string& label)
{
    return testsupport::FindControl<CPushButtonView>(*window.GetRootView(), label);
}
// Whether a line of the window shows `text`.
bool ShowsLine(const CABCWindow& window, const std::string& text)
{
    return testsupport::FindViewWhere<CStaticTextView>(*window.GetRootView(), [&text](const CStaticTextView& line) {
               return static_cast<bool>(testsupport::ShowsText(line, text));
           }) != nullptr;
}
CPushButtonView* StartButton(const CBankTransferDialog& d)
{
    return testsupport::FindControl<CPushButtonView>(
        *d.GetRootView(), [](const std::string& label) { return label.rfind("Start ", 0) == 0; });
}
CPopupButtonView* BankPopup(const CBankTransferDialog& d)
{
    return testsupport::FindView<CPopupButtonView>(*d.GetRootView());
}
CProgressBarView* Progress(const CBankTransferDialog& d)
{
    return testsupport::FindView<CProgressBarView>(*d.GetRootView());
}
CStaticTextView* Status(const CBankTransferDialog& d)
{
    return testsupport::FindBeside<CStaticTextView>(*d.GetRootView(), *Button(d, "More info"));
}
// The location box's first or second line.
CStaticTextView* LocationLine(const CBankTransferDialog& d, size_t line)
{
    const CGroupBoxView* box = testsupport::FindViewWhere<CGroupBoxView>(
        *d.GetRootView(), [](const CGroupBoxView& group) { return group.GetTitle() == "Location"; });
    return testsupport::FindViews<CStaticTextView>(*box).at(line - 1);
}

class FilledBankTest : public BankDialogTest {
protected:
    void SetUp() override
    {
        StartWith(sim::SimModel::Kandrel, [this] {
            for (const auto& [location, name] : kPatches)
                StoreInFlash(1, location, name);
        });
        ASSERT_TRUE(Settle());
    }

    void CloseTheProgramWhileTheLogRuns(const std::function<void()>& closeProgram);

    // Steps that wait for the transfer's end while noting the progress
    // shown, then open "More info", note the log box and close it.
    template <class Dialog> std::vector<ScriptStep> AwaitEndAndReadLog(CSeen& seen)
    {
        return {
            [this, &seen](CABCWindow& w) {
                auto* d = As<Dialog>(w);
                if (!d)
                    return false;
                seen.maxProgress = std::max(seen.maxProgress, Progress(*d)->GetValue());
                if (d->IsRunning() || Status(*d)->GetText().empty())
                    return false;
                seen.status = Status(*d)->GetText();
                // "More info" needs a log line.
                if (Button(*d, "More info")->IsEnabled())
                    Click(Button(*d, "More info"));
                else
                    seen.logTitle = "none";
                return true;
            },
            [this, &seen](CABCWindow& w) {
                auto* box = As<CDialogLog>(w);
                if (!box)
                    return seen.logTitle == "none";
                seen.logTitle = box->GetTitle();
                seen.log = CShownLog(*box, desktop.Host().Screen());
                Click(Button(*box, "Close"));
                return true;
            },
        };
    }

    // Picks a bank once the dialog is shown, after `note` has seen it.
    template <class Dialog> ScriptStep PickBank(int bank, std::function<void(Dialog&)> note = {})
    {
        return [this, bank, note](CABCWindow& w) {
            auto* d = As<Dialog>(w);
            if (!d)
                return false;
            if (note)
                note(*d);
            Pick(BankPopup(*d), bank);
            return true;
        };
    }
    // Once the bank is picked, the chooser that the button labelled `button` opens is answered
    // with `path`.
    template <class Dialog> ScriptStep Browse(int bank, const std::string& path, const std::string& button)
    {
        return [this, bank, path, button](CABCWindow& w) {
            auto* d = As<Dialog>(w);
            if (!d || d->GetBankIndex() != bank)
                return false;
            AnswerFileDialog(path);
            Click(Button(*d, button));
            return true;
        };
    }
    // Presses Start once it is enabled, after `note` has seen the dialog.
    template <class Dialog> ScriptStep StartWhenEnabled(std::function<void(Dialog&)> note = {})
    {
        return [this, note](CABCWindow& w) {
            auto* d = As<Dialog>(w);
            if (!d || !StartButton(*d)->IsEnabled())
                return false;
            if (note)
                note(*d);
            Click(StartButton(*d));
            return true;
        };
    }
    // A bank, a file or folder through `button`, then Start.
    template <class Dialog>
    std::vector<ScriptStep> ChooseAndStart(int bank, const std::string& path, const std::string& button)
    {
        return {PickBank<Dialog>(bank), Browse<Dialog>(bank, path, button), StartWhenEnabled<Dialog>()};
    }
    std::vector<ScriptStep> StartUpload(const std::string& list)
    {
        return ChooseAndStart<CDialogPatchUpload>(1, list, "Browse Location");
    }
    // Presses Exit.
    template <class Dialog> ScriptStep Exit()
    {
        return [this](CABCWindow& w) {
            auto* d = As<Dialog>(w);
            if (!d)
                return false;
            Click(Button(*d, "Exit"));
            return true;
        };
    }

    static inline const std::vector<std::pair<int, std::string>> kPatches{
        {0, "Strings"}, {4, "Bass"}, {9, "Pad"}, {98, "Last"}};
};

std::vector<ScriptStep> Join(std::vector<std::vector<ScriptStep>> parts)
{
    std::vector<ScriptStep> steps;
    for (auto& part : parts)
        for (auto& step : part)
            steps.push_back(std::move(step));
    return steps;
}

} // namespace

TEST_F(FilledBankTest, AnUploadWritesTheBanksFilesAndListAndADownloadMakesAnotherBankEqual)
{
    const std::string list = files.File("Second.pchList");
    CSeen up;
    Script(Join({{
                     PickBank<CDialogPatchUpload>(1,
                                                  [&](CDialogPatchUpload& d) {
                                                      up.title = d.GetTitle();
                                                      up.selectedBank = BankPopup(d)->GetSelection();
                                                      up.line1 = testsupport::ShownText(*LocationLine(d, 1));
                                                      up.startEnabled = StartButton(d)->IsEnabled();
                                                  }),
                     Browse<CDialogPatchUpload>(1, list, "Browse Location"),
                     StartWhenEnabled<CDialogPatchUpload>(),
                 },
                 AwaitEndAndReadLog<CDialogPatchUpload>(up),
                 {Exit<CDialogPatchUpload>()}}));
    Choose(kBankUpload);

    EXPECT_EQ(up.title, "Bank Upload From " + Ports().GetDisplayName(0));
    EXPECT_EQ(up.selectedBank, 0);
    EXPECT_EQ(up.line1, "Select destination");
    EXPECT_FALSE(up.startEnabled);
    ASSERT_TRUE(LastFileRequest());
    EXPECT_EQ(LastFileRequest()->fileName, "Bank2");
    EXPECT_EQ(LastFileRequest()->title, "Patch Bank file");
    EXPECT_EQ(up.maxProgress, 989);
    EXPECT_EQ(up.status, "Dump OK");
    EXPECT_EQ(up.logTitle, "Bank Upload log");
    EXPECT_TRUE(up.log.Shows({"Saved: 201, 205, 210, 299"}));
    for (const auto& [location, name] : kPatches)
        EXPECT_TRUE(fs::exists(files.Path() / (name + ".pch"))) << name;
    EXPECT_TRUE(fs::exists(list));

    // The list, read back into the third bank.
    CSeen down;
    Script(Join({{
                     PickBank<CDialogPatchDownload>(2,
                                                    [&](CDialogPatchDownload& d) {
                                                        down.title = d.GetTitle();
                                                        down.selectedBank = BankPopup(d)->GetSelection();
                                                    }),
                     Browse<CDialogPatchDownload>(2, list, "Browse for Bank file"),
                     StartWhenEnabled<CDialogPatchDownload>(
                         [&](CDialogPatchDownload& d) { down.line1 = testsupport::ShownText(*LocationLine(d, 2)); }),
                 },
                 AwaitEndAndReadLog<CDialogPatchDownload>(down),
                 {Exit<CDialogPatchDownload>()}}));
    Choose(kBankDownload);

    EXPECT_EQ(down.title, "Bank Download To " + Ports().GetDisplayName(0));
    EXPECT_EQ(down.selectedBank, 1) << "the bank of the last transfer";
    EXPECT_EQ(down.line1, "Second.pchList");
    EXPECT_EQ(down.status, "Dump OK");
    EXPECT_EQ(down.maxProgress, 989);
    EXPECT_EQ(down.logTitle, "Bank Download log");
    EXPECT_TRUE(down.log.Shows({"Written: 301, 305, 310, 399", "Emptied: 302-304, 306-309, 311-398"}));
    EXPECT_EQ(FlashNames(2), FlashNames(1));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(FilledBankTest, StopEndsTheUploadWithDumpErrorAndALogOfWhatWasDone)
{
    CSeen seen;
    Script(Join({StartUpload(files.File("Stopped.pchList")),
                 {
                     [&](CABCWindow& w) {
                         auto* d = As<CDialogPatchUpload>(w);
                         if (!d || Progress(*d)->GetValue() < 100)
                             return false;
                         Click(Button(*d, "Stop"));
                         return true;
                     },
                 },
                 AwaitEndAndReadLog<CDialogPatchUpload>(seen),
                 {Exit<CDialogPatchUpload>()}}));
    Choose(kBankUpload);

    EXPECT_EQ(seen.status, "Dump Error");
    EXPECT_EQ(seen.logTitle, "Bank Upload Error Log");
    EXPECT_TRUE(seen.log.Shows({"Saved: 201...", "Aborted by user"}));
    EXPECT_LT(seen.maxProgress, 989);
    EXPECT_FALSE(fs::exists(files.File("Stopped.pchList")));
}

// A list file chosen where the name was free is written only while it stays
// free: a file that comes to the name before the upload ends keeps its bytes,
// and the log says why no list was written. A list the upload wrote is the
// upload's own: Start again replaces it.
TEST_F(FilledBankTest, AnUploadWritesItsListOnlyWhereTheChoiceFoundIt)
{
    const std::string taken = files.File("Taken.pchList");
    CSeen seen;
    Script(Join({StartUpload(taken),
                 {
                     [&](CABCWindow& w) {
                         auto* d = As<CDialogPatchUpload>(w);
                         if (!d || Progress(*d)->GetValue() < 100)
                             return false;
                         testsupport::WriteFileBytes(taken, "someone's");
                         return true;
                     },
                 },
                 AwaitEndAndReadLog<CDialogPatchUpload>(seen),
                 {Exit<CDialogPatchUpload>()}}));
    Choose(kBankUpload);
    EXPECT_EQ(seen.status, "Dump Error");
    EXPECT_TRUE(seen.log.Shows({"Could not write list file (Can't Write file: the file at that name changed...",
                                "Saved: 201, 205, 210, 299"}));
    EXPECT_EQ(testsupport::ReadFileBytes(taken), "someone's");

    const std::string kept = files.File("Kept.pchList");
    CSeen first;
    CSeen again;
    Script(Join({StartUpload(kept),
                 AwaitEndAndReadLog<CDialogPatchUpload>(first),
                 {StartWhenEnabled<CDialogPatchUpload>(),
                  [](CABCWindow& w) {
                      auto* d = As<CDialogPatchUpload>(w);
                      return d != nullptr && d->IsRunning();
                  }},
                 AwaitEndAndReadLog<CDialogPatchUpload>(again),
                 {Exit<CDialogPatchUpload>()}}));
    Choose(kBankUpload);
    EXPECT_EQ(first.status, "Dump OK");
    EXPECT_EQ(again.status, "Dump OK");
    std::vector<std::string> entries;
    CPatchListFile list;
    ASSERT_TRUE(list.Read(CFileSpec(kept), entries)) << list.GetFailure();
    EXPECT_EQ(entries[4], "Bass2.pch") << "the list of the second upload";
}

// The program is closed from outside while the log runs modally inside the
// bank dialog's handler: the log and the dialog end first, then the quit.
void FilledBankTest::CloseTheProgramWhileTheLogRuns(const std::function<void()>& closeProgram)
{
    bool closed = false;
    Script(Join({StartUpload(files.File("Closed.pchList")),
                 {
                     [&](CABCWindow& w) {
                         auto* d = As<CDialogPatchUpload>(w);
                         if (!d || d->IsRunning() || !Button(*d, "More info")->IsEnabled())
                             return false;
                         Click(Button(*d, "More info"));
                         return true;
                     },
                     [&](CABCWindow& w) {
                         if (!As<CDialogLog>(w))
                             return false;
                         closeProgram();
                         closed = true;
                         return true;
                     },
                 }}));
    Choose(kBankUpload);
    ASSERT_TRUE(closed);
    // Both modal runs have ended; the quit itself ran in the outermost loop.
    Step(100);
    EXPECT_EQ(app->GetRunState(), kRunStateLeaveLoop);
    for (int i = 0; i < CountWindows(); ++i) {
        EXPECT_EQ(dynamic_cast<CDialogLog*>(GetWindowAt(i)), nullptr);
        EXPECT_EQ(dynamic_cast<CDialogPatchUpload*>(GetWindowAt(i)), nullptr);
    }
}

TEST_F(FilledBankTest, SigtermWhileTheLogRunsEndsTheLogAndTheDialogFirstThenQuits)
{
    CloseTheProgramWhileTheLogRuns([&] { desktop.Host().RequestQuit(); });
}

TEST_F(FilledBankTest, TheFramesCloseMessageWhileTheLogRunsEndsTheLogAndTheDialogFirstThenQuits)
{
    CloseTheProgramWhileTheLogRuns([&] { platform::PostMessage(app->GetFrameHandle(), platform::msg::Close, 0, 0); });
}

TEST_F(FilledBankTest, TheWindowCannotBeClosedWhileItsTransferRuns)
{
    bool stayed = false;
    std::string title;
    Script(Join({StartUpload(files.File("Kept.pchList")),
                 {
                     [&](CABCWindow& w) {
                         auto* d = As<CDialogPatchUpload>(w);
                         if (!d || Progress(*d)->GetValue() < 50)
                             return false;
                         // The window manager's close, and Escape for the disabled Exit.
                         title = d->GetTitle();
                         CloseByFrame(title);
                         desktop.Host().PressKey(platform::kVKEscape);
                         desktop.Host().ReleaseKey(platform::kVKEscape);
                         return true;
                     },
                     [&](CABCWindow& w) {
                         auto* d = As<CDialogPatchUpload>(w);
                         if (!d)
                             return false;
                         if (d->IsRunning())
                             stayed = true;
                         if (d->IsRunning() || Status(*d)->GetText() != "Dump OK")
                             return false;
                         CloseByFrame(title);
                         return true;
                     },
                 }}));
    Choose(kBankUpload);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(fs::exists(files.File("Kept.pchList")));
}

TEST_F(FilledBankTest, ADialogTornDownDuringATransferStopsTheEngineAndTakesItsLogBack)
{
    // Not through a close (that is refused): the program's end deletes the
    // windows that are still open.
    auto* dialog = new CDialogPatchDownload(0);
    dialog->Open(dialog->GetWindowRectInFrame());
    AnswerFileDialog(flashFolder.Path().string());
    Click(Button(*dialog, "Browse for folder"));
    ASSERT_TRUE(StepUntil([&] { return StartButton(*dialog)->IsEnabled(); }));
    Click(StartButton(*dialog));
    CBankTransfer& engine = Ports().GetSynth(0)->GetBankTransfer();
    ASSERT_TRUE(StepUntil([&] { return engine.GetProgress() > 20; }));
    delete dialog;
    // The engine ends at the next answer without touching the freed log.
    ASSERT_TRUE(StepUntil([&] { return !engine.IsRunning(); }, 200));
    EXPECT_EQ(engine.GetResult(), CBankTransfer::kResultFailed);
}

TEST_F(FilledBankTest, ChoicesOfTheDownloadDialogAndWhatTheyClear)
{
    auto* dialog = new CDialogPatchDownload(0);
    dialog->Open(dialog->GetWindowRectInFrame());
    Step(20);
    EXPECT_TRUE(testsupport::ShowsText(*LocationLine(*dialog, 1), "Select source"));
    EXPECT_TRUE(ShowsLine(*dialog, "WARNING! All patches in the bank will be erased."));
    EXPECT_FALSE(StartButton(*dialog)->IsEnabled());
    EXPECT_FALSE(Button(*dialog, "Stop")->IsEnabled());
    EXPECT_FALSE(Button(*dialog, "More info")->IsEnabled());

    // A folder, then a list file: only the list is used.
    AnswerFileDialog(files.Path().string());
    Click(Button(*dialog, "Browse for folder"));
    Step(20);
    EXPECT_TRUE(testsupport::ShowsText(*LocationLine(*dialog, 2), "Patches in alphabetic order."));
    EXPECT_EQ(LastFileRequest()->title, "Patch Bank folder");
    AnswerFileDialog(files.File("Bank.pchList"));
    testsupport::WriteFileBytes(files.File("Bank.pchList"), "");
    Click(Button(*dialog, "Browse for Bank file"));
    Step(20);
    EXPECT_EQ(dialog->GetFolder(), nullptr);
    EXPECT_TRUE(testsupport::ShowsText(*LocationLine(*dialog, 2), "Bank.pchList"));
    EXPECT_TRUE(StartButton(*dialog)->IsEnabled());

    // A source without patches ends at once with its reason in the log.
    AnswerFileDialog(files.Path().string());
    Click(Button(*dialog, "Browse for folder"));
    Step(20);
    Click(StartButton(*dialog));
    Step(20);
    EXPECT_TRUE(testsupport::ShowsText(*Status(*dialog), "Dump Error"));
    EXPECT_TRUE(Button(*dialog, "More info")->IsEnabled());
    // Tab reaches "More info" then, as every other control.
    std::set<const CView*> met;
    for (int i = 0; i < 12; ++i) {
        met.insert(dialog->GetFocusView());
        desktop.Host().PressKey(platform::kVKTab);
        desktop.Host().ReleaseKey(platform::kVKTab);
        Step(20);
    }
    for (const CView* view : std::initializer_list<const CView*>{
             Button(*dialog, "Exit"), BankPopup(*dialog), StartButton(*dialog), Button(*dialog, "More info"),
             Button(*dialog, "Browse for Bank file"), Button(*dialog, "Browse for folder")})
        EXPECT_EQ(met.count(view), 1u);
    // Cancelling a chooser still clears the result and the log.
    AnswerFileDialog(std::nullopt);
    Click(Button(*dialog, "Browse for Bank file"));
    Step(20);
    EXPECT_TRUE(testsupport::ShowsText(*Status(*dialog), ""));
    EXPECT_FALSE(Button(*dialog, "More info")->IsEnabled());
    ASSERT_NE(dialog->GetFolder(), nullptr);
    delete dialog;
}

TEST_F(FilledBankTest, WithoutItsSynthesizerOnlyExitStaysEnabled)
{
    auto* dialog = new CDialogPatchUpload(0);
    dialog->Open(dialog->GetWindowRectInFrame());
    Step(20);
    EXPECT_TRUE(BankPopup(*dialog)->IsEnabled());
    // As the MIDI set-up's Apply closes it, followed by the update passes.
    Ports().ClosePort(0);
    UpdateAllWindows();
    Step(20);
    for (const CView* view : std::initializer_list<const CView*>{BankPopup(*dialog), Button(*dialog, "Browse Location"),
                                                                 StartButton(*dialog), Button(*dialog, "Stop"),
                                                                 Button(*dialog, "More info")})
        EXPECT_FALSE(view->IsEnabled());
    EXPECT_TRUE(Button(*dialog, "Exit")->IsEnabled());
    Click(Button(*dialog, "Exit"));
    // The window goes at an idle step of the application: one interval of
    // its idle timer (50 ms) whatever the phase the steps before left.
    Step(60);
    for (int i = 0; i < CountWindows(); ++i)
        EXPECT_EQ(dynamic_cast<CDialogPatchUpload*>(GetWindowAt(i)), nullptr);
}

// The synthesizer stops answering part way through a download: the job
// ends with what was done and why, readable under "More info" although the
// synthesizer is gone.
TEST_F(FilledBankTest, AnInterruptedDownloadKeepsItsLogReadable)
{
    CSeen seen;
    bool synthGone = false;
    Script(Join({ChooseAndStart<CDialogPatchDownload>(2, flashFolder.Path().string(), "Browse for folder"),
                 {
                     [&](CABCWindow& w) {
                         auto* d = As<CDialogPatchDownload>(w);
                         if (!d || Progress(*d)->GetValue() < 100)
                             return false;
                         // Every answer from here on is lost.
                         for (unsigned n = 1; n <= 40; ++n)
                             Sim().Faults().AtAnswer(Sim().AnswerCount() + n, {sim::SimAnswerFault::Drop});
                         return true;
                     },
                     [&](CABCWindow& w) {
                         auto* d = As<CDialogPatchDownload>(w);
                         // Once the port's alert was answered.
                         if (!d || Ports().HasSynth(0) || alerts.empty())
                             return false;
                         synthGone = true;
                         return true;
                     },
                 },
                 AwaitEndAndReadLog<CDialogPatchDownload>(seen),
                 {// Exit until the dialog is gone: the first click may only
                  // bring it back to the front after the boxes above it.
                  [&](CABCWindow& w) {
                      if (auto* d = As<CDialogPatchDownload>(w))
                          Click(Button(*d, "Exit"));
                      return false;
                  }}}));
    Choose(kBankDownload);

    EXPECT_TRUE(synthGone);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Port 1: Lost contact."), std::string::npos) << alerts[0];
    EXPECT_EQ(seen.status, "Dump Error");
    EXPECT_EQ(seen.logTitle, "Bank Download Error Log");
    EXPECT_TRUE(seen.log.Shows({"Written: 301-304", "Emptied: 305-3...", "Lost contact..."}));
}

// The filled bank with, at 202, a patch over the synthesizer's memory (a
// file of its flash folder holds it), there when the editor connects.
class BankWithALargePatchTest : public FilledBankTest {
protected:
    void SetUp() override
    {
        StartWith(sim::SimModel::Kandrel, [this] {
            for (const auto& [location, name] : kPatches)
                StoreInFlash(1, location, name);
            // The patch is made by the module types' facts, which the
            // editor installs as it starts.
            InstallSharedModuleTypeInfo();
            const size_t held = linktest::CablesOfTheLargestHeld(sim::CSimFlash::kPatchMemory);
            StoreInFlash(1, 1, linktest::FilledPatch("Too large", held + 1));
            SetModuleTypeInfo(nullptr);
        });
        ASSERT_TRUE(Settle());
    }
};

// A location the synthesizer cannot send is skipped with its reason, named
// as the flash map names it: the upload goes on to the bank's end, lists
// the location empty, and the port stays open.
TEST_F(BankWithALargePatchTest, AnUploadSkipsALocationTheSynthesizerRefusesAndGoesOn)
{
    const std::string list = files.File("Refused.pchList");
    CSeen seen;
    Script(Join({StartUpload(list), AwaitEndAndReadLog<CDialogPatchUpload>(seen), {Exit<CDialogPatchUpload>()}}));
    Choose(kBankUpload);

    EXPECT_EQ(seen.status, "Dump OK, 1 skipped");
    EXPECT_EQ(seen.logTitle, "Bank Upload log");
    EXPECT_TRUE(seen.log.Shows(
        {"202 : Too large : -skipped (out of memory)", "Saved: 201, 205, 210, 299", "Skipped: 202 (out of memory)"}));
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(Ports().HasSynth(0));
    std::vector<std::string> entries;
    CPatchListFile reader;
    ASSERT_TRUE(reader.Read(CFileSpec(list), entries)) << reader.GetFailure();
    ASSERT_EQ(entries.size(), 99u);
    EXPECT_EQ(entries[0], "Strings.pch");
    EXPECT_EQ(entries[1], "");
    EXPECT_EQ(entries[4], "Bass.pch");
}

// A list with a patch the synthesizer refuses (over its memory) at position
// 2 and one too large for a message at position 4: each is skipped with its
// reason and its location emptied, the rest is written, and the port stays
// open.
TEST_F(FilledBankTest, ADownloadSkipsThePatchesThatCannotBeStoredAndGoesOn)
{
    const size_t held = linktest::CablesOfTheLargestHeld(sim::CSimFlash::kPatchMemory);
    const sim::SimPatch huge = linktest::FilledPatch("Huge", 502);
    ASSERT_GT(linktest::DumpBytes(huge), 8192u) << "more than one message of the editor";
    const std::vector<std::pair<std::string, sim::SimPatch>> patches{
        {"Strings", {}}, {"Over", linktest::FilledPatch("Over", held + 1)}, {"Pad", {}}, {"Huge", huge}, {"Last", {}}};
    std::string text = "1 \r\n";
    for (const auto& [name, patch] : patches) {
        sim::WritePatchFile(files.Path() / (name + ".pch"), patch);
        text += name + ".pch\r\n";
    }
    testsupport::WriteFileBytes(files.File("Refused.pchList"), text);
    for (const int location : {1, 3, 20})
        StoreInFlash(2, location, "Old " + std::to_string(location));
    CSeen seen;
    Script(Join({ChooseAndStart<CDialogPatchDownload>(2, files.File("Refused.pchList"), "Browse for Bank file"),
                 AwaitEndAndReadLog<CDialogPatchDownload>(seen),
                 {Exit<CDialogPatchDownload>()}}));
    Choose(kBankDownload);

    EXPECT_EQ(seen.status, "Dump OK, 2 skipped");
    EXPECT_EQ(seen.logTitle, "Bank Download log");
    EXPECT_TRUE(
        seen.log.Shows({"302 : Over : -skipped (out of memory)", "304 : Huge : -skipped (out of memory)",
                        "Written: 301, 303, 305", "Emptied: 302, 304, 306-399", "Skipped: 302, 304 (out of memory)"}));
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(Ports().HasSynth(0));
    std::vector<std::string> expected(99);
    expected[0] = "Strings";
    expected[2] = "Pad";
    expected[4] = "Last";
    EXPECT_EQ(FlashNames(2), expected);
}

class SmallModelTest : public BankDialogTest {
protected:
    void SetUp() override { StartWith(sim::SimModel::Pebix); }
};

TEST_F(SmallModelTest, TheSmallModelOffersOneBank)
{
    ASSERT_TRUE(Settle());
    auto* dialog = new CDialogPatchDownload(0);
    dialog->Open(dialog->GetWindowRectInFrame());
    Step(20);
    EXPECT_EQ(Ports().GetFlashMemory(0).GetBankCount(), 1);
    // Only the first entry can be picked.
    Pick(BankPopup(*dialog), 1);
    Step(20);
    EXPECT_EQ(dialog->GetBankIndex(), 0);
    delete dialog;
}

} // namespace banktest
