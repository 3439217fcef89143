#include "tests/dialogs/DialogsFixture.h"
#include "tests/dialogs/SynthSettingsViews.h"
#include "tests/editor/ToolbarFixture.h"

#include "dialogs/midi/DialogMIDI.h"
#include "dialogs/synthsettings/DialogSynthSettings.h"
#include "editor/app/EditorCommands.h"
#include "editor/controls/SlotButton.h"
#include "editor/windows/PatchView.h"
#include "editor/toolbar/TBWindow.h"
#include "editor/patches/PatchManager.h"
#include "editor/prefs/Preferences.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/TextEditView.h"
#include "framework/menus/Menu.h"
#include "framework/menus/MenuBar.h"
#include "framework/views/GroupBoxView.h"
#include "framework/views/StaticTextView.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "patch/document/Patch.h"
#include "platform/controls/ControlPaint.h"
#include "platform/host/SystemMetrics.h"
#include "platform/midi/MidiSystem.h"
#include "platform/midi/rtmidi/MachineMidi.h"
#include "platform/system/Clock.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPlacement.h"
#include "tests/support/ViewFinder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <unistd.h>

using namespace NSHarrowen;
using namespace dialogstest;

namespace {

class MidiDialogTest : public DialogsTest {
protected:
    // A port's controls as a person finds them, in the port's "Port n" box:
    // the two pop-ups (input, then output), "Enabled" and the status beside
    // "Status:".
    struct Row {
        CGroupBoxView* box = nullptr;
        CPopupButtonView* input = nullptr;
        CPopupButtonView* output = nullptr;
        CCheckBoxView* enabled = nullptr;
        CStaticTextView* status = nullptr;
    };
    static Row RowOf(const CDialogMIDI& d, uint8_t port)
    {
        const std::string title = "Port " + std::to_string(port + 1);
        Row row;
        row.box =
            testsupport::FindGroupBox(*d.GetRootView(), [&title](const std::string& shown) { return shown == title; });
        if (!row.box) {
            ADD_FAILURE() << "no box " << title;
            return row;
        }
        row.input = testsupport::FindNthView<CPopupButtonView>(*row.box, 0);
        row.output = testsupport::FindNthView<CPopupButtonView>(*row.box, 1);
        row.enabled = testsupport::FindControl<CCheckBoxView>(*row.box, "Enabled");
        if (const CStaticTextView* label =
                testsupport::FindText(*row.box, [](const std::string& text) { return text == "Status:"; }))
            row.status = testsupport::FindBeside<CStaticTextView>(*row.box, *label);
        EXPECT_TRUE(row.input && row.output && row.enabled && row.status) << title << " lacks a control";
        return row;
    }
    // Whether a pop-up's list offers the device.
    static bool Lists(const CPopupButtonView& popup, const std::string& device)
    {
        return std::ranges::count(testsupport::ShownEntries(popup), device) > 0;
    }
    using MidiStep = ScriptStep<CDialogMIDI>;

