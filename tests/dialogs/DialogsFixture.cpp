/*
 * Covers the dialog test fixture. Each rig pairs a simulated synthesizer with a virtual port under
 * its device name. LaunchWithPorts writes preferences that enable those devices on ports 0-3
 * before the editor starts. SynthStep moves the desktop host, every rig's port and the editor's
 * idle step on by 10 ms, and StepUntil and Settle repeat it until a condition holds or the limit
 * runs out. Clicks go to the desktop host at offsets inside a control's screen rectangle, and
 * UnreachedControls walks the view tree to list the focusable controls Tab never met.
 */
#include "tests/dialogs/DialogsFixture.h"

#include "editor/patches/PatchManager.h"
#include "framework/alerts/AlertBox.h"
#include "editor/prefs/Preferences.h"
#include "framework/controls/NativeControlView.h"
#include "framework/midi/MMEMIDIInput.h"
#include "framework/views/GroupView.h"
#include "framework/windows/ABCWindow.h"
#include "platform/controls/Controls.h"
#include "platform/windows/Window.h"
#include "simulator/SimCatalogueTypes.h"
#include "simulator/SimVirtualPort.h"
#include "simulator/Simulator.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/link/SynthPort.h"

#include <chrono>
#include <thread>

using namespace NSHarrowen;

