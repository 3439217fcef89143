#pragma once

#include <cstdint>
#include <functional>

namespace NSHarrowen {

// Milliseconds the wire needs for `count` bytes at 31,250 baud (ten bits a
// byte), rounded up.
uint32_t MIDIWireTime(uint32_t count);

// How long a device may take beyond the wire time before a wait for it gives
// up.
constexpr uint32_t kMIDIWaitSlackMs = 2000;

// Checks `done` every millisecond, sleeping between checks, for up to
// `boundMs` milliseconds of real time; true as soon as it holds. Time the
// waiting thread itself was held up (a sleep that came back 100 ms late or
// more) does not count.
bool WaitForMIDI(const std::function<bool()>& done, uint32_t boundMs);

} // namespace NSHarrowen