    // A simulated synthesizer that calls itself by `name`.
    std::string PlugNamed(const std::string& name)
    {
        Rig& rig = Plug();
        rig.synth->Settings().name = name;
        return rig.device;
    }
    static MidiStep Act(std::function<void(CDialogMIDI&)> action) { return Do<CDialogMIDI>(std::move(action)); }
    MidiStep ClickEnabled(uint8_t port)
    {
        return Act([this, port](CDialogMIDI& d) { Click(RowOf(d, port).enabled); });
    }
    // The button that shows `label`.
    static CPushButtonView* Button(const CABCWindow& window, const std::string& label)
    {
        return testsupport::FindControl<CPushButtonView>(*window.GetRootView(), label);
    }
    MidiStep ClickButton(const std::string& label)
    {
        return Act([this, label](CDialogMIDI& d) {
            const CPushButtonView* button = Button(d, label);
            ASSERT_NE(button, nullptr) << label;
            Click(button);
        });
    }
    // Picks a device by name in a port's input or output pop-up: two
    // clicks, one to drop the list down and one on the entry.
    std::vector<MidiStep> Pick(uint8_t port, bool input, const std::string& device)
    {
        const auto popup = [port, input](CDialogMIDI& d) {
            return input ? RowOf(d, port).input : RowOf(d, port).output;
        };
        return {Act([this, popup](CDialogMIDI& d) { DropDown(popup(d)); }),
                Act([this, popup, input, device](CDialogMIDI& d) {
                    PickDropped(popup(d), input ? InputIndex(device) : OutputIndex(device));
                })};
    }
    std::vector<MidiStep> PickBoth(uint8_t port, const std::string& device)
    {
        std::vector<MidiStep> steps = Pick(port, true, device);
        for (MidiStep& step : Pick(port, false, device))
            steps.push_back(std::move(step));
        return steps;
    }
    static MidiStep WaitFor(std::function<bool(CDialogMIDI&)> condition) { return condition; }
    // Runs the MIDI set-up with the steps, as Ctrl+M does.
    void Setup(std::vector<std::vector<MidiStep>> parts)
    {
        std::vector<MidiStep> steps;
        for (auto& part : parts)
            for (MidiStep& step : part)
                steps.push_back(std::move(step));
        Script<CDialogMIDI>(std::move(steps));
        PressCtrl('M');
        Step(100);
        EXPECT_TRUE(ScriptDone());
    }
    // The port table as the preferences file holds it.
    struct SavedPort {
        bool enabled;
        std::string input;
        std::string output;
        bool operator==(const SavedPort&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const SavedPort& port)
        {
            return out << (port.enabled ? "enabled " : "disabled ") << port.input << " / " << port.output;
        }
    };
    SavedPort Saved(uint8_t port)
    {
        CPreferences saved;
        saved.Load();
        return {saved.IsPortEnabled(port), saved.GetPortInputName(port), saved.GetPortOutputName(port)};
    }
    bool AlertSaid(const std::string& text) const
    {
        for (const std::string& alert : alerts)
            if (alert.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The list dropped down below a pop-up's field, on the screen.
    std::optional<platform::Rect> DroppedList(const platform::Rect& field)
    {
        for (const platform::SurfaceId id : desktop.Host().StackingOrder()) {
            const platform::Rect r = desktop.Host().SurfaceRect(id);
            if (desktop.Host().IsSurfaceShown(id) && r.top == field.bottom && r != field)
                return r;
        }
        return std::nullopt;
    }

    // Whether anything but the ground of its surface is drawn in `area`
    // (screen coordinates) of the shown surface at `place`.
    bool DrawnIn(const platform::Rect& place, const platform::Rect& area)
    {
        for (const platform::SurfaceId id : desktop.Host().StackingOrder()) {
            const platform::PixelBuffer* shown = desktop.Host().SurfacePixels(id);
            if (!desktop.Host().IsSurfaceShown(id) || desktop.Host().SurfaceRect(id) != place || !shown)
                continue;
            const uint32_t ground = shown->At(place.Width() - 2, area.top - place.top + 1);
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x)
                    if (shown->At(x - place.left, y - place.top) != ground)
                        return true;
        }
        return false;
    }
};

} // namespace

TEST_F(MidiDialogTest, ApplyOpensTheChangedPortAndItsStatusFollowsTheSynthesizer)
{
    const std::string synth = PlugNamed("Stage Kandrel");
    const std::string plain = UniqueDeviceName("Plain Device");
    PlugDevice(plain);
    LaunchWithPorts({});
    std::vector<std::string> statuses;
    Setup({{Act([](CDialogMIDI& d) {
                EXPECT_EQ(d.GetTitle(), "MIDI Setup");
                EXPECT_EQ(d.GetClientRect().Height(), 356 + 5);
                EXPECT_EQ(d.GetWindowRectInFrame().Width(), 440);
                EXPECT_EQ(d.GetFocusView(), RowOf(d, 0).enabled);
                EXPECT_EQ(d.GetHelpContext(), 70u);
                for (uint8_t port = 0; port < 4; ++port) {
                    const Row row = RowOf(d, port);
                    const auto top = static_cast<int16_t>(80 * port);
                    EXPECT_EQ(row.box->GetFrame(), CRect(5, top + 5, 430, top + 82));
                    EXPECT_EQ(row.input->GetFrame(), CRect(30, top + 29, 210, top + 50));
                    EXPECT_EQ(row.output->GetFrame(), CRect(240, top + 29, 420, top + 50));
                    EXPECT_FALSE(row.enabled->IsChecked());
                    EXPECT_FALSE(row.input->IsEnabled());
                    EXPECT_EQ(row.status->GetText(), "");
                }
                EXPECT_FALSE(Button(d, "Apply")->IsEnabled());
            }),
            ClickEnabled(0), Act([](CDialogMIDI& d) {
                EXPECT_TRUE(RowOf(d, 0).enabled->IsChecked());
                EXPECT_TRUE(RowOf(d, 0).input->IsEnabled());
                EXPECT_TRUE(Button(d, "Apply")->IsEnabled());
            })},
           PickBoth(0, synth),
           {ClickButton("Apply"), WaitFor([&](CDialogMIDI& d) {
                const std::string& text = RowOf(d, 0).status->GetText();
                if (statuses.empty() || statuses.back() != text)
                    statuses.push_back(text);
                return text == "Stage Kandrel";
            })},
           // Changing a device and changing it back leaves nothing to apply.
           Pick(0, false, plain),
           {Act([](CDialogMIDI& d) { EXPECT_TRUE(Button(d, "Apply")->IsEnabled()); })},
           Pick(0, false, synth),
           {Act([](CDialogMIDI& d) { EXPECT_FALSE(Button(d, "Apply")->IsEnabled()); }), ClickButton("OK")}});
    EXPECT_TRUE(alerts.empty());
    ASSERT_GE(statuses.size(), 2u); // the link's own status before the synthesizer's name
    EXPECT_NE(statuses.front(), "Stage Kandrel");
    EXPECT_TRUE(Ports().HasSynth(0));
    EXPECT_EQ(Ports().GetInputIndex(0), InputIndex(synth));
    EXPECT_EQ(Saved(0), (SavedPort{true, synth, synth}));
    EXPECT_EQ(Saved(1), (SavedPort{false, synth, synth})); // closed ports keep their (first) devices
}

TEST_F(MidiDialogTest, APortClosedByApplyIsStoredDisabledAndCancelKeepsWhatApplyDid)
{
    const std::string synth = PlugNamed("Rack");
    LaunchWithPorts({synth});
    ASSERT_TRUE(Settle(0));
    Setup({{WaitFor([](CDialogMIDI& d) { return RowOf(d, 0).status->GetText() == "Rack"; }),
            Act([](CDialogMIDI& d) { EXPECT_TRUE(RowOf(d, 0).enabled->IsChecked()); }), ClickEnabled(0),
            ClickButton("Apply"), Act([this, synth](CDialogMIDI&) {
                EXPECT_EQ(Ports().GetPort(0), nullptr);
                EXPECT_EQ(Saved(0), (SavedPort{false, synth, synth}));
            }),
            WaitFor([](CDialogMIDI& d) { return RowOf(d, 0).status->GetText().empty(); }), ClickEnabled(0),
            ClickButton("Apply"), WaitFor([](CDialogMIDI& d) { return RowOf(d, 0).status->GetText() == "Rack"; }),
            ClickEnabled(0), ClickButton("Cancel")}});
    // Cancel applied nothing more: the reopened port stays open.
    EXPECT_TRUE(Ports().HasSynth(0));
    EXPECT_EQ(Saved(0), (SavedPort{true, synth, synth}));
}

// The synthesizer commands act on the patch in front. A second synthesizer
// enabled while a patch of the first one's is active loads its own slots
// but leaves Ctrl+G on the first one; bringing a patch to the front by the
// toolbar, Ctrl+Tab, the Window menu or a click on its caption moves the
// command to that patch's synthesizer.
TEST_F(MidiDialogTest, CtrlGOpensTheSettingsOfThePatchInFrontsSynthesizer)
{
    const std::string first = PlugNamed("Bench One");
    const std::string second = PlugNamed("Bench Two");
    LaunchWithPorts({first});
    ASSERT_TRUE(Settle(0));
    Choose(editorcommands::kUploadActiveSlot);
    Step(100);
    CPatch* const left = List().GetActivePatch();
    ASSERT_NE(left, nullptr);
    uint8_t activePort = 4;
    ASSERT_TRUE(left->GetPortIndex(activePort));
    ASSERT_EQ(activePort, 0);

    Setup({{ClickEnabled(1)}, PickBoth(1, second), {ClickButton("OK")}});
    ASSERT_TRUE(Settle(1));
    Step(500);
    ASSERT_EQ(List().GetActivePatch(), left);

    // The synthesizer whose settings Ctrl+G opens.
    const auto settingsOpened = [this] {
        std::string shown;
        Script<CDialogSynthSettings>({Do<CDialogSynthSettings>([&](CDialogSynthSettings& d) {
            shown = synthsettings::NameField(d)->GetText();
            Click(Button(d, "Cancel"));
        })});
        PressCtrl('G');
        Step(100);
        EXPECT_TRUE(ScriptDone());
        return shown;
    };
    EXPECT_EQ(settingsOpened(), "Bench One");

    // The second synthesizer's slot A chosen on the toolbar and its patch
    // shown.
    ClickAt(editortest::ToolbarSlotButton(1, 0), 4, 4);
    Step(100);
    Choose(editorcommands::kUploadActiveSlot);
    ASSERT_TRUE(StepUntil([this] {
        uint8_t port = 4;
        return List().GetActivePatch() && List().GetActivePatch()->GetPortIndex(port) && port == 1;
    }));
    CPatch* const right = List().GetActivePatch();
    EXPECT_EQ(settingsOpened(), "Bench Two");

    PressCtrl(platform::kVKTab);
    Step(100);
    ASSERT_EQ(List().GetActivePatch(), left);
    EXPECT_EQ(settingsOpened(), "Bench One");

    // The Window menu's entry of the second synthesizer's patch.
    UpdateMenus();
    uint32_t entry = 0;
    for (int m = 0; m < app->GetMenuBar()->GetMenuCount(); ++m) {
        const CMenu& menu = *app->GetMenuBar()->GetMenu(m);
        for (int i = 0; i < menu.GetItemCount(); ++i)
            if (menu.GetItem(i).command >= kFirstWindowCommand && menu.GetItem(i).label == right->GetTitle())
                entry = menu.GetItem(i).command;
    }
    ASSERT_NE(entry, 0u) << right->GetTitle();
    Choose(entry);
    Step(100);
    ASSERT_EQ(List().GetActivePatch(), right);
    EXPECT_EQ(settingsOpened(), "Bench Two");

    // Side by side, a click on the first one's caption.
    Choose(editorcommands::kTileVertically);
    Step(100);
    const platform::Rect frame = platform::GetWindowRect(static_cast<CPatchView*>(left->GetWindow())->GetHandle());
    desktop.Host().Click({(frame.left + frame.right) / 2,
                          frame.top + platform::GetSystemMetric(platform::Metric::SizingFrameY) +
                              platform::GetSystemMetric(platform::Metric::CaptionHeight) / 2});
    Step(100);
    ASSERT_EQ(List().GetActivePatch(), left);
    EXPECT_EQ(settingsOpened(), "Bench One");
}

TEST_F(MidiDialogTest, TwoEnabledPortsOnOneDeviceAreRefusedAndOkKeepsTheDialogOpen)
{
    const std::string synth = PlugNamed("Shared");
    const std::string plain = UniqueDeviceName("Second Device");
    PlugDevice(plain);
    LaunchWithPorts({synth});
    ASSERT_TRUE(Settle(0));
    Setup({{ClickEnabled(1)},
           PickBoth(1, synth),
           {ClickButton("OK"), Act([this](CDialogMIDI& d) {
                EXPECT_TRUE(AlertSaid("Make sure each port uses a unique device."));
                EXPECT_EQ(Ports().GetPort(1), nullptr);
                EXPECT_TRUE(RowOf(d, 1).enabled->IsChecked()); // the user's values stay
            })},
           // The same device on the input only is refused as well.
           Pick(1, false, plain),
           {ClickButton("Apply"), Act([this](CDialogMIDI& d) {
                EXPECT_EQ(alerts.size(), 2u);
                EXPECT_EQ(Ports().GetPort(1), nullptr);
                // The keys are back with the button that had them.
                EXPECT_EQ(d.GetFocusView(), Button(d, "Apply"));
            })},
           Pick(1, true, plain),
           {ClickButton("OK")}});
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_NE(Ports().GetPort(1), nullptr);
    // Ports 2 and 3 name the same (first) device, but they are disabled.
    EXPECT_EQ(Ports().GetInputIndex(2), Ports().GetInputIndex(3));
    EXPECT_EQ(Saved(1), (SavedPort{true, plain, plain}));
}

TEST_F(MidiDialogTest, PortsThatCannotOpenAreReportedShownDisabledAndTheOthersStillApplied)
{
    struct Case {
        const char* what;
        platform::MidiResult failure;
        const char* alert;
    };
    const Case cases[] = {
        {"Busy", platform::midierr::kAllocated, "MIDI problems:\rThe MIDI device is already in use."},
        {"Silent", 99, "MIDI problems: Could not open port."},
    };
    std::vector<std::string> failing;
    for (const Case& c : cases) {
        failing.push_back(UniqueDeviceName(std::string("Failing ") + c.what));
        PlugDevice(failing.back()).FailOpen(c.failure);
    }
    const std::string synth = PlugNamed("Survivor");
    LaunchWithPorts({});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        alerts.clear();
        const uint8_t good = static_cast<uint8_t>(1 + i);
        Setup({{ClickEnabled(0)},
               PickBoth(0, failing[i]),
               {ClickEnabled(good)},
               PickBoth(good, synth),
               {ClickButton("Apply"), Act([](CDialogMIDI& d) {
                    EXPECT_FALSE(RowOf(d, 0).enabled->IsChecked());
                    EXPECT_FALSE(RowOf(d, 0).input->IsEnabled());
                    EXPECT_FALSE(Button(d, "Apply")->IsEnabled());
                }),
                ClickEnabled(good), ClickButton("OK")}});
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find(c.alert), std::string::npos) << alerts[0];
        EXPECT_EQ(Ports().GetPort(0), nullptr);
        EXPECT_EQ(Saved(0), (SavedPort{false, failing[i], failing[i]}));
    }
}

