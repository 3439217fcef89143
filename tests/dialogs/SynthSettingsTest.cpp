/*
 * Drives the synth settings dialog with scripted clicks, key presses and typing against a
 * simulated synthesizer. It checks both what the dialog shows and which settings records reach the
 * synthesizer. Each test builds a list of steps and hands it to Run. Run queues the steps and then
 * opens the dialog through the Synth Settings command, and each step is given the open dialog.
 * Check steps save the simulator's settings together with the number of dump records it logged
 * since the previous save, so the assertions after Run can look at one edit at a time. Controls
 * are found by box title, label and place in a box.
 */
#include "tests/dialogs/DialogsFixture.h"
#include "tests/dialogs/BoxedViews.h"
#include "tests/dialogs/SynthSettingsViews.h"

#include "dialogs/synthsettings/DialogSynthSettings.h"
#include "editor/app/EditorCommands.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/NumberEditView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/RadioButtonGroupView.h"
#include "framework/controls/RadioButtonView.h"
#include "framework/controls/TextEditView.h"
#include "framework/controls/UpDownButtonView.h"
#include "framework/views/GroupBoxView.h"
#include "framework/views/StaticTextView.h"
#include "platform/input/Keys.h"
#include "platform/windows/Window.h"
#include "synth/link/PortManager.h"

#include <array>

using namespace NSHarrowen;
using namespace dialogstest;
using namespace editorcommands;

namespace {

using D = CDialogSynthSettings;

class SynthSettingsTest : public DialogsTest {
protected:
    using Action = ScriptStep<D>;

