// The contact lost while edits wait for the synthesizer: the window keeps
// every edit made, and once the synthesizer is back, Download To Slot sends
// the window to a slot.

#include "tests/integration/soak/SoakDriver.h"
#include "tests/dialogs/SlotDialogViews.h"

#include "dialogs/slot/DialogSlot.h"
#include "editor/windows/SavePatchAlert.h"
#include "framework/views/StaticTextView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/RadioButtonView.h"
#include "platform/windows/Window.h"

#include <functional>
#include <string>
#include <vector>

using namespace NSHarrowen;
using namespace editorcommands;

namespace editortest {

namespace {

// The synthesizer stops answering while edits wait behind an unanswered
// one: when the contact is lost, the window keeps every edit, marked as
// changed and no longer linked, and the alert says so. Once the
// synthesizer is back, Download To Slot sends the kept window to a slot.
class LostContactTest : public SoakDriver {
protected:
    // A synthesizer that takes a moment to answer, on the MIDI wire's pace.
    sim::SimConfig SynthConfig() const override
    {
        sim::SimConfig config;
        config.latencyMs = 40;
        config.paceAtWireRate = true;
        return config;
    }
};

TEST_F(LostContactTest, TheWindowKeepsEveryEditAndDownloadToSlotSendsIt)
{
    ASSERT_NO_FATAL_FAILURE(ShowSlot());
    std::mt19937 random(5);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(PlaceModule(random));
    ASSERT_TRUE(Settle());
    // The cable is pulled: from here nothing reaches either side.
    synth_->Config().lossy = sim::SimLossRates{1.0, 0.0, 1};
    queueing_ = true;
    const std::vector<std::function<bool()>> edits = {
        [&] { return PlaceModule(random); },   [&] { return TurnKnob(random); },   [&] { return DrawCable(random); },
        [&] { return RenameByTitle(random); }, [&] { return MoveModule(random); }, [&] { return DeleteModule(random); },
        [&] { return PlaceModule(random); },   [&] { return History(kUndo); },     [&] { return History(kRedo); },
        [&] { return ValueKey(random); },      [&] { return DrawCable(random); },  [&] { return PlaceModule(random); },
    };
    for (const auto& edit : edits)
        edit();
    ASSERT_TRUE(Ports().HasSynth(0)) << "the contact was lost before the edits were made";
    const sim::SimPatch made = Written();
    const size_t modules = Modules().size();

    ASSERT_TRUE(StepUntil([&] { return Ports().GetPort(0) == nullptr; }, 3000)) << LinkState();
    ASSERT_EQ(alerts.size(), 1u) << Alerts();
    EXPECT_NE(alerts[0].find("Port 1: Lost contact."), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("The synthesizer may lack the last edits"), std::string::npos) << alerts[0];
    // The whole text fits the box: its last sentence shows too.
    EXPECT_TRUE(alerts[0].ends_with("Open the MIDI dialog and enable the port again.")) << alerts[0];
    EXPECT_FALSE(patch->IsLinked());
    EXPECT_TRUE(patch->HasWindow());
    EXPECT_TRUE(patch->IsDirty());
    EXPECT_NE(view->GetTitle().find('*'), std::string::npos) << view->GetTitle();
    EXPECT_EQ(soak::Listed(soak::PatchDifferences(Written(), made)), "") << "an edit was taken back";
    // The undo history is kept: the Edit menu's Undo takes the last edit (a
    // module placed) back and its Redo brings it again. Undoing further
    // would lose the names given meanwhile, which are no undo steps.
    ASSERT_TRUE(History(kUndo));
    EXPECT_EQ(Modules().size(), modules - 1);
    ASSERT_TRUE(History(kRedo));
    EXPECT_EQ(soak::Listed(soak::PatchDifferences(Written(), made)), "") << "the redo differs";

    // The synthesizer is found again (the MIDI set-up's Apply opens the
    // port), and the kept window goes to slot B.
    alerts.clear();
    synth_->Config().lossy.reset();
    Ports().OpenPort(0, Ports().GetInputIndex(0), Ports().GetOutputIndex(0));
    ASSERT_TRUE(StepUntil([&] { return Ports().HasSynth(0); }));
    ASSERT_TRUE(Settle());
    // Slot B clicked in the slot dialog, then OK.
    int clicks = 0;
    operate = [&](CABCWindow& window) {
        auto* slots = dynamic_cast<CDialogSlot*>(&window);
        if (!slots || !slotdialog::SlotButton(*slots, 0, 1))
            return false;
        const CNativeControlView* button = clicks++ == 0
            ? static_cast<CNativeControlView*>(slotdialog::SlotButton(*slots, 0, 1))
            : slotdialog::Button(*slots, "OK");
        const platform::Rect r = platform::GetWindowRect(button->GetHandle());
        desktop.Host().Click({r.left + 6, r.top + 6});
        return true;
    };
    UpdateMenus();
    ASSERT_TRUE(IsEnabled(kDownloadToSlot));
    Choose(kDownloadToSlot);
    operate = nullptr;
    ASSERT_TRUE(StepUntil([&] { return patch->IsLinked() && Settle(); })) << LinkState();
    EXPECT_EQ(patch->GetSlot(), 1);
    sim::SimPatch sent = synth_->Slot(1).patch;
    sent.text = made.text;
    EXPECT_EQ(soak::Listed(soak::PatchDifferences(made, sent)), "");
    EXPECT_TRUE(alerts.empty()) << Alerts();
}

// Every slot's window open, edits waiting in one of them when the cable is
// pulled: after "Lost contact" only that window is marked changed (the
// others show what their slots hold), and the quit asks about it alone,
// naming it by its title.
TEST_F(LostContactTest, OnlyAWindowTheSynthesizerMayLackEditsOfIsMarkedChanged)
{
    const uint8_t slots = Ports().GetSynth(0)->GetSlotCount();
    for (uint8_t slot = 0; slot < slots; ++slot)
        List().ShowSlotPatch(0, slot);
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(ShowSlot(false));
    // The hand works in the slot's window, in front of the others.
    view->BringToFront();
    Pump();
    std::vector<CPatch*> untouched;
    for (uint8_t slot = 0; slot < slots; ++slot) {
        CPatch* shown = List().FindPatchInSlot(0, slot);
        ASSERT_TRUE(shown && shown->HasWindow()) << int(slot);
        ASSERT_FALSE(shown->IsDirty()) << int(slot);
        if (shown != patch)
            untouched.push_back(shown);
    }
    ASSERT_FALSE(untouched.empty());
    synth_->Config().lossy = sim::SimLossRates{1.0, 0.0, 1};
    queueing_ = true;
    std::mt19937 random(7);
    ASSERT_TRUE(PlaceModule(random));
    ASSERT_TRUE(StepUntil([&] { return Ports().GetPort(0) == nullptr; }, 3000)) << LinkState();
    EXPECT_TRUE(patch->IsDirty());
    for (const CPatch* other : untouched)
        EXPECT_FALSE(other->IsDirty()) << other->GetTitle() << ": marked changed, though its slot holds it";

    std::vector<std::string> asked;
    operate = [&](CABCWindow& window) {
        auto* box = dynamic_cast<CSavePatchAlert*>(&window);
        if (box) {
            asked.push_back(box->GetText()->GetText());
            box->GetButton(CSavePatchAlert::kNo)->Click();
        }
        return box != nullptr;
    };
    const std::string title = patch->GetTitle();
    EXPECT_TRUE(Quit());
    EXPECT_EQ(asked, std::vector<std::string>{"Save changes to \"" + title + "\"?"});
}

} // namespace

} // namespace editortest
