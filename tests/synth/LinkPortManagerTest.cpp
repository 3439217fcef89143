// The port manager: ports from and to the preferences, one port serviced
// per idle step in turn, failed ports closed with an alert, and the current
// slot as the editor and the synthesizers move it.
#include "LinkRig.h"

#include "framework/menus/Menu.h"
#include "synth/protocol/ProtocolErrors.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/midi/MidiDevices.h"

#include <algorithm>

using namespace linkrig;

namespace {

// Counts the log lines that equal "identify ping" exactly, unlike LogHas, which matches part of a
// line; each rise in the count shows that a step serviced that synthesizer's port.
int CountPings(CLinkRig& rig, size_t synth)
{
    const auto log = rig.SynthLog(synth);
    return static_cast<int>(std::count(log.begin(), log.end(), "identify ping"));
}

// Finds the registry index of the simulated synthesizer's device by its name; if the name is
// missing, the test fails but still goes on with index 0.
uint16_t InputIndex(CLinkRig& rig, size_t synth)
{
    uint16_t index = 0;
    EXPECT_TRUE(rig.Manager().GetInputRegistry().FindByName(rig.DeviceName(synth), index));
    return index;
}

uint16_t OutputIndex(CLinkRig& rig, size_t synth)
{
    uint16_t index = 0;
    EXPECT_TRUE(rig.Manager().GetOutputRegistry().FindByName(rig.DeviceName(synth), index));
    return index;
}

// Matches any log line that contains the text, so "SlotFocusRequest" also finds lines that carry
// more detail around that word.
bool LogHas(CLinkRig& rig, size_t synth, const std::string& text)
{
    const auto log = rig.SynthLog(synth);
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace

TEST(LinkPortManager, TheDeviceMenusListEveryDevice)
{
    CLinkRig rig(std::vector<sim::SimConfig>(2));
    CPortManager& manager = rig.Manager();
    EXPECT_EQ(manager.GetInputDeviceCount(), manager.GetInputRegistry().GetCount());
    EXPECT_EQ(manager.GetOutputDeviceCount(), manager.GetOutputRegistry().GetCount());
    // The menus list devices in registry order, so the menu item at a device's registry index has
    // that device's name as its label.
    ASSERT_EQ(manager.GetInputMenu().GetItemCount(), manager.GetInputDeviceCount());
    EXPECT_EQ(manager.GetInputMenu().GetItem(InputIndex(rig, 1)).label, rig.DeviceName(1));
    EXPECT_EQ(manager.GetOutputMenu().GetItem(OutputIndex(rig, 0)).label, rig.DeviceName(0));
    EXPECT_EQ(GetPortManager(), &manager);
}

TEST(LinkPortManager, WithoutOpenPortsTheIdleStepDoesNothing)
{
    CLinkRig rig;
    // With no port open, three idle steps send nothing to the synthesizer and count no
    // synthesizer.
    rig.Steps(3);
    EXPECT_TRUE(rig.SynthLog().empty());
    EXPECT_EQ(rig.Manager().CountSynths(), 0);
}

TEST(LinkPortManager, OpenPortsAreServicedInTurn)
{
    CLinkRig rig(std::vector<sim::SimConfig>(2));
    rig.OpenPort(1, 0);
    rig.OpenPort(3, 1);
    // Each entry holds the running ping counts after a step: step 1 services port 1 and pings
    // synthesizer 0, step 2 services port 3 and pings synthesizer 1, and steps 3 and 4 connect
    // both with no new pings.
    std::vector<std::pair<int, int>> pings;
    for (int i = 0; i < 4; ++i) {
        rig.Step();
        pings.emplace_back(CountPings(rig, 0), CountPings(rig, 1));
    }
    // 1, 3, 1, 3: each port's first step pings, its second connects.
    EXPECT_EQ(pings, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(rig.Port(1).GetStatus(), CSynthPort::kConnected);
    EXPECT_EQ(rig.Port(3).GetStatus(), CSynthPort::kConnected);
    EXPECT_EQ(rig.Manager().CountSynths(), 2);
}

TEST(LinkPortManager, TwoSynthesizersConnectAndLoadTheirSlots)
{
    CLinkRig rig(std::vector<sim::SimConfig>(2));
    // Only synthesizer 1 is renamed; port 1 stays closed, so its display name is empty.
    rig.Synth(1).Settings().name = "Second";
    rig.OpenPort(0, 0);
    rig.OpenPort(2, 1);
    ASSERT_TRUE(rig.Settle(0));
    ASSERT_TRUE(rig.Settle(2));
    EXPECT_EQ(rig.Manager().GetDisplayName(2), "Second");
    EXPECT_EQ(rig.Manager().GetDisplayName(1), "");
    // Each of the two open ports gets one document for each of its four slots; the total of eight
    // shows that no other documents were made.
    for (uint8_t port : {0, 2}) {
        for (uint8_t slot = 0; slot < 4; ++slot)
            EXPECT_NE(rig.patches.Find(port, slot), nullptr);
    }
    EXPECT_EQ(rig.patches.documents.size(), 8u);
}

// Two synthesizers of one name are told apart by their ports, and the alert
// of a failed port begins with the port, so the user knows which one to
// enable again.
TEST(LinkPortManager, SynthesizersNamedAlikeAreToldApartByTheirPorts)
{
    CLinkRig rig(std::vector<sim::SimConfig>(2));
    // Patch documents are not loaded from the synthesizer, since only the names and the failed
    // port matter here.
    rig.patches.loadFromSynth = false;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle(0));
    EXPECT_EQ(rig.Manager().GetDisplayName(0), "Simulator");
    rig.OpenPort(2, 1);
    ASSERT_TRUE(rig.Settle(2));
    // Once a second synthesizer has the same name, both names get their port, counted from one:
    // port index 0 becomes "Port 1" and index 2 becomes "Port 3".
    EXPECT_EQ(rig.Manager().GetDisplayName(0), "Simulator (Port 1)");
    EXPECT_EQ(rig.Manager().GetDisplayName(2), "Simulator (Port 3)");

    // Synthesizer 1 stops answering identify pings and drops its next four answers; the settings
    // sent from port 2 then go unanswered, so the port fails and is closed within 1000 steps.
    rig.Synth(1).Faults().identify = sim::SimIdentifyFault::NoReply;
    for (unsigned n = 1; n <= 4; ++n)
        rig.Synth(1).Faults().AtAnswer(rig.Synth(1).AnswerCount() + n, {sim::SimAnswerFault::Drop});
    rig.SynthObject(2).SendSynthSettings(rig.SynthObject(2).GetSettings());
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Manager().GetPort(2) == nullptr; }, 1000));
    EXPECT_EQ(
        rig.application.alerts,
        std::vector<std::string>{"[STOP]Port 3: Lost contact.\rOpen the MIDI dialog and enable the port again.[OK]"});
    // With port 2 closed, the remaining name is unique again and loses its port suffix.
    EXPECT_EQ(rig.Manager().GetDisplayName(0), "Simulator");
}