TEST_F(MidiDialogTest, APortWithNoDeviceInOneDirectionSaysWhichIsMissing)
{
    // An input and no output device at all: the port cannot be made.
    const std::string lonely = UniqueDeviceName("Input Only");
    devices.push_back(std::make_unique<platform::VirtualMidiDevice>(
        platform::VirtualMidiDevice::Options{lonely, platform::MidiTechnology::Port, true, false}));
    LaunchWithPorts({});
    Setup({{ClickEnabled(0), ClickButton("OK")}});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("MIDI problems:\rThere is no MIDI output device to open."), std::string::npos)
        << alerts[0];
    EXPECT_EQ(Ports().GetPort(0), nullptr);
    EXPECT_FALSE(Saved(0).enabled);
}

TEST_F(MidiDialogTest, ReopeningAPortOnOtherDevicesDropsTheOldSynthesizerFirst)
{
    const std::string first = PlugNamed("First");
    const std::string second = PlugNamed("Second");
    LaunchWithPorts({first});
    ASSERT_TRUE(Settle(0));
    const CSynth* old = Ports().GetSynth(0);
    Setup({PickBoth(0, second),
           {ClickButton("Apply"), Act([this, old](CDialogMIDI&) {
                EXPECT_NE(Ports().GetPort(0), nullptr);
                EXPECT_FALSE(Ports().HasSynth(0) && Ports().GetSynth(0) == old);
                EXPECT_FALSE(rigs[0]->port->Device().IsInputOpen());
            }),
            WaitFor([](CDialogMIDI& d) { return RowOf(d, 0).status->GetText() == "Second"; }), ClickButton("OK")}});
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(Saved(0), (SavedPort{true, second, second}));
}

