// Edits made while a patch window travels to another slot (Download To
// Slot): whichever path makes the edit (the toolbar's morph knob, a knob of
// the knob floater, a value key in the window, Undo from the menu) and
// whenever it comes while the patch goes, nothing of it reaches the slot
// before the patch (the slot's old patch is never edited), once nothing
// waits the slot holds the window's patch with the edit, and the window
// still shows it.

#include "tests/editor/SynthEditorFixture.h"
#include "tests/dialogs/SlotDialogViews.h"
#include "tests/support/ViewFinder.h"

#include "dialogs/slot/DialogSlot.h"
#include "editor/app/EditorCommands.h"
#include "editor/floaters/KeyboardFloater.h"
#include "editor/floaters/KnobFloater.h"
#include "editor/floaters/KnobFloaterContainer.h"
#include "editor/floaters/WindowToggler.h"
#include "editor/toolbar/TBWindow.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/RadioButtonView.h"
#include "panels/items/PnlKnobs.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "patch/module/ModuleInterface.h"
#include "platform/input/Keys.h"
#include "platform/windows/Window.h"

#include <functional>
#include <sstream>
#include <vector>

using namespace NSHarrowen;
using namespace editorcommands;

namespace editortest {

namespace {

constexpr uint8_t kMixer = 19;  // three levels of 0 to 127
constexpr uint8_t kFilter = 86; // one frequency

// A synthesizer on the MIDI wire's pace that takes a moment to answer, with
// a patch in slot A whose first mixer level is on panel knob 1; the patch's
// window in front, the knob floater open.
class DownloadEditTest : public SynthEditorTest {
protected:
    sim::SimConfig SynthConfig() const override
    {
        sim::SimConfig config;
        config.latencyMs = 40;
        config.paceAtWireRate = true;
        return config;
    }
    void SetUp() override
    {
        SynthEditorTest::SetUp();
        if (HasFatalFailure())
            return;
        // The whole toolbar on the screen: the frame over the desktop.
        platform::MoveWindow(app->GetFrameHandle(), {0, 0, 1024, 768}, true);
        ASSERT_TRUE(Settle());
        sim::SimPatch patch;
        patch.name = "Travels";
        for (int module = 1; module <= 6; ++module)
            patch.areas[1].modules[module] = {kMixer, 0, module - 1, "Mix", {10, 20, 30}, {}};
        patch.areas[1].modules[7] = {kFilter, 1, 0, "Filter", {64}, {}};
        patch.knobs[0] = {true, {1, 1, 0}};
        patch.morph.values = {0, 30, 0, 0};
        port_->With([&](sim::CSimulator& synth) { synth.PanelPatchChange(0, patch); });
        ASSERT_TRUE(StepUntil([this] {
            const CPatch* shown = List().FindPatchInSlot(0, 0);
            return shown && shown->GetName() == "Travels" && shown->GetKnobMap().FindByKnob(0) &&
                !shown->HasMissingParts();
        }));
        ASSERT_TRUE(Settle());
        PressCtrl('U');
        Step(100);
        patch_ = List().GetActivePatch();
        ASSERT_NE(patch_, nullptr);
        PressCtrl('K');
        Step(50);
        ASSERT_NE(CWindowToggler<CKnobFloater>::Get(), nullptr);
    }

    // Patch > Download To Slot on the window in front, the slot clicked in
    // the slot dialog, then OK.
    void DownloadTo(int target)
    {
        int clicks = 0;
        operate = [&](CABCWindow& window) {
            auto* slots = dynamic_cast<CDialogSlot*>(&window);
            if (!slots || !slotdialog::SlotButton(*slots, 0, target))
                return false;
            const CNativeControlView* button = clicks++ == 0
                ? static_cast<CNativeControlView*>(slotdialog::SlotButton(*slots, 0, target))
                : slotdialog::Button(*slots, "OK");
            const platform::Rect r = platform::GetWindowRect(button->GetHandle());
            desktop.Host().Click({r.left + 6, r.top + 6});
            return true;
        };
        UpdateMenus();
        ASSERT_TRUE(IsEnabled(kDownloadToSlot));
        Choose(kDownloadToSlot);
        operate = nullptr;
        ASSERT_EQ(clicks, 2) << "the slot dialog did not end with OK";
    }
    void DownloadToOtherSlot()
    {
        const int target = patch_->GetSlot() == 0 ? 1 : 0;
        ViewOf(patch_)->BringToFront();
        Pump();
        ASSERT_NO_FATAL_FAILURE(DownloadTo(target));
        ASSERT_EQ(patch_->GetSlot(), target) << "the window did not go to the slot";
    }

