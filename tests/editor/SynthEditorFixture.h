#pragma once

// The editor with a simulated Kandrel on port 0, chosen in its preferences
// as a user would have chosen it in the MIDI set-up; the desktop, the
// synthesizer and the editor's idle step share the virtual clock.

#include "tests/editor/EditorFixture.h"

#include "editor/patches/PatchManager.h"
#include "editor/prefs/Preferences.h"
#include "editor/windows/PatchView.h"
#include "framework/windows/ABCWindow.h"
#include "framework/files/FileSpec.h"
#include "framework/midi/MMEMIDIInput.h"
#include "platform/midi/virtual/VirtualMidi.h"
#include "patch/document/Patch.h"
#include "simulator/SimCatalogueTypes.h"
#include "simulator/SimVirtualPort.h"
#include "simulator/Simulator.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/link/SynthPort.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace editortest {

class SynthEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        static int rigs = 0;
        device_ = "Editor Test Synth " + std::to_string(++rigs);
        synth_ = std::make_unique<sim::CSimulator>(SynthConfig(), sim::CatalogueTypes());
        port_ = std::make_unique<sim::CSimVirtualPort>(*synth_, device_);
        Launch([this] {
            CPreferences preferences;
            // The tests open the slots' windows themselves (Ctrl+U).
            preferences.autoUpload = false;
            preferences.SetPortEnabled(0, true);
            preferences.SetPortInputName(0, device_);
            preferences.SetPortOutputName(0, device_);
            preferences.Save();
        });
        ASSERT_TRUE(StepUntil([this] { return Ports().HasSynth(0); }))
            << Ports().GetDisplayName(0) << " / "
            << (Ports().GetPort(0) ? Ports().GetPort(0)->GetDisplayName() : "closed") << " / " << alerts.size();
    }
    void TearDown() override
    {
        EditorTest::TearDown();
        port_.reset();
    }

    // The simulated synthesizer's model and behaviour.
    virtual sim::SimConfig SynthConfig() const { return {}; }
    CPortManager& Ports() { return *GetPortManager(); }
    CPatchManager& List() { return *app->GetPatches(); }

    // Ctrl+U: the current slot's patch in its window, as a person opens it.
    CPatch* OpenCurrentSlotPatch()
    {
        PressCtrl('U');
        Step(100);
        CPatch* shown = List().FindPatchInSlot(0, Ports().GetCurrentSlot());
        return shown && shown->HasWindow() ? shown : nullptr;
    }
    // Once every slot settled, the current slot (kept in slot_) shown in its
    // window as OpenCurrentSlotPatch shows it.
    void ShowCurrentSlot(CPatch*& shown)
    {
        ASSERT_TRUE(Settle());
        slot_ = Ports().GetCurrentSlot();
        shown = OpenCurrentSlotPatch();
        ASSERT_TRUE(shown);
    }
    // 10 ms for the desktop, the synthesizer and the editor's idle step.
    void SynthStep()
    {
        desktop.Host().Advance(10);
        if (port_->Advance(10) != 0)
            WaitForWorker();
        Pump();
        app->IdleCheck();
    }
    bool StepUntil(const std::function<bool()>& done, int limit = 3000)
    {
        for (int i = 0; i < limit && !done(); ++i)
            SynthStep();
        return done();
    }
    // Ctrl+Q, the synthesizer answering while the quit waits for it: true
    // when the run loop is left.
    bool Quit()
    {
        PressCtrl('Q');
        return StepUntil([this] { return app->GetRunState() == NSHarrowen::kRunStateLeaveLoop; }, 1000);
    }
    // What the program does once its loop is left: it ends, the ports close.
    void EndProgram()
    {
        app->Exit();
        while (NSHarrowen::CountWindows() > 0)
            delete NSHarrowen::GetWindowAt(0);
        app.reset();
    }
    // Every slot settled and nothing awaited.
    bool Settle()
    {
        return StepUntil([this] {
            const CSynth* synth = Ports().GetSynth(0);
            if (!synth || !synth->HasSettings() || Ports().GetPort(0)->Awaited().IsAwaiting())
                return false;
            for (uint8_t slot = 0; slot < synth->GetSlotCount(); ++slot)
                if (synth->IsSlotBusy(slot))
                    return false;
            return true;
        });
    }
    void WaitForWorker()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        platform::VirtualMidiDevice& device = port_->Device();
        while (device.IsInputOpen() && device.InputBuffersQueued() < NSHarrowen::CMMEMIDIInput::kBufferCount &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::string SavedPatch(const std::string& name)
    {
        CPatch patch;
        patch.ClearMissingParts();
        patch.SetName(name);
        const std::string path = (folder.Path() / (name + ".pch")).string();
        EXPECT_TRUE(patch.SaveToFile(NSHarrowen::CFileSpec(path)));
        return path;
    }
    CPatchView* ViewOf(const CPatch* patch) { return dynamic_cast<CPatchView*>(patch->GetWindow()); }

    std::string device_;
    std::unique_ptr<sim::CSimulator> synth_;
    std::unique_ptr<sim::CSimVirtualPort> port_;
    // The slot the test works on.
    uint8_t slot_ = 0;
};

} // namespace editortest
