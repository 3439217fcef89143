#pragma once

#include "synth/link/LiveValue.h"
#include "synth/link/MoleculeFramer.h"
#include "synth/link/OutgoingMessage.h"

#include <cstdint>
#include <deque>
#include <vector>

// The last live value of each parameter, to be sent once more as an
// answered frame. Live frames are never answered, so one lost on the cable
// would leave the synthesizer with another value than the editor shows; the
// last value of a gesture is sent again once its parameter has been still
// for a moment, or before any other edit of its slot goes out.
class CLiveConfirmations {
public:
    // A parameter this long without a live edit has ended its gesture.
    static constexpr uint64_t kStillMs = 500;

    // The confirmations of one message address.
    struct CDue {
        uint8_t slot;
        COutgoingMessage message;
    };

    // A value sent live; it replaces an earlier one of the same key.
    void Note(const CFrameAddress& address, CLiveValue value, uint64_t nowMs);
    // A value that no longer needs confirming (a later one goes answered).
    void Forget(uint8_t slot, const CLiveKey& key);
    // The slot took another patch of the synthesizer's own: its values
    // were the old patch's.
    void ForgetSlot(uint8_t slot);
    // The values of every parameter still for kStillMs (of every one with
    // `all`), in the order of their last live edits, one message per
    // address.
    std::deque<CDue> TakeDue(uint64_t nowMs, bool all);
    bool IsEmpty() const { return entries_.empty(); }
    bool HasSlot(uint8_t slot) const;

private:
    struct CEntry {
        CFrameAddress address;
        CLiveValue value;
        uint64_t editedMs;
    };

    std::deque<CEntry> entries_;
};
