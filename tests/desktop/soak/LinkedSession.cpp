/*
 * Reads editor reports for the soak's verdicts and brings up the linked session. StartLinked
 * starts the desktop, then the synthesizer with slot A's patch, then the editor. It gives port 1
 * to the synthesizer in MIDI Setup and waits until slot A's window shows settled. FetchSlot then
 * reads both sides of a slot: the editor's own copy named in its report, and the file the
 * synthesizer writes on SIGUSR1.
 */
#include "tests/desktop/soak/LinkedSession.h"

#include "simulator/SimPatchFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace soak {

namespace {

using namespace std::chrono_literals;
using firsthour::EditorReport;

constexpr const char* kWaiting = "(edits waiting: ";

} // namespace

int EditsWaiting(const EditorReport& r)
{
    int waiting = 0;
    // Sums the number after "(edits waiting: " over every window title. atoi stops at the first
    // non-digit, so "Slot A (edits waiting: 12)" adds 12.
    for (const EditorReport::Window& w : r.windows)
        if (const size_t at = w.title.find(kWaiting); at != std::string::npos)
            waiting += std::atoi(w.title.c_str() + at + std::string(kWaiting).size());
    return waiting;
}

bool Connected(const EditorReport& r)
{
    // Port 1 is ports[0] in the report.
    return !r.ports.empty() && r.ports[0] == "Simulator";
}

bool Settled(const EditorReport& r)
{
    // Busy patches that are not shown do not keep the session from settling.
    return EditsWaiting(r) == 0 && std::none_of(r.patches.begin(), r.patches.end(), [](const EditorReport::Patch& p) {
               return p.shown && p.busy;
           });
}

const EditorReport::Patch* ShownSlot(const EditorReport& r, int slot)
{
    for (const EditorReport::Patch& p : r.patches)
        if (p.port == 0 && p.slot == slot && p.shown)
            return &p;
    return nullptr;
}

bool StartLinked(firsthour::ScenarioSession& session, const sim::SimPatch& slotA, const std::string& slots,
                 const std::vector<std::string>& synthOptions, std::string& why)
{
    if (!session.StartDesktop(why))
        return false;
    const std::string slotFile = session.Folder().File("Slot A.pch");
    sim::WritePatchFile(slotFile, slotA);
    std::filesystem::create_directories(slots);
    // The slot options come first, then the caller's synthOptions.
    std::vector<std::string> options{"--slot", "A=" + slotFile, "--slot-folder", slots};
    options.insert(options.end(), synthOptions.begin(), synthOptions.end());
    if (!session.StartSynth(options)) {
        why = "simsynthd did not start: " + session.SynthOutput();
        return false;
    }
    if (!session.StartEditor(why) || !session.ChoosePort1("simsynth out", "simsynth in", why))
        return false;
    // Allows up to 60 s for the link, then clicks OK. The next wait allows 120 s, but only slot
    // A's window and the settling decide success.
    EditorReport r = session.WaitFor(Connected, 60s);
    if (!Connected(r)) {
        why = "the link did not come up";
        return false;
    }
    session.ClickButton("MIDI Setup", "OK");
    r = session.WaitFor(
        [](const EditorReport& e) { return ShownSlot(e, 0) && Settled(e) && !e.FindWindow("MIDI Setup"); }, 120s);
    if (!ShownSlot(r, 0) || !Settled(r)) {
        why = "slot A's patch did not arrive whole";
        return false;
    }
    return true;
}

bool FetchSlot(firsthour::ScenarioSession& session, const std::string& slots, int slot, sim::SimPatch& window,
               sim::SimPatch& synth, std::string& windowFile, std::string& why)
{
    const EditorReport r = session.Report();
    const EditorReport::Patch* shown = ShownSlot(r, slot);
    // Turns the slot number into a letter: 0 gives "A", 2 gives "C".
    const std::string name(1, static_cast<char>('A' + slot));
    if (!shown || shown->file.empty()) {
        why = "the editor wrote no copy of slot " + name + "'s patch";
        return false;
    }
    windowFile = shown->file;
    window = sim::ReadPatchFile(windowFile);
    const std::string written = slots + "/written";
    // The marker is removed before the signal so an old one is not taken for this answer; then it
    // polls every 20 ms for up to 10 s.
    std::filesystem::remove(written);
    kill(session.SynthPid(), SIGUSR1);
    for (int waited = 0; waited < 10000 && !std::filesystem::exists(written); waited += 20)
        std::this_thread::sleep_for(20ms);
    if (!std::filesystem::exists(written)) {
        why = "simsynthd wrote no slots: " + session.SynthOutput();
        return false;
    }
    synth = sim::ReadPatchFile(slots + "/" + name + ".pch");
    // The editor's copy is named after its own file, and notes never travel:
    // the window keeps the slot's name and no notes, as none were edited.
    window.name = synth.name;
    synth.text.clear();
    return true;
}

} // namespace soak
