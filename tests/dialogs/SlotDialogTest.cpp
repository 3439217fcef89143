/*
 * Tests of the slot-selection dialog, which is opened by New (Ctrl-N), Open (Ctrl-O), Download to
 * Slot or dialogs.RunSlotDialog. Each opening runs a queued script of steps on the CDialogSlot.
 * Steps built with Do act once; bare predicates such as WaitForNames hold the script until they
 * return true. The checks cover the dialog's fixed layout of port boxes, slot radio buttons, Local
 * and the buttons, the index of each radio button, and the outcome in the CSlotChoice, the patch
 * list and the alerts. Two scoped helpers each replace a global hook, the file-dialog responder or
 * the editor services, and put the previous one back in their destructor.
 */
#include "tests/dialogs/DialogsFixture.h"
#include "tests/dialogs/SlotDialogViews.h"

#include "dialogs/slot/DialogSlot.h"
#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "editor/slots/SlotChoice.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/RadioButtonGroupView.h"
#include "framework/controls/RadioButtonView.h"
#include "framework/views/GroupBoxView.h"
#include "framework/views/StaticTextView.h"
#include "patch/document/EditorServicesInterface.h"
#include "patch/document/Patch.h"
#include "framework/files/FileSpec.h"
#include "platform/filedialogs/FileBrowser.h"
#include "platform/input/Keys.h"
#include "synth/link/PortManager.h"

#include <algorithm>
#include <filesystem>
#include <new>

using namespace NSHarrowen;
using namespace dialogstest;
using namespace slotdialog;
using namespace editorcommands;

namespace {

// The open-file dialog answers with whatever `answer` holds when it is asked.
class FileDialogAnswer {
public:
    // The responder captures `answer` by reference. Changing that string later changes the path
    // the next open-file dialog returns, so the string must outlive this object.
    explicit FileDialogAnswer(const std::string& answer)
        : previous_(platform::SetFileDialogResponder(
              [&answer](const platform::FileDialogRequest&) { return std::optional<std::string>(answer); }))
    { }
    // Restoring the previous responder confines the replacement to this object's scope.
    ~FileDialogAnswer() { platform::SetFileDialogResponder(std::move(previous_)); }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

private:
    platform::FileDialogResponder previous_;
};

// A patch file "Bass Line", saved by a document of the running editor's
// outside its list.
void SaveBassLine(const std::string& path)
{
    // A document that is never in the editor's list, given its missing parts and then saved to
    // `path`. The ASSERT only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    CPatch saved;
    saved.ClearMissingParts();
    saved.SetName("Bass Line");
    ASSERT_TRUE(saved.SaveToFile(CFileSpec(path)));
}

class SlotDialogTest : public DialogsTest {
protected:
    // Waits until the dialog shows the synthesizers' names (and one more
    // tick for the texts to be drawn).
    ScriptStep<CDialogSlot> WaitForNames()
    {
        return [this](CDialogSlot& dialog) {
            // Only ports 0 to 3 are checked. A port without a synthesizer needs no box; any
            // attached port still lacking its box keeps the step waiting.
            for (uint8_t port = 0; port < 4; ++port)
                if (Ports().HasSynth(port) && !PortBox(dialog, port))
                    return false;
            return true;
        };
    }
    ScriptStep<CDialogSlot> ClickSlot(uint8_t port, uint8_t slot)
    {
        return Do<CDialogSlot>([this, port, slot](CDialogSlot& d) { Click(SlotButton(d, port, slot)); });
    }
    ScriptStep<CDialogSlot> ClickLocal()
    {
        return Do<CDialogSlot>([this](CDialogSlot& d) { Click(LocalButton(d)); });
    }
    ScriptStep<CDialogSlot> ClickButton(const std::string& label)
    {
        return Do<CDialogSlot>([this, label](CDialogSlot& d) { Click(Button(d, label)); });
    }
    // Runs New with the script and waits for the dialog to end.
    void New(std::vector<ScriptStep<CDialogSlot>> steps)
    {
        // The script is queued first, Ctrl-N opens the dialog, and 100 ticks let it run and close.
        // ScriptDone shows that every step was reached.
        Script<CDialogSlot>(std::move(steps));
        PressCtrl('N');
        Step(100);
        EXPECT_TRUE(ScriptDone());
    }
};

CRect Frame(const CView* view)
{
    return view->GetFrame();
}

} // namespace

