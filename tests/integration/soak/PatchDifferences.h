#pragma once

// The soaks' one verdict on the promise: once no edit waits, the
// synthesizer's slot holds the window's whole patch. Both sides are
// compared as the synthesizer holds a patch (the window's read from what its
// own patch file writer wrote), part by part.

#include "simulator/SimPatch.h"

#include <string>
#include <vector>

namespace soak {

// Every difference between the window's patch and the slot's, one line
// each, naming the part: the name, each header field, each module of each
// area (place, type, name, each value, custom data), each cable (in either
// order of its ends), the knob and controller assignments, the morph
// groups' values, keyboard assignments and each morph with its range, the
// current notes and the notes text; none when they agree. Notes text never
// travels to the synthesizer: its side holds the notes the window must have.
std::vector<std::string> PatchDifferences(const sim::SimPatch& window, const sim::SimPatch& synth);

// The differences one a line, for a failure's message.
std::string Listed(const std::vector<std::string>& differences);

} // namespace soak
