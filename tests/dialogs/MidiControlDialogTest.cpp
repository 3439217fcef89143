/*
 * Tests the dialog that assigns a MIDI controller to a module parameter, which a control's
 * right-click menu opens. The fixture launches the editor and swaps in a popup presenter that
 * answers each menu with the next queued entry text. It builds a local patch with two named
 * oscillators in one area and reads assignments back from the patch's controller map. Each test
 * queues a script of dialog steps, then opens the dialog with a right click; the script plays
 * while the dialog runs modally, and ScriptDone confirms every step was played.
 */
#include "tests/dialogs/DialogsFixture.h"

#include "dialogs/midicontrol/DialogMIDIControl.h"
#include "framework/controls/PushButtonView.h"
#include "framework/lists/ListBoxView.h"
#include "panels/items/PnlControl.h"
#include "panels/panel/Module.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/Patch.h"
#include "patch/maps/CtrlMap.h"
#include "platform/windows/Window.h"
#include "platform/input/Keys.h"
#include "platform/menus/NativeMenu.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/protocol/MidiCtrlNames.h"
#include "tests/support/ViewFinder.h"

#include <deque>

using namespace NSHarrowen;
using namespace dialogstest;

namespace {

// The area that holds the test modules; every dump and ParamAddress here uses it.
constexpr uint8_t kPoly = 1;
// The module type given to both oscillators in the dump.
constexpr uint8_t kOscA = 7;

class MidiControlDialogTest : public DialogsTest {
protected:
    using ControlStep = ScriptStep<CDialogMIDIControl>;