TEST_F(SlotDialogTest, WithoutSynthesizersOnlyLocalAndTheButtonsAreShown)
{
    Launch();
    // Two cases: a caption with Upload puts the caption in the title and OK at x 65. No caption
    // and no Upload gives the plain title and OK at x 95. Both buttons are 50 wide, and Cancel
    // starts 60 to the right of OK.
    struct Case {
        const char* caption;
        bool upload;
        const char* title;
        int16_t okLeft;
    };
    for (const Case& c :
         {Case{"New patch", true, "Slot Selection - New patch", 65}, Case{"", false, "Slot Selection", 95}}) {
        SCOPED_TRACE(c.title);
        CSlotChoice choice(c.caption, c.upload);
        // SetChoice takes port then slot. With no synthesizer, Local is selected anyway.
        choice.SetChoice(2, 3);
        Script<CDialogSlot>({Do<CDialogSlot>([&](CDialogSlot& d) {
                                 EXPECT_EQ(d.GetTitle(), c.title);
                                 EXPECT_EQ(PortBoxes(d).size(), 0u);
                                 EXPECT_EQ(Frame(LocalButton(d)), CRect(9, 10, 69, 26));
                                 EXPECT_EQ(ShownSelection(d), 0);
                                 EXPECT_TRUE(testsupport::ShowsMark(*LocalButton(d)));
                                 EXPECT_EQ(Frame(Button(d, "OK")), CRect(c.okLeft, 36, c.okLeft + 50, 62));
                                 EXPECT_EQ(Frame(Button(d, "Cancel")), CRect(c.okLeft + 60, 36, c.okLeft + 110, 62));
                                 if (c.upload) {
                                     EXPECT_EQ(Frame(Button(d, "Upload")), CRect(185, 36, 235, 62));
                                     EXPECT_FALSE(Button(d, "Upload")->IsEnabled());
                                 } else {
                                     EXPECT_EQ(Button(d, "Upload"), nullptr);
                                 }
                                 EXPECT_EQ(d.GetWindowRectInFrame().Width(), CDialogSlot::kWidth);
                                 // The client height is the buttons' bottom at 62 plus a 5-pixel
                                 // margin.
                                 EXPECT_EQ(d.GetClientRect().Height(), 62 + 5);
                             }),
                             ClickButton("OK")});
        // The dialog runs its script here, and the choice is read once it returns.
        dialogs.RunSlotDialog(choice);
        EXPECT_TRUE(ScriptDone());
        EXPECT_EQ(choice.GetResult(), CSlotChoice::kOk);
        EXPECT_TRUE(choice.IsLocal());
        EXPECT_EQ(choice.GetSlot(), 0);
        EXPECT_EQ(choice.GetPort(), 3); // never above 3: callers ask IsLocal first
    }
}

TEST_F(SlotDialogTest, AFourSlotSynthesizerGetsOneBoxOfFourRowsAndNewMakesAPatchInThePickedSlot)
{
    LaunchWithPorts({Plug().device});
    ASSERT_TRUE(Settle(0));
    const uint8_t current = Ports().GetCurrentSlot();
    New({WaitForNames(), Do<CDialogSlot>([&](CDialogSlot& d) {
             EXPECT_EQ(d.GetTitle(), "Slot Selection - New patch");
             ASSERT_EQ(PortBoxes(d).size(), 1u);
             const CGroupBoxView* box = PortBox(d, 0);
             ASSERT_NE(box, nullptr);
             // The single box spans y 15 to 110. Its four rows start at y 31, 20 apart: slot 2's
             // button spans 71 to 87, and its name text 72 to 88.
             EXPECT_EQ(Frame(box), CRect(5, 15, 305, 110));
             EXPECT_EQ(box->GetTitle(), "Port 1: " + Ports().GetDisplayName(0));
             for (uint8_t slot = 0; slot < 4; ++slot) {
                 const int16_t top = static_cast<int16_t>(31 + 20 * slot);
                 EXPECT_EQ(Frame(SlotButton(d, 0, slot)), CRect(9, top, 69, top + 16));
                 EXPECT_EQ(SlotButton(d, 0, slot)->GetNativeText(), std::string("Slot ") + char('A' + slot));
                 EXPECT_EQ(Frame(PatchNameText(d, 0, slot)), CRect(69, top + 1, 219, top + 17));
                 EXPECT_EQ(PatchNameText(d, 0, slot)->GetText(), Ports().GetSlotPatchName(0, slot));
             }
             // Local sits 11 below the box. OK sits 26 below Local, and the client is 173 plus 5
             // high.
             EXPECT_EQ(Frame(LocalButton(d)), CRect(9, 121, 69, 137));
             EXPECT_EQ(Frame(Button(d, "OK")), CRect(65, 147, 115, 173));
             EXPECT_EQ(Frame(Button(d, "Upload")), CRect(185, 147, 235, 173));
             EXPECT_EQ(d.GetClientRect().Height(), 173 + 5);
             // The current slot is selected at the start.
             EXPECT_EQ(ShownSelection(d), current);
             EXPECT_TRUE(testsupport::ShowsMark(*SlotButton(d, 0, current)));
             EXPECT_TRUE(Button(d, "Upload")->IsEnabled());
         }),
         ClickSlot(0, 2), ClickButton("OK")});
    ASSERT_TRUE(Settle(0));
    const CPatch* made = List().FindPatchInSlot(0, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->HasWindow());
    EXPECT_EQ(List().CountOpenWindows(), 1);
    EXPECT_TRUE(alerts.empty());
}

