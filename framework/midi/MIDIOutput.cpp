/*
 * Stores the registered output's name once, when the output opens.
 */
#include "framework/midi/MIDIOutput.h"

#include "framework/midi/RegisteredMIDIPort.h"

namespace NSHarrowen {

CMIDIOutput::CMIDIOutput(const CRegisteredMIDIOutput& entry) : deviceName_(entry.GetName()) { }

} // namespace NSHarrowen
