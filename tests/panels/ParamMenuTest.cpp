// The parameter menu of a control, opened with a right click: its marks,
// its greyed entries and the assignments it makes through the maps.
#include "tests/panels/PanelTestFixture.h"

#include "panels/menu/KnobAssignmentMenu.h"
#include "panels/panel/Module.h"
#include "panels/items/PnlControl.h"
#include "patch/area/PatchBackground.h"
#include "patch/maps/CtrlMap.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "platform/menus/NativeMenu.h"
#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/molecules/ParamMolecules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

namespace {

using NSHarrowen::CPoint;

constexpr uint8_t kOscA = 7;
constexpr uint8_t kCompressor = 21;

// Shows pop-up menus to the test: every entry of the menu and its submenus
// as shown (enabled, checked), and the answer by caption.
class CMenuLook {
public:
    // One menu entry as it was shown.
    struct Entry {
        bool enabled;
        bool checked;
    };
    // Puts Present in place of the native pop-up for this object's lifetime and restores the saved
    // presenter in the destructor, so every menu a right click opens during a test is recorded and
    // answered here.
    CMenuLook() : previous_(platform::SetPopupPresenter([this](const platform::PopupRequest& r) { return Present(r); }))
    { }
    ~CMenuLook() { platform::SetPopupPresenter(std::move(previous_)); }

    // Captions to choose, front first; each menu shown takes one answer.
    std::deque<std::string> answers;
    // Of the last menu shown, by caption; a submenu's entries under
    // "submenu/caption".
    std::map<std::string, Entry> entries;
    std::vector<std::string> top; // its top-level captions
    int shown = 0;

private:
    // Walks the menu recursively, skipping separators. A submenu item gets its own entry (such as
    // "Morph") before its children, which are keyed by path, e.g. "Knob/Knob3 (used)". Only the
    // outermost call fills top; an entry whose key is already present overwrites the older one.
    void Collect(platform::MenuHandle menu, const std::string& prefix)
    {
        const bool isTop = prefix.empty();
        for (int i = 0; i < platform::GetMenuItemCount(menu); ++i) {
            const platform::MenuItem item = platform::GetMenuItem(menu, i);
            if (item.kind == platform::MenuItem::Kind::Separator) {
                continue;
            }
            const std::string caption = platform::CaptionText(item.caption);
            if (isTop) {
                top.push_back(caption);
            }
            entries[prefix + caption] = Entry{item.enabled, item.checked};
            if (item.kind == platform::MenuItem::Kind::Submenu) {
                Collect(item.submenu, prefix + caption + "/");
            }
        }
    }
    uint32_t Present(const platform::PopupRequest& request)
    {
        // Each menu shown replaces the previous record, so entries and top always describe the
        // latest menu only.
        ++shown;
        entries.clear();
        top.clear();
        Collect(request.menu, "");
        if (answers.empty()) {
            // With no answer queued the presenter returns 0 as the chosen number.
            return 0;
        }
        const std::string answer = answers.front();
        answers.pop_front();
        return platform::FindMenuNumberByText(request.menu, answer);
    }

    platform::PopupPresenter previous_;
};

class ParamMenuTest : public paneltest::PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // Every test starts with one oscillator at module index 1 of the area.
        osc = &AddModule(kOscA, 1);
    }
    CPoint OnControl(CModule& module, uint8_t param)
    {
        const NSHarrowen::CRect frame = module.GetControl(param)->GetFrame();
        // A point 10 pixels right of and 8 below the control's top left, taken to lie inside the
        // control.
        return CPoint(static_cast<int16_t>(frame.left + 10), static_cast<int16_t>(frame.top + 8));
    }
    void Choose(CModule& module, uint8_t param, const std::string& answer)
    {
        // The answer must be queued before the right click, because the presenter consumes it
        // while the click is being handled; the move first puts the pointer over the control, as a
        // user's would be.
        look.answers.push_back(answer);
        Move(OnControl(module, param));
        RightClick(OnControl(module, param));
    }
    void Apply(std::unique_ptr<CMolecule> molecule)
    {
        CMoleculePacket packet;
        packet.Append(std::move(molecule));
        // The molecule goes straight into the patch, as if the synthesizer had sent it. The tests
        // rely on this adding no undo step: after Apply and one menu choice, UndoCount is 1.
        patch->ApplyMoleculeList(packet);
    }

    CMenuLook look;
    CModule* osc = nullptr;
};