namespace {

// The editor's services, passed through, but a patch window that cannot be
// made for lack of memory.
class CWindowsOutOfMemory : public CEditorServicesInterface {
public:
    // The constructor installs this object as the editor's services; the destructor puts the
    // previous services back. Every call but OpenPatchWindow is passed on to them.
    CWindowsOutOfMemory() : real_(GetEditorServices()) { SetEditorServices(this); }
    ~CWindowsOutOfMemory() override { SetEditorServices(&real_); }
    CWindowsOutOfMemory(const CWindowsOutOfMemory&) = delete;
    CWindowsOutOfMemory& operator=(const CWindowsOutOfMemory&) = delete;

    // Each request for a patch window throws bad_alloc, as if no memory were left.
    CPatchWindowInterface* OpenPatchWindow(CPatch&, uint32_t) override { throw std::bad_alloc(); }
    bool HasMorphEntries() const override { return real_.HasMorphEntries(); }
    void PostDeferredAlert(uint32_t alertId) override { real_.PostDeferredAlert(alertId); }
    void ShowAlert(uint32_t alertId, const std::string& argument) override { real_.ShowAlert(alertId, argument); }
    void ShowAlertScript(const std::string& script, const std::string& text) override
    {
        real_.ShowAlertScript(script, text);
    }
    bool AskSaveFile(const std::string& defaultName, CFileSpec& chosen) override
    {
        return real_.AskSaveFile(defaultName, chosen);
    }
    uint32_t GetCableStyle() const override { return real_.GetCableStyle(); }
    void BeginDragSelection(CPatch& patch) override { real_.BeginDragSelection(patch); }
    void CancelModuleDrag() override { real_.CancelModuleDrag(); }
    void BeginDragNewModule(CPatchBackground& area, uint8_t typeId) override { real_.BeginDragNewModule(area, typeId); }
    void ReplaceWithEmptyPatch(CPatch& patch) override { real_.ReplaceWithEmptyPatch(patch); }
    void MovePatchToSlot(uint8_t port, uint8_t slot, CPatch& patch) override
    {
        real_.MovePatchToSlot(port, slot, patch);
    }

private:
    // The services that were in place when this object was made.
    CEditorServicesInterface& real_;
};

} // namespace

// A new patch for a slot whose window finds no memory: the link of that
// synthesizer ends as out of memory (not as an exception of the
// synthesizer's), and the user is told which port.
TEST_F(SlotDialogTest, ANewPatchForASlotThatFindsNoMemoryEndsThePortsLinkAsOutOfMemory)
{
    LaunchWithPorts({Plug().device});
    ASSERT_TRUE(Settle(0));
    {
        // The replacement services last only while New runs. The port's link ending is waited for
        // afterwards.
        const CWindowsOutOfMemory noMemory;
        New({WaitForNames(), ClickSlot(0, 2), ClickButton("OK")});
    }
    // Waits up to 200 ticks for port 0 to lose its link.
    ASSERT_TRUE(StepUntil([&] { return Ports().GetPort(0) == nullptr; }, 200));
    const bool told = std::any_of(alerts.begin(), alerts.end(), [](const std::string& text) {
        // Port index 0 is named "Port 1" in the alert.
        return text.find("Port 1: Out of memory.") != std::string::npos;
    });
    EXPECT_TRUE(told) << ::testing::PrintToString(alerts);
    // No alert may show the exception's own text.
    for (const std::string& text : alerts)
        EXPECT_EQ(text.find("bad_alloc"), std::string::npos) << text;
}

