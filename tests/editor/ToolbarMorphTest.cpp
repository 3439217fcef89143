// The toolbar's morph groups and load meters with a local patch: what drives
// each group, selecting a group by a click, turning a group's knob.

#include "tests/editor/EditorFixture.h"
#include "tests/editor/ToolbarFixture.h"

#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "editor/toolbar/MorphContainer.h"
#include "editor/toolbar/ToolbarLoads.h"
#include "panels/items/PnlKnobs.h"
#include "panels/widgets/TextView.h"
#include "patch/document/Patch.h"
#include "patch/edit/UndoHistory.h"
#include "patch/maps/MorphMap.h"
#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/protocol/MidiCtrlNames.h"

#include <memory>
#include <string>
#include <vector>

using namespace NSHarrowen;
using namespace editortest;

namespace {

// Combines the plain editor fixture with the toolbar helpers, so each test starts with the
// application launched and its frame placed at 0,0 with size 1024×768, where toolbar points map to
// fixed screen points.
class ToolbarMorphTest : public ToolbarFixture<EditorTest> {
protected:
    // Relies on the New command leaving an active patch; the 50 ms step lets the new window open
    // before the active patch is read.
    CPatch& NewPatch()
    {
        Choose(editorcommands::kNew);
        Step(50);
        return *app->GetPatches()->GetActivePatch();
    }
    // The patch receives assignments as from its file or synthesizer.
    void Receive(CPatch& patch, std::unique_ptr<CMolecule> molecule)
    {
        // One assignment per packet, then every window is updated and messages are pumped, so the
        // toolbar texts are redrawn before a test reads them.
        CMoleculePacket packet;
        packet.Append(std::move(molecule));
        patch.ApplyMoleculeList(packet);
        UpdateAllWindows();
        Pump();
    }
    std::string GroupText(uint8_t group) { return FindInToolbar<CMorphContainer>()->GetText(group).GetText(); }
    // The middle of group g's column, below its knob.
    int GroupX(int group) { return 440 + 39 * group + 3; }
};

ParamAddress Group(uint8_t group)
{
    // The address that the group knob assignments, the controller assignments and the patch's
    // parameter focus use for morph group `group` in these tests.
    return ParamAddress{2, 1, group};
}

} // namespace

TEST_F(ToolbarMorphTest, EachGroupTellsWhatDrivesItTheKeyboardBeforeAControllerBeforeAKnob)
{
    CPatch& patch = NewPatch();
    for (uint8_t group = 0; group < 4; ++group)
        EXPECT_EQ(GroupText(group), "--") << "driven by nothing";
    // Knob index 0 reads "Kn 1" and 17 reads "Kn 18", so the text is the index plus one; index 19
    // reads "Pedal" instead.
    Receive(patch, std::make_unique<CMKnobAssign>(Group(0), 0));
    Receive(patch, std::make_unique<CMKnobAssign>(Group(1), 17));
    Receive(patch, std::make_unique<CMKnobAssign>(Group(2), 19));
    EXPECT_EQ(GroupText(0), "Kn 1");
    EXPECT_EQ(GroupText(1), "Kn 18");
    EXPECT_EQ(GroupText(2), "Pedal");
    Receive(patch, std::make_unique<CMCtrlAssign>(Group(1), 1));
    EXPECT_EQ(GroupText(1), GetMidiCtrlShortName(1)) << "a controller wins over a knob";
    // Groups 1 and 3 get keyboard assignments; group 1 already has both a knob and a controller,
    // and it still shows the keyboard's text.
    Receive(patch, std::make_unique<CMMorphKeyboardAssign>(1, 1));
    Receive(patch, std::make_unique<CMMorphKeyboardAssign>(3, 2));
    EXPECT_EQ(GroupText(1), "Vel") << "the keyboard wins over everything";
    EXPECT_EQ(GroupText(3), "Note");
    // Without this, closing would raise the save question and wait on it.
    patch.ClearDirty(); // no save question
    Choose(editorcommands::kClose);
    Step(50);
    ASSERT_EQ(app->GetPatches()->GetActivePatch(), nullptr);
    // With no active patch the texts are empty, not the "--" of an unassigned group.
    for (uint8_t group = 0; group < 4; ++group)
        EXPECT_EQ(GroupText(group), "") << "no patch, no texts";
}