    // A knob whose body lies at `at(0)` dragged by `dx` pixels in steps, as
    // a hand turns it (the program's knobs turn up to the right).
    void DragKnob(const std::function<platform::Point(int)>& at, int dx)
    {
        desktop.Host().MoveMouse(at(0));
        desktop.Host().PressMouse(at(0));
        Pump();
        for (int move = 1; move <= 4; ++move) {
            desktop.Host().MoveMouse(at(dx * move / 4));
            for (int step = 0; step < 3; ++step)
                SynthStep();
        }
        desktop.Host().ReleaseMouse(at(dx));
        Pump();
    }
    void DragToolbarKnob(uint8_t group, int dx)
    {
        const CRect f = GetToolbarWindow().GetMorphEntry(group)->GetFrame();
        DragKnob(
            [&](int offset) {
                return platform::ClientToScreen(GetToolbarWindow().GetHandle(),
                                                {(f.left + f.right) / 2 + offset, (f.top + f.bottom) / 2});
            },
            dx);
    }
    void DragFloaterKnob(size_t index, int dx)
    {
        CKnobFloater& floater = *CWindowToggler<CKnobFloater>::Get();
        const CRect knob = testsupport::FindViews<CPnlMediumKnob>(floater.GetContainer()).at(index)->GetFrame();
        DragKnob(
            [&](int offset) {
                const CPoint p = floater.ClientToScreen(
                    CPoint(static_cast<int16_t>(knob.left + 11 + offset), static_cast<int16_t>(knob.top + 10)));
                return platform::Point{p.x, p.y};
            },
            dx);
    }
    void ValueKey()
    {
        patch_->SetParamFocus(ParamAddress{1, 7, 0});
        ViewOf(patch_)->BringToFront();
        Pump();
        desktop.Host().PressKey(platform::kVKEquals);
        desktop.Host().ReleaseKey(platform::kVKEquals);
        Pump();
    }

    // What differs between the window's patch and the slot's, in the values
    // the edits reach; empty when they agree.
    std::string Differences()
    {
        const sim::SimPatch held =
            port_->With([&](sim::CSimulator& synth) { return synth.Slot(patch_->GetSlot()).patch; });
        std::ostringstream text;
        for (uint8_t group = 0; group < 4; ++group)
            if (held.morph.values[group] != patch_->GetMorphMap().GetGroupValue(group))
                text << "morph group " << int(group) << ": shown " << int(patch_->GetMorphMap().GetGroupValue(group))
                     << ", held " << held.morph.values[group] << "; ";
        for (const auto& [index, module] : held.areas[1].modules) {
            const CModuleInterface* shown = patch_->FindModule(ParamAddress{1, static_cast<uint8_t>(index), 0});
            for (size_t param = 0; shown && param < module.params.size(); ++param)
                if (module.params[param] != shown->GetParamValue(static_cast<uint8_t>(param)))
                    text << "module " << index << " value " << param << ": shown "
                         << int(shown->GetParamValue(static_cast<uint8_t>(param))) << ", held " << module.params[param]
                         << "; ";
        }
        return text.str();
    }
    std::string Log()
    {
        std::ostringstream text;
        const auto& log = synth_->Log();
        for (size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i)
            text << "\n  " << log[i].timeUs / 1000 << " ms: " << log[i].text;
        return text.str();
    }

    // What reached slot `target` under a session number (an edit, live or
    // answered) in the synthesizer's log from entry `from` on, before the
    // whole patch did: each an edit of the slot's old patch.
    std::string EditsBeforeThePatch(size_t from, int target)
    {
        const std::string slot = std::string("slot ") + char('A' + target);
        return port_->With([&](sim::CSimulator& synth) {
            std::string before;
            const auto& log = synth.Log();
            for (size_t i = from; i < log.size(); ++i) {
                const std::string& text = log[i].text;
                if (text.find(slot + ":") != std::string::npos && text.find("PatchHeaderDump") != std::string::npos)
                    return before;
                if (text.find(slot + " #") != std::string::npos)
                    before += "\n  " + text;
            }
            return before;
        });
    }