TEST_F(ParamMenuTest, AControlsMenuOffersEverythingButTheKeyboard)
{
    // An empty answer opens the menu just to read it.
    Choose(*osc, 2, "");
    ASSERT_EQ(look.shown, 1);
    EXPECT_EQ(look.top,
              (std::vector<std::string>{"Default value", "Zero morph", "Knob", "Morph", "MIDI Controller", "Help"}));
    EXPECT_TRUE(look.entries["Default value"].enabled);
    EXPECT_FALSE(look.entries["Zero morph"].enabled); // no morph group yet
    EXPECT_TRUE(look.entries["Morph/Group 1"].enabled);
    EXPECT_FALSE(look.entries["Knob/Disable"].enabled);
    EXPECT_FALSE(look.entries["Morph/Disable"].enabled);
    EXPECT_FALSE(look.entries["Knob/Knob1"].checked);
    // A right click on the panel body is the module menu instead.
    RightClick(CPoint(160, 80));
    EXPECT_EQ(look.top, (std::vector<std::string>{"Rename", "Help", "Delete"}));
}

TEST_F(ParamMenuTest, KnobsAreAssignedAsOneEditAndMarkedUsedElsewhere)
{
    // Captions count knobs from 1 and the map from 0, so "Knob3" is stored as knob 2.
    Choose(*osc, 2, "Knob3");
    uint8_t knob = 0;
    ASSERT_TRUE(patch->GetKnobMap().FindByParam(ParamAddress{kArea, 1, 2}, knob));
    EXPECT_EQ(knob, 2);
    EXPECT_EQ(UndoCount(), 1u);
    // Another parameter's menu shows the knob used, and it stays selectable.
    Choose(*osc, 3, "Knob3 (used)");
    EXPECT_TRUE(look.entries["Knob/Knob3 (used)"].enabled);
    EXPECT_FALSE(look.entries["Knob/Knob3 (used)"].checked);
    ASSERT_TRUE(patch->GetKnobMap().FindByParam(ParamAddress{kArea, 1, 3}, knob));
    EXPECT_EQ(knob, 2);
    // Its own menu ticks it.
    Choose(*osc, 3, "");
    EXPECT_TRUE(look.entries["Knob/Knob3 (used)"].checked);
    EXPECT_TRUE(look.entries["Knob/Disable"].enabled);
    // "Pedal" is knob 19.
    Choose(*osc, 3, "Pedal");
    patch->GetKnobMap().FindByParam(ParamAddress{kArea, 1, 3}, knob);
    EXPECT_EQ(knob, 19);
}

TEST_F(ParamMenuTest, ControllersAndTheOtherDialog)
{
    Choose(*osc, 2, "Main Volume");
    uint8_t controller = 0;
    ASSERT_TRUE(patch->GetCtrlMap().FindByParam(ParamAddress{kArea, 1, 2}, controller));
    EXPECT_EQ(controller, 7);
    Choose(*osc, 2, "");
    // The parameter's own controller counts as used.
    EXPECT_TRUE(look.entries["MIDI Controller/Main Volume (used)"].checked);
    EXPECT_FALSE(look.entries["MIDI Controller/Other ..."].checked);

    // The dialog double is scripted to assign controller 2; controllerShown records the controller
    // it was opened with, which is 7 here.
    panelServices.controllerResult = CPanelServicesInterface::kControllerAssign;
    panelServices.controllerChoice = 2;
    Choose(*osc, 2, "Other ...");
    EXPECT_EQ(panelServices.controllerShown, 7);
    patch->GetCtrlMap().FindByParam(ParamAddress{kArea, 1, 2}, controller);
    EXPECT_EQ(controller, 2);
    Choose(*osc, 2, "");
    EXPECT_TRUE(look.entries["MIDI Controller/Other ..."].checked);
    // Cancel changes nothing; remove takes it away.
    const size_t undo = UndoCount();
    panelServices.controllerResult = CPanelServicesInterface::kControllerCancel;
    // With a scripted cancel, the menu choice adds no undo step.
    Choose(*osc, 2, "Other ...");
    EXPECT_EQ(UndoCount(), undo);
    panelServices.controllerResult = CPanelServicesInterface::kControllerRemove;
    Choose(*osc, 2, "Other ...");
    EXPECT_FALSE(patch->GetCtrlMap().FindByParam(ParamAddress{kArea, 1, 2}, controller));
}