// The dialog reads the device lists each time it opens: an interface
// plugged in after the start is there the next time; a port's device that
// went shows by its name, "(not connected)", and the port stays as it is
// until another is chosen; a disabled port shows its own stored devices.
TEST_F(MidiDialogTest, EachOpeningReadsTheDevicesAgainAndAGoneDeviceShowsNotConnected)
{
    Rig& first = Plug();
    const std::string firstDevice = first.device;
    const std::string gone = UniqueDeviceName("Unplugged Interface");
    Launch([&] {
        CPreferences preferences;
        preferences.SetPortEnabled(0, true);
        preferences.SetPortInputName(0, firstDevice);
        preferences.SetPortOutputName(0, firstDevice);
        preferences.SetPortEnabled(2, false);
        preferences.SetPortInputName(2, gone);
        preferences.SetPortOutputName(2, gone);
        preferences.Save();
    });
    ASSERT_TRUE(Settle(0));
    const auto shown = [](const CDialogMIDI& d, uint8_t port, bool input) {
        const Row row = RowOf(d, port);
        return testsupport::ShownChoice(input ? *row.input : *row.output);
    };
    const auto lists = [](const CDialogMIDI& d, const std::string& device) {
        return Lists(*RowOf(d, 1).input, device);
    };
    const std::string later = UniqueDeviceName("Later Interface");
    Setup({{Act([&](CDialogMIDI& d) {
                EXPECT_EQ(shown(d, 0, true), firstDevice);
                EXPECT_EQ(shown(d, 2, true), gone + " (not connected)");
                EXPECT_EQ(shown(d, 2, false), gone + " (not connected)");
                EXPECT_FALSE(RowOf(d, 2).enabled->IsChecked());
                EXPECT_FALSE(lists(d, later));
            }),
            ClickButton("Cancel")}});

    PlugDevice(later);
    Unplug(first);
    Setup({{Act([&](CDialogMIDI& d) {
                EXPECT_TRUE(lists(d, later)) << "a device plugged in since is not listed";
                EXPECT_FALSE(lists(d, firstDevice));
                EXPECT_EQ(shown(d, 0, true), firstDevice + " (not connected)");
                EXPECT_EQ(shown(d, 0, false), firstDevice + " (not connected)");
                EXPECT_EQ(shown(d, 2, true), gone + " (not connected)");
                EXPECT_FALSE(Button(d, "Apply")->IsEnabled()) << "nothing changed";
            }),
            ClickButton("OK")}});
    // The names stay stored as they were.
    EXPECT_EQ(Saved(0).input, firstDevice);
    EXPECT_EQ(Saved(2), (SavedPort{false, gone, gone}));
}

// A port enabled on a device that is not connected says so by the device's
// name, and stays closed with its devices kept.
TEST_F(MidiDialogTest, EnablingAPortWhoseDeviceIsNotConnectedSaysSo)
{
    const std::string gone = UniqueDeviceName("Unplugged Interface");
    Launch([&] {
        CPreferences preferences;
        preferences.SetPortEnabled(2, false);
        preferences.SetPortInputName(2, gone);
        preferences.SetPortOutputName(2, gone);
        preferences.Save();
    });
    Setup({{ClickEnabled(2), ClickButton("OK")}});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("MIDI problems: " + gone + " is not connected. Connect it, or choose another device."),
              std::string::npos)
        << alerts[0];
    EXPECT_EQ(Ports().GetPort(2), nullptr);
    EXPECT_EQ(Saved(2), (SavedPort{false, gone, gone}));
}