    void SetUp() override
    {
        DialogsTest::SetUp();
        // Launched with no synthesizer plugged, so the patches made here stay local.
        Launch();
        // The presenter is replaced for the whole test; the old one is kept so TearDown can put it
        // back.
        previousPresenter_ = platform::SetPopupPresenter([this](const platform::PopupRequest& request) {
            // With no answer queued, the menu returns 0 and nothing is chosen.
            if (menuAnswers_.empty())
                return 0u;
            const std::string answer = menuAnswers_.front();
            menuAnswers_.pop_front();
            // Looks up the command number of the entry whose text matches. Answers are used in
            // queue order, so they must be pushed in the order the menus appear.
            return platform::FindMenuNumberByText(request.menu, answer);
        });
    }
    void TearDown() override
    {
        // Restored before the base TearDown, so no presenter that refers to this fixture outlives
        // it.
        platform::SetPopupPresenter(std::move(previousPresenter_));
        DialogsTest::TearDown();
    }
    // A new local patch with two oscillators named "Lead" and "Sub".
    CPatch& PatchWithOscillators()
    {
        // Ctrl+N makes a new patch, which Patches().back() then takes to be the newest.
        PressCtrl('N');
        Step(100);
        CPatch& patch = *Patches().back();
        CMoleculePacket packet;
        auto modules = std::make_unique<CMModuleDump>(kPoly);
        // Modules 1 and 2, both of type kOscA, are placed at (0,0) and (0,8).
        modules->AddModule(1, kOscA, 0, 0);
        modules->AddModule(2, kOscA, 0, 8);
        packet.Append(std::move(modules));
        auto names = std::make_unique<CMModuleNameDump>(kPoly);
        names->AddName(1, "Lead");
        names->AddName(2, "Sub");
        packet.Append(std::move(names));
        // One packet carries the modules and their names, and both are applied together.
        patch.ApplyMoleculeList(packet);
        Step(100);
        return patch;
    }
    CModule& Module(CPatch& patch, uint8_t index)
    {
        // A dynamic_cast to a reference throws std::bad_cast if the object found is not a CModule.
        return dynamic_cast<CModule&>(*patch.GetArea(kPoly)->FindModule(index));
    }
    // A right click on a module's control, answering its menu.
    void ChooseOnControl(CPatch& patch, uint8_t module, uint8_t param, const std::string& answer)
    {
        // The answer is queued before the click, because the presenter is asked while the click is
        // handled.
        const CPnlControl* control = Module(patch, module).GetControl(param);
        ASSERT_NE(control, nullptr);
        menuAnswers_.push_back(answer);
        const CRect frame = control->GetFrame();
        // Aims at the centre of the control, converted from window to screen coordinates.
        const platform::Point at = platform::ClientToScreen(
            control->GetWindow()->GetHandle(), {frame.left + frame.Width() / 2, frame.top + frame.Height() / 2});
        desktop.Host().MoveMouse(at);
        Pump();
        desktop.Host().Click(at, 2);
        Pump();
        Step(100);
    }
    uint8_t ControllerOf(const CPatch& patch, uint8_t module, uint8_t param)
    {
        // Stays kNone when the map holds no controller for that parameter.
        uint8_t controller = CMidiCtrlByte::kNone;
        patch.GetCtrlMap().FindByParam(ParamAddress{kPoly, module, param}, controller);
        return controller;
    }
    static CListBoxView* List(const CDialogMIDIControl& d)
    {
        return testsupport::FindView<CListBoxView>(*d.GetRootView());
    }
    static CPushButtonView* Button(const CDialogMIDIControl& d, const std::string& label)
    {
        return testsupport::FindControl<CPushButtonView>(*d.GetRootView(), label);
    }
    // The rows the list shows selected.
    static std::vector<int> SelectedRows(const CDialogMIDIControl& d)
    {
        const CListBoxData& data = *List(d)->GetData();
        std::vector<int> rows;
        for (int row = 0; row < data.GetRowCount(); ++row)
            if (data.IsRowSelected(row))
                rows.push_back(row);
        return rows;
    }
    // The one row shown selected; -1 for none or more.
    static int SelectedRow(const CDialogMIDIControl& d)
    {
        const std::vector<int> rows = SelectedRows(d);
        // Gives -1 for no selected row or several, as after a Control click has cleared the
        // selection.
        return rows.size() == 1 ? rows.front() : -1;
    }
    ControlStep ClickRow(uint16_t row, bool withControl = false)
    {
        return Do<CDialogMIDIControl>([this, row, withControl](CDialogMIDIControl& d) {
            // RowRect is in the dialog's client coordinates; +5,+2 lands just inside the row's
            // top-left corner.
            const CRect r = List(d)->GetGrid()->RowRect(row);
            // Control is held only around the click. The last test shows that a Control click on
            // the selected row leaves no row selected.
            if (withControl)
                desktop.Host().PressKey(platform::kVKControl);
            desktop.Host().Click(platform::ClientToScreen(d.GetHandle(), {r.left + 5, r.top + 2}));
            if (withControl)
                desktop.Host().ReleaseKey(platform::kVKControl);
        });
    }
    ControlStep ClickButton(const std::string& label)
    {
        return Do<CDialogMIDIControl>([this, label](CDialogMIDIControl& d) {
            const CPushButtonView* button = Button(d, label);
            ASSERT_NE(button, nullptr) << label;
            Click(button);
        });
    }

private:
    std::deque<std::string> menuAnswers_;
    platform::PopupPresenter previousPresenter_;
};

} // namespace

