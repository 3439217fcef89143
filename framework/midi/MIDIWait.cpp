#include "framework/midi/MIDIWait.h"

#include <chrono>
#include <thread>

namespace NSHarrowen {

uint32_t MIDIWireTime(uint32_t count)
{
    return static_cast<uint32_t>((uint64_t(count) * 10 * 1000 + 31249) / 31250);
}

// Devices and threads run on real time, so these waits do not follow a
// clock a test installed (platform/system/Clock.h): a virtual clock would end them
// before any device had a chance to answer.
//
// A sleep that comes back far later than asked means this thread was held
// up (the process stopped, the machine too busy to run it), and the threads
// the device needs most likely with it: the time it was away does not count
// against the device.
bool WaitForMIDI(const std::function<bool()>& done, uint32_t boundMs)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kHeldUp = std::chrono::milliseconds(100);
    Clock::time_point limit = Clock::now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
        const Clock::time_point before = Clock::now();
        if (before >= limit)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (const Clock::duration away = Clock::now() - before; away > kHeldUp)
            limit += away;
    }
    return true;
}

} // namespace NSHarrowen
