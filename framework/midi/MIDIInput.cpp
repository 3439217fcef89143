/*
 * Keeps a process-wide list of open inputs: the constructor adds one and the destructor removes
 * it, both under the MIDI lock. OpenInputs returns the list itself without locking.
 */
#include "framework/midi/MIDIInput.h"

#include "framework/midi/MIDIInputParser.h"
#include "framework/midi/MIDIWorker.h"

#include <algorithm>

namespace NSHarrowen {

namespace {

std::vector<CMIDIInput*>& Inputs()
{
    // Heap-allocated and never freed, so the list outlives static destruction.
    static std::vector<CMIDIInput*>* inputs = new std::vector<CMIDIInput*>;
    return *inputs;
}

} // namespace

CMIDIInput::CMIDIInput(const CRegisteredMIDIInput& entry, CMIDIInputParser& receiver)
    : receiver_(receiver), entry_(entry)
{
    platform::LockGuard guard(GetMIDILock());
    Inputs().push_back(this);
}

CMIDIInput::~CMIDIInput()
{
    platform::LockGuard guard(GetMIDILock());
    auto& inputs = Inputs();
    inputs.erase(std::remove(inputs.begin(), inputs.end(), this), inputs.end());
}

const std::vector<CMIDIInput*>& CMIDIInput::OpenInputs()
{
    return Inputs();
}

} // namespace NSHarrowen
