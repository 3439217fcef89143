/*
 * Drives the editor options dialog from start to finish. Each test launches with stored
 * preferences, scripts clicks in the dialog, and opens it with the Options command. It then checks
 * the live preferences, the application's cable style and what Load reads back from the settings
 * file. The script's steps run in order while the dialog is up, and Options expects the script to
 * have finished.
 */
#include "tests/dialogs/DialogsFixture.h"

#include "tests/support/HelpRecorder.h"
#include "dialogs/options/DialogOptions.h"
#include "editor/app/EditorCommands.h"
#include "editor/prefs/Preferences.h"
#include "framework/application/Help.h"
#include "framework/controls/CheckableButtonView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/files/DirSpec.h"
#include "framework/files/FileSpec.h"
#include "platform/controls/Controls.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/TempDir.h"
#include "tests/support/ViewFinder.h"

#include <filesystem>

using namespace NSHarrowen;
using namespace dialogstest;
using namespace editorcommands;

namespace {

// Whether a check box or radio button shows its mark on the screen.
bool ShowsChecked(const CNativeControlView& button)
{
    // Asks the native control itself for its check state, so the test sees the mark as drawn; any
    // nonzero answer counts as checked.
    return platform::SendMessage(button.GetHandle(), platform::ctlmsg::ButtonGetCheck, 0, 0) != 0;
}

class OptionsDialogTest : public DialogsTest {
protected:
    using OptionsStep = ScriptStep<CDialogOptions>;

    void SetUp() override
    {
        DialogsTest::SetUp();
        Launch([] {
            // The file is written before launch, so the dialog opens with Straight Thin,
            // Horizontal (knob mode 1) and Recycle windows marked, as the first test expects.
            CPreferences stored;
            stored.SetCableStyle(CPreferences::kStraightThin);
            stored.SetKnobControl(1);
            stored.autoUpload = false;
            // No control shows this option; the first test checks that OK saves it still false.
            stored.maximisedWindows = false;
            stored.recycleWindows = true;
            stored.Save();
        });
    }
    static std::string FilePath()
    {
        // The preferences file in the settings folder, whose bytes and timestamp the Cancel test
        // compares.
        return MakeSettingsDirSpec()->MakeFileSpec(CPreferences::kFileName)->GetFullPath();
    }
    // A click on the control that shows `label`.
    OptionsStep ClickOn(const std::string& label)
    {
        return Do<CDialogOptions>([this, label](CDialogOptions& d) {
            const CNativeControlView* control = testsupport::FindControl<CNativeControlView>(*d.GetRootView(), label);
            // An ASSERT inside the lambda only leaves the lambda, so a missing control fails the
            // test while later steps still run.
            ASSERT_NE(control, nullptr) << label;
            Click(control);
        });
    }
    // The labels of the buttons that show their mark, in the window's order.
    static std::vector<std::string> Checked(const CDialogOptions& d)
    {
        std::vector<std::string> checked;
        // Check boxes and radio buttons are gathered together in tree order, so the expected lists
        // mix both groups.
        for (const CCheckableButtonView* button : testsupport::FindViews<CCheckableButtonView>(*d.GetRootView()))
            if (ShowsChecked(*button))
                checked.push_back(button->GetNativeText());
        return checked;
    }
    // Every control changed: the fourth cable style, the third knob mode,
    // both options flipped.
    std::vector<OptionsStep> ChangeEverything()
    {
        return {ClickOn("Curved Thin"), ClickOn("Vertical"), ClickOn("Auto upload"), ClickOn("Recycle windows"),
                Do<CDialogOptions>([](CDialogOptions& d) {
                    // Recycle windows has lost its mark and Auto upload gained one; Vertical reads
                    // back as knob mode 2.
                    EXPECT_EQ(Checked(d), (std::vector<std::string>{"Curved Thin", "Vertical", "Auto upload"}));
                })};
    }
    void Options(std::vector<OptionsStep> steps)
    {
        // The script is registered before Choose opens the dialog, so its steps act on that
        // dialog.
        Script<CDialogOptions>(std::move(steps));
        Choose(kOptions);
        Step(100);
        EXPECT_TRUE(ScriptDone());
    }
};

} // namespace

TEST_F(OptionsDialogTest, OkWritesEveryControlBackAndSavesKeepingTheOptionNoControlShows)
{
    std::vector<OptionsStep> steps = {Do<CDialogOptions>([](CDialogOptions& d) {
        EXPECT_EQ(d.GetTitle(), "Editor Options");
        EXPECT_EQ(d.GetHelpContext(), 40u);
        EXPECT_EQ(Checked(d), (std::vector<std::string>{"Straight Thin", "Horizontal", "Recycle windows"}));
    })};
    for (OptionsStep& step : ChangeEverything())
        steps.push_back(std::move(step));
    steps.push_back(ClickOn("OK"));
    Options(std::move(steps));

    const CPreferences& live = GetPreferences();
    EXPECT_EQ(live.GetCableStyle(), CPreferences::kCurvedThin);
    // OK must reach the application as well as the live preferences.
    EXPECT_EQ(app->GetCableStyle(), CPreferences::kCurvedThin);
    EXPECT_EQ(live.GetKnobControl(), 2u);
    CPreferences saved;
    saved.Load();
    EXPECT_EQ(saved.GetCableStyle(), CPreferences::kCurvedThin);
    EXPECT_EQ(saved.GetKnobControl(), 2u);
    EXPECT_TRUE(saved.autoUpload);
    EXPECT_FALSE(saved.recycleWindows);
    EXPECT_FALSE(saved.maximisedWindows);
}

TEST_F(OptionsDialogTest, CancelAfterChangingEveryControlLeavesThePreferencesAndTheirFileAlone)
{
    const std::string before = testsupport::ReadFileBytes(FilePath());
    // The modification time is kept as well, so Cancel fails even if it rewrites identical bytes.
    const auto stamp = std::filesystem::last_write_time(FilePath());
    std::vector<OptionsStep> steps = ChangeEverything();
    steps.push_back(Do<CDialogOptions>([this](CDialogOptions&) { PressKey(platform::kVKEscape); }));
    Options(std::move(steps));
    EXPECT_EQ(testsupport::ReadFileBytes(FilePath()), before);
    EXPECT_EQ(std::filesystem::last_write_time(FilePath()), stamp);
    EXPECT_EQ(GetPreferences().GetCableStyle(), CPreferences::kStraightThin);
    EXPECT_FALSE(GetPreferences().autoUpload);
}

TEST_F(OptionsDialogTest, OkWithoutAChangeStillSavesAndHelpShowsItsTopic)
{
    // Removing the file first means its existence afterwards proves OK saved with nothing changed.
    std::filesystem::remove(FilePath());
    testsupport::TempDir helpFolder;
    testsupport::WriteFileBytes(helpFolder.File("Patchora.hlp"), "help");
    SetHelpFilePath(helpFolder.File("Patchora.hlp"));
    // The recorder collects help requests; Help must make exactly one, for the dialog's own topic
    // 40.
    testsupport::CHelpRecorder help;
    Options({ClickOn("Help"), ClickOn("OK")});
    ASSERT_EQ(help.Requests().size(), 1u);
    EXPECT_EQ(help.Requests()[0].topic, 40u);
    ASSERT_TRUE(std::filesystem::exists(FilePath()));
    CPreferences saved;
    saved.Load();
    // With the file gone, these values can only come from the live preferences that OK wrote.
    EXPECT_EQ(saved.GetCableStyle(), CPreferences::kStraightThin);
    EXPECT_TRUE(saved.recycleWindows);
}
