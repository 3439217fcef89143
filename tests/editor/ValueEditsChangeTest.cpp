// Values and morph amounts changed in a patch window are changes of the
// patch as every other edit is: "*" in the title, and closing asks whether
// to save them. Values the synthesizer reports of its own are not.
#include "tests/editor/PatchWindowFixture.h"
#include "tests/editor/SynthEditorFixture.h"

#include "editor/app/EditorCommands.h"
#include "editor/windows/SavePatchAlert.h"
#include "framework/controls/PushButtonView.h"
#include "framework/files/FileSpec.h"
#include "framework/views/StaticTextView.h"
#include "panels/items/PnlControl.h"
#include "panels/panel/Module.h"
#include "patch/document/Patch.h"
#include "patch/maps/MorphMap.h"
#include "platform/input/Keys.h"
#include "synth/molecules/AssignMolecules.h"

#include <functional>
#include <string>
#include <vector>

using namespace NSHarrowen;
using namespace editorcommands;

namespace editortest {

namespace {

constexpr uint8_t kOscA = 7;
constexpr uint8_t kCoarse = 0; // OscA's big knob, with its two small arrows

// Tells whether a window close asked the save question, and answers Cancel.
std::function<bool(CABCWindow&)> CountSaveQuestions(std::vector<std::string>& asked)
{
    return [&asked](CABCWindow& window) {
        auto* box = dynamic_cast<CSavePatchAlert*>(&window);
        if (!box)
            return false;
        asked.push_back(box->GetText()->GetText());
        // Cancel keeps the window open, which is why one window is still counted afterwards.
        box->GetButton(CSavePatchAlert::kCancel)->Click();
        return true;
    };
}

// Members are reached through this-> because they live in a base class that depends on the
// template parameter.
template <typename Fixture> class ValueEditsDriver : public PatchWindowDriver<Fixture> {
protected:
    CRect KnobFrame(CModuleInterface& module)
    {
        // The cast to a reference throws std::bad_cast if the module's view isn't a CModule.
        return dynamic_cast<CModule&>(module.GetView()).GetControl(kCoarse)->GetFrame();
    }
    // Saved to a file: nothing unsaved is left.
    void SaveClean()
    {
        // ASSERTs inside a void helper end only the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(this->patch->SaveToFile(CFileSpec(this->folder.File("Lead.pch"))));
        this->Tick(20);
        ASSERT_FALSE(this->patch->IsDirty());
    }
    void ExpectChanged(const char* gesture)
    {
        EXPECT_TRUE(this->patch->IsDirty()) << gesture;
        EXPECT_EQ(this->view->GetTitle().find('*') != std::string::npos, true)
            << gesture << ": " << this->view->GetTitle();
    }
    void ExpectCloseAsks()
    {
        std::vector<std::string> asked;
        this->operate = CountSaveQuestions(asked);
        // The title is read before closing, for building the expected question.
        const std::string title = this->patch->GetTitle();
        this->PressCtrl('W');
        this->Tick(200);
        // Exactly one question, with the patch's own title quoted in it.
        EXPECT_EQ(asked, std::vector<std::string>{"Save changes to \"" + title + "\"?"});
        // Cancel was answered, so the window is still open.
        EXPECT_EQ(this->app->GetPatches()->CountOpenWindows(), 1);
        this->operate = nullptr;
    }
};

class LocalValueEditsTest : public ValueEditsDriver<EditorTest> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Launched with no synthesizer; Ctrl+N makes the patch whose window the tests drive.
        Launch();
        PressCtrl('N');
        Step(100);
        ASSERT_FALSE(Patches().empty());
        UseWindowOf(*Patches().front());
    }
};

class SlotValueEditsTest : public ValueEditsDriver<SynthEditorTest> {
protected:
    void SetUp() override
    {
        SynthEditorTest::SetUp();
        // A fatal failure in the base set-up leaves nothing to show, so the rest is skipped.
        if (HasFatalFailure())
            return;
        CPatch* shown = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowCurrentSlot(shown));
        UseWindowOf(*shown);
        ASSERT_TRUE(Settle());
    }
    // One SynthStep for each started 10 of ms, so Tick(20) makes two calls and Tick(25) makes
    // three.
    void Tick(uint64_t ms) override
    {
        for (uint64_t passed = 0; passed < ms; passed += 10)
            SynthStep();
    }
};

} // namespace