    // A synthesizer whose settings are not the record's defaults anywhere
    // the dialog does not edit: per-slot values, an inactive slot's channel.
    Rig& StartWith(sim::SimConfig config = {})
    {
        // The config and the settings are written to the rig's simulator before LaunchWithPorts,
        // so the editor reads them when it connects; Settle(0) must succeed before any step is
        // scripted.
        Rig& rig = Plug(config.model);
        rig.synth->Config() = config;
        sim::SimSettings& settings = rig.synth->Settings();
        settings.name = "Bench";
        settings.slots[0].values = {3, 2, 1, 0};
        LaunchWithPorts({rig.device});
        EXPECT_TRUE(Settle(0));
        return rig;
    }
    sim::SimSettings SynthSettings(Rig& rig)
    {
        // A copy of the simulator's own record, taken inside With; the tests compare whole
        // records, so any field that changes shows up.
        return rig.port->With([](sim::CSimulator& s) { return s.Settings(); });
    }
    // The settings records the synthesizer has received since the last call.
    int TakeSettingsSent(Rig& rig)
    {
        // Counting and ClearLog happen in the same With call, so each call returns only the dumps
        // logged after the previous call. Calling it once before scripting drops the records sent
        // while connecting.
        return rig.port->With([](sim::CSimulator& s) {
            int count = 0;
            for (const sim::SimLogEntry& entry : s.Log())
                count += entry.text.find(" SynthDataDump") != std::string::npos ? 1 : 0;
            s.ClearLog();
            return count;
        });
    }
    void Run(std::vector<Action> steps)
    {
        // Script queues the steps before Choose opens the dialog; ScriptDone tells whether the
        // whole script ran before the dialog closed.
        Script<D>(std::move(steps));
        Choose(kSynthSettings);
        EXPECT_TRUE(ScriptDone());
    }
    static void Wait(std::vector<Action>& steps, int ticks)
    {
        // Each no-op step only pushes what follows one script turn later, which gives the dialog
        // and the simulator time to exchange messages.
        for (int i = 0; i < ticks; ++i)
            steps.push_back(Do<D>([](D&) {}));
    }
    // A number's field and arrows as a person finds them: the box titled for
    // it, and the field (and arrows) at its place in the box.
    template <class V> static V* OfNumber(const D& d, D::ENumber number)
    {
        // Channels come after every other number in the enum: kChannelA + 2, for example, is slot
        // C and gives the third field of the "MIDI channel" box.
        if (number >= D::kChannelA)
            return NthInBox<V>(d, "MIDI channel", static_cast<size_t>(number - D::kChannelA));
        // Indexed by the enum value and sized kChannelA, so the enum's values below kChannelA must
        // keep this order.
        static constexpr std::array<BoxPlace, D::kChannelA> kPlaces = {{
            {"MIDI velocity scale", 0}, // max
            {"MIDI velocity scale", 1}, // min
            {"Master tune", 0},
            {"MIDI clock", 0}, // rate
            {"MIDI clock", 1}, // global sync
        }};
        return InBox<V>(d, kPlaces[static_cast<size_t>(number)]);
    }
    Action Arrow(D::ENumber number, bool up)
    {
        return Do<D>([this, number, up](D& d) {
            const CView* arrows = OfNumber<CUpDownButtonView>(d, number);
            // The click is at the horizontal middle, 2 pixels below the top for up and 3 above the
            // bottom for down, so it lands inside one half of the arrows.
            ClickAt(arrows, static_cast<int16_t>(arrows->GetFrame().Width() / 2),
                    static_cast<int16_t>(up ? 2 : arrows->GetFrame().Height() - 3));
        });
    }
    // Into the field, its text away, the new text typed, and on with Tab.
    Action Typing(std::function<CNativeControlView*(D&)> field, std::u32string text)
    {
        return Do<D>([this, field, text](D& d) {
            Click(field(d));
            // End followed by 20 Backspaces clears a text of up to 20 characters. Tab at the end
            // moves the focus on, and the tests expect the typed value to be taken at that point.
            PressKey(platform::kVKEnd);
            for (int i = 0; i < 20; ++i)
                PressKey(platform::kVKBackspace);
            for (char32_t c : text)
                desktop.Host().TypeCharacter(c);
            PressKey(platform::kVKTab);
        });
    }
    static std::function<CNativeControlView*(D&)> Field(D::ENumber number)
    {
        // A function rather than a view, because the field has to be looked up again in the dialog
        // when the step runs.
        return [number](D& d) { return OfNumber<CSingleLineNumberEditView>(d, number); };
    }
    template <class V> Action Clicking(std::function<V*(D&)> view)
    {
        return Do<D>([this, view](D& d) { Click(view(d)); });
    }
    // The control of kind V showing `label`, the n-th of those that do.
    template <class V> static V* Control(const D& d, const std::string& label, size_t n = 0)
    {
        // When nothing matches, the test fails and the message names the label and index; the null
        // result is still returned.
        V* control = testsupport::FindNthControl<V>(*d.GetRootView(), label, n);
        EXPECT_NE(control, nullptr) << label << " " << n;
        return control;
    }
    Action ClickFlag(const std::string& label)
    {
        return Clicking<CCheckBoxView>([label](D& d) { return Control<CCheckBoxView>(d, label); });
    }
    // A slot's "Active" box, slot A's first.
    static CCheckBoxView* ActiveBox(const D& d, int slot)
    {
        // Slots count from 0: slot 1 is B, the second control labelled "Active".
        return Control<CCheckBoxView>(d, "Active", static_cast<size_t>(slot));
    }
    Action ClickActive(int slot)
    {
        return Clicking<CCheckBoxView>([slot](D& d) { return ActiveBox(d, slot); });
    }
    Action Ok()
    {
        return Clicking<CPushButtonView>([](D& d) { return Control<CPushButtonView>(d, "OK"); });
    }
    // The frequency under "Cent" in the master tune's box.
    static std::string FrequencyShown(const D& d)
    {
        const CGroupBoxView* tune = testsupport::FindGroupBox(*d.GetRootView(), testsupport::StartsWith("Master tune"));
        // Index 1 is the second static text in the box. A missing box or text fails the test, and
        // "?" then also fails the comparison of frequencies.
        const CStaticTextView* shown = tune ? testsupport::FindNthView<CStaticTextView>(*tune, 1) : nullptr;
        EXPECT_NE(shown, nullptr);
        return shown ? shown->GetText() : "?";
    }
    // Whether the controls in a box are shown enabled (each of them).
    static bool BoxEnabled(const D& d, const std::string& title)
    {
        const CGroupBoxView* box = testsupport::FindGroupBox(*d.GetRootView(), testsupport::StartsWith(title));
        EXPECT_NE(box, nullptr) << title;
        // Starts from whether the box was found, then requires each native control in it to be
        // enabled. A found box with no native controls counts as enabled.
        bool enabled = box != nullptr;
        for (const CNativeControlView* control : testsupport::FindViews<CNativeControlView>(*box))
            enabled = enabled && platform::IsWindowEnabled(control->GetHandle());
        return enabled;
    }
    Action Cancel()
    {
        return Clicking<CPushButtonView>([](D& d) { return Control<CPushButtonView>(d, "Cancel"); });
    }
    // A step that records the synthesizer's state and the records sent.
    Action Check(Rig& rig, std::vector<std::pair<int, sim::SimSettings>>& seen)
    {
        // The count is taken before the settings are read. Each Check adds one pair, so an index
        // into seen is the number of Check steps that ran before it.
        return Do<D>([this, &rig, &seen](D&) { seen.emplace_back(TakeSettingsSent(rig), SynthSettings(rig)); });
    }
};

} // namespace