    // Download To Slot, then the edit `delayMs` after OK, which gives the
    // value it ends on of the parameter that `reading` reads: nothing of it
    // reaches the slot before the patch; once nothing waits, the slot holds
    // the window's patch, and the window shows that value (an edit held
    // while the slot loads comes later, but comes).
    void EditWhileTravelling(const char* path, const std::function<int()>& edit, const std::function<int()>& reading,
                             int delayMs)
    {
        const size_t logFrom = port_->With([](sim::CSimulator& synth) { return synth.Log().size(); });
        ASSERT_NO_FATAL_FAILURE(DownloadToOtherSlot());
        for (int passed = 0; passed < delayMs; passed += 10)
            SynthStep();
        const int made = edit();
        const bool settled = StepUntil([&] { return Settle() && Differences().empty(); }, 1000);
        EXPECT_TRUE(settled) << path << " " << delayMs << " ms after OK: " << Differences() << Log();
        EXPECT_TRUE(alerts.empty()) << path << " " << delayMs << " ms after OK: " << alerts.front();
        uint64_t since = 0;
        EXPECT_EQ(patch_->GetWaitingEdits(since), 0u) << path << " " << delayMs << " ms after OK";
        EXPECT_EQ(reading(), made) << path << " " << delayMs << " ms after OK: the edit was taken back";
        EXPECT_EQ(EditsBeforeThePatch(logFrom, patch_->GetSlot()), "")
            << path << " " << delayMs << " ms after OK: the slot's old patch was edited";
        alerts.clear();
    }
    int GroupValue() const { return patch_->GetMorphMap().GetGroupValue(1); }
    int MixerValue() const { return patch_->FindModule(ParamAddress{1, 1, 0})->GetParamValue(0); }
    int FilterValue() const { return patch_->FindModule(ParamAddress{1, 7, 0})->GetParamValue(0); }

    // The timings scanned: every `stepMs` of the first 0.6 s after OK,
    // while the patch, its answer and the slot's new number travel.
    static std::vector<int> Timings(int stepMs)
    {
        std::vector<int> timings;
        for (int ms = 0; ms <= 600; ms += stepMs)
            timings.push_back(ms);
        return timings;
    }