// The lowest port adopts its synthesizer's focus; a focus change on
// another synthesizer moves the current slot there, and the port that lost
// it is told.
TEST(LinkPortManager, TheCurrentSlotFollowsTheSynthesizersFocus)
{
    CLinkRig rig(std::vector<sim::SimConfig>(2));
    rig.Synth(0).PanelSlotFocus(1);
    rig.Synth(0).TakeOutput();
    rig.OpenPort(0, 0);
    rig.OpenPort(1, 1);
    ASSERT_TRUE(rig.Settle(0));
    ASSERT_TRUE(rig.Settle(1));
    CPortManager& manager = rig.Manager();
    // Port 0 is the lowest open port, so it becomes current and adopts slot 1, the slot its
    // synthesizer's panel had in focus before the port opened.
    EXPECT_EQ(manager.GetCurrentPort(), 0);
    EXPECT_EQ(manager.GetCurrentSlot(), 1);
    EXPECT_TRUE(rig.SynthObject(0).IsCurrentSlot(1));
    EXPECT_TRUE(LogHas(rig, 0, "SlotFocusRequest"));
    EXPECT_FALSE(LogHas(rig, 1, "SlotFocusRequest")) << "only the lowest port asks";
    rig.Synth(0).ClearLog();
    rig.Synth(1).ClearLog();

    rig.SimPort(1).With([](sim::CSimulator& s) {
        s.PanelSlotFocus(3);
        return 0;
    });
    ASSERT_TRUE(rig.StepUntil([&] { return manager.IsCurrentPort(1); }, 10));
    EXPECT_EQ(manager.GetCurrentSlot(), 3);
    // Port 0 no longer holds the current slot, and it reports 4, one past its slots 0 to 3.
    EXPECT_EQ(manager.GetCurrentSlotOf(0), 4);
    EXPECT_EQ(manager.GetCurrentSlotOf(1), 3);
    // The document of port 1, slot 3 has been brought to the front exactly once for the focus
    // change.
    EXPECT_EQ(rig.patches.Find(1, 3)->fronts, 1);
    ASSERT_TRUE(rig.StepUntil([&] { return LogHas(rig, 0, "SlotFocusDump"); }, 10))
        << "the port that lost the current slot is told";
    // Four more steps give the port time to echo a focus dump back, if it were going to.
    rig.Steps(4);
    EXPECT_FALSE(LogHas(rig, 1, "SlotFocusDump")) << "nothing is echoed back";

    // The editor's own choice goes to the synthesizer of that port.
    manager.SelectSlot(0, 2);
    // A slot chosen in the editor reaches synthesizer 0's panel within ten steps and becomes the
    // current slot of that port.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Synth(0).FocusSlot() == 2; }, 10));
    EXPECT_TRUE(rig.SynthObject(0).IsCurrentSlot(2));
}