// Ports enabled in the preferences on devices that are not there at start
// wait for them: a synthesizer switched on a moment after the editor is
// found without a word; a port whose device is still missing after a few
// seconds says so once, by its port and its device, and still opens when
// the device comes; a disabled port's missing device says nothing and
// stays closed.
TEST_F(MidiDialogTest, APortWhoseDeviceIsMissingAtStartOpensWhenTheDeviceComes)
{
    const std::string gone = UniqueDeviceName("Unplugged Interface");
    const std::string late = UniqueDeviceName("Late Synth");
    const std::string away = UniqueDeviceName("Switched Off Synth");
    const std::string idle = UniqueDeviceName("Idle Interface");
    Launch([&] {
        CPreferences preferences;
        preferences.autoUpload = false;
        const std::tuple<uint8_t, bool, std::string> ports[] = {
            {0, true, gone}, {1, true, late}, {2, true, away}, {3, false, idle}};
        for (const auto& [port, enabled, device] : ports) {
            preferences.SetPortEnabled(port, enabled);
            preferences.SetPortInputName(port, device);
            preferences.SetPortOutputName(port, device);
        }
        preferences.Save();
    });
    Step(200);
    PlugAs(late);
    PlugAs(idle);
    ASSERT_TRUE(StepUntil([&] { return Ports().HasSynth(1); }, 300)) << "the late synthesizer was not found";
    EXPECT_TRUE(alerts.empty()) << alerts[0];

    Step(CPortManager::kMissingDeviceGraceMs);
    ASSERT_EQ(alerts.size(), 2u) << ::testing::PrintToString(alerts);
    const std::string opens = " opens as soon as it is; or choose another device in Setup > MIDI.";
    EXPECT_NE(alerts[0].find("MIDI problems: " + gone + " is not connected. Port 1" + opens), std::string::npos)
        << alerts[0];
    EXPECT_NE(alerts[1].find("MIDI problems: " + away + " is not connected. Port 3" + opens), std::string::npos)
        << alerts[1];
    EXPECT_EQ(Ports().GetPort(0), nullptr);
    EXPECT_EQ(Ports().GetPort(2), nullptr);

    PlugAs(away);
    ASSERT_TRUE(StepUntil([&] { return Ports().HasSynth(2); }, 300)) << "the synthesizer told as missing was not found";
    EXPECT_EQ(Ports().GetPort(0), nullptr);
    EXPECT_EQ(Ports().GetPort(3), nullptr) << "a disabled port opened";
    Step(500);
    EXPECT_EQ(alerts.size(), 2u) << "said again";
}

// A port that opens is never told as missing: not when its device comes
// just before the time to tell (the alert waits for a look at the devices
// made after that time), nor when it opens while the alert about another
// port is up, which would have told it next.
class MissingDeviceAlertTest : public MidiDialogTest {
protected:
    // Starts the editor with these devices stored and enabled on ports 1, 2, ...
    void LaunchMissing(const std::vector<std::string>& devices)
    {
        Launch([&] {
            started = platform::NowMilliseconds();
            CPreferences preferences;
            preferences.autoUpload = false;
            for (uint8_t port = 0; port < devices.size(); ++port) {
                preferences.SetPortEnabled(port, true);
                preferences.SetPortInputName(port, devices[port]);
                preferences.SetPortOutputName(port, devices[port]);
            }
            preferences.Save();
        });
    }
    // When the ports started to wait for their devices: as the editor started.
    uint64_t started = 0;
};

TEST_F(MissingDeviceAlertTest, ADeviceThatComesJustBeforeTheTimeToTellIsNotTold)
{
    const std::string gone = UniqueDeviceName("Unplugged Interface");
    const std::vector<std::string> late = {UniqueDeviceName("Nearly Late Synth"), UniqueDeviceName("Later Synth"),
                                           UniqueDeviceName("Latest Synth")};
    LaunchMissing({late[0], late[1], late[2], gone});
    const uint64_t early[] = {700, 300, 20};
    for (size_t i = 0; i < late.size(); ++i) {
        const uint64_t plugAt = started + CPortManager::kMissingDeviceGraceMs - early[i];
        ASSERT_LT(platform::NowMilliseconds(), plugAt) << "the start took too long";
        StepUntil([&] { return platform::NowMilliseconds() >= plugAt; });
        PlugAs(late[i]);
    }
    ASSERT_TRUE(StepUntil([&] { return Ports().HasSynth(0) && Ports().HasSynth(1) && Ports().HasSynth(2); }, 500))
        << "a synthesizer was not found";
    Step(1000);
    ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
    EXPECT_NE(alerts[0].find(gone + " is not connected. Port 4 opens"), std::string::npos) << alerts[0];
}

TEST_F(MissingDeviceAlertTest, APortThatOpensWhileTheAlertAboutAnotherIsUpIsNotTold)
{
    const std::string gone = UniqueDeviceName("Unplugged Interface");
    const std::string late = UniqueDeviceName("Late Synth");
    LaunchMissing({gone, late});
    // The first alert stays up until the late synthesizer's port has opened.
    bool plugged = false;
    holdBoxes = [&] {
        if (AnyAlertOpen() && !std::exchange(plugged, true))
            PlugAs(late);
        return plugged && Ports().GetPort(1) == nullptr;
    };
    Step(CPortManager::kMissingDeviceGraceMs + 100);
    ASSERT_TRUE(plugged) << "no alert came";
    EXPECT_NE(Ports().GetPort(1), nullptr);
    holdBoxes = nullptr;
    EXPECT_TRUE(StepUntil([&] { return Ports().HasSynth(1); }, 300)) << "the late synthesizer was not found";
    ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
    EXPECT_NE(alerts[0].find(gone + " is not connected. Port 1 opens"), std::string::npos) << alerts[0];
}

// The MIDI dialog reads the devices again while a port is open: the port
// keeps what it needs of its devices, so a send that fails once the device
// is unplugged is told as a lost contact like any other.
TEST_F(MidiDialogTest, APortOpenWhileTheDialogReadsTheDevicesAgainLosesContactWhenUnplugged)
{
    Rig& rig = Plug();
    LaunchWithPorts({rig.device});
    ASSERT_TRUE(Settle(0));
    Setup({{ClickButton("OK")}});
    ASSERT_NE(Ports().GetPort(0), nullptr);
    Unplug(rig);
    ASSERT_TRUE(StepUntil([&] { return AlertSaid("Lost contact"); }, 1000)) << "the unplugged device went unnoticed";
    EXPECT_EQ(Ports().GetPort(0), nullptr);
}