TEST_F(ParamMenuTest, MorphGroupsAreGreyedWhereNoMorphMayGoOrNoRoomIsLeft)
{
    // Its parameter 0 opens a menu in which the whole Morph submenu is greyed.
    CModule& comp = AddModule(kCompressor, 2, 1, 0);
    Choose(comp, 0, "");
    EXPECT_FALSE(look.entries["Morph"].enabled);
    Choose(*osc, 2, "Group 2");
    // group starts at 4, a value FindByParam must overwrite, so the check below sees the stored
    // group; "Group 2" is stored as 1.
    uint8_t group = 4;
    int32_t range = 0;
    ASSERT_TRUE(patch->GetMorphMap().FindByParam(ParamAddress{kArea, 1, 2}, group, range));
    EXPECT_EQ(group, 1);
    Choose(*osc, 2, "");
    EXPECT_TRUE(look.entries["Morph/Group 2"].checked);
    EXPECT_TRUE(look.entries["Zero morph"].enabled);

    // Fill the map to 24: a paired parameter needs room for two.
    uint8_t param = 0;
    // Starting from the one entry above, oscillators 3, 4 and 5 each add seven entries (parameters
    // 2 to 8), bringing the map to 22, and oscillator 6 adds parameters 2 and 3 to reach 24. They
    // sit in column 1 at rows 7, 14, 21 and 28.
    for (uint8_t module = 3; patch->GetMorphMap().GetEntries().size() < 24; ++module) {
        AddModule(kOscA, module, 1, static_cast<uint8_t>(7 * (module - 2)));
        for (param = 2; param <= 8 && patch->GetMorphMap().GetEntries().size() < 24; ++param) {
            Apply(std::make_unique<CMMorphAssign>(ParamAddress{kArea, module, param}, 0, 1, 0));
        }
    }
    // At 24 entries, the paired coarse tuning loses Group 1 while single parameter 3 keeps it.
    Choose(*osc, 0, ""); // coarse tuning, paired with the fine
    EXPECT_FALSE(look.entries["Morph/Group 1"].enabled);
    Choose(*osc, 3, "");
    EXPECT_TRUE(look.entries["Morph/Group 1"].enabled);
}

TEST_F(ParamMenuTest, DefaultValueAndZeroMorphAreLiveUndoableEdits)
{
    // Sets a non-default value outside the undo history, so the first Default value is the only
    // recorded edit.
    Apply(std::make_unique<CMParamChange>(kArea, 1, 2, 5));
    Choose(*osc, 2, "Default value");
    EXPECT_EQ(osc->GetValue(2), catalogue->GetBuilder(kOscA).GetDefault(2));
    EXPECT_EQ(UndoCount(), 1u);
    // Already at the default: sent and recorded again.
    Choose(*osc, 2, "Default value");
    EXPECT_EQ(UndoCount(), 2u);

    // Assigns parameter 2 to group 0 with a range of 9, which Zero morph then sets to 0.
    Apply(std::make_unique<CMMorphAssign>(ParamAddress{kArea, 1, 2}, 0, 9, 0));
    Choose(*osc, 2, "Zero morph");
    uint8_t group = 4;
    int32_t range = 1;
    patch->GetMorphMap().FindByParam(ParamAddress{kArea, 1, 2}, group, range);
    EXPECT_EQ(range, 0);
    patch->Undo();
    patch->GetMorphMap().FindByParam(ParamAddress{kArea, 1, 2}, group, range);
    EXPECT_EQ(range, 9);
}

TEST_F(ParamMenuTest, TheMorphGroupKnobsMenuAssignsTheKeyboardToItsOwnGroup)
{
    // The toolbar's morph group knobs: location 2, parameter = group.
    for (const uint8_t group : {0, 2, 3}) {
        // Location 2 addresses the toolbar's morph group knobs; RemoveMorphEntries drops the Morph
        // and Zero morph entries that the loop then checks for.
        CKnobAssignmentMenu menu(*patch, ParamAddress{2, 1, group});
        menu.RemoveMorphEntries();
        // Group 2 claims Note first, so group 3 finds it marked used; the stored keyboard
        // assignments are 1 for Velocity and 2 for Note.
        look.answers.push_back(group == 0 ? "Velocity" : group == 2 ? "Note" : "Note (used)");
        menu.TrackAndExecute(*area, CPoint(10, 10));
        for (const char* gone : {"Morph", "Zero morph"})
            EXPECT_EQ(std::count(look.top.begin(), look.top.end(), gone), 0) << gone << " " << int(group);
        EXPECT_EQ(patch->GetMorphMap().GetKeyboardAssign(group), group == 0 ? 1u : 2u) << int(group);
    }
    // Group 1 was never chosen and keeps 0.
    EXPECT_EQ(patch->GetMorphMap().GetKeyboardAssign(1), 0u);
    // "Default value" of a group knob changes nothing (there is no control).
    CKnobAssignmentMenu menu(*patch, ParamAddress{2, 1, 0});
    const size_t undo = UndoCount();
    // Executes the command directly, without showing the menu.
    menu.Execute(CKnobAssignmentMenu::kDefaultValue);
    EXPECT_EQ(UndoCount(), undo);
}

} // namespace