TEST(LinkPortManager, LosingTheCurrentPortMovesTheCurrentSlotToAnotherSynthesizer)
{
    CLinkRig rig(std::vector<sim::SimConfig>(2));
    // Synthesizer 1 has only slots 2 and 3 active, so when port 0 closes, the current slot moves
    // to port 1, slot 2.
    rig.Synth(1).Selection() = {false, false, true, true};
    rig.OpenPort(0, 0);
    rig.OpenPort(1, 1);
    ASSERT_TRUE(rig.Settle(0));
    ASSERT_TRUE(rig.Settle(1));
    ASSERT_TRUE(rig.Manager().IsCurrentPort(0));
    rig.Manager().ClosePort(0);
    EXPECT_TRUE(rig.Manager().IsCurrentPort(1));
    EXPECT_EQ(rig.Manager().GetCurrentSlot(), 2) << "that synthesizer's first active slot";
    rig.Manager().ClosePort(1);
    EXPECT_FALSE(rig.Manager().HasCurrentSynth());
    EXPECT_EQ(rig.Manager().GetPortChange(0), 1) << "starting again: the next synthesizer's focus is adopted";
}

TEST(LinkPortManager, PortsOpenFromThePreferences)
{
    CLinkRig rig(std::vector<sim::SimConfig>(3));
    auto& ports = rig.preferences.ports;
    // Port 1 names the same input as port 0, so it stays closed but keeps both indexes; port 2 is
    // disabled and keeps its devices; port 3 names a device that is not listed.
    ports[0] = {true, rig.DeviceName(1), rig.DeviceName(1)};
    ports[1] = {true, rig.DeviceName(1), rig.DeviceName(2)}; // the input of port 0 again
    ports[2] = {false, rig.DeviceName(2), rig.DeviceName(2)};
    ports[3] = {true, "Unplugged", "Unplugged"};
    rig.Manager().OpenPortsFromPreferences();
    CPortManager& manager = rig.Manager();
    ASSERT_NE(manager.GetPort(0), nullptr);
    EXPECT_EQ(manager.GetInputIndex(0), InputIndex(rig, 1));
    EXPECT_EQ(manager.GetPort(1), nullptr) << "the lower port has that input";
    EXPECT_EQ(manager.GetInputIndex(1), InputIndex(rig, 1));
    EXPECT_EQ(manager.GetOutputIndex(1), OutputIndex(rig, 2));
    EXPECT_EQ(manager.GetPort(2), nullptr) << "not enabled";
    EXPECT_EQ(manager.GetInputIndex(2), InputIndex(rig, 2));
    // A name that is not listed: the port stays closed and keeps the name,
    // never taking another port's device.
    EXPECT_EQ(manager.GetPort(3), nullptr);
    EXPECT_EQ(manager.GetInputIndex(3), CPortManager::kNotListed);
    EXPECT_EQ(manager.GetOutputIndex(3), CPortManager::kNotListed);
    EXPECT_EQ(manager.GetInputName(3), "Unplugged");
    // Storing writes back the names of unlisted devices as they are, so a device that is unplugged
    // now can be found again later.
    manager.StorePortsInPreferences();
    EXPECT_EQ(rig.preferences.ports[3].input, "Unplugged");
    EXPECT_EQ(rig.preferences.ports[3].output, "Unplugged");
}