// A port the owner enabled stays enabled while its device is missing, at
// start or unplugged since: the MIDI set-up closed by OK with that port
// untouched, and the quit, store it as it was, so that the next start
// opens it again or says again that its device is missing.
TEST_F(MidiDialogTest, APortWhoseDeviceIsMissingStaysEnabledThroughTheSetUpAndQuit)
{
    Rig& plugged = Plug();
    const std::string unplugged = plugged.device;
    const std::string gone = UniqueDeviceName("Unplugged Interface");
    Launch([&] {
        CPreferences preferences;
        preferences.autoUpload = false;
        const std::tuple<uint8_t, std::string> ports[] = {{0, gone}, {1, unplugged}};
        for (const auto& [port, device] : ports) {
            preferences.SetPortEnabled(port, true);
            preferences.SetPortInputName(port, device);
            preferences.SetPortOutputName(port, device);
        }
        preferences.Save();
    });
    ASSERT_TRUE(Settle(1));
    Unplug(plugged);
    for (int i = 0; i < 100 && !AlertSaid("Lost contact"); ++i)
        Step(100);
    ASSERT_TRUE(AlertSaid("Lost contact")) << "the unplugged device went unnoticed";
    ASSERT_EQ(Ports().GetPort(1), nullptr);
    Setup({{ClickButton("OK")}});
    ASSERT_TRUE(Quit());
    app->Exit();
    EXPECT_EQ(Saved(0), (SavedPort{true, gone, gone}));
    EXPECT_EQ(Saved(1), (SavedPort{true, unplugged, unplugged}));

    // The next start.
    while (CountWindows() > 0)
        delete GetWindowAt(0);
    app.reset();
    alerts.clear();
    Launch();
    Step(200);
    Step(CPortManager::kMissingDeviceGraceMs);
    EXPECT_TRUE(AlertSaid(gone + " is not connected. Port 1 opens")) << ::testing::PrintToString(alerts);
    EXPECT_TRUE(AlertSaid(unplugged + " is not connected. Port 2 opens")) << ::testing::PrintToString(alerts);
}

// Opening a list reads the devices again while the dialog is open: a device
// plugged in since is offered, one gone is not, and the device chosen in a
// row but not applied yet stays chosen though its place in the list moved.
TEST_F(MidiDialogTest, AListOpenedReadsTheDevicesAgainAndTheChosenDevicesKeepTheirNames)
{
    const std::string early = UniqueDeviceName("Early Interface");
    PlugDevice(early);
    const std::string synth = PlugNamed("Chosen");
    LaunchWithPorts({});
    const std::string later = UniqueDeviceName("Later Interface");
    int chosenAt = 0;
    Setup({{ClickEnabled(1)},
           PickBoth(1, synth),
           {Act([&](CDialogMIDI& d) {
                chosenAt = testsupport::ShownIndex(*RowOf(d, 1).input);
                ASSERT_LT(InputIndex(early), chosenAt) << "the fixture needs the early device listed first";
                devices.clear(); // the early interface unplugged
                PlugDevice(later);
            }),
            Act([this](CDialogMIDI& d) { DropDown(RowOf(d, 1).output); }), Act([&](CDialogMIDI& d) {
                EXPECT_TRUE(Lists(*RowOf(d, 1).output, later)) << "a device plugged in since is not offered";
                EXPECT_FALSE(Lists(*RowOf(d, 1).output, early));
                EXPECT_TRUE(Lists(*RowOf(d, 0).input, later)) << "the other lists were not read again";
                PickDropped(RowOf(d, 1).output, OutputIndex(synth));
            }),
            Act([&](CDialogMIDI& d) {
                const Row row = RowOf(d, 1);
                EXPECT_EQ(testsupport::ShownChoice(*row.input), synth);
                EXPECT_EQ(testsupport::ShownChoice(*row.output), synth);
                EXPECT_LT(testsupport::ShownIndex(*row.input), chosenAt);
            }),
            ClickButton("OK")}});
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(Saved(1), (SavedPort{true, synth, synth}));
    EXPECT_TRUE(Ports().GetPort(1) != nullptr);
}

// Long port names (JACK's "client:port" names often are) are listed whole,
// with the "in" or "out" at their ends that tells them apart, in an opened
// list wide enough to show them; a port opens on such a device, and its
// whole name is stored.
TEST_F(MidiDialogTest, LongDeviceNamesAreListedWholeInAListWideEnoughToReadThem)
{
    const std::string common = "studio-rack-kandrel:studio-rack-kandrel ";
    const std::string spare = UniqueDeviceName(common + "spare out");
    PlugDevice(spare);
    const std::string synth = Plug(sim::SimModel::Kandrel, common + "in").device;
    LaunchWithPorts({});
    Setup({{ClickEnabled(0), Act([this](CDialogMIDI& d) { DropDown(RowOf(d, 0).input); }), Act([&](CDialogMIDI& d) {
                EXPECT_TRUE(Lists(*RowOf(d, 0).input, synth)) << "not listed whole: " << synth;
                EXPECT_TRUE(Lists(*RowOf(d, 0).input, spare)) << "not listed whole: " << spare;
                const platform::Rect field = platform::GetWindowRect(RowOf(d, 0).input->GetHandle());
                const std::optional<platform::Rect> list = DroppedList(field);
                ASSERT_TRUE(list) << "the list did not drop down";
                const int needed = platform::ControlFont()->Extent(synth).width;
                EXPECT_GE(list->Width(), needed + 8) << "the list cuts the name";
                EXPECT_TRUE(platform::GetDesktopRect().Intersection(*list) == *list) << "the list runs off the desktop";
                // The name's end is drawn beyond the field's width.
                const int row = 1 + InputIndex(synth) * 16;
                EXPECT_TRUE(DrawnIn(*list, {field.right, list->top + row, list->right - 3, list->top + row + 16}))
                    << "nothing drawn where the name ends";
            }),
            Act([this](CDialogMIDI& d) { DropDown(RowOf(d, 0).input); })},
           PickBoth(0, synth),
           {ClickButton("OK")}});
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(Saved(0), (SavedPort{true, synth, synth}));
    EXPECT_TRUE(Ports().GetPort(0) != nullptr);
}