namespace dialogstest {

std::string UniqueDeviceName(const std::string& prefix)
{
    // Shared by every fixture in the process and never reset, so names stay distinct across tests:
    // the first call with "X" gives "X 1", the next "X 2".
    static int count = 0;
    return prefix + " " + std::to_string(++count);
}

bool AnyAlertOpen()
{
    // A closed alert may wait for the outermost loop to delete it.
    for (int i = 0; i < CountWindows(); ++i)
        if (dynamic_cast<CAlertBox*>(GetWindowAt(i)) && !GetWindowAt(i)->IsMarkedForDeletion())
            return true;
    return false;
}

namespace {

// Depth-first walk. A native control whose window is not visible is skipped together with
// everything below it.
void CollectUnreached(const CView* view, const std::set<const CView*>& met, std::vector<std::string>& out)
{
    const auto* native = dynamic_cast<const CNativeControlView*>(view);
    if (native && !platform::IsWindowVisible(native->GetHandle()))
        return;
    // A view counts only when it takes the focus itself, is enabled up its hierarchy and is
    // missing from `met`. The quoted native text tells such views apart, as in "\"OK\" at
    // 310,420".
    if (view->IsFocusable() && !view->PassesFocusToParent() && view->IsEnabledInHierarchy() && !met.count(view)) {
        const CRect frame = view->GetFrame();
        out.push_back((native ? "\"" + native->GetNativeText() + "\" " : std::string()) + "at " +
                      std::to_string(frame.left) + "," + std::to_string(frame.top));
    }
    // Only groups have children to visit; any other view ends the recursion.
    if (const auto* group = dynamic_cast<const CGroupView*>(view))
        for (int i = 0; i < group->CountChildren(); ++i)
            CollectUnreached(group->GetChild(i), met, out);
}

} // namespace

std::vector<std::string> UnreachedControls(const CABCWindow& window, const std::set<const CView*>& met)
{
    std::vector<std::string> out;
    CollectUnreached(window.GetRootView(), met, out);
    return out;
}

void DialogsTest::SetUp()
{
    EditorTest::SetUp();
    // A modal dialog runs its own loop, so each tick of the operator's timer gives the
    // synthesizers 30 ms to keep answering while a script plays.
    onOperatorTick = [this] { AdvanceSynths(30); };
}

void DialogsTest::TearDown()
{
    // The editor goes first; the rigs and devices it may still have open are released after it.
    EditorTest::TearDown();
    rigs.clear();
    devices.clear();
}

DialogsTest::Rig& DialogsTest::Plug(sim::SimModel model, const std::string& prefix)
{
    return PlugAs(UniqueDeviceName(prefix), model);
}

DialogsTest::Rig& DialogsTest::PlugAs(const std::string& device, sim::SimModel model)
{
    // The port is built on this rig's simulator. Rig declares the port after the synth, so the
    // port is destroyed first.
    auto rig = std::make_unique<Rig>();
    rig->device = device;
    sim::SimConfig config;
    config.model = model;
    rig->synth = std::make_unique<sim::CSimulator>(config, sim::CatalogueTypes());
    rig->port = std::make_unique<sim::CSimVirtualPort>(*rig->synth, rig->device);
    rigs.push_back(std::move(rig));
    // Rigs are held by unique_ptr, so the returned reference stays valid as more rigs are pushed.
    return *rigs.back();
}

platform::VirtualMidiDevice& DialogsTest::PlugDevice(const std::string& name)
{
    devices.push_back(std::make_unique<platform::VirtualMidiDevice>(platform::VirtualMidiDevice::Options{name}));
    return *devices.back();
}

void DialogsTest::LaunchWithPorts(const std::vector<std::string>& names,
                                  const std::function<void(CPreferences&)>& choose)
{
    Launch([&names, &choose] {
        CPreferences preferences;
        // The tests open the slots' windows themselves (Ctrl+U).
        preferences.autoUpload = false;
        // Only four ports are written, and names past the fourth are ignored. An empty name leaves
        // its port disabled, with the empty name still stored.
        for (size_t port = 0; port < names.size() && port < 4; ++port) {
            const auto p = static_cast<uint8_t>(port);
            preferences.SetPortEnabled(p, !names[port].empty());
            preferences.SetPortInputName(p, names[port]);
            preferences.SetPortOutputName(p, names[port]);
        }
        // `choose` runs before Save, so whatever it sets is written with the port table.
        if (choose)
            choose(preferences);
        preferences.Save();
    });
}

void DialogsTest::Unplug(Rig& rig)
{
    // Only the port goes. The simulator and the rig's place in `rigs` remain, and the stepping
    // loops skip the null port.
    rig.port.reset();
}

CPortManager& DialogsTest::Ports()
{
    return *GetPortManager();
}

CPatchManager& DialogsTest::List()
{
    return *app->GetPatches();
}

void DialogsTest::WaitForWorkers()
{
    // One 5 s deadline covers all rigs together, so slow devices cannot stall the run for longer
    // than that in total.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (const auto& rig : rigs) {
        if (!rig->port)
            continue;
        platform::VirtualMidiDevice& device = rig->port->Device();
        // Polls every 100 µs until the input has all CMMEMIDIInput::kBufferCount buffers queued
        // again; a closed input needs no wait.
        while (device.IsInputOpen() && device.InputBuffersQueued() < CMMEMIDIInput::kBufferCount &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void DialogsTest::AdvanceSynths(uint64_t ms)
{
    size_t delivered = 0;
    for (const auto& rig : rigs)
        if (rig->port)
            delivered += rig->port->Advance(ms);
    // Ticks that delivered nothing skip the wait.
    if (delivered != 0)
        WaitForWorkers();
}

void DialogsTest::SynthStep()
{
    // Host time comes first, then the synthesizers, then the pumped messages, then idle, so the
    // idle step sees replies made in this same step.
    desktop.Host().Advance(10);
    AdvanceSynths(10);
    Pump();
    app->IdleCheck();
}

bool DialogsTest::StepUntil(const std::function<bool()>& done, int limit)
{
    // `done` is checked before each step, so a condition that already holds costs no step. The
    // last call reports whether it held when the limit ran out.
    for (int i = 0; i < limit && !done(); ++i)
        SynthStep();
    return done();
}

bool DialogsTest::Settle(uint8_t port)
{
    return StepUntil([this, port] {
        const CSynth* synth = Ports().GetSynth(port);
        // Not settled while there is no synthesizer, its settings are not read yet, or the port
        // still awaits an answer.
        if (!synth || !synth->HasSettings() || Ports().GetPort(port)->Awaited().IsAwaiting())
            return false;
        for (uint8_t slot = 0; slot < synth->GetSlotCount(); ++slot)
            if (synth->IsSlotBusy(slot))
                return false;
        return true;
    });
}

bool DialogsTest::FlashScanEnded(uint8_t port)
{
    const std::string device = Ports().GetInputName(port);
    // Finds the rig by the port's input device name; `at` throws for a port of 4 or more.
    for (const auto& rig : rigs)
        if (rig->device == device)
            return scanEnds_.at(port)(testsupport::ListingOf(*rig->port), Ports().GetPort(port));
    // False when no rig uses that device, for example a plain device from PlugDevice.
    return false;
}

uint16_t DialogsTest::InputIndex(const std::string& device)
{
    uint16_t index = 0;
    // On a miss the test records a failure and gets index 0.
    EXPECT_TRUE(Ports().GetInputRegistry().FindByName(device, index)) << device;
    return index;
}

uint16_t DialogsTest::OutputIndex(const std::string& device)
{
    uint16_t index = 0;
    EXPECT_TRUE(Ports().GetOutputRegistry().FindByName(device, index)) << device;
    return index;
}

void DialogsTest::Click(const CNativeControlView* view)
{
    const platform::Rect r = platform::GetWindowRect(view->GetHandle());
    // 6 px in from the top-left corner of the native window, in screen coordinates.
    desktop.Host().Click({r.left + 6, r.top + 6});
}

void DialogsTest::ClickAt(const CView* view, int16_t dx, int16_t dy)
{
    const CRect frame = view->GetFrame();
    // The frame is in window coordinates and is converted to screen coordinates here.
    desktop.Host().Click(platform::ClientToScreen(view->GetWindow()->GetHandle(), {frame.left + dx, frame.top + dy}));
}

void DialogsTest::DropDown(const CNativeControlView* popup)
{
    const platform::Rect r = platform::GetWindowRect(popup->GetHandle());
    desktop.Host().Click({r.left + 30, r.top + 10});
}

void DialogsTest::PickDropped(const CNativeControlView* popup, int index)
{
    const platform::Rect r = platform::GetWindowRect(popup->GetHandle());
    // Entries lie below the field, 16 px each after a 1 px border, and +8 aims at an entry's
    // middle. Index 2, for example, is kComboFieldHeight + 41 below the top.
    const platform::Point p{r.left + 30, r.top + platform::kComboFieldHeight + 1 + index * 16 + 8};
    desktop.Host().MoveMouse(p);
    desktop.Host().Click(p);
}

void DialogsTest::PressKey(uint32_t key)
{
    desktop.Host().PressKey(key);
    desktop.Host().ReleaseKey(key);
}

bool DialogsTest::ScriptDone() const
{
    // False until a Script has been set.
    return scriptDone_ && scriptDone_();
}

} // namespace dialogstest
