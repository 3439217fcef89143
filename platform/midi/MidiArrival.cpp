#include "platform/midi/MidiArrival.h"

#include "platform/base/Hook.h"
#include <atomic>

namespace platform {

namespace {
std::atomic<bool> gPending{false};
THook<MidiArrivalWaker> gWaker;
} // namespace

void SignalMidiArrival()
{
    // Only the first signal wakes: the rest find the message still waiting.
    if (gPending.exchange(true, std::memory_order_acq_rel))
        return;
    if (const MidiArrivalWaker waker = gWaker.Get())
        waker();
}

bool TakeMidiArrival()
{
    return gPending.exchange(false, std::memory_order_acq_rel);
}

bool IsMidiArrivalPending()
{
    return gPending.load(std::memory_order_acquire);
}

void SetMidiArrivalWaker(MidiArrivalWaker waker)
{
    gWaker.Install(waker);
}

} // namespace platform
