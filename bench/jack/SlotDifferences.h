#pragma once

#include "simulator/SimPatch.h"

#include <string>
#include <vector>

namespace soak {

// What differs between the patch a window shows and the one the
// synthesizer's slot holds, one line each: modules (place, type, name),
// parameter values, cables, and the patch's other records; none when equal.
std::vector<std::string> SlotDifferences(const sim::SimPatch& window, const sim::SimPatch& synth);

} // namespace soak
