#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class CMoleculePacket;
class CSynth;

// Live frames carry no checksum and are never answered: one spoilt on the
// cable may set another value, of another module, than the one turned, and
// the confirmation of the gesture sends only the value turned. Nothing the
// link hears tells that a live frame was spoilt (a cable may spoil only
// those), so each slot that took live values since it was last read is
// read back once they are still and the link is idle (one request: each
// area's modules, values, names, custom data and cables, the morph, knob
// and controller maps, the patch's settings and its name: all a spoilt
// frame can change but the current notes, which are the synthesizer's to
// tell), and what differs from the slot's document is sent again,
// answered, in the slot's order: the window wins. Until then the slot
// waits (IsPending). Main thread only (checked in debug builds); owned by
// the synthesizer object.
class CSlotReadBack {
public:
    explicit CSlotReadBack(uint8_t slotCount) : slots_(slotCount) { }

    // A live value went to the slot.
    void NoteLive(uint8_t slot, uint64_t nowMs);

    // The slot is to be read, or its answer is awaited: until then the
    // synthesizer may hold what a spoilt live frame left, so the slot
    // waits.
    bool IsPending(const CSynth& synth, uint8_t slot) const;

    // One quiet step of the link: asks for the values of a slot due to be
    // read; true when it asked.
    bool Poll(CSynth& synth, uint64_t nowMs);
    // A complete answer: true when it answered the read-back's request, which
    // takes it (the slot's document keeps its own values); false for any
    // other, to be delivered as usual.
    bool TakeAnswer(CSynth& synth, const CMoleculePacket& answer);

private:
    struct CSlotState {
        bool liveSince = false;
        uint64_t lastLiveMs = 0;
    };

    bool IsDue(const CSynth& synth, uint8_t slot, uint64_t nowMs) const;

    std::vector<CSlotState> slots_;
    // The slot whose values are asked for, while the answer is awaited (the
    // port's CAwaitedAnswer awaits it, as any dump's).
    std::optional<uint8_t> asked_;
};