TEST_F(SynthSettingsTest, EachEditSendsOneRecordThatKeepsEverythingTheDialogDoesNotEdit)
{
    Rig& rig = StartWith();
    const sim::SimSettings before = SynthSettings(rig);
    // Drops what connecting sent, so seen[0] counts only what opening the dialog sent.
    TakeSettingsSent(rig);
    std::vector<std::pair<int, sim::SimSettings>> seen;
    std::string title;
    // The title is read by the first step, while the dialog is open.
    std::vector<Action> steps{Do<D>([&](D& d) { title = d.GetTitle(); })};
    Wait(steps, 10);
    steps.push_back(Check(rig, seen)); // opening sends nothing
    steps.push_back(Arrow(D::kRate, true));
    Wait(steps, 10);
    steps.push_back(Check(rig, seen));
    steps.push_back(ClickFlag("Receive"));
    Wait(steps, 10);
    steps.push_back(Check(rig, seen));
    steps.push_back(ClickActive(1)); // slot B goes off: no channel travels for it
    Wait(steps, 10);
    steps.push_back(Check(rig, seen));
    // kChannelA + 1 is slot B's channel, stepped while B is inactive; the Check after the next
    // click expects a single record covering both changes.
    steps.push_back(Arrow(static_cast<D::ENumber>(D::kChannelA + 1), true));
    steps.push_back(ClickActive(1)); // and comes on with the channel it shows
    Wait(steps, 10);
    steps.push_back(Check(rig, seen));
    steps.push_back(Ok());
    Run(std::move(steps));

    EXPECT_EQ(title, "Synth Settings - Port 1");
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].first, 0);
    EXPECT_EQ(seen[0].second, before);
    // The rate, and nothing else.
    EXPECT_EQ(seen[1].first, 1);
    // expected carries every edit forward, so each later comparison also shows that the earlier
    // edits stayed as they were.
    sim::SimSettings expected = before;
    expected.clockRate = before.clockRate + 1;
    EXPECT_EQ(seen[1].second, expected);
    EXPECT_EQ(seen[1].second.slots[0].values, (std::array<int, 4>{3, 2, 1, 0}));
    EXPECT_EQ(seen[2].first, 1);
    // The click turns Receive off, and the record holds 0.
    expected.progChangeReceive = 0;
    EXPECT_EQ(seen[2].second, expected);
    EXPECT_EQ(seen[3].first, 1);
    expected.slots[1].active = false;
    // While B is inactive its channel is sent as 0, although the dialog keeps the value it shows.
    expected.slots[1].channel = 0;
    EXPECT_EQ(seen[3].second, expected);
    // The step of an inactive slot's channel sends nothing; making it active
    // sends the channel it shows.
    EXPECT_EQ(seen[4].first, 1);
    expected.slots[1].active = true;
    // Stepping the channel while B was inactive took effect: the active slot arrives with the old
    // channel plus one.
    expected.slots[1].channel = before.slots[1].channel + 1;
    EXPECT_EQ(seen[4].second, expected);
    // OK with nothing pending sends nothing more.
    Step(100);
    EXPECT_EQ(TakeSettingsSent(rig), 0);
}

