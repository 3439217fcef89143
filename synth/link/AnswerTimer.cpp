#include "synth/link/AnswerTimer.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames up to these lengths share an estimate; the last size takes the
// rest (a whole chunk of 166 payload bytes, packed).
constexpr std::array<uint32_t, 3> kSizeBounds{24, 80, 160};
// The weights of a new round trip in the smoothed value and in the
// variation (RFC 6298).
constexpr double kGain = 1.0 / 8;
constexpr double kVariationGain = 1.0 / 4;
constexpr uint32_t kMostBackoffs = 4;

} // namespace

size_t CAnswerTimer::SizeOf(uint32_t frameLength)
{
    const auto bound = std::lower_bound(kSizeBounds.begin(), kSizeBounds.end(), frameLength);
    return static_cast<size_t>(bound - kSizeBounds.begin());
}

uint32_t CAnswerTimer::Learnt(const CEstimate& estimate)
{
    const double wait = 2 * estimate.smoothed + 4 * estimate.variation;
    return std::max(kFloorMs, static_cast<uint32_t>(std::ceil(wait)));
}

void CAnswerTimer::Sample(uint32_t frameLength, uint32_t roundTripMs)
{
    CEstimate& estimate = estimates_[SizeOf(frameLength)];
    const double sample = roundTripMs;
    if (!estimate.sampled) {
        estimate = {true, sample, sample / 2};
    } else {
        estimate.variation += kVariationGain * (std::abs(estimate.smoothed - sample) - estimate.variation);
        estimate.smoothed += kGain * (sample - estimate.smoothed);
    }
    backoffs_ = 0;
}

void CAnswerTimer::Backoff()
{
    backoffs_ = std::min(backoffs_ + 1, kMostBackoffs);
}

uint32_t CAnswerTimer::WaitFor(uint32_t frameLength, uint32_t firstWaitMs) const
{
    // A size not yet answered waits as long as the longest size answered.
    uint32_t base = 0;
    const CEstimate& own = estimates_[SizeOf(frameLength)];
    if (own.sampled) {
        base = Learnt(own);
    } else {
        for (const CEstimate& estimate : estimates_)
            if (estimate.sampled)
                base = std::max(base, Learnt(estimate));
    }
    if (base == 0)
        base = firstWaitMs;
    const double lengthened = base * std::pow(1.5, backoffs_);
    return static_cast<uint32_t>(std::min<double>(lengthened, std::max(base, kLongestWaitMs)));
}
