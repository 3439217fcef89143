#pragma once

// When the editor's scan of a synthesizer's flash has ended, told the way
// the synthesizer sees it: the last request for the list of its flash drew
// the end of the list, and the editor has taken that answer in (it awaits
// none), so no further request comes.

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
#include <span>

namespace testsupport {

// `listEnded`: the synthesizer's last answer to a request for the list was
// its end.
inline bool FlashScanEnded(bool listEnded, const CSynthPort* port)
{
    return listEnded && port != nullptr && !port->IsAwaitingAnswer();
}

// A simulated synthesizer plugged in as an in-process device.
inline bool FlashScanEnded(sim::CSimVirtualPort& synth, const CSynthPort* port)
{
    return FlashScanEnded(synth.With([](const sim::CSimulator& s) { return s.FlashListEnded(); }), port);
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