TEST_F(SynthSettingsTest, EntriesAreLimitedAndCancelSendsTheOpeningSettingsAgain)
{
    Rig& rig = StartWith();
    const sim::SimSettings before = SynthSettings(rig);
    std::vector<std::string> frequencies;
    std::vector<std::pair<int, sim::SimSettings>> seen;
    const auto frequency = [&] { return Do<D>([&](D& d) { frequencies.push_back(FrequencyShown(d)); }); };
    // The first frequency is noted before anything is typed.
    std::vector<Action> steps{frequency(), Typing(Field(D::kTune), U"150")};
    Wait(steps, 3);
    steps.push_back(frequency());
    steps.push_back(Typing(Field(D::kTune), U"-100"));
    Wait(steps, 3);
    steps.push_back(frequency());
    steps.push_back(Typing(Field(D::kRate), U"20"));
    steps.push_back(
        Typing([](D& d) -> CNativeControlView* { return synthsettings::NameField(d); }, U"A\\B~CDEFGHIJKLMNOPQRS"));
    Wait(steps, 10);
    steps.push_back(Check(rig, seen));
    steps.push_back(Typing(Field(D::kRate), U"239"));
    steps.push_back(Arrow(D::kRate, true));
    Wait(steps, 10);
    steps.push_back(Check(rig, seen));
    steps.push_back(Cancel());
    Run(std::move(steps));

    // 466.16 and 415.30 are 440·2^(±100/1200). The typed 150 is held at +100 cents, the same
    // distance that -100 reaches on the other side.
    EXPECT_EQ(frequencies, (std::vector<std::string>{"440.00Hz", "466.16Hz", "415.30Hz"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].second.clockRate, 239); // the arrow stops there
    EXPECT_EQ(seen[0].second.masterTune, -100);
    // The typed 20 is raised to 31.
    EXPECT_EQ(seen[0].second.clockRate, 31);
    EXPECT_EQ(seen[0].second.name, "ABCDEFGHIJKLMNOP");
    // Cancel put the opening settings back on the synthesizer.
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(SynthSettings(rig), before);
}

// Every control a person can use is reached with Tab, the slots' Active
// boxes included.
TEST_F(SynthSettingsTest, TabReachesEveryControl)
{
    StartWith();
    std::set<const CView*> met;
    // Starts non-empty, so the test fails if the step that fills it never runs.
    std::vector<std::string> unreached{"not looked at"};
    std::vector<Action> steps;
    // TabRound adds the Tab presses and collects each view that gets the focus into met.
    TabRound(steps, met);
    steps.push_back(Do<D>([&](D& dialog) { unreached = UnreachedControls(dialog, met); }));
    steps.push_back(Cancel());
    Run(std::move(steps));
    EXPECT_EQ(unreached, std::vector<std::string>{});
}

// Ctrl+A in the Name field selects the whole name, so that what is typed
// replaces it.
TEST_F(SynthSettingsTest, CtrlAInTheNameFieldSelectsTheNameForTypingOver)
{
    Rig& rig = StartWith();
    std::vector<std::pair<int, sim::SimSettings>> seen;
    std::vector<Action> steps{Do<D>([this](D& d) {
        Click(synthsettings::NameField(d));
        // Control is held down across the press and release of A, as a person types the chord.
        // "Studio" then replaces the selected "Bench" instead of being added to it.
        desktop.Host().PressKey(platform::kVKControl);
        desktop.Host().PressKey(platform::kVKLetterA);
        desktop.Host().ReleaseKey(platform::kVKLetterA);
        desktop.Host().ReleaseKey(platform::kVKControl);
        for (const char32_t c : std::u32string(U"Studio"))
            desktop.Host().TypeCharacter(c);
        PressKey(platform::kVKTab);
    })};
    Wait(steps, 10);
    steps.push_back(Check(rig, seen));
    steps.push_back(Ok());
    Run(std::move(steps));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second.name, "Studio");
}

