#pragma once

#include "synth/link/LiveValue.h"
#include "synth/link/MoleculeFramer.h"
#include "synth/link/OutgoingMessage.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// The messages that go out one at a time, each awaiting its answer, in the
// order they were made: the synthesizer object's requests and the edits of
// the slots' patches. Each is marked with its slot (or none), so that a
// live value of a slot whose edits still wait takes its place behind them
// instead of overtaking them; such values gather in a batch, the last one
// per parameter, until their turn comes. Everything bound to a slot stands
// here in the one order of its slot, the requests for the slot's session
// number included; nothing is framed before it goes, so each message
// carries the number the slot has when it leaves.
class CEditQueue {
public:
    static constexpr uint8_t kNoSlot = 4;
    // What an entry does to its slot's session number: a whole patch sent
    // to the slot leaves it (the synthesizer gives the slot a new one), a
    // session number request asks for the new one.
    enum ESession : uint8_t { kKeeps = 0, kLeaves = 1, kAsks = 2 };

    struct CEntry {
        uint8_t slot = kNoSlot;
        COutgoingMessage message;
        // A batch of values becomes its message when it goes.
        CFrameAddress address;
        std::vector<CLiveValue> values;
        std::optional<uint8_t> pinned;
        // The user's edits it carries (none for the synthesizer's own
        // requests and for confirmations).
        uint32_t edits = 0;
        uint64_t queuedMs = 0;
        // When a batch's newest value was made.
        uint64_t editedMs = 0;
        ESession session = kKeeps;

        bool IsBatch() const { return !values.empty(); }
        // The slot took another patch of the synthesizer's own: the entry
        // keeps the number it was made for.
        void Pin(uint8_t number);
    };
    // What waits of a slot.
    struct CBacklog {
        uint32_t edits = 0;
        uint64_t sinceMs = 0;
    };

    void Push(uint8_t slot, COutgoingMessage message, uint32_t edits, uint64_t nowMs, ESession session = kKeeps);
    // Into the slot's newest entry when that is a batch for the same
    // address (replacing a value of the same key), else a new batch.
    void PushValue(uint8_t slot, const CFrameAddress& address, CLiveValue value, uint64_t nowMs);

    bool IsEmpty() const { return entries_.empty(); }
    bool HasSlot(uint8_t slot) const;
    // A request for the slot's session number waits here.
    bool AsksSession(uint8_t slot) const;
    void PinSlot(uint8_t slot, uint8_t number);
    CEntry& Front() { return entries_.front(); }
    void PopFront() { entries_.pop_front(); }
    // Another entry of the front's slot waits behind it.
    bool FrontHasFollowers() const;
    // The user's edits of a slot still queued, and since when the oldest
    // waits; nothing when none.
    std::optional<CBacklog> GetBacklog(uint8_t slot) const;

private:
    std::deque<CEntry> entries_;
};
