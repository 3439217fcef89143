/*
 * Runs the editor against a simulated synthesizer whose flash lives in a folder, reached through a
 * virtual MIDI port with a name unique to each fixture. StartWith builds the simulator and the
 * port, and routes file dialogs to a responder that records each request and answers with the
 * stored path. It then launches the editor with port 0 aimed at that device and steps until the
 * editor finds the synthesizer. The simulator's clock trails the desktop's in synthTime_, and
 * CatchUp closes the gap each step. The flash and slot helpers reach the simulator only through
 * the port's With.
 */
#include "tests/dialogs/banks/BankFixture.h"

#include "editor/prefs/Preferences.h"
#include "framework/controls/NativeControlView.h"
#include "framework/windows/ABCWindow.h"
#include "framework/midi/MMEMIDIInput.h"
#include "platform/controls/Controls.h"
#include "platform/filedialogs/FileBrowser.h"
#include "platform/midi/virtual/VirtualMidi.h"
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

namespace banktest {

BankDialogTest::BankDialogTest() = default;
BankDialogTest::~BankDialogTest() = default;

void BankDialogTest::StartWith(sim::SimModel model, const std::function<void()>& beforeLaunch)
{
    EditorTest::SetUp();
    // The counter lives for the whole process, so fixtures give "Bank Test Synth 1", then "Bank
    // Test Synth 2", and no two share a device name.
    static int rigs = 0;
    device_ = "Bank Test Synth " + std::to_string(++rigs);
    sim::SimConfig config;
    config.model = model;
    synth_ = std::make_unique<sim::CSimulator>(config, sim::CatalogueTypes());
    // The test stops unless attaching the folder returns an empty result.
    ASSERT_TRUE(synth_->Flash().AttachFolder(flashFolder.Path()).empty());
    port_ = std::make_unique<sim::CSimVirtualPort>(*synth_, device_);
    fileRequest_ = std::make_shared<std::optional<platform::FileDialogRequest>>();
    // The responder stores each request and answers with the current fileAnswer_, so
    // AnswerFileDialog can change the answer between dialogs.
    platform::SetFileDialogResponder([this](const platform::FileDialogRequest& request) {
        *fileRequest_ = request;
        return fileAnswer_;
    });
    if (beforeLaunch)
        beforeLaunch();
    // The callback given to Launch saves preferences that enable port 0 and name both its input
    // and output after the device.
    Launch([this] {
        CPreferences preferences;
        preferences.SetPortEnabled(0, true);
        preferences.SetPortInputName(0, device_);
        preferences.SetPortOutputName(0, device_);
        preferences.Save();
    });
    // Starting from the desktop's clock after launch means CatchUp only passes on time that
    // elapses later.
    synthTime_ = desktop.Host().Now();
    // The modal runs keep the simulator going from the operator's timer.
    ASSERT_TRUE(StepUntil([this] { return Ports().HasSynth(0); }));
}

void BankDialogTest::TearDown()
{
    EditorTest::TearDown();
    // The responder captures this, so it is cleared before the fixture goes away.
    platform::SetFileDialogResponder(nullptr);
    port_.reset();
}

void BankDialogTest::Script(std::vector<std::function<bool(CABCWindow&)>> steps)
{
    *scriptAt_ = 0;
    operate = [this, steps = std::move(steps), at = scriptAt_](CABCWindow& window) {
        CatchUp();
        // Once every step has answered true, or while the current step declines, the operator
        // returns false and the index stays put.
        if (*at >= steps.size() || !steps[*at](window))
            return false;
        ++*at;
        return true;
    };
}

void BankDialogTest::CatchUp()
{
    const uint64_t now = desktop.Host().Now();
    // For example, with synthTime_ at 100 and the desktop at 130, the port advances by 30.
    if (now <= synthTime_)
        return;
    const uint64_t passed = now - synthTime_;
    synthTime_ = now;
    if (port_->Advance(passed) == 0)
        return;
    // The MIDI worker hands the buffers on before the editor looks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    platform::VirtualMidiDevice& device = port_->Device();
    // Polls every 100 µs, for at most 5 s, until the input closes or all kBufferCount buffers are
    // queued again.
    while (device.IsInputOpen() && device.InputBuffersQueued() < CMMEMIDIInput::kBufferCount &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void BankDialogTest::SynthStep()
{
    desktop.Host().Advance(10);
    CatchUp();
    Pump();
    app->IdleCheck();
}

bool BankDialogTest::StepUntil(const std::function<bool()>& done, int limit)
{
    // With the default limit of 3000, each step being 10 ms, this gives up after 30 s of desktop
    // time. The condition is checked once more afterwards.
    for (int i = 0; i < limit && !done(); ++i)
        SynthStep();
    return done();
}

bool BankDialogTest::Settle()
{
    return StepUntil([this] {
        const CSynth* synth = Ports().GetSynth(0);
        return synth && synth->HasSettings() && FlashScanEnded();
    });
}

bool BankDialogTest::FlashScanEnded()
{
    return scanEnd_(testsupport::ListingOf(*port_), Ports().GetPort(0));
}

void BankDialogTest::Click(const CNativeControlView* view)
{
    const platform::Rect r = platform::GetWindowRect(view->GetHandle());
    desktop.Host().Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void BankDialogTest::Pick(const CNativeControlView* popup, int index)
{
    const platform::Rect r = platform::GetWindowRect(popup->GetHandle());
    desktop.Host().Click({r.left + 20, r.top + 10});
    Pump();
    // Rows are 16 px high below the field. Index 2, for example, lands at top + kComboFieldHeight
    // + 1 + 32 + 8, which is mid-row.
    const platform::Point p{r.left + 20, r.top + platform::kComboFieldHeight + 1 + index * 16 + 8};
    desktop.Host().MoveMouse(p);
    desktop.Host().Click(p);
}

void BankDialogTest::CloseByFrame(const std::string& title)
{
    // Every window with this title gets a close request, not only the first.
    for (const platform::SurfaceId id : desktop.Host().StackingOrder())
        if (desktop.Host().SurfaceTitle(id) == title)
            desktop.Host().RequestClose(id);
}

void BankDialogTest::AnswerFileDialog(std::optional<std::string> path)
{
    fileAnswer_ = std::move(path);
}

std::optional<platform::FileDialogRequest> BankDialogTest::LastFileRequest() const
{
    return *fileRequest_;
}

void BankDialogTest::StoreInFlash(int bank, int location, const std::string& name)
{
    sim::SimPatch patch;
    patch.name = name;
    StoreInFlash(bank, location, patch);
}

void BankDialogTest::StoreInFlash(int bank, int location, const sim::SimPatch& patch)
{
    port_->With([&](sim::CSimulator& synth) { return synth.Flash().Store(bank, location, patch); });
}

std::vector<std::string> BankDialogTest::FlashNames(int bank)
{
    return port_->With([&](sim::CSimulator& synth) {
        std::vector<std::string> names;
        // One name per location, with an empty string where At returns null.
        for (int location = 0; location < sim::kLocations; ++location) {
            const sim::SimPatch* patch = synth.Flash().At(bank, location);
            names.push_back(patch ? patch->name : std::string());
        }
        return names;
    });
}

std::string BankDialogTest::SlotPatchName(int slot)
{
    return port_->With([&](sim::CSimulator& synth) { return synth.Slot(slot).patch.name; });
}

void BankDialogTest::SetMemoryProtect(bool on)
{
    port_->With([&](sim::CSimulator& synth) { return synth.Config().memoryProtect = on; });
}

} // namespace banktest