// A port the preferences name whose device does not open stays closed; the
// record of it names the device and the system's reason.
TEST(LinkPortManager, APortThatDoesNotOpenAtStartIsRecordedWithItsDeviceAndReason)
{
    CLinkRig rig;
    // The simulated device refuses to open with the "allocated" error; opening from the
    // preferences does not throw, and the failure is kept as one dropped exception instead.
    rig.SimPort(0).Device().FailOpen(platform::midierr::kAllocated);
    rig.preferences.ports[0] = {true, rig.DeviceName(0), rig.DeviceName(0)};
    rig.Manager().OpenPortsFromPreferences();
    EXPECT_EQ(rig.Manager().GetPort(0), nullptr);
    const std::vector<std::string> dropped = platform::TakeDroppedExceptions();
    ASSERT_EQ(dropped.size(), 1u);
    // The dropped record quotes the device name and the system's error text for that code.
    EXPECT_NE(dropped[0].find("MIDI device \"" + rig.DeviceName(0) +
                              "\" could not be opened: " + platform::MidiErrorText(platform::midierr::kAllocated)),
              std::string::npos)
        << dropped[0];
}

TEST(LinkPortManager, PortsAreStoredInThePreferences)
{
    CLinkRig rig(std::vector<sim::SimConfig>(2));
    // Port 2 is open on synthesizer 1, while port 1 only gets devices and is never opened; storing
    // records port 1 as disabled with those device names and port 0 as disabled, and saves the
    // preferences once.
    rig.OpenPort(2, 1);
    rig.Manager().SetPortDevices(1, InputIndex(rig, 0), OutputIndex(rig, 1));
    rig.Manager().StorePortsInPreferences();
    const auto& ports = rig.preferences.ports;
    EXPECT_TRUE(ports[2].enabled);
    EXPECT_EQ(ports[2].input, rig.DeviceName(1));
    EXPECT_EQ(ports[2].output, rig.DeviceName(1));
    EXPECT_FALSE(ports[1].enabled);
    EXPECT_EQ(ports[1].input, rig.DeviceName(0));
    EXPECT_EQ(ports[1].output, rig.DeviceName(1));
    EXPECT_FALSE(ports[0].enabled);
    EXPECT_EQ(rig.preferences.saves, 1);
}

TEST(LinkPortManager, APortWithoutDevicesCannotOpen)
{
    CLinkRig rig;
    // The device count is one past the last valid input index, so opening with it throws
    // XNoMidiPorts and leaves the port empty.
    const uint16_t beyond = rig.Manager().GetInputDeviceCount();
    EXPECT_THROW(rig.Manager().OpenPort(0, beyond, 0), XNoMidiPorts);
    EXPECT_EQ(rig.Manager().GetPort(0), nullptr);
}

// The synthesizer-level accessors the dialogs use.
TEST(LinkPortManager, SettingsGoToTheSynthesizerOnAPort)
{
    CLinkRig rig;
    rig.patches.loadFromSynth = false;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    CPortManager& manager = rig.Manager();
    EXPECT_TRUE(manager.HasCurrentSynthSettings());
    // The timestamp taken before sending must not be later than the one read after the settings
    // are sent.
    const uint32_t stamp = manager.GetSynthSettingsTime(0);
    CSynthSettings settings = manager.GetSynthSettings(0);
    settings.SetName("Renamed");
    settings.SetMasterTune(-20);
    // The send is accepted and the editor's copy of the settings changes at once, before the
    // synthesizer answers.
    EXPECT_TRUE(manager.SendSynthSettings(0, settings));
    EXPECT_EQ(manager.GetSynthSettings(0), settings) << "the editor's state follows what it sent";
    EXPECT_GE(manager.GetSynthSettingsTime(0), stamp);
    // While that awaits its answer another record is refused, not queued.
    CSynthSettings later = settings;
    later.SetMasterTune(30);
    // A second record sent while the first still waits for its answer returns false and leaves the
    // editor's copy as it was.
    EXPECT_FALSE(manager.SendSynthSettings(0, later));
    EXPECT_EQ(manager.GetSynthSettings(0), settings);
    // Two steps are enough for the synthesizer to receive and apply the sent name and tuning.
    rig.Steps(2);
    EXPECT_EQ(rig.Synth().Settings().name, "Renamed");
    EXPECT_EQ(rig.Synth().Settings().masterTune, -20);
    // Patches were not loaded, so slot 3 has a patch whose name is only "Unknown".
    EXPECT_EQ(manager.GetSlotCount(0), 4);
    EXPECT_TRUE(manager.SlotHasPatch(0, 3));
    EXPECT_EQ(manager.GetSlotPatchName(0, 3), "Unknown");
}
