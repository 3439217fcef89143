#include "tests/editor/EditorFixture.h"

#include "dialogs/about/DialogAbout.h"
#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "editor/prefs/Preferences.h"
#include "editor/windows/PatchView.h"
#include "editor/windows/SavePatchAlert.h"
#include "editor/windows/SplitterView.h"
#include "framework/alerts/AlertBox.h"
#include "framework/controls/PushButtonView.h"
#include "tests/support/ViewFinder.h"
#include "framework/menus/Menu.h"
#include "framework/menus/MenuBar.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/SplashScreen.h"
#include "framework/images/Bitmap.h"
#include "tests/support/ShownText.h"
#include "panels/painters/KnobGUI.h"
#include "panels/painters/PictureKeys.h"
#include "patch/area/PatchBackground.h"
#include "patch/area/ScrollViewContainer.h"
#include "patch/document/Patch.h"
#include "platform/controls/Controls.h"
#include "platform/filedialogs/FileBrowser.h"
#include "platform/host/SystemMetrics.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "synth/molecules/ModuleMolecules.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace NSHarrowen;
using namespace editorcommands;

namespace editortest {

namespace {

// Answers a save question with a button, or with its window frame's close.
std::function<bool(CABCWindow&)> AnswerSaveQuestion(std::vector<std::string>& asked, std::vector<ESaveAnswer> answers,
                                                    std::vector<bool>* noAllOffered = nullptr)
{
    auto queue = std::make_shared<std::vector<ESaveAnswer>>(std::move(answers));
    return [&asked, queue, noAllOffered](CABCWindow& window) {
        auto* box = dynamic_cast<CSavePatchAlert*>(&window);
        if (!box || queue->empty())
            return false;
        asked.push_back(box->GetText()->GetText());
        if (noAllOffered)
            noAllOffered->push_back(box->GetButton(CSavePatchAlert::kNoAll)->IsEnabled());
        const ESaveAnswer answer = queue->front();
        queue->erase(queue->begin());
        switch (answer) {
        case kSaveYes:
            box->GetButton(CSavePatchAlert::kYes)->Click();
            break;
        case kSaveNo:
            box->GetButton(CSavePatchAlert::kNo)->Click();
            break;
        case kSaveNoAll:
            box->GetButton(CSavePatchAlert::kNoAll)->Click();
            break;
        case kSaveCancel:
            box->GetButton(CSavePatchAlert::kCancel)->Click();
            break;
        default:
            platform::PostMessage(box->GetHandle(), platform::msg::Close, 0, 0);
            break;
        }
        return true;
    };
}

} // namespace

TEST_F(EditorTest, TheMenuBarHasItsEightMenusWithTheirCommandsAndAccelerators)
{
    Launch();
    CMenuBar* bar = app->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const char* titles[] = {"File", "Edit", "Patch", "Synth", "Setup", "Tools", "Windows", "Help"};
    ASSERT_EQ(bar->GetMenuCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bar->GetMenu(i)->GetTitle(), titles[i]);

    const std::pair<uint32_t, char> accelerators[] = {{kNew, 'N'},
                                                      {kOpen, 'O'},
                                                      {kClose, 'W'},
                                                      {kSave, 'S'},
                                                      {kQuit, 'Q'},
                                                      {kUndo, 'Z'},
                                                      {kRedo, 'Y'},
                                                      {kCut, 'X'},
                                                      {kCopy, 'C'},
                                                      {kPaste, 'V'},
                                                      {kPatchSettings, 'P'},
                                                      {kSynthSettings, 'G'},
                                                      {kUploadActiveSlot, 'U'},
                                                      {kMidi, 'M'},
                                                      {kKnobFloater, 'K'},
                                                      {kKeyboardFloater, 'F'},
                                                      {kBrowser, 'B'},
                                                      {kCloseAll, 0},
                                                      {kSaveAs, 0},
                                                      {kSaveAll, 0},
                                                      {kClear, 0},
                                                      {kDownloadToSlot, 0},
                                                      {kSaveInSynth, 0},
                                                      {kBankUpload, 0},
                                                      {kSendControllerSnapshot, 0},
                                                      {kBankDownload, 0},
                                                      {kOptions, 0},
                                                      {kCascade, 0},
                                                      {kTileHorizontally, 0},
                                                      {kTileVertically, 0},
                                                      {kHelpContents, 0},
                                                      {kUsingHelp, 0},
                                                      {kAbout, 0},
                                                      {kNotesFloater, 0}};
    for (const auto& [command, key] : accelerators) {
        CMenu* menu = nullptr;
        int index = 0;
        ASSERT_TRUE(bar->FindCommand(command, menu, index)) << command;
        EXPECT_EQ(menu->GetItem(index).accelerator, key) << command;
    }
    CMenu* menu = nullptr;
    int index = 0;
    ASSERT_TRUE(bar->FindCommand(kKnobFloater, menu, index));
    EXPECT_EQ(menu, bar->GetMenu(5));
}

TEST_F(EditorTest, CommandsFollowTheTableWithNoPatchAndWithAPatchWindow)
{
    Launch();
    UpdateMenus();
    for (uint32_t command : {kNew, kOpen, kQuit, kHelpContents, kUsingHelp, kAbout, kMidi, kOptions})
        EXPECT_TRUE(IsEnabled(command)) << command;
    for (uint32_t command :
         {kCloseAll, kSaveAll, kSave, kSaveAs, kUndo, kRedo, kClear, kSynthSettings, kUploadActiveSlot, kBankUpload,
          kBankDownload, kCascade, kTileHorizontally, kTileVertically, kSendControllerSnapshot})
        EXPECT_FALSE(IsEnabled(command)) << command;
    for (uint32_t command : {kKnobFloater, kKeyboardFloater, kNotesFloater, kBrowser})
        EXPECT_FALSE(IsChecked(command)) << command;

    PressCtrl('N');
    ASSERT_EQ(app->GetPatches()->CountOpenWindows(), 1);
    Step(100);
    UpdateMenus();
    for (uint32_t command : {kCloseAll, kSaveAll, kSave, kSaveAs, kCascade, kTileHorizontally, kTileVertically})
        EXPECT_TRUE(IsEnabled(command)) << command;
    // Nothing to undo, nothing selected, no synthesizer.
    for (uint32_t command : {kUndo, kRedo, kClear, kSynthSettings, kUploadActiveSlot, kSendControllerSnapshot})
        EXPECT_FALSE(IsEnabled(command)) << command;
}

TEST_F(EditorTest, TheWindowsMenuListsPatchWindowsAfterOneSeparatorHoweverOftenItIsUpdated)
{
    Launch();
    CMenu* windows = app->GetMenu(kWindowsMenu);
    UpdateMenus();
    EXPECT_EQ(windows->GetItemCount(), 3);

    PressCtrl('N');
    PressCtrl('N');
    for (int i = 0; i < 5; ++i)
        UpdateMenus();
    ASSERT_EQ(windows->GetItemCount(), 6);
    int separators = 0;
    for (int i = 0; i < windows->GetItemCount(); ++i)
        separators += windows->GetItem(i).kind == CMenuItemRecord::kSeparator ? 1 : 0;
    EXPECT_EQ(separators, 1);
    EXPECT_EQ(windows->GetItem(3).kind, CMenuItemRecord::kSeparator);

    for (CPatch* patch : Patches())
        patch->CloseWindow();
    Step(100);
    UpdateMenus();
    EXPECT_EQ(windows->GetItemCount(), 3);
}

TEST_F(EditorTest, NewPatchesOpenWindowsAndTheLastClosedLeavesNoActivePatch)
{
    Launch();
    const std::vector<CPatch*> patches = NewPatches(2);
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(app->GetPatches()->GetActivePatch(), patches[1]);
    EXPECT_EQ(platform::GetWindowText(static_cast<CPatchView*>(patches[1]->GetWindow())->GetHandle()),
              patches[1]->GetTitle());

    // Ctrl+W closes the active window; the other becomes active at idle.
    PressCtrl('W');
    Step(200);
    EXPECT_EQ(app->GetPatches()->GetActivePatch(), patches[0]);
    EXPECT_EQ(app->GetPatches()->GetCount(), 1u);
    PressCtrl('W');
    Step(200);
    EXPECT_EQ(app->GetPatches()->GetActivePatch(), nullptr);
    EXPECT_EQ(app->GetPatches()->GetCount(), 0u);
}

// The caption bar's pixels of a patch window standing on the screen:
// how many have the active colour and how many the inactive one.
std::pair<int, int> CaptionColours(const platform::PixelBuffer& screen, const CPatch& patch)
{
    const platform::Rect window = platform::GetWindowRect(static_cast<CPatchView*>(patch.GetWindow())->GetHandle());
    const int y = window.top + platform::GetSystemMetric(platform::Metric::SizingFrameY) +
        platform::GetSystemMetric(platform::Metric::CaptionHeight) / 2;
    std::pair<int, int> counts;
    for (int x = window.left; x < window.right; ++x) {
        const uint32_t pixel = screen.At(x, y) & 0xFFFFFF;
        counts.first += pixel == 0x000080;
        counts.second += pixel == 0x808080;
    }
    return counts;
}

// Another program taking the desktop: the patch window in front shows, by its
// caption, that it no longer has the keys, and shows it has them again on
// the program's return; the window behind stays inactive throughout.
TEST_F(EditorTest, TheFrontPatchWindowsCaptionLooksInactiveWhileAnotherProgramHasTheDesktop)
{
    Launch();
    GetPreferences().maximisedWindows = false;
    PressCtrl('N');
    PressCtrl('N');
    Step(100);
    const std::vector<CPatch*> patches = Patches();
    ASSERT_EQ(patches.size(), 2u);
    ASSERT_FALSE(static_cast<CPatchView*>(patches[1]->GetWindow())->IsMaximized());
    const auto shown = [&](const CPatch& patch) { return CaptionColours(desktop.Host().Screen(), patch); };
    EXPECT_GT(shown(*patches[1]).first, 0);
    EXPECT_EQ(shown(*patches[0]).first, 0);

    desktop.Host().SetApplicationFocus(false);
    Step(20);
    EXPECT_EQ(shown(*patches[1]).first, 0);
    EXPECT_GT(shown(*patches[1]).second, 0);
    EXPECT_EQ(shown(*patches[0]).first, 0);
    // It is still the active patch, as the program's own windows go.
    EXPECT_EQ(app->GetPatches()->GetActivePatch(), patches[1]);

    desktop.Host().SetApplicationFocus(true);
    Step(20);
    EXPECT_GT(shown(*patches[1]).first, 0);
    EXPECT_EQ(shown(*patches[0]).first, 0);
}

// The main window's scroll bars beside its patch area, shown ones only (the
// toolbar's is another).
std::vector<platform::WindowHandle> AreaScrollBars(const CApplication& app)
{
    const platform::WindowHandle frame = app.GetFrameHandle();
    std::vector<platform::WindowHandle> bars;
    for (int i = 0; i < platform::CountChildren(frame); ++i) {
        const platform::WindowHandle child = platform::GetChild(frame, i);
        if (platform::GetClassName(child) == platform::kScrollBarClass && platform::IsWindowVisible(child) &&
            child != app.GetToolbarScrollBar())
            bars.push_back(child);
    }
    return bars;
}

// A new patch window fits the main window's patch area. Made smaller by the
// desktop, the main window shows scroll bars beside the area, and a person
// reaches the window's far corner with them; made large again, they go.
TEST_F(EditorTest, PatchWindowsPastTheAreaOfASmallerMainWindowAreReachedByItsScrollBars)
{
    Launch();
    GetPreferences().maximisedWindows = false;
    PressCtrl('N');
    Step(100);
    ASSERT_EQ(Patches().size(), 1u);
    const auto* view = static_cast<CPatchView*>(Patches()[0]->GetWindow());
    const platform::WindowHandle window = view->GetHandle();
    const platform::WindowHandle area = app->GetMDIClientHandle();
    const platform::WindowHandle frame = app->GetFrameHandle();
    ASSERT_FALSE(view->IsMaximized());
    const platform::Rect placed = platform::GetWindowRectInParent(window);
    const platform::Rect room = platform::GetClientRect(area);
    EXPECT_TRUE(placed.left >= 0 && placed.top >= 0 && placed.right <= room.right && placed.bottom <= room.bottom)
        << "a new patch window runs past the area";
    EXPECT_TRUE(AreaScrollBars(*app).empty());

    const platform::Rect large = platform::GetWindowRect(frame);
    platform::SurfaceId surface = 0;
    for (const platform::SurfaceId id : desktop.Host().StackingOrder())
        if (desktop.Host().SurfaceRect(id) == large)
            surface = id;
    ASSERT_NE(surface, 0u);
    desktop.Host().PlaceByDesktop(surface, platform::Rect::FromSize(large.left, large.top, 360, 330));
    Step(100);
    const std::vector<platform::WindowHandle> bars = AreaScrollBars(*app);
    ASSERT_EQ(bars.size(), 2u) << "no scroll bars to reach the patch window";
    // Each bar beside the area, inside the frame; the area leaves them room.
    const platform::Rect areaPlace = platform::GetWindowRectInParent(area);
    for (const platform::WindowHandle bar : bars)
        EXPECT_FALSE(platform::GetWindowRectInParent(bar).Intersects(areaPlace));

    // Pressing the bars' far arrows until they stop moving the window
    // brings its bottom right corner into the area.
    for (const platform::WindowHandle bar : bars) {
        const platform::Rect r = platform::GetWindowRect(bar);
        const platform::Point farArrow{r.right - 3, r.bottom - 3};
        for (int i = 0; i < 200; ++i)
            desktop.Host().Click(farArrow);
        Step(50);
    }
    const platform::Rect reached = platform::GetWindowRectInParent(window);
    const platform::Rect shown = platform::GetClientRect(area);
    EXPECT_LE(reached.right, shown.right);
    EXPECT_LE(reached.bottom, shown.bottom);
    EXPECT_LT(reached.top, placed.top) << "the window was not scrolled up";

    // Large again, the bars stay while the window stands above the area;
    // scrolled back, it fits and they go.
    desktop.Host().PlaceByDesktop(surface, large);
    Step(100);
    for (const platform::WindowHandle bar : AreaScrollBars(*app)) {
        const platform::Rect r = platform::GetWindowRect(bar);
        for (int i = 0; i < 200; ++i)
            desktop.Host().Click({r.left + 3, r.top + 3});
        Step(50);
    }
    EXPECT_TRUE(AreaScrollBars(*app).empty());
    const platform::Rect back = platform::GetWindowRectInParent(window);
    const platform::Rect whole = platform::GetClientRect(area);
    EXPECT_TRUE(back.left >= 0 && back.top >= 0 && back.right <= whole.right && back.bottom <= whole.bottom);
    EXPECT_EQ(back.Width(), placed.Width());
}

// Tiled or cascaded out of a maximised window, every patch window fits its
// voice areas and its split bar to its new size at once, not only the one in
// front: none is left cut off without its scroll bars until it is clicked.
TEST_F(EditorTest, TilingOrCascadingFromAMaximisedWindowLaysEveryPatchWindowOut)
{
    Launch();
    const std::vector<CPatch*> patches = NewPatches(3);
    ASSERT_EQ(patches.size(), 3u);
    for (const uint32_t command : {kTileVertically, kTileHorizontally, kCascade}) {
        SCOPED_TRACE(command);
        auto* front = static_cast<CPatchView*>(patches[2]->GetWindow());
        platform::ShowWindow(front->GetHandle(), platform::ShowCommand::Maximize);
        Step(50);
        ASSERT_TRUE(front->IsMaximized());
        Choose(command);
        Step(50);
        for (const CPatch* patch : patches) {
            const auto* view = static_cast<CPatchView*>(patch->GetWindow());
            const CRect client = view->GetClientRect();
            EXPECT_FALSE(view->IsMaximized());
            EXPECT_EQ(view->GetContainer(0).GetFrame().bottom, client.bottom) << patch->GetTitle();
            EXPECT_EQ(view->GetContainer(1).GetFrame().right, client.right) << patch->GetTitle();
            EXPECT_LE(view->GetSplitter().GetFrame().bottom, client.bottom) << patch->GetTitle();
        }
    }
}

TEST_F(EditorTest, QuitAsksOncePerChangedPatchAndCancelKeepsEverythingOpen)
{
    Launch();
    const std::vector<CPatch*> patches = NewPatches(3);
    patches[0]->SetDirty();
    patches[2]->SetDirty();
    std::vector<std::string> asked;
    std::vector<bool> noAll;
    operate = AnswerSaveQuestion(asked, {kSaveNo, kSaveCancel}, &noAll);

    EXPECT_FALSE(Quit());
    EXPECT_EQ(asked, (std::vector<std::string>{"Save changes to \"No name*\"?", "Save changes to \"No name*\"?"}));
    // Two to ask about: "No all" is offered for the first, and once the
    // first was answered only one is left, so not for the second.
    EXPECT_EQ(noAll, (std::vector<bool>{true, false}));
    EXPECT_EQ(app->GetPatches()->CountOpenWindows(), 3);
    EXPECT_TRUE(patches[0]->IsDirty());
    EXPECT_TRUE(patches[2]->IsDirty());

    asked.clear();
    operate = AnswerSaveQuestion(asked, {kSaveNoAll});
    EXPECT_TRUE(Quit());
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(EditorTest, ASaveQuestionClosedByItsFrameAnswersCancel)
{
    Launch();
    PressCtrl('N');
    Step(100);
    CPatch* patch = Patches().front();
    patch->SetDirty();
    std::vector<std::string> asked;
    operate = AnswerSaveQuestion(asked, {kSaveAlreadyAsking}); // the frame's close box

    PressCtrl('W');
    Step(200);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(patch->HasWindow());
    EXPECT_TRUE(patch->IsDirty());

    // Close All asks the same way and honours Cancel.
    asked.clear();
    operate = AnswerSaveQuestion(asked, {kSaveCancel});
    Choose(kCloseAll);
    Step(100);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(patch->HasWindow());

    // No closes it without saving.
    asked.clear();
    operate = AnswerSaveQuestion(asked, {kSaveNo});
    PressCtrl('W');
    Step(200);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(app->GetPatches()->GetCount(), 0u);
}

// The save question worked from the keyboard: Enter and Return press the
// button the focus is on (Yes only while it has the focus), and Alt with a
// button's letter presses that button.
TEST_F(EditorTest, TheSaveQuestionTakesEnterOnTheFocusedButtonAndTheButtonsLetters)
{
    Launch();
    PressCtrl('N');
    Step(100);
    const std::string path = folder.File("Pad.pch");
    ASSERT_TRUE(Patches().front()->SaveToFile(CFileSpec(path)));
    PressCtrl('W');
    Step(100);
    ASSERT_TRUE(Patches().empty());

    const uint32_t tab = platform::kVKTab;
    const uint32_t alt = platform::kVKAlt;
    const auto letter = [](char c) { return static_cast<uint32_t>(platform::kVKLetterA + (c - 'A')); };
    struct Key {
        uint32_t code;
        bool extended = false;
        uint32_t held = 0;
    };
    struct Case {
        const char* keys;
        std::vector<Key> typed;
        ESaveAnswer answer;
    };
    const Case cases[] = {
        {"Return", {{platform::kVKReturn}}, kSaveYes},
        {"Tab, Return", {{tab}, {platform::kVKReturn}}, kSaveNo},
        {"Tab, keypad Enter", {{tab}, {platform::kVKReturn, true}}, kSaveNo},
        {"Tab, Tab, Return", {{tab}, {tab}, {platform::kVKReturn}}, kSaveCancel},
        {"Alt+N", {{letter('N'), false, alt}}, kSaveNo},
        {"Alt+C", {{letter('C'), false, alt}}, kSaveCancel},
        {"Alt+Y", {{letter('Y'), false, alt}}, kSaveYes},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        if (Patches().empty()) {
            ASSERT_TRUE(app->OpenPath(path));
            Step(200);
        }
        ASSERT_EQ(Patches().size(), 1u);
        CPatch* patch = Patches().front();
        patch->SetNotes("round " + std::to_string(++round));
        const std::string before = testsupport::ReadFileBytes(path);
        bool asked = false;
        int waited = 0;
        operate = [&](CABCWindow& window) {
            auto* box = dynamic_cast<CSavePatchAlert*>(&window);
            if (!box)
                return false;
            if (asked) {
                // The keys did not end it: Cancel, so that the test goes on.
                if (++waited == 10) {
                    ADD_FAILURE() << "the question stays open";
                    box->GetButton(CSavePatchAlert::kCancel)->Click();
                }
                return true;
            }
            asked = true;
            // The hand leaves Ctrl+W first.
            desktop.Host().ReleaseKey('W');
            desktop.Host().ReleaseKey(platform::kVKControl);
            for (const Key& key : c.typed) {
                if (key.held)
                    desktop.Host().PressKey(key.held);
                desktop.Host().PressKey(key.code, key.extended);
                desktop.Host().ReleaseKey(key.code, key.extended);
                if (key.held)
                    desktop.Host().ReleaseKey(key.held);
            }
            return true;
        };
        PressCtrl('W');
        Step(300);
        operate = nullptr;
        ASSERT_TRUE(asked);
        const bool saved = testsupport::ReadFileBytes(path) != before;
        EXPECT_EQ(saved, c.answer == kSaveYes);
        EXPECT_EQ(Patches().empty(), c.answer != kSaveCancel);
        EXPECT_TRUE(alerts.empty());
    }
}

// SIGTERM (or the session's end) while a box runs modally: the box ends,
// then the quit asks about the unsaved patch as usual.
TEST_F(EditorTest, ClosingTheProgramWhileABoxRunsEndsTheBoxThenAsksAboutUnsavedPatches)
{
    Launch();
    PressCtrl('N');
    Step(100);
    Patches().front()->SetDirty();
    std::vector<std::string> asked;
    const auto answer = AnswerSaveQuestion(asked, {kSaveNo});
    bool aboutSeen = false;
    operate = [&](CABCWindow& window) {
        if (dynamic_cast<CDialogAbout*>(&window)) {
            if (aboutSeen)
                return false;
            aboutSeen = true;
            desktop.Host().RequestQuit();
            return true;
        }
        return answer(window);
    };
    Choose(kAbout);
    EXPECT_TRUE(aboutSeen);
    Step(200);
    EXPECT_EQ(asked, std::vector<std::string>{"Save changes to \"No name*\"?"});
    EXPECT_EQ(app->GetRunState(), kRunStateLeaveLoop);
    for (int i = 0; i < CountWindows(); ++i)
        EXPECT_EQ(dynamic_cast<CDialogAbout*>(GetWindowAt(i)), nullptr);
}

// SIGTERM while an alert is up: the alert stays to be read (its message
// would be lost), and the quit asks about the unsaved patch once it is
// closed.
TEST_F(EditorTest, AQuitWhileAnAlertIsUpLeavesItToBeReadThenAsks)
{
    Launch();
    PressCtrl('N');
    Step(100);
    Patches().front()->SetDirty();
    std::vector<std::string> said;
    std::vector<std::string> asked;
    const auto answer = AnswerSaveQuestion(asked, {kSaveNo});
    operate = [&](CABCWindow& window) {
        if (!answer(window))
            return false;
        said.push_back("question");
        return true;
    };
    int heldTicks = 0;
    holdBoxes = [&] {
        bool alertUp = false;
        for (int i = 0; i < CountWindows(); ++i)
            alertUp = alertUp || (dynamic_cast<CAlertBox*>(GetWindowAt(i)) && !GetWindowAt(i)->IsMarkedForDeletion());
        if (!alertUp)
            return false;
        if (heldTicks == 0)
            desktop.Host().RequestQuit();
        if (++heldTicks <= 20)
            return true;
        said.push_back("alert");
        return false; // the fixture reads it and presses OK
    };
    const std::string banks = folder.File("Banks");
    std::filesystem::create_directory(banks);
    ASSERT_TRUE(app->OpenNamesGiven({banks}));
    Step(500);
    EXPECT_GT(heldTicks, 20) << "the alert went before it could be read";
    EXPECT_EQ(
        alerts,
        std::vector<std::string>{"Can't load file \"" + banks + "/\".\rCan't Open file: it is a folder, not a file"});
    EXPECT_EQ(said, (std::vector<std::string>{"alert", "question"}));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(app->GetRunState(), kRunStateLeaveLoop);
}

TEST_F(EditorTest, TheAboutBoxShowsTheVersionFromTheVersionRecord)
{
    Launch();
    std::string version;
    operate = [&version](CABCWindow& window) {
        auto* about = dynamic_cast<CDialogAbout*>(&window);
        if (!about)
            return false;
        // The line that reads "V" and a number, under the maker's notice.
        const CStaticTextView* text = testsupport::FindText(*about->GetRootView(), [](const std::string& shown) {
            return shown.size() > 1 && shown[0] == 'V' && std::isdigit(static_cast<unsigned char>(shown[1]));
        });
        version = text ? testsupport::ShownText(*text) : "<no version line>";
        testsupport::FindControl<CPushButtonView>(*about->GetRootView(), "OK")->Click();
        return true;
    };
    Choose(kAbout);
    EXPECT_EQ(version, "V3.03");
}

// The splash shows its picture on the screen while the program starts (the
// operator's tick comes as the splash's paint is pumped), and is gone after.
TEST_F(EditorTest, TheSplashShowsItsPictureWhileTheProgramStarts)
{
    int splashes = 0;
    bool pictureShown = false;
    onOperatorTick = [&] {
        for (int i = 0; i < CountWindows(); ++i) {
            const auto* splash = dynamic_cast<const CSplashScreen*>(GetWindowAt(i));
            const CABCBitmap* picture = app->GetImage(CImageID(CEditorApp::kSplashPicture));
            if (!splash || !picture || splash->IsMarkedForDeletion())
                continue;
            ++splashes;
            const platform::PixelBuffer shown = testsupport::ScreenPixels(splash->GetHandle());
            const platform::Rect client = platform::GetClientArea(splash->GetHandle());
            bool same = client.Width() > 100 && client.Height() > 100 && client.right <= shown.Width() &&
                client.bottom <= shown.Height();
            for (int y = 0; same && y < client.Height(); ++y)
                for (int x = 0; same && x < client.Width(); ++x)
                    same = shown.At(client.left + x, client.top + y) ==
                        (picture->GetDC()->GetPixel(x, y).value_or(~0u) & 0xFFFFFFu);
            pictureShown = pictureShown || same;
        }
    };
    Launch({}, [this] { desktop.Host().Advance(100); });
    onOperatorTick = nullptr;
    EXPECT_GT(splashes, 0) << "no splash while the program started";
    EXPECT_TRUE(pictureShown) << "the splash did not show its picture";
    for (int i = 0; i < CountWindows(); ++i)
        EXPECT_EQ(dynamic_cast<const CSplashScreen*>(GetWindowAt(i)), nullptr) << "the splash stays up";
}

TEST_F(EditorTest, TheAboutBoxShowsTheSplashPictureAfterTheSplashLetItGo)
{
    Launch();
    // The splash's decoded picture is not kept once the splash is gone.
    EXPECT_EQ(app->GetImageCache().Find(CImageID(CEditorApp::kSplashPicture)), nullptr);
    CRect pictureFrame;
    operate = [&pictureFrame](CABCWindow& window) {
        auto* about = dynamic_cast<CDialogAbout*>(&window);
        if (!about)
            return false;
        pictureFrame = about->GetRootView()->GetChild(0)->GetFrame();
        testsupport::FindControl<CPushButtonView>(*about->GetRootView(), "OK")->Click();
        return true;
    };
    Choose(kAbout);
    EXPECT_GT(pictureFrame.Width(), 100);
    EXPECT_GT(pictureFrame.Height(), 100);
}

TEST_F(EditorTest, APatchFileHandedToTheProgramOpensInAWindow)
{
    Launch();
    PressCtrl('N');
    Step(100);
    CPatch* made = Patches().front();
    made->SetName("Handed Over");
    // Moved away from where it was saved: the file of an open window would
    // bring that window to the front instead.
    const std::string saved = (folder.Path() / "Made.pch").string();
    const std::string path = (folder.Path() / "Handed Over.pch").string();
    ASSERT_TRUE(made->SaveToFile(CFileSpec(saved)));
    std::filesystem::rename(saved, path);

    ASSERT_TRUE(app->OpenPath(path));
    Step(200);
    const std::vector<CPatch*> patches = Patches();
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_TRUE(patches[1]->HasWindow());
    EXPECT_EQ(patches[1]->GetName(), "Handed Over");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(EditorTest, AFileThatCannotBeLoadedIsReportedWithItsTextAsAnArgument)
{
    Launch();
    const std::string path = (folder.Path() / "missing [OK] ^0.pch").string();
    app->OpenDocument(CFileSpec(path), CUnknownFileType(".pch"), 0);
    Step(200);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(
        alerts[0].find("Can't load file \"" + folder.Path().string() + "/missing (OK) ~0.pch\".\rCan't Open file"), 0u)
        << alerts[0];
    EXPECT_EQ(app->GetPatches()->CountOpenWindows(), 0);
    EXPECT_EQ(app->GetPatches()->GetCount(), 0u);
}

// A file of which nothing is taken (a value beyond its limits refuses the
// whole file; one that broke off before its first module leaves nothing)
// opens no window, so that no Save can put an empty patch over it; a file
// that broke off after a module was read opens with what it holds and then
// reports the problem.
TEST_F(EditorTest, AFileOfWhichNothingIsTakenOpensNoWindowAndStaysAsItIs)
{
    Launch();
    PressCtrl('N');
    Step(100);
    CPatch* made = Patches().front();
    made->ApplyModuleNew(CMModuleNew(1, 1, 7, 0, 0, "Osc1"));
    made->ApplyModuleNew(CMModuleNew(1, 2, 7, 0, 4, "Osc2"));
    const std::string whole = folder.File("Whole.pch");
    ASSERT_TRUE(made->SaveToFile(CFileSpec(whole)));
    PressCtrl('W');
    Step(100);
    ASSERT_TRUE(Patches().empty());
    const std::string text = testsupport::ReadFileBytes(whole);
    const size_t firstModule = text.find("[ModuleDump]\r\n1 \r\n1 ");
    ASSERT_NE(firstModule, std::string::npos);
    const size_t secondModule = text.find("\r\n2 ", firstModule + 18);
    ASSERT_NE(secondModule, std::string::npos);

    struct Case {
        const char* file;
        std::string bytes;
        const char* alert;
        bool opens;
    };
    const Case cases[] = {
        {"Index.pch", std::string(text).replace(firstModule + 18, 1, "200"), "Can't load file", false},
        {"Type.pch", std::string(text).replace(firstModule + 20, 1, "250"), "Can't load file", false},
        {"Header.pch", text.substr(0, firstModule), "Can't load file", false},
        {"Cut.pch", text.substr(0, secondModule), "File load problems in", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder.File(c.file);
        testsupport::WriteFileBytes(path, c.bytes);
        alerts.clear();
        ASSERT_TRUE(app->OpenPath(path));
        Step(200);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], std::string(c.alert) + " \"" + path + "\".\rFile Corrupt");
        EXPECT_EQ(app->GetPatches()->CountOpenWindows(), c.opens ? 1 : 0);
        if (c.opens) {
            ASSERT_EQ(Patches().size(), 1u);
            EXPECT_EQ(Patches().front()->GetArea(1)->GetModules().GetCount(), 1u);
            Choose(kCloseAll);
        }
        Step(100);
        EXPECT_TRUE(Patches().empty());
        EXPECT_EQ(testsupport::ReadFileBytes(path), c.bytes);
    }
}

// File > Open of a file that holds no patch says why it cannot be loaded.
TEST_F(EditorTest, OpeningAFileThatIsNoPatchSaysWhy)
{
    Launch();
    const std::string path = folder.File("readme.txt");
    testsupport::WriteFileBytes(path, "Read me first.\n");
    const platform::FileDialogResponder previous = platform::SetFileDialogResponder(
        [path](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
    PressCtrl('O');
    Step(200);
    platform::SetFileDialogResponder(previous);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Can't load file \"" + path + "\".\rFile format is not a known Kandrel file");
    EXPECT_EQ(app->GetPatches()->CountOpenWindows(), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "Read me first.\n");
}

// Ctrl+S over a patch file its user made read-only is refused with the save
// error alert: the file keeps its content and its mode, and the patch stays
// unsaved ("*" in its title). Run as the superuser too, whom the system
// would let write it.
TEST_F(EditorTest, SavingOverAReadOnlyPatchFileIsRefusedAndLeavesTheFileAsItIs)
{
    Launch();
    PressCtrl('N');
    Step(100);
    CPatch* patch = Patches().front();
    const std::string path = folder.File("Pad.pch");
    ASSERT_TRUE(patch->SaveToFile(CFileSpec(path)));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::string before = testsupport::ReadFileBytes(path);
    patch->SetNotes("changed since");
    Step(50);
    PressCtrl('S');
    Step(100);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "File Save Error\rCan't Write file: Permission denied");
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    struct stat st { };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_TRUE(patch->IsDirty());
    EXPECT_EQ(static_cast<CPatchView*>(patch->GetWindow())->GetTitle(), "Pad*");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "a temporary file left";
}

// A save writes a hidden temporary file beside the patch file and renames
// it over the file. What a save that died before its rename left (a
// temporary of that file's that no save has open) goes with the next save
// of the file; the temporary of a save still under way, and every other
// file, stay.
TEST_F(EditorTest, ASaveRemovesTheTemporariesOfItsFilesDeadSavesAndNothingElse)
{
    Launch();
    PressCtrl('N');
    Step(100);
    CPatch* patch = Patches().front();
    const std::string path = folder.File("Pad.pch");
    ASSERT_TRUE(patch->SaveToFile(CFileSpec(path)));
    const std::string other = folder.File("Other.pch");
    testsupport::WriteFileBytes(other, "another patch");

    const std::vector<std::string> dead{".Pad.pch.0badc0de", ".Pad.pch.12345678"};
    const std::vector<std::string> foreign{
        ".Pad.pch.notes",    ".Pad.pch.1234567",      ".Pad.pch.123456789",  ".Pad.pch.0123abcg",
        ".Pad.pch.0123ABCD", ".Pad.pch.12345678.bak", ".Other.pch.12345678", "Pad.pch.12345678",
        ".Pad.pch.abcdef01", ".Pad.pch.abcdef02",     ".Pad.pc.12345678",
    };
    for (const std::string& name : dead)
        testsupport::WriteFileBytes(folder.File(name), "half a patch");
    for (const std::string& name : foreign)
        if (name != ".Pad.pch.abcdef01" && name != ".Pad.pch.abcdef02")
            testsupport::WriteFileBytes(folder.File(name), "not a temporary");
    ASSERT_EQ(symlink(other.c_str(), folder.File(".Pad.pch.abcdef01").c_str()), 0);
    ASSERT_EQ(mkdir(folder.File(".Pad.pch.abcdef02").c_str(), 0700), 0);
    // Another save of the same file, still writing.
    platform::CAtomicFileWriter live(path);
    ASSERT_TRUE(live.IsOpen());
    const auto names = [this] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            found.insert(entry.path().filename().string());
        return found;
    };
    const std::set<std::string> before = names();

    patch->SetNotes("changed since");
    PressCtrl('S');
    Step(100);
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(patch->IsDirty());
    std::set<std::string> expected = before;
    for (const std::string& name : dead)
        expected.erase(name);
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(testsupport::ReadFileBytes(other), "another patch");
    live.Discard();
}

TEST_F(EditorTest, PatchFilesWithNamesUpToTheLimitAreSavedAgainAndOpen)
{
    Launch();
    PressCtrl('N');
    Step(100);
    CPatch* made = Patches().front();
    for (const size_t length : {size_t{246}, size_t{250}, size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string path = (folder.Path() / (std::string(length - 4, 'n') + ".pch")).string();
        ASSERT_TRUE(made->SaveToFile(CFileSpec(path)));
        ASSERT_TRUE(made->SaveToFile(CFileSpec(path))) << "saved again over itself";
        ASSERT_TRUE(app->OpenPath(path));
        Step(200);
        EXPECT_TRUE(alerts.empty()) << alerts.front();
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3u) << "no temporary file left";
}

TEST_F(EditorTest, ANamedPipeWithAPatchsNameIsRefusedNotWaitedOn)
{
    Launch();
    const std::string pipe = (folder.Path() / "Pipe.pch").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // As named on the command line or handed over by a second start.
    EXPECT_TRUE(app->OpenNamesGiven({pipe}));
    Step(200);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Can't load file \"" + pipe + "\".\rCan't Open file: it is a named pipe, not a file");
    EXPECT_EQ(app->GetPatches()->GetCount(), 0u);
    EXPECT_FALSE(CFileSpec(pipe).Exists());
}

// A folder named on the command line (or handed over) says why it opens
// nothing.
TEST_F(EditorTest, AFolderHandedOverSaysItIsNoPatch)
{
    Launch();
    const std::string banks = (folder.Path() / "Banks").string();
    std::filesystem::create_directory(banks);
    EXPECT_TRUE(app->OpenNamesGiven({banks}));
    Step(200);
    EXPECT_EQ(
        alerts,
        std::vector<std::string>{"Can't load file \"" + banks + "/\".\rCan't Open file: it is a folder, not a file"});
    EXPECT_EQ(app->GetPatches()->GetCount(), 0u);
}

} // namespace editortest

namespace editortest {

TEST_F(EditorTest, ADeferredAlertIsShownOnceAtTheNextIdleStep)
{
    Launch();
    GetEditorServices().PostDeferredAlert(CEditorApp::kAlertNotEnoughMemory);
    EXPECT_TRUE(alerts.empty());
    Step(300);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Not enough memory to perform requested action."), std::string::npos) << alerts[0];
    Step(300);
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(EditorTest, AlertTextsCannotAddTagsButtonsOrPlaceholders)
{
    Launch();
    GetEditorServices().ShowAlertScript("[WARN][Flash Problem]%s[OK]", "[STOP]bad ^0 [Cancel]");
    ASSERT_EQ(alerts.size(), 1u);
    // Made safe: no tag, button or placeholder of the text's own.
    EXPECT_EQ(alerts[0], "Flash Problem\r(STOP)bad ~0 (Cancel)");
}

TEST_F(EditorTest, HelpWithoutAHelpFileSaysSo)
{
    Launch();
    Choose(editorcommands::kHelpContents);
    Step(100);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Could not open help file."), std::string::npos) << alerts[0];
}

} // namespace editortest

namespace editortest {

TEST_F(EditorTest, ThePanelsFindTheirSymbolAndStripPictures)
{
    Launch();
    // Knobs draw from picture strips, buttons from symbol strips.
    const NSHarrowen::CImageID pictures[] = {StripPicture(CRoundKnobGUI::kPointerStrip), SymbolPicture(309)};
    for (const NSHarrowen::CImageID& id : pictures) {
        const CABCBitmap* bitmap = nullptr;
        ASSERT_NO_THROW(bitmap = NSHarrowen::GetImage(id)) << id.GetResource();
        ASSERT_NE(bitmap, nullptr) << id.GetResource();
        EXPECT_GT(bitmap->GetWidth(), 0) << id.GetResource();
    }
}

} // namespace editortest