TEST_F(SlotDialogTest, TwoSynthesizersStackTheirBoxesAndTheIndexCountsTheLowerPortFirst)
{
    const std::string kandrel = Plug().device;
    const std::string pebix = Plug(sim::SimModel::Pebix).device;
    // The synthesizers sit on ports 1 and 3; the empty strings leave ports 0 and 2 without
    // devices.
    LaunchWithPorts({"", kandrel, "", pebix});
    ASSERT_TRUE(Settle(1));
    ASSERT_TRUE(Settle(3));
    New({WaitForNames(), Do<CDialogSlot>([&](CDialogSlot& d) {
             ASSERT_EQ(PortBoxes(d).size(), 2u);
             EXPECT_EQ(PortBox(d, 0), nullptr);
             EXPECT_EQ(PortBox(d, 2), nullptr);
             ASSERT_NE(PortBox(d, 1), nullptr);
             ASSERT_NE(PortBox(d, 3), nullptr);
             EXPECT_EQ(Frame(PortBox(d, 1)), CRect(5, 15, 305, 110));
             // The one-slot synthesizer's box starts 7 below the first box and is 35 high for its
             // single row. Its only button reads "Slot".
             EXPECT_EQ(Frame(PortBox(d, 3)), CRect(5, 117, 305, 152));
             EXPECT_EQ(SlotButton(d, 3, 0)->GetNativeText(), "Slot");
             EXPECT_EQ(SlotButton(d, 3, 1), nullptr);
             // Local follows 11 below the last box, at 152 + 11 = 163.
             EXPECT_EQ(Frame(LocalButton(d)), CRect(9, 163, 69, 179));
             const auto* group = testsupport::FindView<CRadioButtonGroupView>(*d.GetRootView());
             ASSERT_NE(group, nullptr);
             // The group indexes the lower port's four slots as 0 to 3, port 3's slot as 4 and
             // Local as 5.
             EXPECT_EQ(group->IndexOf(SlotButton(d, 1, 3)), 3);
             EXPECT_EQ(group->IndexOf(SlotButton(d, 3, 0)), 4);
             EXPECT_EQ(group->IndexOf(LocalButton(d)), 5);
         }),
         ClickSlot(3, 0), Do<CDialogSlot>([](CDialogSlot& d) { EXPECT_EQ(ShownSelection(d), 4); }), ClickButton("OK")});
    ASSERT_TRUE(Settle(3));
    const CPatch* made = List().FindPatchInSlot(3, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->HasWindow());
}

TEST_F(SlotDialogTest, UploadShowsThePickedSlotsPatchAndIsDisabledWhileLocalIsPicked)
{
    LaunchWithPorts({Plug().device});
    ASSERT_TRUE(Settle(0));
    const size_t count = List().GetCount();
    // Picking Local disables Upload, and picking a slot enables it again. Upload then shows that
    // slot's patch without making a new one.
    New({WaitForNames(), ClickLocal(),
         Do<CDialogSlot>([](CDialogSlot& d) { EXPECT_FALSE(Button(d, "Upload")->IsEnabled()); }), ClickSlot(0, 1),
         Do<CDialogSlot>([](CDialogSlot& d) { EXPECT_TRUE(Button(d, "Upload")->IsEnabled()); }),
         ClickButton("Upload")});
    Step(100);
    const CPatch* shown = List().FindPatchInSlot(0, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->HasWindow());
    EXPECT_EQ(List().GetCount(), count); // the slot's own patch, nothing new
}

