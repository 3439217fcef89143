/*
 * Tests of the dialog that saves a slot's patch into a synthesizer's flash, run against simulated
 * synthesizers. Each test plugs rigs, launches the editor with their ports, waits until every
 * flash scan has ended and shows a slot's patch in its window. It then queues a script of dialog
 * steps and chooses the save command. The steps run in order on the open dialog and copy what it
 * shows into locals. Each script ends with UntilClosed, so it only ends when the dialog closes by
 * itself. The results are read from the simulated flash, from the recorded alerts and from those
 * locals.
 */
#include "tests/dialogs/DialogsFixture.h"
#include "tests/dialogs/BrowserViews.h"
#include "tests/support/ViewFinder.h"

#include "dialogs/browser/Browser.h"
#include "dialogs/browser/BrowserPages.h"
#include "dialogs/browser/HardDriveView.h"
#include "dialogs/browser/LVItemView.h"
#include "dialogs/browser/ListItem.h"
#include "dialogs/browser/ScrollHardDriveView.h"
#include "dialogs/savesynth/DialogSavePatchInSynth.h"
#include "editor/floaters/WindowTogglerEx.h"
#include "framework/files/FileSpec.h"
#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/menus/Menu.h"
#include "framework/views/StaticTextView.h"
#include "patch/document/Patch.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/protocol/FlashMemory.h"
#include "synth/protocol/SynthSettings.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/menus/NativeMenu.h"
#include "platform/windows/Window.h"

#include <cstdlib>

using namespace NSHarrowen;
using namespace dialogstest;
using namespace editorcommands;

namespace {

using D = CDialogSavePatchInSynth;

// Fixture whose helpers build script steps for CDialogSavePatchInSynth and read its lists and
// lines by the labels a person sees.
class SaveInSynthTest : public DialogsTest {
protected:
    using Action = ScriptStep<D>;

