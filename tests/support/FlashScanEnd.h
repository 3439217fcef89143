#pragma once

// When the editor's scan of a synthesizer's flash has ended, told the way
// the synthesizer sees it: the last request for the list of its flash drew
// the end of the list, the editor has taken that answer in, and no further
// request comes.

#include "simulator/SimVirtualPort.h"
#include "simulator/Simulator.h"
#include "synth/link/SynthPort.h"
#include "synth/molecules/FlashMolecules.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/molecules/MoleculeRegistry.h"
#include "synth/molecules/PacketDecoder.h"
#include "synth/protocol/SysexFrame.h"
#include "synth/protocol/ValueFrame.h"

#include <cstdint>
#include <optional>
#include <span>

namespace testsupport {

// What a synthesizer has seen of the listing of its flash: the requests for
// the list it answered, and whether the last answer was the list's end.
struct FlashListing {
    unsigned answers = 0;
    bool ended = false;
};

// Asked once a step of a rig: true once the synthesizer's last answer to a
// request for the list was its end, the editor has taken that answer in (it
// awaits none) and, a step later, has asked for nothing more: a map that
// still scans asks again at its port's next turn.
class CFlashScanEnd {
public:
    bool operator()(const FlashListing& listing, const CSynthPort* port)
    {
        const bool taken = listing.ended && port != nullptr && !port->Awaited().IsAwaiting();
        const bool ended = taken && last_.has_value() && last_->answers == listing.answers;
        last_ = taken ? std::optional(listing) : std::nullopt;
        return ended;
    }

private:
    std::optional<FlashListing> last_;
};

// The listing a simulated synthesizer plugged in as an in-process device
// has seen.
inline FlashListing ListingOf(sim::CSimVirtualPort& synth)
{
    return synth.With([](const sim::CSimulator& s) { return FlashListing{s.FlashListAnswers(), s.FlashListEnded()}; });
}

// Whether a message heard from a synthesizer answers a request for the
// list of its flash, and whether that answer is the list's end: the
// editor's own receive path reads it.
struct FlashListAnswer {
    bool isListing = false;
    bool ended = false;
};
inline FlashListAnswer ReadFlashListAnswer(std::span<const uint8_t> message, const CMoleculeRegistry& registry)
{
    FlashListAnswer answer;
    if (!IsEditorFrame(message) || (message[2] & SysexFrame::kFlagLast) == 0 || !HasValidChecksum(message))
        return answer;
    CMoleculePacket packet;
    try {
        DecodePacket(message, packet, registry);
    } catch (...) {
        // Not a frame the editor takes: no answer to a listing either.
        return answer;
    }
    for (const CMolecule* molecule : packet) {
        // A location's update after a store or a delete is a dump without
        // the "more" byte: not part of the listing.
        const auto* dump = dynamic_cast<const CMFlashDataDump*>(molecule);
        if (dump != nullptr && dump->HasMore()) {
            answer.isListing = true;
            answer.ended = dump->IsComplete();
        }
    }
    return answer;
}

} // namespace testsupport