TEST_F(MidiControlDialogTest, OtherAssignsThePickedControllerRemoveTakesItAwayAndCancelChangesNothing)
{
    CPatch& patch = PatchWithOscillators();
    ChooseOnControl(patch, 2, 0, "Main Volume");
    // Main Volume is controller 7.
    ASSERT_EQ(ControllerOf(patch, 2, 0), 7);
    const std::string paramName = Module(patch, 2).GetControl(0)->GetParamName();

    Script<CDialogMIDIControl>({Do<CDialogMIDIControl>([&](CDialogMIDIControl& d) {
                                    // Its caption says what it is for.
                                    EXPECT_EQ(platform::GetWindowText(d.GetHandle()), "Assign MIDI Controller");
                                    EXPECT_EQ(d.GetHelpContext(), 60u);
                                    const CListBoxData& data = d.GetData();
                                    // 119 rows: the 121 controllers 0-120 less 32 and 64.
                                    ASSERT_EQ(data.GetRowCount(), 119);
                                    EXPECT_EQ(data.GetColumnTitle(1), "MIDI Ctrl");
                                    EXPECT_EQ(data.GetColumnTitle(2), "Module");
                                    EXPECT_EQ(data.GetColumnTitle(3), "Parameter");
                                    // 0-31, 33-63 and 65-120: no rows for 32, 64 and none.
                                    EXPECT_EQ(data.GetCellText(0, 31), "31");
                                    // Row indexes fall one behind after 31 and two behind after
                                    // 63, so row 62 shows 63 and row 63 shows 65.
                                    EXPECT_EQ(data.GetCellText(0, 32), "33");
                                    EXPECT_EQ(data.GetCellText(0, 62), "63");
                                    EXPECT_EQ(data.GetCellText(0, 63), "65");
                                    EXPECT_EQ(data.GetCellText(0, 118), "120");
                                    for (uint8_t controller : {32, 64, 121})
                                        EXPECT_EQ(d.RowOfController(controller), CDialogMIDIControl::kNoRow);
                                    EXPECT_EQ(data.GetCellText(1, 7), GetMidiCtrlName(7));
                                    // Unnamed controllers show their number and an empty name.
                                    for (uint8_t controller = 0; controller < 121; ++controller) {
                                        const uint16_t row = d.RowOfController(controller);
                                        if (row == CDialogMIDIControl::kNoRow)
                                            continue;
                                        EXPECT_EQ(data.GetCellText(0, row), std::to_string(controller));
                                        EXPECT_EQ(data.GetCellText(1, row),
                                                  HasMidiCtrlName(controller) ? GetMidiCtrlName(controller)
                                                                              : std::string());
                                    }
                                    // Row 7 shows controller 7, given above to module 2's
                                    // parameter 0; below 32 a row's index equals its controller.
                                    EXPECT_EQ(data.GetCellText(2, 7), "Sub");
                                    EXPECT_EQ(data.GetCellText(3, 7), paramName);
                                    // Controller 10 is still free at this point.
                                    EXPECT_EQ(data.GetCellText(2, 10), "");
                                    // Without a controller the first row is selected.
                                    EXPECT_EQ(SelectedRows(d), std::vector<int>{0});
                                    EXPECT_EQ(d.GetFocusView(), Button(d, "OK"));
                                    // The first column edge is at 30, then the columns are 80 and
                                    // 100 wide, and the last takes the rest of the grid width less
                                    // 210.
                                    const std::vector<int16_t>& edges = List(d)->GetColumnEdges();
                                    ASSERT_EQ(edges.size(), 4u);
                                    EXPECT_EQ(edges[0], 30);
                                    EXPECT_EQ(edges[1] - edges[0], 80);
                                    EXPECT_EQ(edges[2] - edges[1], 100);
                                    EXPECT_EQ(edges[3] - edges[2], List(d)->GetGrid()->GetFrame().Width() - 210);
                                }),
                                ClickRow(10), ClickButton("OK")});
    // Opens the dialog for module 1's parameter 1. The script above plays inside it, picks row 10,
    // which is controller 10, and presses OK.
    ChooseOnControl(patch, 1, 1, "Other ...");
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(ControllerOf(patch, 1, 1), 10);
    // Module 2's controller 7 is left as it was.
    EXPECT_EQ(ControllerOf(patch, 2, 0), 7);

    Script<CDialogMIDIControl>({Do<CDialogMIDIControl>([](CDialogMIDIControl& d) {
                                    EXPECT_EQ(SelectedRows(d), std::vector<int>{10}); // the parameter's controller
                                    EXPECT_EQ(d.GetData().GetCellText(2, 10), "Lead");
                                }),
                                ClickRow(20), ClickButton("Cancel")});
    // Row 20 is picked and then Cancel is pressed, so controller 10 must stay assigned.
    ChooseOnControl(patch, 1, 1, "Other ...");
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(ControllerOf(patch, 1, 1), 10);

    // Remove ends the script with no OK after it; a dialog still open after it would fail at the
    // tick limit.
    Script<CDialogMIDIControl>({ClickButton("Remove")});
    ChooseOnControl(patch, 1, 1, "Other ...");
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(ControllerOf(patch, 1, 1), CMidiCtrlByte::kNone);
    EXPECT_EQ(ControllerOf(patch, 2, 0), 7);
}

