#pragma once

// What the real-JACK desktop tests and the bench's soak share: Patchora
// linked to simsynthd as an owner links it (MIDI Setup, port 1), and the
// verdict's two sides: the window's whole patch and the slot's at the
// synthesizer.

#include "tests/desktop/firsthour/ScenarioSession.h"

#include "simulator/SimPatch.h"

#include <string>
#include <vector>

namespace soak {

// The edits the patch windows' captions say wait for the synthesizer (a
// caption names a backlog once it is a second old).
int EditsWaiting(const firsthour::EditorReport& r);
// Port 1 holds the simulated synthesizer.
bool Connected(const firsthour::EditorReport& r);
// No caption names waiting edits and no shown patch waits for its slot.
bool Settled(const firsthour::EditorReport& r);
// The shown patch window of a slot of port 1 (0 is A), or null.
const firsthour::EditorReport::Patch* ShownSlot(const firsthour::EditorReport& r, int slot);

// The desktop, simsynthd with `slotA` in slot A and these options (writing
// its slots into `slots` on SIGUSR1), Patchora with port 1 given to it in
// MIDI Setup, until slot A's window shows its whole patch.
bool StartLinked(firsthour::ScenarioSession& session, const sim::SimPatch& slotA, const std::string& slots,
                 const std::vector<std::string>& synthOptions, std::string& why);

// The window's patch of a slot (the editor's own copy, written with its
// report) and the slot's as simsynthd holds it; false (with the reason)
// when either could not be had. `windowFile` names the editor's copy.
bool FetchSlot(firsthour::ScenarioSession& session, const std::string& slots, int slot, sim::SimPatch& window,
               sim::SimPatch& synth, std::string& windowFile, std::string& why);

} // namespace soak