    // A synthesizer named `name` whose flash holds the given patches.
    Rig& PlugSynth(const std::string& name, sim::SimConfig config = {})
    {
        // Each test here calls this before LaunchWithPorts, so the config and the name are already
        // on the simulated synthesizer when the editor first meets it.
        Rig& rig = Plug();
        rig.synth->Config() = config;
        rig.synth->Settings().name = name;
        return rig;
    }
    static void Store(Rig& rig, int bank, int location, const std::string& name)
    {
        // Bank and location are zero-based: storing at (1, 2) shows as "3  Gamma" in the list of
        // "Bank 2".
        sim::SimPatch patch;
        patch.name = name;
        rig.synth->Flash().Store(bank, location, patch);
    }
    // Every synthesizer recognised, settled and its flash listed.
    void SettleAll(uint8_t ports)
    {
        // Ports are taken as 0 to ports-1, so SettleAll(2) expects rigs on ports 0 and 1. The
        // streamed port number tells which one failed to settle or never finished its flash scan.
        for (uint8_t port = 0; port < ports; ++port) {
            ASSERT_TRUE(Settle(port)) << int(port);
            ASSERT_TRUE(StepUntil([&] { return FlashScanEnded(port); })) << int(port);
        }
    }
    // The slot's patch in its window, active.
    CPatch* ShowSlot(uint8_t port, uint8_t slot)
    {
        List().ShowSlotPatch(port, slot);
        // The ticks give the slot's patch time to open its window before the port is settled
        // again.
        Step(100);
        EXPECT_TRUE(Settle(port));
        CPatch* patch = List().FindPatchInSlot(port, slot);
        // EXPECT rather than ASSERT, because the helper must return a value; callers ASSERT_NE on
        // the result before they use it.
        EXPECT_TRUE(patch && patch->HasWindow());
        return patch;
    }
    // The drop-down list beside a label ("Bank:", "Patch:"): the one whose
    // top is nearest the label's.
    static CPopupButtonView* Popup(const D& d, const std::string& label)
    {
        const CStaticTextView* text =
            testsupport::FindText(*d.GetRootView(), [&label](const std::string& shown) { return shown == label; });
        EXPECT_NE(text, nullptr) << label;
        // Picks the popup whose top is closest to the label's top. Ties keep the first one found,
        // because the comparison is strict. With labels at y 40 and popups at 38 and 70, the first
        // (distance 2) wins. If the label is missing, the `text &&` test keeps `nearest` null.
        CPopupButtonView* nearest = nullptr;
        for (CPopupButtonView* popup : testsupport::FindViews<CPopupButtonView>(*d.GetRootView()))
            if (text &&
                (!nearest ||
                 std::abs(popup->GetFrame().top - text->GetFrame().top) <
                     std::abs(nearest->GetFrame().top - text->GetFrame().top)))
                nearest = popup;
        EXPECT_NE(nearest, nullptr) << "no list beside " << label;
        return nearest;
    }
    static std::vector<std::string> Entries(const D& d, const std::string& label)
    {
        const CPopupButtonView* popup = Popup(d, label);
        // An empty list on a missing popup lets the size assertions fail instead of dereferencing
        // null.
        return popup ? testsupport::ShownEntries(*popup) : std::vector<std::string>{};
    }
    // The line of the patch and synthesizer that begins with `start`.
    static std::string Line(const D& d, const std::string& start)
    {
        const CStaticTextView* line = testsupport::FindText(*d.GetRootView(), testsupport::StartsWith(start));
        EXPECT_NE(line, nullptr) << start;
        // An empty string on a missing line makes the later equality checks fail with a readable
        // value.
        return line ? line->GetText() : "";
    }
    Action Pressing(const std::string& label)
    {
        return Do<D>([this, label](D& d) {
            // The button is looked up when the step runs, inside the open dialog. A failed ASSERT
            // here only leaves this step's lambda.
            const auto* button = testsupport::FindControl<CPushButtonView>(*d.GetRootView(), label);
            ASSERT_NE(button, nullptr) << label;
            Click(button);
        });
    }
    void PickIn(std::vector<Action>& steps, const std::string& label, int index)
    {
        // Dropping the list and picking from it are two separate steps, so the list is open before
        // the pick. The index is zero-based: 3 under "Patch:" is location 4.
        steps.push_back(Do<D>([this, label](D& d) { DropDown(Popup(d, label)); }));
        steps.push_back(Do<D>([this, label, index](D& d) { PickDropped(Popup(d, label), index); }));
    }
    // The last step: the dialog is to close by itself; the script's tick
    // limit fails the test when it stays.
    static Action UntilClosed()
    {
        return [](D&) { return false; };
    }
    void RunFromPatchWindow(std::vector<Action> steps)
    {
        // The script must be queued before Choose opens the dialog, because the steps run while
        // the dialog is open.
        Script<D>(std::move(steps));
        Choose(kSaveInSynth);
    }
};

} // namespace

