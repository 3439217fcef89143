/*
 * Turns a failed MIDI open result into the matching thrown exception.
 */
#include "framework/midi/OpenFailure.h"

#include "framework/base/Exceptions.h"

namespace NSHarrowen {

void ThrowOpenFailure(platform::MidiResult result, std::string device)
{
    // An open the system has not answered yet gets its own type.
    if (result == platform::midierr::kStillOpening)
        throw XMIDIPortStillOpening(platform::MidiErrorText(result), std::move(device));
    throw XFailedOpeningMIDIPort(platform::MidiErrorText(result), std::move(device));
}

} // namespace NSHarrowen