TEST_F(SlotDialogTest, EscapeCancelsAndKeepsTheRequestsChoice)
{
    LaunchWithPorts({Plug().device});
    ASSERT_TRUE(Settle(0));
    const size_t count = List().GetCount();
    // Escape, pressed while the dialog is open, must close it without making a patch or a window.
    New({WaitForNames(), ClickSlot(0, 3), Do<CDialogSlot>([this](CDialogSlot&) { PressKey(platform::kVKEscape); })});
    EXPECT_EQ(List().GetCount(), count);
    EXPECT_EQ(List().CountOpenWindows(), 0);

    CSlotChoice choice("Kept", false);
    choice.SetChoice(1, 2);
    // Slot 3 is clicked before Cancel, yet the choice keeps the port 1 and slot 2 it was given.
    Script<CDialogSlot>({WaitForNames(), ClickSlot(0, 3), ClickButton("Cancel")});
    dialogs.RunSlotDialog(choice);
    EXPECT_TRUE(choice.IsCancelled());
    EXPECT_EQ(choice.GetPort(), 1);
    EXPECT_EQ(choice.GetSlot(), 2);
}

// The slots are chosen by keys as well as by clicks: Down and Up move
// between the radio buttons from the one selected at the start, wrapping
// round through Local, and Return takes the choice.
TEST_F(SlotDialogTest, DownAndUpMoveBetweenTheSlotsAndReturnTakesTheChoice)
{
    LaunchWithPorts({Plug().device});
    ASSERT_TRUE(Settle(0));
    const int current = Ports().GetCurrentSlot();
    std::vector<int> selected;
    // Records the selected radio index before each key, so the four entries are the selection at
    // the start and after Down, Down and Up.
    const auto Record = [&selected](CDialogSlot& d) { selected.push_back(ShownSelection(d)); };
    New({WaitForNames(), Do<CDialogSlot>([&](CDialogSlot& d) {
             Record(d);
             PressKey(platform::kVKDown);
         }),
         Do<CDialogSlot>([&](CDialogSlot& d) {
             Record(d);
             PressKey(platform::kVKDown);
         }),
         Do<CDialogSlot>([&](CDialogSlot& d) {
             Record(d);
             PressKey(platform::kVKUp);
         }),
         Do<CDialogSlot>([&](CDialogSlot& d) {
             Record(d);
             PressKey(platform::kVKReturn);
         })});
    // Indices wrap over the four slots and Local. With current slot 3, after is 4 (Local), the
    // next Down gives (3 + 2) % 5 = 0, and Up returns to 4.
    const int after = (current + 1) % 5; // four slots and Local
    EXPECT_EQ(selected, (std::vector<int>{current, after, (current + 2) % 5, after}));
    ASSERT_TRUE(Settle(0));
    // Only when Return took a slot, not Local at index 4, is a patch made in that slot.
    if (after < 4) {
        const CPatch* made = List().FindPatchInSlot(0, static_cast<uint8_t>(after));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->HasWindow());
    }
}

TEST_F(SlotDialogTest, ASynthesizerLostWhileTheDialogIsOpenLosesItsBoxAndLocalRemains)
{
    Rig& rig = Plug();
    LaunchWithPorts({rig.device});
    ASSERT_TRUE(Settle(0));
    const size_t count = List().GetCount();
    // The unplug happens inside the dialog. The bare predicate then waits until every port box is
    // gone before the layout is checked.
    New({WaitForNames(), Do<CDialogSlot>([&](CDialogSlot&) { Unplug(rig); }),
         [](CDialogSlot& d) { return PortBoxes(d).empty(); }, Do<CDialogSlot>([](CDialogSlot& d) {
             // With no box left, the layout is that of a dialog without synthesizers, and Local is
             // selected.
             EXPECT_EQ(Frame(LocalButton(d)), CRect(9, 10, 69, 26));
             EXPECT_TRUE(testsupport::ShowsMark(*LocalButton(d)));
             EXPECT_EQ(d.GetClientRect().Height(), 62 + 5);
         }),
         ClickButton("OK")});
    ASSERT_EQ(alerts.size(), 1u);
    // The one alert tells the user how to get the lost port back.
    EXPECT_NE(alerts[0].find("Open the MIDI dialog and enable the port again."), std::string::npos);
    // The slots' patches went with the synthesizer; the new one is local.
    ASSERT_EQ(List().CountOpenWindows(), 1);
    EXPECT_LE(List().GetCount(), count);
    // The patch made after the loss is the last in the list, and it is local.
    EXPECT_FALSE(Patches().back()->IsLinked());
}