TEST_F(SaveInSynthTest, ListsTheBanksAndTheNinetyNineLocationsAndStoresTheSlotWhereThePickSays)
{
    // Flash is filled before launch: Alpha at bank 0 location 0, Beta at location 5 and Gamma at
    // bank 1 location 2. Every other location stays empty.
    Rig& rig = PlugSynth("Studio");
    Store(rig, 0, 0, "Alpha");
    Store(rig, 0, 5, "Beta");
    Store(rig, 1, 2, "Gamma");
    LaunchWithPorts({rig.device});
    SettleAll(1);
    const uint8_t slot = Ports().GetCurrentSlot();
    CPatch* patch = ShowSlot(0, slot);
    ASSERT_NE(patch, nullptr);
    UpdateMenus();
    ASSERT_TRUE(IsEnabled(kSaveInSynth));

    // Filled by the steps. They capture by reference, which holds because RunFromPatchWindow
    // returns only after the script has run.
    std::vector<std::string> banks, firstBank, secondBank;
    std::string first, second;
    int outside = 0, topLeft = 0, bottomRight = 0;
    std::vector<Action> steps{Do<D>([&](D& d) {
        // The two lines stand in a recessed box: dark above and left, light
        // below and right of the dialog's grey.
        const CRect box = d.GetDialogItem(D::kBox)->rect;
        // The screen is captured once, and every brightness is read from that same snapshot.
        const platform::PixelBuffer screen = desktop.Host().Screen();
        const auto brightness = [&](int16_t x, int16_t y) {
            const platform::Point p = platform::ClientToScreen(d.GetHandle(), {x, y});
            const uint32_t pixel = screen.At(p.x, p.y);
            // Sums the three low bytes of the pixel as red, green and blue, giving 0 for black and
            // 765 for white. The top byte is ignored.
            return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
        };
        // `outside` is sampled 3 pixels up and left of the box, on the dialog's grey. The other
        // two samples are the box's first pixel and its last pixel inside, at right-1 and
        // bottom-1.
        outside = brightness(static_cast<int16_t>(box.left - 3), static_cast<int16_t>(box.top - 3));
        topLeft = brightness(box.left, box.top);
        bottomRight = brightness(static_cast<int16_t>(box.right - 1), static_cast<int16_t>(box.bottom - 1));
        banks = Entries(d, "Bank:");
        firstBank = Entries(d, "Patch:");
        first = Line(d, "Save");
        second = Line(d, "In Synth");
    })};
    // Index 1 picks "Bank 2". The "Patch:" list read next must then show bank 2's locations, where
    // Gamma sits at index 2.
    PickIn(steps, "Bank:", 1);
    steps.push_back(Do<D>([&](D& d) { secondBank = Entries(d, "Patch:"); }));
    PickIn(steps, "Patch:", 3);
    steps.push_back(Pressing("Save"));
    steps.push_back(UntilClosed());
    RunFromPatchWindow(std::move(steps));

    EXPECT_LT(topLeft, outside);
    EXPECT_GT(bottomRight, outside);
    // The saved line puts two spaces before the patch's name, which is in double quotes.
    EXPECT_EQ(first, "Save  \"" + patch->GetName() + "\"");
    EXPECT_EQ(second, "In Synth:  Studio");
    ASSERT_EQ(banks.size(), 9u);
    EXPECT_EQ(banks.front(), "Bank 1");
    EXPECT_EQ(banks.back(), "Bank 9");
    // Every bank lists 99 locations, numbered from 1. Empty ones read "Unused Patch", after the
    // same two spaces.
    ASSERT_EQ(firstBank.size(), 99u);
    EXPECT_EQ(firstBank[0], "1  Alpha");
    EXPECT_EQ(firstBank[1], "2  Unused Patch");
    EXPECT_EQ(firstBank[5], "6  Beta");
    EXPECT_EQ(firstBank[98], "99  Unused Patch");
    ASSERT_EQ(secondBank.size(), 99u);
    EXPECT_EQ(secondBank[2], "3  Gamma");
    EXPECT_EQ(secondBank[3], "4  Unused Patch");

    // The slot's patch went to bank 2, location 4, and nowhere else.
    ASSERT_TRUE(Settle(0));
    // Bank index 1 and patch index 3, as picked, are flash position (1, 3).
    const sim::SimPatch* stored = rig.synth->Flash().At(1, 3);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, rig.synth->Slot(slot).patch.name);
    // Alpha still being there shows the store touched only the picked location.
    EXPECT_EQ(rig.synth->Flash().At(0, 0)->name, "Alpha");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(SaveInSynthTest, AFlashProblemIsToldWithTheSynthesizersWordsAndTheDialogCloses)
{
    sim::SimConfig config;
    // With memory protect on, the simulated flash refuses the store. The editor must then pass on
    // the synthesizer's own reason.
    config.memoryProtect = true;
    Rig& rig = PlugSynth("Locked", config);
    LaunchWithPorts({rig.device});
    SettleAll(1);
    ASSERT_NE(ShowSlot(0, Ports().GetCurrentSlot()), nullptr);
    // No pick is made, so Save goes to the first location of the first bank, which must stay
    // empty.
    RunFromPatchWindow({Pressing("Save"), UntilClosed()});
    // The one alert joins its title and the synthesizer's words with a carriage return.
    EXPECT_EQ(alerts, (std::vector<std::string>{"Flash Problem\rMemory protect on"}));
    EXPECT_EQ(rig.synth->Flash().At(0, 0), nullptr);
}

