#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// How long to wait for an answer before the message is sent again, learnt
// from the answers this link has had: a smoothed round trip and its
// variation for each size of frame (as TCP keeps them), two round trips
// and four variations, never less than a floor. Each repeat that found no
// answer lengthens the wait by half until an answer to a message sent once
// gives a new round trip (a repeated message's answer may be to either
// sending, so it teaches nothing).
class CAnswerTimer {
public:
    static constexpr uint32_t kFloorMs = 250;
    // Before any answer.
    static constexpr uint32_t kFirstWaitMs = 1000;
    // An identify ping before any answer: a ping changes nothing at the
    // synthesizer, so one sent again too soon costs only a second reply,
    // which the port takes as one to the same ping.
    static constexpr uint32_t kFirstPingWaitMs = kFloorMs;
    // Repeats lengthen the wait up to this, or the learnt wait when longer.
    static constexpr uint32_t kLongestWaitMs = 5000;

    // The round trip of a message of `frameLength` bytes sent once.
    void Sample(uint32_t frameLength, uint32_t roundTripMs);
    // A repeat went out after the wait ran out.
    void Backoff();
    uint32_t WaitFor(uint32_t frameLength, uint32_t firstWaitMs = kFirstWaitMs) const;

private:
    struct CEstimate {
        bool sampled = false;
        double smoothed = 0;
        double variation = 0;
    };
    static constexpr size_t kSizes = 4;

    static size_t SizeOf(uint32_t frameLength);
    static uint32_t Learnt(const CEstimate& estimate);

    std::array<CEstimate, kSizes> estimates_{};
    uint32_t backoffs_ = 0;
};