// The controller is chosen by keys too: Tab reaches the list, Down moves its
// row, and Return is OK.
TEST_F(MidiControlDialogTest, TabReachesTheListWhereDownPicksTheNextControllerAndReturnAssignsIt)
{
    CPatch& patch = PatchWithOscillators();
    std::set<const CView*> met;
    std::vector<ControlStep> steps;
    // Five Tab presses record each focused view before the check that no control was missed.
    TabRound(steps, met, 5);
    steps.push_back(Do<CDialogMIDIControl>(
        [&met](CDialogMIDIControl& d) { EXPECT_EQ(UnreachedControls(d, met), std::vector<std::string>{}); }));
    // A waiting step: it presses Tab and answers false until the list holds the focus, so it takes
    // as many ticks as needed.
    steps.push_back([this](CDialogMIDIControl& d) {
        if (d.GetFocusView() == List(d))
            return true;
        PressKey(platform::kVKTab);
        return false;
    });
    std::vector<int> rows;
    // Each step records the selected row before pressing Down. rows[0] is the row before the first
    // press, rows[1] the row after it, and rows[2] the row after both presses, which is the one
    // Return assigns.
    const auto Down = [&] {
        return Do<CDialogMIDIControl>([&](CDialogMIDIControl& d) {
            rows.push_back(SelectedRow(d));
            PressKey(platform::kVKDown);
        });
    };
    steps.push_back(Down());
    steps.push_back(Down());
    steps.push_back(Do<CDialogMIDIControl>([&](CDialogMIDIControl& d) {
        rows.push_back(SelectedRow(d));
        PressKey(platform::kVKReturn);
    }));
    Script<CDialogMIDIControl>(std::move(steps));
    ChooseOnControl(patch, 1, 1, "Other ...");
    EXPECT_TRUE(ScriptDone());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], rows[1] + 1);
    ASSERT_GE(rows[2], 0);
    ASSERT_LT(rows[2], 32); // a row's controller is its number below 32
    EXPECT_EQ(ControllerOf(patch, 1, 1), rows[2]);
}

TEST_F(MidiControlDialogTest, TheRowsShowTheModulesOfTheMapsOwnPatchNotTheActiveOne)
{
    CPatch& clicked = PatchWithOscillators();
    ChooseOnControl(clicked, 2, 0, "Modulation Wheel");
    // Modulation Wheel is controller 1, so it is row 1.
    ASSERT_EQ(ControllerOf(clicked, 2, 0), 1);
    // Another patch with other modules at the same places comes to the front.
    CPatch& front = PatchWithOscillators();
    // Renames module 2 of the front patch only; the dialog must still show the clicked patch's
    // "Sub".
    CMoleculePacket packet;
    auto names = std::make_unique<CMModuleNameDump>(kPoly);
    names->AddName(2, "Other");
    packet.Append(std::move(names));
    front.ApplyMoleculeList(packet);
    ASSERT_NE(&front, &clicked);

    // The start value is neither kNone nor an expected controller, so the check proves
    // RunMidiControl wrote `chosen`.
    uint8_t chosen = 99;
    Script<CDialogMIDIControl>({Do<CDialogMIDIControl>([](CDialogMIDIControl& d) {
                                    EXPECT_EQ(d.GetData().GetCellText(2, 1), "Sub");
                                    EXPECT_EQ(SelectedRows(d), std::vector<int>{1});
                                }),
                                // A Control click takes the selection away: OK then answers none.
                                ClickRow(1, true), Do<CDialogMIDIControl>([](CDialogMIDIControl& d) {
                                    EXPECT_EQ(SelectedRows(d), std::vector<int>{});
                                }),
                                ClickButton("OK")});
    // Runs the dialog straight on the clicked patch, with no right click; OK with no selected row
    // must answer kNone.
    EXPECT_EQ(dialogs.RunMidiControl(clicked, 1, chosen), CDialogMIDIControl::kResultOk);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(chosen, CMidiCtrlByte::kNone);
}

TEST(MidiCtrlByte, LargerValuesAreNone)
{
    // Values up to 121 are kept as given, and larger ones become 121, the same as a default-built
    // value's kNone.
    EXPECT_EQ(CMidiCtrlByte(120).Get(), 120);
    EXPECT_EQ(CMidiCtrlByte(121).Get(), 121);
    EXPECT_EQ(CMidiCtrlByte(200).Get(), 121);
    EXPECT_EQ(CMidiCtrlByte().Get(), CMidiCtrlByte::kNone);
}