// Names stored by earlier versions, cut to 31 bytes, still open their ports.
TEST_F(MidiDialogTest, APortStoredUnderTheFormerCutNameOfItsDeviceOpensAtStart)
{
    const std::string synth =
        Plug(sim::SimModel::Kandrel, "a-long-jack-client-of-a-kandrel:a-long-jack-client in").device;
    LaunchWithPorts({synth.substr(0, 31)});
    EXPECT_TRUE(Ports().GetPort(0) != nullptr);
    EXPECT_TRUE(Settle(0));
}

namespace {

// Sets an environment variable for the object's life.
class CScopedVariable {
public:
    CScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~CScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

// The dialog's text that starts with `start`, among the views outside the
// ports; null when there is none.
const CStaticTextView* TextStartingWith(const CDialogMIDI& d, const std::string& start)
{
    const CGroupView& root = *d.GetRootView();
    for (int i = 0; i < root.CountChildren(); ++i)
        if (const auto* text = dynamic_cast<const CStaticTextView*>(root.GetChild(i));
            text && text->GetText().starts_with(start))
            return text;
    return nullptr;
}

// The machine has no MIDI system: the JACK server asked for is not running.
// The dialog says so and what it looked for, offers nothing to apply until
// a port is changed, and enabling a port tells why it cannot open.
TEST_F(MidiDialogTest, WithoutAMidiSystemTheDialogSaysWhatItLookedForAndWhyAPortCannotOpen)
{
    const std::string server = "torvan-not-running-" + std::to_string(getpid());
    const CScopedVariable api("TORVAN_MIDI_API", "jack");
    const CScopedVariable named("JACK_DEFAULT_SERVER", server);
    platform::UseMachineMidi();
    struct CNoSystemEnd {
        ~CNoSystemEnd() { platform::InstallHostMidiSystem(nullptr); }
    } end;
    const std::string why =
        "No MIDI system found: the JACK server \"" + server + "\" is not running (TORVAN_MIDI_API=jack).";
    LaunchWithPorts({});
    Setup({{Act([&](CDialogMIDI& d) {
                const CStaticTextView* note = TextStartingWith(d, "No MIDI system");
                ASSERT_NE(note, nullptr) << "the dialog says nothing of the missing MIDI system";
                EXPECT_EQ(note->GetText(), why);
                // Between the last port and the buttons, inside the window.
                EXPECT_GE(note->GetFrame().top, RowOf(d, 3).box->GetFrame().bottom);
                EXPECT_LE(note->GetFrame().bottom, Button(d, "OK")->GetFrame().top);
                EXPECT_LE(Button(d, "OK")->GetFrame().bottom, d.GetClientRect().bottom);
                EXPECT_FALSE(Button(d, "Apply")->IsEnabled()) << "nothing changed";
            }),
            ClickEnabled(1), Act([](CDialogMIDI& d) { EXPECT_TRUE(Button(d, "Apply")->IsEnabled()); }),
            ClickButton("Apply"), Act([](CDialogMIDI& d) {
                EXPECT_FALSE(RowOf(d, 1).enabled->IsChecked());
                EXPECT_FALSE(Button(d, "Apply")->IsEnabled());
            }),
            ClickButton("Cancel")}});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("MIDI problems:\r" + why), std::string::npos) << alerts[0];
    EXPECT_EQ(Ports().GetPort(1), nullptr);
}

namespace {

// A machine MIDI system whose server answers no listing yet (a JACK server
// that waits for a stopped client): it counts the listings asked of it,
// knows the devices its last listing found, and keeps a listing started
// without a wait until the test answers it.
class CHeldMidiSystem final : public platform::MidiSystem {
public:
    std::vector<platform::MidiPortInfo> Ports(platform::MidiDirection) override
    {
        ++asked;
        return known;
    }
    std::vector<platform::MidiPortInfo> KnownPorts(platform::MidiDirection) override { return known; }
    void PortsLater(Listed listed) override { waiting = std::move(listed); }
    platform::MidiResult OpenOutput(const std::string&, std::unique_ptr<platform::MidiOutDevice>&) override
    {
        return platform::midierr::kNoDevice;
    }
    platform::MidiResult OpenInput(const std::string&, platform::MidiInCallback, uintptr_t,
                                   std::unique_ptr<platform::MidiInDevice>&) override
    {
        return platform::midierr::kNoDevice;
    }
    // The server answers the listing started last, having found `ports`.
    bool Answer(std::vector<platform::MidiPortInfo> ports)
    {
        if (!waiting)
            return false;
        known = std::move(ports);
        std::exchange(waiting, nullptr)(known, known);
        return true;
    }