TEST_F(SaveInSynthTest, ThePatchsOwnSynthesizerIsShownAndStoredToWhileAnotherIsCurrent)
{
    PlugSynth("Left");
    PlugSynth("Right");
    LaunchWithPorts({rigs[0]->device, rigs[1]->device});
    SettleAll(2);
    const uint8_t own = 0;
    const uint8_t current = 1;
    CPatch* patch = ShowSlot(own, 0);
    ASSERT_NE(patch, nullptr);
    // The patch in front makes its slot current; a slot chosen on the other
    // synthesizer's own panel takes the current slot there.
    rigs[current]->synth->PanelSlotFocus(1);
    ASSERT_TRUE(StepUntil([this] { return Ports().GetCurrentPort() == current; }));
    ASSERT_EQ(List().GetActivePatch(), patch);

    std::string second;
    std::vector<Action> steps{Do<D>([&](D& d) { second = Line(d, "In Synth"); })};
    // Location index 7 in bank 0. Only the patch's own synthesizer may get it there.
    PickIn(steps, "Patch:", 7);
    steps.push_back(Pressing("Save"));
    steps.push_back(UntilClosed());
    RunFromPatchWindow(std::move(steps));

    EXPECT_EQ(second, "In Synth:  Left");
    ASSERT_TRUE(Settle(own));
    EXPECT_NE(rigs[own]->synth->Flash().At(0, 7), nullptr);
    EXPECT_EQ(rigs[current]->synth->Flash().At(0, 7), nullptr);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(SaveInSynthTest, TheDialogClosesWhenThePatchsSynthesizerIsLostThoughAnotherRemains)
{
    PlugSynth("Left");
    PlugSynth("Right");
    LaunchWithPorts({rigs[0]->device, rigs[1]->device});
    SettleAll(2);
    // `own` is the port that is not current: with port 0 current, own is 1. Losing it must close
    // the dialog even though the current synthesizer stays.
    const uint8_t own = Ports().GetCurrentPort() == 0 ? 1 : 0;
    ASSERT_NE(ShowSlot(own, 0), nullptr);
    bool wasOpen = false;
    RunFromPatchWindow({Do<D>([&](D&) {
                            wasOpen = true;
                            // The unplug happens while the dialog is open. UntilClosed then waits
                            // until the dialog closes itself.
                            Unplug(*rigs[own]);
                        }),
                        UntilClosed()});
    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(Ports().HasSynth(own));
    EXPECT_TRUE(Ports().HasSynth(own == 0 ? 1 : 0));
}

TEST_F(SaveInSynthTest, SaveWhileTheSynthesizerAwaitsAnAnswerStoresOnceItHasAnswered)
{
    sim::SimConfig config;
    // Every reply from this synthesizer comes 300 ms late, so a request stays unanswered for many
    // ticks.
    config.latencyMs = 300;
    Rig& rig = PlugSynth("Slow", config);
    LaunchWithPorts({rig.device});
    SettleAll(1);
    const uint8_t slot = Ports().GetCurrentSlot();
    ASSERT_NE(ShowSlot(0, slot), nullptr);
    bool waitingAtSave = false;
    RunFromPatchWindow({Do<D>([&](D& d) {
                            // Another request goes out just before Save.
                            CSynthSettings settings = Ports().GetSynthSettings(0);
                            settings.SetMasterTune(5);
                            ASSERT_TRUE(Ports().SendSynthSettings(0, settings));
                            waitingAtSave = Ports().GetSynth(0)->IsWaitingForReply();
                            Click(testsupport::FindControl<CPushButtonView>(*d.GetRootView(), "Save"));
                        }),
                        UntilClosed()});
    EXPECT_TRUE(waitingAtSave);
    ASSERT_TRUE(Settle(0));
    // Both requests must arrive: the patch at the first location, and the master tune of 5.
    ASSERT_NE(rig.synth->Flash().At(0, 0), nullptr);
    EXPECT_EQ(rig.synth->Flash().At(0, 0)->name, rig.synth->Slot(slot).patch.name);
    EXPECT_EQ(rig.synth->Settings().masterTune, 5);
    EXPECT_TRUE(alerts.empty());
}

// Two synthesizers that call themselves the same are told apart by their
// ports wherever a person picks one: the dialog's line and the browser's
// menu of a patch file.
TEST_F(SaveInSynthTest, TwoSynthesizersOfOneNameAreToldApartByTheirPorts)
{
    testsupport::TempDir home;
    // HOME is pointed at a temporary folder so that the browser's disk view lists the patch file
    // saved there. The old value is kept and written back at the end.
    const char* oldHome = getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.Path().c_str(), 1);
    PlugSynth("Twin");
    PlugSynth("Twin");
    LaunchWithPorts({rigs[0]->device, rigs[1]->device});
    SettleAll(2);
    {
        // Saved by a document of the running editor's, outside its list.
        CPatch file;
        // Gives the new document the parts it lacks before it is saved and later read back by the
        // browser.
        file.ClearMissingParts();
        file.SetName("Lead");
        ASSERT_TRUE(file.SaveToFile(CFileSpec(home.File("Lead.pch"))));
    }
    // Slot 0 of the second synthesizer, whose line must carry "(Port 2)".
    ASSERT_NE(ShowSlot(1, 0), nullptr);
    std::string second;
    RunFromPatchWindow({Do<D>([&](D& d) { second = Line(d, "In Synth"); }), Pressing("Cancel"), UntilClosed()});
    EXPECT_EQ(second, "In Synth:  Twin (Port 2)");

    std::vector<std::string> captions;
    const platform::PopupPresenter previous =
        platform::SetPopupPresenter([&](const platform::PopupRequest& request) -> uint32_t {
            for (int i = 0; i < platform::GetMenuItemCount(request.menu); ++i)
                captions.push_back(platform::CaptionText(platform::GetMenuItem(request.menu, i).caption));
            return 0;
        });
    // Ctrl-B brings up the browser, which is then fetched through its window toggler.
    PressCtrl('B');
    Step(20);
    CBrowser* browser = CWindowTogglerEx<CBrowser>::Get();
    ASSERT_NE(browser, nullptr);
    const CHardDriveView& disk = browserviews::Disk(*browser);
    const CLVItemView* row = nullptr;
    for (const auto& item : disk.GetItems())
        if (item->text == "Lead.pch")
            row = item->view;
    ASSERT_NE(row, nullptr);
    const CRect frame = row->GetFrame();
    // The middle of the file's row, moved into screen coordinates for the simulated host.
    const CPoint middle =
        browser->ClientToScreen(CPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
    // A double click on the file's row makes the browser show its menu of synthesizers, which the
    // presenter records.
    desktop.Host().Click({middle.x, middle.y}, 2);
    Step(20);
    platform::SetPopupPresenter(previous);
    setenv("HOME", keptHome.c_str(), 1);
    // Both synthesizers appear, in port order, each told apart by its port number.
    EXPECT_EQ(captions, (std::vector<std::string>{"Twin (Port 1)", "Twin (Port 2)"}));
}