TEST_F(ToolbarMorphTest, ClickingAGroupSelectsItForNewMorphsOnlyWithAnActivePatch)
{
    // The selection byte is zero-based, so the first group reads 0.
    EXPECT_EQ(Toolbar().GetSelectionByte(), 0) << "group 1 at start";
    // GroupX(2) is 440 + 78 + 3 = 521, and y 54 is below the knob, inside group 2's column.
    Click(GroupX(2), 24 + 30);
    EXPECT_EQ(Toolbar().GetSelectionByte(), 0) << "no patch: the click changes nothing";
    NewPatch();
    Click(GroupX(2), 24 + 30);
    EXPECT_EQ(Toolbar().GetSelectionByte(), 2);
    const platform::PixelBuffer screen = Screen();
    // Pixel masks off the top byte, so only the RGB of the frame's corner at x 518 is compared.
    EXPECT_EQ(Pixel(screen, 440 + 39 * 2, 24), 0xC4F6EDu) << "the selected group's frame";
    EXPECT_EQ(Pixel(screen, 440, 24), 0xBFBFBFu) << "the others' frames are grey";
}

TEST_F(ToolbarMorphTest, TurningAGroupKnobChangesTheGroupValueLiveWithoutAnUndoStep)
{
    CPatch& patch = NewPatch();
    const size_t undoBefore = UndoableSteps();
    CPnlControl* knob = Toolbar().GetMorphEntry(1);
    ASSERT_NE(knob, nullptr);
    const CRect f = knob->GetFrame();
    // Dragged upwards from the knob's body.
    const int x = f.left + f.Width() / 2;
    const int y = f.top + f.Height() / 2;
    // Forty diagonal moves of one pixel, 20 ms apart, drag the knob up and right over 800 ms.
    Press(x, y);
    for (int dy = 1; dy <= 40; ++dy) {
        desktop.Host().MoveMouse(At(x + dy, y - dy));
        Step(20);
    }
    Release(x + 40, y - 40);
    Step(50);
    EXPECT_GT(patch.GetMorphMap().GetGroupValue(1), 0);
    EXPECT_EQ(knob->GetValue(), patch.GetMorphMap().GetGroupValue(1));
    // Live knob turns must leave the undo history's length as it was.
    EXPECT_EQ(UndoableSteps(), undoBefore);
    EXPECT_EQ(Toolbar().GetSelectionByte(), 1) << "clicking the knob also selects its group";
    EXPECT_EQ(patch.GetParamFocus(), Group(1));
}

TEST(ToolbarLoads, TheMetersValuesMarksAndTextsFollowTheCycleAndMemoryLoads)
{
    struct Case {
        double area0, area1, memory0, memory1, polyStored;
        LoadMeterDisplay sum, poly;
    };
    // Row 2 shows the rounding: 60.04 + 40 gives sum 100 with the mark set, while its text is
    // still "100.0%". Row 4: memory 60 + 50 sets the mark and the text "Mem", yet the value stays
    // the area sum 30.
    const std::vector<Case> cases{
        {60.0, 40.0, 10, 20, 40.0, {100, false, "100.0%"}, {40, false, "40.0%"}},
        {60.04, 40.0, 10, 20, 40.0, {100, true, "100.0%"}, {40, false, "40.0%"}},
        {0.0, 99.2, 0, 0, 99.2, {100, false, "99.2%"}, {100, false, "99.2%"}},
        {10.0, 20.0, 60, 50, 50.0, {30, true, "Mem"}, {20, false, "20.0%"}},
        {10.0, 20.0, 10, 101, 101.0, {30, true, "Mem"}, {20, true, "Mem"}},
        {10.0, 120.0, 10, 101, 120.0, {100, true, "Mem"}, {100, true, "120.0%"}},
        {0.0, 0.0, 0, 0, 0.0, {0, false, "0.0%"}, {0, false, "0.0%"}},
    };
    for (const Case& c : cases) {
        // Only the index 0 entry, the area, and the index 3 entry, the memory, are filled for the
        // two kinds; every other entry stays zero.
        ToolbarLoads::KindLoads loads{};
        loads[0][0] = c.area0;
        loads[1][0] = c.area1;
        loads[0][3] = c.memory0;
        loads[1][3] = c.memory1;
        const ToolbarLoads shown = ToolbarLoads::Compute(loads, c.polyStored);
        EXPECT_EQ(shown.sum, c.sum) << c.area0 << " + " << c.area1;
        EXPECT_EQ(shown.polyArea, c.poly) << c.area1;
    }
}
