// The owner's last edits of a slot's patch, made a moment before the quit,
// reach the synthesizer before the ports close; a synthesizer that fell
// silent holds the quit no longer than the link waits for an answer.
#include "tests/editor/PatchWindowFixture.h"
#include "tests/editor/SynthEditorFixture.h"
#include "tests/editor/ToolbarFixture.h"

#include "editor/windows/SavePatchAlert.h"
#include "framework/controls/PushButtonView.h"
#include "panels/items/PnlControl.h"
#include "panels/panel/Module.h"
#include "patch/document/Patch.h"
#include "framework/files/FileSpec.h"
#include "framework/views/StaticTextView.h"
#include "simulator/SimPatchFile.h"

#include <string>
#include <vector>

using namespace NSHarrowen;

namespace editortest {

namespace {

constexpr uint8_t kOscA = 7;
constexpr uint8_t kCoarse = 0; // OscA's big knob, with its two small arrows

class LinkAtQuitTest : public PatchWindowDriver<ToolbarFixture<SynthEditorTest>> {
protected:
    // Answers come late, as from a synthesizer busy at the wire's pace:
    // the last edits still wait when the quit comes.
    sim::SimConfig SynthConfig() const override
    {
        sim::SimConfig config;
        config.paceAtWireRate = true;
        config.latencyMs = 200;
        return config;
    }
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        if (HasFatalFailure())
            return;
        CPatch* shown = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowCurrentSlot(shown));
        UseWindowOf(*shown);
        osc_ = Place(kOscA, 1, CPoint(128, 15));
        ASSERT_NE(osc_, nullptr);
        // The stand-in button's strip lies over the toolbar's voices row.
        delete toolbar;
        toolbar = nullptr;
        button = nullptr;
        ASSERT_TRUE(Settle());
        // The quit's question about the changed patch: not saved.
        operate = [](CABCWindow& window) {
            auto* box = dynamic_cast<CSavePatchAlert*>(&window);
            if (box)
                box->GetButton(CSavePatchAlert::kNo)->Click();
            return box != nullptr;
        };
    }
    void Tick(uint64_t ms) override
    {
        for (uint64_t passed = 0; passed < ms; passed += 10)
            SynthStep();
    }

    // The knob dragged up, its up arrow clicked, one voice more on the
    // toolbar, each by the mouse, the last two just before the quit.
    void EditAtOnce()
    {
        const CRect knob = dynamic_cast<CModule&>(osc_->GetView()).GetControl(kCoarse)->GetFrame();
        const CPoint body(static_cast<int16_t>(knob.left + 14), static_cast<int16_t>(knob.top + 10));
        const CPoint up(static_cast<int16_t>(body.x), static_cast<int16_t>(body.y - 40));
        const CPoint arrow(static_cast<int16_t>(knob.left + 20), static_cast<int16_t>(knob.top + 28));
        Tick(1000);
        Press(body);
        DragTo(body, up);
        Release(up);
        Tick(1000);
        const uint8_t dragged = osc_->GetParamValue(kCoarse);
        Press(arrow);
        Release(arrow);
        ASSERT_EQ(osc_->GetParamValue(kCoarse), dragged + 1) << "the arrow after the drag";
        const int voices = patch->GetPatchHeader().GetVoices();
        Click(at::kMoreVoicesX, at::kVoicesY);
        Tick(20);
        ASSERT_EQ(patch->GetPatchHeader().GetVoices(), voices + 1);
        value_ = osc_->GetParamValue(kCoarse);
        voices_ = patch->GetPatchHeader().GetVoices();
        index_ = osc_->GetModuleIndex();
    }
    // The synthesizer's own copy of the slot's patch: the knob's value and
    // the voices.
    int HeldValue() { return synth_->Slot(slot_).patch.areas[1].modules.at(index_).params.at(kCoarse); }
    int HeldVoices() { return synth_->Slot(slot_).patch.header.voices; }

    CModuleInterface* osc_ = nullptr;
    uint8_t index_ = 0;
    int value_ = 0;
    int voices_ = 0;
};

} // namespace

TEST_F(LinkAtQuitTest, EditsMadeJustBeforeCtrlQReachTheSynthesizerBeforeThePortsClose)
{
    ASSERT_NO_FATAL_FAILURE(EditAtOnce());
    ASSERT_TRUE(Quit());
    EndProgram();
    // The editor is gone: only the synthesizer's time goes on.
    for (int i = 0; i < 100; ++i)
        port_->Advance(10);
    EXPECT_EQ(HeldValue(), value_);
    EXPECT_EQ(HeldVoices(), voices_);
    EXPECT_TRUE(alerts.empty());
}

// A click on the toolbar's voices arrow of a patch saved a moment ago, then
// Ctrl+Q within the voice change's delay: the patch counts as changed at
// once, the quit asks about its window by its title, and Yes writes the new
// voices to its file.
TEST_F(LinkAtQuitTest, AVoicesClickJustBeforeCtrlQIsAskedAboutAndSaved)
{
    const std::string file = folder.File("Lead.pch");
    ASSERT_TRUE(patch->SaveToFile(CFileSpec(file)));
    Tick(1000);
    ASSERT_FALSE(patch->IsDirty());
    const int voices = sim::ReadPatchFile(file).header.voices;
    Click(at::kMoreVoicesX, at::kVoicesY);
    ASSERT_EQ(patch->GetPatchHeader().GetVoices(), voices + 1);
    EXPECT_TRUE(patch->IsDirty()) << "the voices click is no change yet";
    const std::string title = patch->GetTitle();
    std::vector<std::string> asked;
    operate = [&](CABCWindow& window) {
        auto* box = dynamic_cast<CSavePatchAlert*>(&window);
        if (box) {
            asked.push_back(box->GetText()->GetText());
            box->GetButton(CSavePatchAlert::kYes)->Click();
        }
        return box != nullptr;
    };
    ASSERT_TRUE(Quit());
    EndProgram();
    for (int i = 0; i < 100; ++i)
        port_->Advance(10);
    EXPECT_EQ(asked, std::vector<std::string>{"Save changes to \"" + title + "\"?"});
    EXPECT_EQ(sim::ReadPatchFile(file).header.voices, voices + 1) << "the file kept its old voices";
    EXPECT_EQ(HeldVoices(), voices + 1);
}

// The cable cut after the edits: nothing answers any more. The window goes
// on painting while the quit waits, and the program ends at the bound.
TEST_F(LinkAtQuitTest, ASynthesizerThatFellSilentHoldsTheQuitNoLongerThanTheEndWaits)
{
    ASSERT_NO_FATAL_FAILURE(EditAtOnce());
    const uint64_t asked = platform::NowMilliseconds();
    PressCtrl('Q');
    // Only the desktop's time goes on: the synthesizer hears, never answers.
    const auto left = [this] { return app->GetRunState() == kRunStateLeaveLoop; };
    Step(100);
    EXPECT_FALSE(left()) << "the quit waits for the answers";
    while (!left() && platform::NowMilliseconds() - asked < 2 * CPortManager::kEndWaitMs)
        Step(10);
    EXPECT_TRUE(left());
    const uint64_t waited = platform::NowMilliseconds() - asked;
    EXPECT_GE(waited, CPortManager::kEndWaitMs);
    EXPECT_LE(waited, CPortManager::kEndWaitMs + 50);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

} // namespace editortest