TEST_F(SynthSettingsTest, ASlowSynthesizerGetsEveryEditOnceItHasAnswered)
{
    sim::SimConfig config;
    // 400 ms gives each record an answer that arrives several script turns after it was sent.
    config.latencyMs = 400;
    Rig& rig = StartWith(config);
    const sim::SimSettings before = SynthSettings(rig);
    TakeSettingsSent(rig);
    // The second edit comes while the first one's answer is awaited: it is
    // not queued behind it but sent once the synthesizer is free.
    int velocityMeanwhile = -1;
    std::vector<Action> steps{Arrow(D::kSync, true)};
    Wait(steps, 3);
    steps.push_back(Arrow(D::kVelMax, false));
    Wait(steps, 3);
    // The editor's own copy of port 0's settings is read while the first answer is still awaited;
    // the test expects the old velocity there.
    steps.push_back(Do<D>([&](D&) { velocityMeanwhile = Ports().GetSynthSettings(0).GetVelocityMax(); }));
    steps.push_back(Ok());
    Run(std::move(steps));
    // Settle lets the second record go out and be answered before the simulator is read.
    ASSERT_TRUE(Settle(0));
    const sim::SimSettings after = SynthSettings(rig);
    EXPECT_EQ(velocityMeanwhile, before.velMax);
    EXPECT_EQ(after.globalSync, before.globalSync + 1);
    EXPECT_EQ(after.velMax, before.velMax - 1);
    // Two records in all: one per edit, neither merged with the other nor repeated.
    EXPECT_EQ(TakeSettingsSent(rig), 2);
}

TEST_F(SynthSettingsTest, SettingsReportedByTheSynthesizerReplaceWhatIsShown)
{
    Rig& rig = StartWith();
    TakeSettingsSent(rig);
    std::string rateShown;
    std::vector<Action> steps{Do<D>([&](D&) {
        // Sets the rate to 200 on the simulator through PanelSettings. With needs a value
        // returned, so it returns 0.
        rig.port->With([](sim::CSimulator& s) {
            sim::SimSettings settings = s.Settings();
            settings.clockRate = 200;
            s.PanelSettings(settings);
            return 0;
        });
    })};
    Wait(steps, 10);
    steps.push_back(Do<D>([&](D& d) { rateShown = OfNumber<CSingleLineNumberEditView>(d, D::kRate)->GetText(); }));
    steps.push_back(Ok());
    Run(std::move(steps));
    EXPECT_EQ(rateShown, "200");
    EXPECT_EQ(SynthSettings(rig).clockRate, 200);
    // Taking on the reported rate sends nothing back, and OK with nothing edited sends nothing
    // either.
    EXPECT_EQ(TakeSettingsSent(rig), 0);
}

TEST_F(SynthSettingsTest, TheSmallModelOffersSlotAOnly)
{
    sim::SimConfig config;
    config.model = sim::SimModel::Pebix;
    Rig& rig = StartWith(config);
    std::vector<bool> enabled;
    std::vector<Action> steps;
    Wait(steps, 3);
    steps.push_back(Do<D>([&](D& d) {
        // Slots B to D each add their channel field and Active box, which makes six values. "Local
        // off" and the two boxes bring the total to the nine values expected to be false.
        for (int slot = 1; slot < 4; ++slot) {
            enabled.push_back(
                OfNumber<CSingleLineNumberEditView>(d, static_cast<D::ENumber>(D::kChannelA + slot))->IsEnabled());
            enabled.push_back(platform::IsWindowEnabled(ActiveBox(d, slot)->GetHandle()));
        }
        enabled.push_back(platform::IsWindowEnabled(Control<CCheckBoxView>(d, "Local off")->GetHandle()));
        enabled.push_back(BoxEnabled(d, "Keyboard mode"));
        enabled.push_back(BoxEnabled(d, "Pedal polarity"));
    }));
    // Slot A's arrows still work, and the test expects its channel to reach 1.
    steps.push_back(Arrow(D::kChannelA, true));
    Wait(steps, 10);
    steps.push_back(Ok());
    Run(std::move(steps));
    EXPECT_EQ(enabled, std::vector<bool>(9, false));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(SynthSettings(rig).slots[0].channel, 1);
}

TEST_F(SynthSettingsTest, TheDialogClosesWhenItsSynthesizerGoes)
{
    Rig& rig = StartWith();
    bool opened = false;
    // The first step unplugs the rig while the dialog is open. The second step never completes, so
    // Choose can only return because the dialog closed itself, and ScriptDone is not checked.
    Script<D>({Do<D>([&](D&) {
                   opened = true;
                   Unplug(rig);
               }),
               [](D&) { return false; }});
    Choose(kSynthSettings);
    EXPECT_TRUE(opened);
    // The unplugged port no longer has a synthesizer.
    EXPECT_FALSE(Ports().HasSynth(0));
}
