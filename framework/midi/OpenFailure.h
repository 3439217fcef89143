#pragma once

#include "platform/midi/MidiDevices.h"

#include <string>

namespace NSHarrowen {

// Throws what an opening of a MIDI device that returned `result` (not
// kOk) means, with the system's text: XMIDIPortStillOpening for an opening
// the system has not answered yet, XFailedOpeningMIDIPort otherwise.
[[noreturn]] void ThrowOpenFailure(platform::MidiResult result, std::string device = {});

} // namespace NSHarrowen