TEST_F(SlotDialogTest, DownloadToSlotMovesThePatchIntoThePickedSlotAndLocalTakesItOutAgain)
{
    Rig& rig = Plug();
    LaunchWithPorts({rig.device});
    ASSERT_TRUE(Settle(0));
    // New with Local makes an unlinked patch with a window, the only window open.
    New({WaitForNames(), ClickLocal(), ClickButton("OK")});
    ASSERT_EQ(List().CountOpenWindows(), 1);
    CPatch* patch = nullptr;
    for (CPatch* candidate : Patches())
        if (candidate->HasWindow())
            patch = candidate;
    ASSERT_NE(patch, nullptr);
    ASSERT_FALSE(patch->IsLinked());

    Script<CDialogSlot>({WaitForNames(), Do<CDialogSlot>([&](CDialogSlot& d) {
                             // Download to Slot titles the dialog with the patch's name and has no
                             // Upload button.
                             EXPECT_EQ(d.GetTitle(), "Slot Selection - " + patch->GetName());
                             EXPECT_EQ(Button(d, "Upload"), nullptr);
                         }),
                         ClickSlot(0, 1), ClickButton("OK")});
    Choose(editorcommands::kDownloadToSlot);
    EXPECT_TRUE(ScriptDone());
    ASSERT_TRUE(Settle(0));
    // Picking slot 1 moves this same patch into that slot and links it.
    EXPECT_EQ(List().FindPatchInSlot(0, 1), patch);
    EXPECT_TRUE(patch->IsLinked());

    Script<CDialogSlot>({WaitForNames(), ClickLocal(), ClickButton("OK")});
    Choose(editorcommands::kDownloadToSlot);
    EXPECT_TRUE(ScriptDone());
    ASSERT_TRUE(Settle(0));
    EXPECT_FALSE(patch->IsLinked());
    EXPECT_TRUE(patch->HasWindow());
    // Taking the patch back out to Local leaves another patch, not this one, in slot 1.
    const CPatch* empty = List().FindPatchInSlot(0, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty, patch);

    // Cancel leaves the patch where it is.
    Script<CDialogSlot>({WaitForNames(), ClickSlot(0, 2), ClickButton("Cancel")});
    Choose(editorcommands::kDownloadToSlot);
    EXPECT_TRUE(ScriptDone());
    EXPECT_FALSE(patch->IsLinked());
    EXPECT_NE(List().FindPatchInSlot(0, 2), patch);

    // With no synthesizer left there is no slot to download to.
    UpdateMenus();
    // The command stays enabled while a synthesizer is attached, and is disabled once none are
    // left.
    EXPECT_TRUE(IsEnabled(editorcommands::kDownloadToSlot));
    Unplug(rig);
    ASSERT_TRUE(StepUntil([this] { return Ports().CountSynths() == 0; }));
    UpdateMenus();
    EXPECT_FALSE(IsEnabled(editorcommands::kDownloadToSlot));
}

TEST_F(SlotDialogTest, OpenAsksForASlotCaptionedWithTheFilesPatchNameOnlyWhenASynthesizerIsAttached)
{
    const std::string path = (folder.Path() / "Bass Line.pch").string();
    std::string answer = path;
    // Holds `answer` by reference, so the later reassignment sends the second Open to the copy.
    const FileDialogAnswer dialog(answer);
    LaunchWithPorts({Plug().device});
    ASSERT_TRUE(Settle(0));
    ASSERT_NO_FATAL_FAILURE(SaveBassLine(path));
    Script<CDialogSlot>({WaitForNames(), Do<CDialogSlot>([](CDialogSlot& d) {
                             EXPECT_EQ(d.GetTitle(), "Slot Selection - Bass Line");
                             EXPECT_EQ(Button(d, "Upload"), nullptr);
                             // Open's dialog has no Upload, so OK sits at x 95, as in the case
                             // without Upload.
                             EXPECT_EQ(Frame(Button(d, "OK")).left, 95);
                         }),
                         ClickSlot(0, 3), ClickButton("OK")});
    PressCtrl('O');
    Step(100);
    EXPECT_TRUE(ScriptDone());
    ASSERT_TRUE(Settle(0));
    const CPatch* opened = List().FindPatchInSlot(0, 3);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetName(), "Bass Line");
    EXPECT_TRUE(opened->HasWindow());

    // Without a synthesizer the file opens as a local patch at once. (A copy
    // of it: the file itself is open, and would come to the front.)
    GetPortManager()->ClosePort(0);
    std::filesystem::create_directories(folder.Path() / "copy");
    answer = (folder.Path() / "copy" / "Bass Line.pch").string();
    std::filesystem::copy_file(path, answer);
    // If a slot dialog appears anyway, its first step fails the test; the Cancel step then closes
    // it.
    Script<CDialogSlot>({Do<CDialogSlot>([](CDialogSlot&) { ADD_FAILURE() << "no slot dialog without a synthesizer"; }),
                         ClickButton("Cancel")});
    const size_t windows = List().CountOpenWindows();
    PressCtrl('O');
    Step(100);
    EXPECT_EQ(List().CountOpenWindows(), windows + 1);
    EXPECT_FALSE(Patches().back()->IsLinked());
    EXPECT_EQ(Patches().back()->GetName(), "Bass Line");
}