    CPatch* patch_ = nullptr;
};

} // namespace

TEST_F(DownloadEditTest, TheToolbarsMorphKnobTurnedWhileThePatchTravelsReachesTheSlot)
{
    int direction = 1;
    for (const int delay : Timings(20)) {
        const auto turn = [&] {
            DragToolbarKnob(1, 12 * direction);
            return GroupValue();
        };
        ASSERT_NO_FATAL_FAILURE(EditWhileTravelling(
            "the toolbar's knob", turn, [&] { return GroupValue(); }, delay));
        direction = -direction;
        if (HasFailure())
            return;
    }
}

TEST_F(DownloadEditTest, AKnobFloaterKnobTurnedWhileThePatchTravelsReachesTheSlot)
{
    int direction = 1;
    for (const int delay : Timings(20)) {
        const auto turn = [&] {
            DragFloaterKnob(0, 12 * direction);
            return MixerValue();
        };
        ASSERT_NO_FATAL_FAILURE(EditWhileTravelling(
            "the knob floater's knob", turn, [&] { return MixerValue(); }, delay));
        direction = -direction;
        if (HasFailure())
            return;
    }
}

// The filter's value one up by its key, then Undo from the menu.
TEST_F(DownloadEditTest, AValueKeyAndUndoWhileThePatchTravelsReachTheSlot)
{
    for (const int delay : Timings(40)) {
        const auto key = [&] {
            const int before = FilterValue();
            ValueKey();
            return before + 1;
        };
        const auto undo = [&] {
            const int before = FilterValue();
            ViewOf(patch_)->BringToFront();
            Pump();
            UpdateMenus();
            Choose(kUndo);
            return before - 1;
        };
        ASSERT_NO_FATAL_FAILURE(EditWhileTravelling(
            "a value key", key, [&] { return FilterValue(); }, delay));
        ASSERT_NO_FATAL_FAILURE(EditWhileTravelling(
            "Undo", undo, [&] { return FilterValue(); }, delay));
        if (HasFailure())
            return;
    }
}

// A key of the keyboard floater clicked, then the toolbar's knob turned,
// as the patch travels: the slot holds the patch with the knob's value,
// and no note goes on sounding.
TEST_F(DownloadEditTest, ANoteOfTheKeyboardFloaterWithTheToolbarKnobWhileThePatchTravels)
{
    PressCtrl('F');
    Step(50);
    CKeyboardFloater* keyboard = CWindowToggler<CKeyboardFloater>::Get();
    ASSERT_NE(keyboard, nullptr);
    const auto key = [&](bool down) {
        const CPoint p = keyboard->ClientToScreen(CPoint(20, 30));
        down ? desktop.Host().PressMouse({p.x, p.y}) : desktop.Host().ReleaseMouse({p.x, p.y});
        Pump();
    };
    int direction = 1;
    for (const int delay : Timings(40)) {
        const auto play = [&] {
            key(true);
            for (int step = 0; step < 5; ++step)
                SynthStep();
            key(false);
            DragToolbarKnob(1, 12 * direction);
            return GroupValue();
        };
        ASSERT_NO_FATAL_FAILURE(EditWhileTravelling(
            "a note and the toolbar's knob", play, [&] { return GroupValue(); }, delay));
        direction = -direction;
        if (HasFailure())
            return;
    }
    EXPECT_EQ(port_->With([](sim::CSimulator& synth) { return synth.SoundingNote(); }), -1);
}

// Download To Slot on a slot's window whose patch is still coming from the
// synthesizer: once the patch is whole it goes to the slot chosen.
TEST_F(DownloadEditTest, DownloadToSlotWhileTheWindowsPatchStillLoadsMovesItOnceWhole)
{
    synth_->Config().latencyMs = 200;
    sim::SimPatch panel;
    panel.name = "Panel";
    for (int module = 1; module <= 3; ++module)
        panel.areas[1].modules[module] = {kMixer, 0, module, "Mix", {40, 50, 60}, {}};
    port_->With([&](sim::CSimulator& synth) { synth.PanelPatchChange(0, panel); });
    ASSERT_TRUE(StepUntil([&] {
        const CPatch* held = List().FindPatchInSlot(0, 0);
        return held && held != patch_;
    }));
    PressCtrl('U');
    Step(20);
    patch_ = List().GetActivePatch();
    ASSERT_TRUE(patch_ && patch_->GetSlot() == 0 && patch_->HasMissingParts());
    const int target = 1;
    ASSERT_NO_FATAL_FAILURE(DownloadTo(target));
    ASSERT_TRUE(StepUntil([&] { return patch_->GetSlot() == target && Settle(); })) << "the move was dropped";
    const sim::SimPatch held = port_->With([&](sim::CSimulator& synth) { return synth.Slot(target).patch; });
    EXPECT_EQ(held.name, "Panel");
    EXPECT_EQ(held.areas[1].modules, panel.areas[1].modules);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

// A click on one mixer, Delete, and a click on another, all before the
// travelling patch is whole: they act in the order made once it is, so
// Delete removes the mixer clicked first.
TEST_F(DownloadEditTest, ClicksAndAKeyHeldWhileThePatchTravelsActInTheOrderMade)
{
    ASSERT_NO_FATAL_FAILURE(DownloadToOtherSlot());
    ASSERT_TRUE(patch_->IsSlotLoading());
    CPatchView* window = ViewOf(patch_);
    const auto click = [&](uint8_t module) {
        const CRect frame = patch_->FindModule(ParamAddress{1, module, 0})->GetView().GetFrame();
        const platform::Point at = platform::ClientToScreen(window->GetHandle(), {frame.left + 40, frame.top + 6});
        desktop.Host().PressMouse(at);
        desktop.Host().ReleaseMouse(at);
        Pump();
    };
    click(1);
    desktop.Host().PressKey(platform::kVKDelete);
    desktop.Host().ReleaseKey(platform::kVKDelete);
    Pump();
    click(2);
    ASSERT_TRUE(patch_->IsSlotLoading()) << "the patch came before the hand was done";
    EXPECT_TRUE(StepUntil([&] { return Settle() && Differences().empty(); }, 2000)) << Differences() << Log();
    EXPECT_EQ(patch_->FindModule(ParamAddress{1, 1, 0}), nullptr) << "the mixer clicked first is still there";
    EXPECT_NE(patch_->FindModule(ParamAddress{1, 2, 0}), nullptr) << "Delete took the mixer clicked after it";
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

// A hand far quicker than any: past what a window holds while its patch
// travels, each press more is refused with a beep, and what was held
// before reaches the slot once it is free.
TEST_F(DownloadEditTest, PressesPastWhatTheWindowHoldsWhileThePatchTravelsAreRefusedWithABeep)
{
    ASSERT_NO_FATAL_FAILURE(DownloadToOtherSlot());
    ASSERT_TRUE(patch_->IsSlotLoading());
    const int before = FilterValue();
    ValueKey();
    // An unbound key, pressed without the clock going on: the slot stays
    // loading, and every press is held.
    const uint32_t idle = platform::kVKF1 + 2;
    int presses = 0;
    while (desktop.Host().Beeps() == 0 && presses < 70000) {
        desktop.Host().PressKey(idle);
        desktop.Host().ReleaseKey(idle);
        Pump();
        ++presses;
    }
    ASSERT_GT(desktop.Host().Beeps(), 0) << "no press was refused after " << presses;
    // The refused press's release is held: its press may not be.
    EXPECT_EQ(desktop.Host().Beeps(), 1) << "a key's release was refused";
    EXPECT_GT(presses, 30000) << "refused far too early";
    EXPECT_TRUE(StepUntil([&] { return Settle() && Differences().empty(); }, 2000)) << Differences() << Log();
    EXPECT_EQ(FilterValue(), before + 1) << "the value key held first was lost";
    ValueKey();
    EXPECT_TRUE(StepUntil([&] { return Settle() && Differences().empty(); }, 1000)) << Differences();
    EXPECT_EQ(FilterValue(), before + 2) << "the window takes no key after the refusal";
    EXPECT_EQ(desktop.Host().Beeps(), 1);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

} // namespace editortest
