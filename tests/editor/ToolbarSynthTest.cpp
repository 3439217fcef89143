// The toolbar with a simulated synthesizer on port 0: the port row, the
// slot buttons and the header controls of a slot's patch, all through
// clicks on the toolbar and the MIDI bytes the simulator receives.

#include "tests/editor/SynthEditorFixture.h"
#include "tests/editor/ButtonFaceProbe.h"
#include "tests/editor/ToolbarFixture.h"

#include "editor/app/EditorCommands.h"
#include "editor/controls/SlotButton.h"
#include "editor/windows/SavePatchAlert.h"
#include "framework/controls/PushButtonView.h"
#include "editor/toolbar/FlashMeter.h"
#include "panels/items/PnlControl.h"
#include "panels/widgets/TextView.h"
#include "synth/protocol/SlotSelection.h"

using namespace editortest;

namespace {

class ToolbarSynthTest : public ToolbarFixture<SynthEditorTest> {
protected:
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Settle());
        // Every slot's patch in a window, as Synth > Upload active slot opens them.
        for (uint8_t slot = 0; slot < 4; ++slot)
            List().ShowSlotPatch(0, slot);
        ASSERT_TRUE(Settle());
        Pump();
    }
    std::array<bool, 4> SynthSelection() { return synth_->Selection(); }
    // Clicks a slot button of port 0 and lets the synthesizer answer.
    void ClickSlot(int slot, bool ctrl = false)
    {
        if (ctrl)
            CtrlClick(at::SlotX(slot), at::SlotY(0));
        else
            Click(at::SlotX(slot), at::SlotY(0));
        ASSERT_TRUE(Settle());
        StepUntil([] { return false; }, 20);
    }
    CPatch* ActivePatch() { return List().GetActivePatch(); }
    CSlotButton* SlotButton(uint8_t port, uint8_t slot) { return ToolbarSlotButton(port, slot); }
    CTextView* PortName(uint8_t port) { return ViewAt<CTextView>(at::kPortNameX, at::SlotY(port)); }
    CTBWindow::CFlashMeter* FlashMeter(uint8_t port)
    {
        return ViewAt<CTBWindow::CFlashMeter>(at::kFlashMeterX, at::SlotY(port));
    }
    // Whether port 0's slot button is drawn pressed (its slot active).
    bool SlotPressed(uint8_t slot) { return DrawnPressed(*app, Screen(), At(728 + 17 * slot, 3)); }
    // Whether a slot button is drawn lit (its slot the current one).
    bool SlotLit(uint8_t port, uint8_t slot)
    {
        const CSlotButton* button = SlotButton(port, slot);
        EXPECT_NE(button, nullptr) << int(port) << "/" << int(slot);
        if (button == nullptr)
            return false;
        const NSHarrowen::CRect frame = button->GetFrame();
        const platform::Point topLeft = At(frame.left, frame.top);
        const platform::Point bottomRight = At(frame.right, frame.bottom);
        return DrawnLit(Screen(), {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
    }
};

} // namespace