// A file already shown in one slot's window is still loaded into another
// slot when the owner asks for it (the synthesizer is to play it there);
// asked for the slot that shows it, its window comes to the front.
TEST_F(SlotDialogTest, AFileShownInOneSlotStillLoadsIntoAnotherAndItsOwnSlotComesToTheFront)
{
    const std::string path = (folder.Path() / "Bass Line.pch").string();
    const FileDialogAnswer dialog(path);
    LaunchWithPorts({Plug().device});
    ASSERT_TRUE(Settle(0));
    ASSERT_NO_FATAL_FAILURE(SaveBassLine(path));
    // Each call opens the same file into the given slot of port 0 and settles the port.
    const auto openInto = [this](uint8_t slot) {
        Script<CDialogSlot>({WaitForNames(), ClickSlot(0, slot), ClickButton("OK")});
        PressCtrl('O');
        Step(100);
        EXPECT_TRUE(ScriptDone());
        return Settle(0);
    };
    ASSERT_TRUE(openInto(3));
    ASSERT_TRUE(openInto(1));
    const CPatch* second = List().FindPatchInSlot(0, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "Bass Line");
    // The synthesizer itself must have received the file in slot B, not only the editor's list.
    EXPECT_EQ(Ports().GetSlotPatchName(0, 1), "Bass Line") << "the synthesizer's slot B never got the file";

    const size_t windows = List().CountOpenWindows();
    // Asking again for slot C, which already shows the file, must bring its window to the front
    // rather than open a second one.
    ASSERT_TRUE(openInto(3));
    EXPECT_EQ(List().CountOpenWindows(), windows) << "a second window of slot C's file";
}

TEST_F(SlotDialogTest, ASynthesizerThatConnectsWhileTheDialogIsOpenGetsItsBoxAndCanBeChosen)
{
    Rig& rig = Plug();
    // The rig is plugged, but the editor launches with no port open. The synthesizer only connects
    // in the first step, while the dialog is open.
    LaunchWithPorts({});
    CSlotChoice choice("Later", false);
    Script<CDialogSlot>({Do<CDialogSlot>([&](CDialogSlot& d) {
                             EXPECT_EQ(PortBoxes(d).size(), 0u);
                             // OpenPort takes the port, then the input and output device indices
                             // found for the rig's device.
                             Ports().OpenPort(0, InputIndex(rig.device), OutputIndex(rig.device));
                         }),
                         [](CDialogSlot& d) { return PortBox(d, 0) != nullptr; }, WaitForNames(),
                         Do<CDialogSlot>([&](CDialogSlot& d) {
                             EXPECT_EQ(Frame(PortBox(d, 0)), CRect(5, 15, 305, 110));
                             // The layout grows to the one-synthesizer size: Local at 121, client
                             // 173 plus 5 high.
                             EXPECT_EQ(Frame(LocalButton(d)), CRect(9, 121, 69, 137));
                             EXPECT_EQ(d.GetClientRect().Height(), 173 + 5);
                             // The selection follows the synthesizer's current slot, if it has one yet.
                             if (Ports().HasCurrentSynth()) {
                                 EXPECT_TRUE(testsupport::ShowsMark(*SlotButton(d, 0, Ports().GetCurrentSlot())));
                             }
                         }),
                         ClickSlot(0, 1), ClickButton("OK")});
    dialogs.RunSlotDialog(choice);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(choice.GetResult(), CSlotChoice::kOk);
    EXPECT_FALSE(choice.IsLocal());
    // The result names port 0, slot 1, not Local.
    EXPECT_EQ(choice.GetPort(), 0);
    EXPECT_EQ(choice.GetSlot(), 1);
}