TEST_F(LocalValueEditsTest, EveryValueOrMorphGestureMarksThePatchChangedAndCloseAsks)
{
    CModuleInterface* osc = Place(kOscA, 1, CPoint(128, 15));
    ASSERT_NE(osc, nullptr);
    // The focus from the first morph group knob down to the oscillator's knob.
    Key(platform::kVKDown);
    // Parenthesised because the braces' commas would otherwise split the macro's arguments.
    ASSERT_EQ(patch->GetParamFocus(), (ParamAddress{1, osc->GetModuleIndex(), kCoarse}));
    // A morph group for the knob, so that its amount can change.
    patch->ApplyMorphAssign(CMMorphAssign(ParamAddress{1, osc->GetModuleIndex(), kCoarse}, 0, 0, 0));
    const CRect knob = KnobFrame(*osc);
    // Three points relative to the knob's frame: its body for dragging, and its down and up
    // arrows.
    const CPoint body(static_cast<int16_t>(knob.left + 14), static_cast<int16_t>(knob.top + 10));
    const CPoint decrement(static_cast<int16_t>(knob.left + 4), static_cast<int16_t>(knob.top + 28));
    const CPoint increment(static_cast<int16_t>(knob.left + 20), static_cast<int16_t>(knob.top + 28));
    const auto morph = [&] {
        // Left at 0 when the knob has no morph entry.
        uint8_t group = 4;
        int32_t range = 0;
        patch->GetMorphMap().FindByParam(ParamAddress{1, osc->GetModuleIndex(), kCoarse}, group, range);
        return range;
    };
    // Folds the knob value and morph amount into one number, so a change in either is seen: value
    // 64 with amount 3 gives 64003.
    const auto value = [&] { return static_cast<int>(osc->GetParamValue(kCoarse)) * 1000 + morph(); };

    struct Case {
        const char* gesture;
        std::function<void()> make;
    };
    // Order matters: the last case undoes the drag just before it.
    const Case cases[] = {
        {"=", [&] { Key(platform::kVKEquals); }},
        {"-", [&] { Key(platform::kVKMinus); }},
        {"Ctrl and = on the morph amount", [&] { Key(platform::kVKEquals, {platform::kVKControl}); }},
        {"Ctrl and - on the morph amount", [&] { Key(platform::kVKMinus, {platform::kVKControl}); }},
        {"the knob's down arrow",
         [&] {
             Press(decrement);
             Release(decrement);
         }},
        {"the knob's up arrow",
         [&] {
             Press(increment);
             Release(increment);
         }},
        {"a drag of the knob",
         [&] {
             Press(body);
             // Up 60 pixels, then right 60, and released where the drag ended.
             DragTo(body, CPoint(body.x, static_cast<int16_t>(body.y - 60)));
             DragTo(CPoint(body.x, static_cast<int16_t>(body.y - 60)),
                    CPoint(static_cast<int16_t>(body.x + 60), static_cast<int16_t>(body.y - 60)));
             Release(CPoint(static_cast<int16_t>(body.x + 60), static_cast<int16_t>(body.y - 60)));
         }},
        {"Undo of the drag", [&] { Choose(kUndo); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        // Each case starts from a freshly saved, unchanged patch, so the change mark can only come
        // from its gesture.
        ASSERT_NO_FATAL_FAILURE(SaveClean());
        Tick(1000); // no double click with the press before
        const int before = value();
        c.make();
        // Fatal if nothing moved, because the change mark would then prove nothing.
        ASSERT_NE(value(), before) << "the gesture changed nothing";
        ExpectChanged(c.gesture);
    }
    ExpectCloseAsks();
}

TEST_F(SlotValueEditsTest, AValueTurnedInTheWindowMarksTheSlotsPatchChangedOneTurnedOnTheSynthesizerDoesNot)
{
    CModuleInterface* osc = Place(kOscA, 1, CPoint(128, 15));
    ASSERT_NE(osc, nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(SaveClean());
    const uint8_t index = osc->GetModuleIndex();

    // Turned on the synthesizer's own panel: the window follows, and the
    // patch holds nothing the editor has to save.
    port_->With([&](sim::CSimulator& synth) { synth.PanelParamChange(slot_, {1, index, kCoarse}, 99); });
    // Waits until the window's module shows 99, giving up after 300.
    ASSERT_TRUE(StepUntil([&] { return osc->GetParamValue(kCoarse) == 99; }, 300));
    ASSERT_TRUE(Settle());
    // A value reported by the synthesizer must not count as an unsaved change.
    EXPECT_FALSE(patch->IsDirty());

    Key(platform::kVKDown);
    ASSERT_EQ(patch->GetParamFocus(), (ParamAddress{1, index, kCoarse}));
    // One step up from 99 in the window; this edit must mark the patch changed.
    Key(platform::kVKEquals);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(osc->GetParamValue(kCoarse), 100);
    ExpectChanged("=");
    ExpectCloseAsks();
}

} // namespace editortest