TEST_F(ToolbarSynthTest, ThePortRowShowsTheSynthesizerItsSlotsAndItsFlashUse)
{
    EXPECT_EQ(TextAt(at::kPortNameX, at::SlotY(0)), Ports().GetDisplayName(0));
    EXPECT_NE(FlashMeter(0), nullptr) << "the large model has a flash meter";
    const uint8_t current = Ports().GetCurrentSlot();
    bool pressed = false, raised = false;
    for (uint8_t slot = 0; slot < 4; ++slot) {
        const CSlotButton* button = SlotButton(0, slot);
        ASSERT_NE(button, nullptr) << int(slot);
        const bool active = Ports().GetSynth(0)->GetSelection().IsActive(slot);
        EXPECT_EQ(SlotPressed(slot), active) << int(slot);
        (active ? pressed : raised) = true;
        EXPECT_EQ(SlotLit(0, slot), slot == current) << int(slot);
    }
    EXPECT_TRUE(pressed && raised) << "both looks seen";
    ASSERT_NE(PortName(0), nullptr);
    EXPECT_TRUE(PortName(0)->IsHighlighted()) << "port 0 is the current port";
    for (uint8_t port = 1; port < 4; ++port) {
        EXPECT_EQ(PortName(port), nullptr) << int(port);
        EXPECT_EQ(FlashMeter(port), nullptr) << int(port);
        for (uint8_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(SlotButton(port, slot), nullptr) << int(port) << "/" << int(slot);
    }
}

TEST_F(ToolbarSynthTest, SlotButtonsSelectAndActivateSlotsOnTheSynthesizer)
{
    // A plain click makes the slot the only active one and the current one.
    ClickSlot(1);
    EXPECT_EQ(SynthSelection(), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(Ports().GetCurrentSlot(), 1);
    ASSERT_NE(ActivePatch(), nullptr);
    EXPECT_EQ(ActivePatch(), List().FindPatchInSlot(0, 1)) << "its patch window comes to the front";

    // Clicking the only active slot sends no selection, yet it stays current.
    synth_->ClearLog();
    ClickSlot(1);
    EXPECT_EQ(SynthSelection(), (std::array<bool, 4>{false, true, false, false}));
    for (const auto& entry : synth_->Log())
        EXPECT_EQ(entry.text.find("SlotSelectionDump"), std::string::npos) << entry.text;

    // Ctrl adds an inactive slot without changing the current one.
    ClickSlot(2, true);
    EXPECT_EQ(SynthSelection(), (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(Ports().GetCurrentSlot(), 1);
    EXPECT_TRUE(SlotPressed(2));

    // Ctrl on the current slot turns it off; another active slot becomes current.
    ClickSlot(1, true);
    EXPECT_EQ(SynthSelection(), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(Ports().GetCurrentSlot(), 2);
    EXPECT_EQ(ActivePatch(), List().FindPatchInSlot(0, 2));
    EXPECT_TRUE(SlotLit(0, 2));
    EXPECT_FALSE(SlotLit(0, 1));

    // The last active slot stays active.
    ClickSlot(2, true);
    EXPECT_EQ(SynthSelection(), (std::array<bool, 4>{false, false, true, false}));
}

// A voice change held back for its delay is waiting like any edit: the slot
// reads busy until the synthesizer holds it, and the window's caption
// counts it among the edits that wait.
TEST_F(ToolbarSynthTest, AVoiceChangeHeldBackKeepsTheSlotBusyUntilTheSynthesizerHoldsIt)
{
    ClickSlot(0);
    CPatch* patch = ActivePatch();
    ASSERT_NE(patch, nullptr);
    const uint8_t slot = patch->GetSlot();
    const int before = synth_->Slot(slot).patch.header.voices;
    const uint64_t clicked = platform::NowMilliseconds();
    Click(at::kMoreVoicesX, at::kVoicesY);
    ASSERT_EQ(patch->GetPatchHeader().GetVoices(), before + 1);
    ASSERT_TRUE(StepUntil([&] { return !Ports().GetSynth(0)->IsSlotBusy(slot); }, 300));
    EXPECT_EQ(synth_->Slot(slot).patch.header.voices, before + 1)
        << "settled while the synthesizer held the old voices";
    std::cout << "a voices change reads settled after " << platform::NowMilliseconds() - clicked << " ms" << std::endl;

    // Changed again and again, a change stays held: after a second the
    // caption tells it waits.
    const auto* view = static_cast<CPatchView*>(patch->GetWindow());
    for (int click = 0; click < 4; ++click) {
        Click(at::kMoreVoicesX, at::kVoicesY);
        StepUntil([] { return false; }, 30);
        EXPECT_TRUE(Ports().GetSynth(0)->IsSlotBusy(slot)) << click;
    }
    EXPECT_NE(platform::GetWindowText(view->GetHandle()).find(" (edits waiting: 1)"), std::string::npos)
        << platform::GetWindowText(view->GetHandle());
    ASSERT_TRUE(StepUntil([&] { return !Ports().GetSynth(0)->IsSlotBusy(slot); }, 300));
    EXPECT_EQ(synth_->Slot(slot).patch.header.voices, patch->GetPatchHeader().GetVoices());
}

// Closing the window asks about the change still held back (a change as
// soon as it is made) and sends it at once.
TEST_F(ToolbarSynthTest, AVoiceChangeHeldBackIsAskedAboutAndGoesWhenItsWindowCloses)
{
    ClickSlot(0);
    CPatch* patch = ActivePatch();
    ASSERT_NE(patch, nullptr);
    const uint8_t slot = patch->GetSlot();
    const int before = synth_->Slot(slot).patch.header.voices;
    Click(at::kMoreVoicesX, at::kVoicesY);
    int asked = 0;
    operate = [&](NSHarrowen::CABCWindow& window) {
        auto* box = dynamic_cast<CSavePatchAlert*>(&window);
        if (box) {
            ++asked;
            box->GetButton(CSavePatchAlert::kNo)->Click();
        }
        return box != nullptr;
    };
    Choose(editorcommands::kClose);
    operate = nullptr;
    EXPECT_EQ(asked, 1) << "the close did not ask about the voices";
    StepUntil([] { return false; }, 20);
    ASSERT_FALSE(patch->HasWindow());
    EXPECT_EQ(synth_->Slot(slot).patch.header.voices, before + 1) << "sent with the window's close, before its delay";
    EXPECT_TRUE(StepUntil([&] { return !Ports().GetSynth(0)->IsSlotBusy(slot); }, 300));
}

TEST_F(ToolbarSynthTest, TheVoicesButtonReachesTheSynthesizerAfterTheVoiceDelay)
{
    ClickSlot(0);
    CPatch* patch = ActivePatch();
    ASSERT_NE(patch, nullptr);
    ASSERT_TRUE(patch->IsLinked());
    const int before = synth_->Slot(0).patch.header.voices;
    Click(at::kMoreVoicesX, at::kVoicesY);
    EXPECT_EQ(patch->GetPatchHeader().GetVoices(), before + 1);
    StepUntil([] { return false; }, 40);
    EXPECT_EQ(synth_->Slot(0).patch.header.voices, before) << "not before 600 ms";
    ASSERT_TRUE(StepUntil([&] { return synth_->Slot(0).patch.header.voices == before + 1; }, 200));
    // The voices the slot now plays follow as the synthesizer reports them,
    // without another upload.
    EXPECT_TRUE(StepUntil([&] { return TextAt(at::kCurrentVoicesX, at::kVoicesY) == std::to_string(before + 1); }, 200))
        << TextAt(at::kCurrentVoicesX, at::kVoicesY);

    // Portamento, auto and bend go to the slot at once.
    Click(at::kPortamentoX, at::kUpY);
    Click(at::kBendX, at::kUpY);
    Click(at::kAutoX, at::kAutoY);
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto& header = synth_->Slot(0).patch.header;
            return header.pmTime == 1 && header.bendRange == 3 && header.pmMode == 1;
        },
        100));
}

TEST_F(ToolbarSynthTest, ALinkedPatchShowsItsSlotsCurrentVoiceCount)
{
    ClickSlot(0);
    CPatch* patch = ActivePatch();
    ASSERT_NE(patch, nullptr);
    uint8_t voices = 0;
    if (patch->GetSlotVoiceCount(voices))
        EXPECT_EQ(TextAt(at::kCurrentVoicesX, at::kVoicesY), std::to_string(voices));
    else
        EXPECT_EQ(TextAt(at::kCurrentVoicesX, at::kVoicesY), "?");
    synth_->PanelVoices({5, 1, 1, 1});
    ASSERT_TRUE(StepUntil([&] { return TextAt(at::kCurrentVoicesX, at::kVoicesY) == "5"; }, 200));
}

namespace {

// While the mouse holds a morph group's knob, a frame goes out only when
// the value changes, as for the panel knobs.
TEST_F(ToolbarSynthTest, AHeldMorphGroupKnobSendsAFrameOnlyWhenItsValueChanges)
{
    CPnlControl* knob = Toolbar().GetMorphEntry(1);
    ASSERT_NE(knob, nullptr);
    const NSHarrowen::CRect f = knob->GetFrame();
    const int x = f.left + f.Width() / 2;
    const int y = f.top + f.Height() / 2;
    synth_->ClearLog();
    Press(x, y);
    for (int step = 1; step <= 15; ++step) {
        desktop.Host().MoveMouse(At(x + step, y - step));
        // Held still between the moves.
        for (int i = 0; i < 5; ++i)
            SynthStep();
    }
    Release(x + 15, y - 15);
    ASSERT_TRUE(Settle());
    std::vector<std::string> frames;
    for (const auto& entry : synth_->Log())
        if (entry.text.find("ParamChange") != std::string::npos)
            frames.push_back(entry.text);
    ASSERT_FALSE(frames.empty());
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_NE(frames[i], frames[i - 1]) << "the same value twice";
    EXPECT_LE(frames.size(), 15u);
}

class ToolbarSmallSynthTest : public ToolbarSynthTest {
protected:
    sim::SimConfig SynthConfig() const override
    {
        sim::SimConfig config;
        config.model = sim::SimModel::Pebix;
        return config;
    }
};

} // namespace

TEST_F(ToolbarSmallSynthTest, TheSmallModelShowsOnlySlotAAndNoFlashMeter)
{
    EXPECT_NE(PortName(0), nullptr);
    EXPECT_EQ(FlashMeter(0), nullptr);
    EXPECT_NE(SlotButton(0, 0), nullptr);
    for (uint8_t slot = 1; slot < 4; ++slot)
        EXPECT_EQ(SlotButton(0, slot), nullptr) << int(slot);
}

namespace {

// A synthesizer that takes and answers bytes at the MIDI wire's pace.
class ToolbarPacedSynthTest : public ToolbarSynthTest {
protected:
    sim::SimConfig SynthConfig() const override
    {
        sim::SimConfig config;
        config.paceAtWireRate = true;
        return config;
    }
};

} // namespace

// Held arrows change the header faster than the wire takes it: the changes
// are merged, and the last value the toolbar shows is the one the
// synthesizer has at the end.
TEST_F(ToolbarPacedSynthTest, HeldHeaderArrowsEndWithTheLastValueOnTheSynthesizer)
{
    ClickSlot(0);
    CPatch* patch = ActivePatch();
    ASSERT_NE(patch, nullptr);
    for (const int x : {at::kPortamentoX, at::kBendX}) {
        Press(x, at::kUpY);
        for (int i = 0; i < 150; ++i)
            SynthStep();
        Release(x, at::kUpY);
    }
    const CPatchHeader shown = patch->GetPatchHeader();
    ASSERT_GT(shown.GetPMTime(), 5) << "the arrow repeats while held";
    ASSERT_GT(shown.GetBendRange(), 5);
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto& header = synth_->Slot(0).patch.header;
            return header.pmTime == shown.GetPMTime() && header.bendRange == shown.GetBendRange();
        },
        300))
        << "the synthesizer has portamento " << synth_->Slot(0).patch.header.pmTime << " and bend "
        << synth_->Slot(0).patch.header.bendRange;
    EXPECT_TRUE(Ports().HasSynth(0));
    EXPECT_TRUE(alerts.empty());
}