    int asked = 0;
    std::vector<platform::MidiPortInfo> known{{"held", {"Held Synth", platform::MidiTechnology::Port}}};
    Listed waiting;
};

} // namespace

// While the MIDI system's server answers no listing, the dialog opens on the
// devices last listed without asking it (the window never waits for the
// listing), and fills its lists once the listing it started answers.
TEST_F(MidiDialogTest, TheDialogOpensOnTheDevicesLastListedAndFillsAsTheListingAnswers)
{
    auto owned = std::make_unique<CHeldMidiSystem>();
    CHeldMidiSystem& held = *owned;
    platform::InstallHostMidiSystem(std::move(owned));
    struct CHeldSystemEnd {
        ~CHeldSystemEnd() { platform::InstallHostMidiSystem(nullptr); }
    } end;
    LaunchWithPorts({});
    held.asked = 0;
    const platform::MidiPortInfo later{"later", {"Switched On Later", platform::MidiTechnology::Port}};
    const platform::MidiPortInfo meanwhile{"meanwhile", {"Switched On Meanwhile", platform::MidiTechnology::Port}};
    Setup(
        {{Act([&](CDialogMIDI& d) {
              EXPECT_EQ(held.asked, 0) << "the dialog waited for a listing";
              EXPECT_TRUE(Lists(*RowOf(d, 0).input, "Held Synth"));
              EXPECT_TRUE(Lists(*RowOf(d, 0).output, "Held Synth"));
              EXPECT_FALSE(Lists(*RowOf(d, 0).input, "Switched On Later"));
              ASSERT_TRUE(held.Answer({held.known[0], later})) << "the dialog started no listing";
          }),
          WaitFor([](CDialogMIDI& d) {
              return Lists(*RowOf(d, 0).input, "Switched On Later") && Lists(*RowOf(d, 3).output, "Switched On Later");
          }),
          // A list opened starts another listing, and shows at once what
          // the last one found; it fills where it is, dropped down, as the
          // listing answers, and what it found is picked there.
          ClickEnabled(1), Act([this](CDialogMIDI& d) { DropDown(RowOf(d, 1).input); }), Act([&](CDialogMIDI& d) {
              EXPECT_TRUE(Lists(*RowOf(d, 1).input, "Switched On Later"));
              EXPECT_FALSE(Lists(*RowOf(d, 1).input, "Switched On Meanwhile"));
              ASSERT_TRUE(held.Answer({held.known[0], later, meanwhile})) << "opening a list started no listing";
          }),
          WaitFor([](CDialogMIDI& d) { return Lists(*RowOf(d, 1).input, "Switched On Meanwhile"); }),
          Act([&](CDialogMIDI& d) {
              const platform::Rect field = platform::GetWindowRect(RowOf(d, 1).input->GetHandle());
              const std::optional<platform::Rect> list = DroppedList(field);
              ASSERT_TRUE(list) << "the list closed as it filled";
              EXPECT_GE(list->Height(), 3 * 16) << "the list did not grow to its entries";
              PickDropped(RowOf(d, 1).input, 2);
          }),
          Act([](CDialogMIDI& d) { EXPECT_EQ(testsupport::ShownChoice(*RowOf(d, 1).input), "Switched On Meanwhile"); }),
          ClickButton("Cancel")}});
    EXPECT_EQ(held.asked, 0) << "the dialog waited for a listing";
}

namespace {

// The slots of the port's synthesizer whose patches have a window.
std::vector<uint8_t> SlotsInWindows(CPortManager& ports, CPatchManager& list, uint8_t port)
{
    std::vector<uint8_t> shown;
    for (uint8_t slot = 0; slot < ports.GetSlotCount(port); ++slot)
        if (const CPatch* patch = list.FindPatchInSlot(port, slot); patch && patch->HasWindow())
            shown.push_back(slot);
    return shown;
}

} // namespace

// With "Auto upload" ticked, as it is at first, a port enabled in the
// dialog opens its synthesizer's slots in windows, the slot the
// synthesizer has chosen in front, or the patch being worked on.
TEST_F(MidiDialogTest, AutoUploadOpensTheSlotsInWindowsWhenApplyEnablesAPort)
{
    Rig& rig = Plug();
    rig.synth->PanelSlotFocus(1);
    Rig& second = Plug();
    Launch(); // the first start
    ASSERT_TRUE(GetPreferences().autoUpload);
    Setup({{ClickEnabled(0)}, PickBoth(0, rig.device), {ClickButton("OK")}});
    ASSERT_TRUE(Settle(0));
    const std::vector<uint8_t> all{0, 1, 2, 3};
    ASSERT_EQ(Ports().GetSlotCount(0), 4);
    EXPECT_TRUE(StepUntil([&] { return SlotsInWindows(Ports(), List(), 0) == all; }, 300))
        << SlotsInWindows(Ports(), List(), 0).size() << " slots in windows";
    // They cascade: each comes back from the front one's maximised state
    // (its normal place) at a corner of its own.
    std::set<std::pair<int, int>> corners;
    for (uint8_t slot = 0; slot < 4; ++slot) {
        const auto* window = dynamic_cast<const CABCWindow*>(List().FindPatchInSlot(0, slot)->GetWindow());
        platform::WindowPlacement placement;
        ASSERT_TRUE(window && platform::GetWindowPlacement(window->GetHandle(), placement));
        corners.insert({placement.normal.left, placement.normal.top});
    }
    EXPECT_EQ(corners.size(), 4u) << "two slots' windows open at one place";
    EXPECT_EQ(List().GetActivePatch(), List().FindPatchInSlot(0, 1));
    EXPECT_EQ(Ports().GetCurrentSlot(), 1);
    EXPECT_EQ(rig.synth->FocusSlot(), 1);

    // A second synthesizer's slots open too, behind the patch in front.
    Setup({{ClickEnabled(1)}, PickBoth(1, second.device), {ClickButton("OK")}});
    ASSERT_TRUE(Settle(1));
    EXPECT_TRUE(StepUntil([&] { return SlotsInWindows(Ports(), List(), 1) == all; }, 300));
    EXPECT_EQ(List().GetActivePatch(), List().FindPatchInSlot(0, 1));
    EXPECT_EQ(Ports().GetCurrentPort(), 0);
    EXPECT_TRUE(alerts.empty());
}

// A port enabled from the preferences at start opens its slots as well;
// with "Auto upload" unticked they wait for Ctrl+U, which shows the current
// slot's.
class MidiStartTest : public MidiDialogTest, public testing::WithParamInterface<bool> { };

TEST_P(MidiStartTest, ThePortsSlotsOpenWithAutoUploadAndOnCtrlUWithout)
{
    const bool autoUpload = GetParam();
    Rig& rig = Plug();
    Launch([&] {
        CPreferences preferences;
        preferences.autoUpload = autoUpload;
        preferences.SetPortEnabled(0, true);
        preferences.SetPortInputName(0, rig.device);
        preferences.SetPortOutputName(0, rig.device);
        preferences.Save();
    });
    ASSERT_TRUE(Settle(0));
    const std::vector<uint8_t> all{0, 1, 2, 3};
    if (autoUpload) {
        EXPECT_TRUE(StepUntil([&] { return SlotsInWindows(Ports(), List(), 0) == all; }, 300));
        EXPECT_EQ(List().GetActivePatch(), List().FindPatchInSlot(0, 0));
        return;
    }
    Step(300);
    EXPECT_EQ(SlotsInWindows(Ports(), List(), 0), std::vector<uint8_t>{});
    PressCtrl('U');
    Step(100);
    EXPECT_EQ(SlotsInWindows(Ports(), List(), 0), std::vector<uint8_t>{0});
}

INSTANTIATE_TEST_SUITE_P(AutoUpload, MidiStartTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Ticked" : "Unticked"; });
