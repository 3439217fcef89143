/*
 * Keeps the live values still to be confirmed, at most one per slot and key, in the order they
 * were last noted. TakeDue removes the values that have gone still and groups them into one
 * message per address.
 */
#include "synth/link/LiveConfirmations.h"

#include <algorithm>

void CLiveConfirmations::Note(const CFrameAddress& address, CLiveValue value, uint64_t nowMs)
{
    // Forgetting first moves a renewed key to the back, so the order follows the last edits.
    Forget(address.slot, value.GetKey());
    entries_.push_back({address, std::move(value), nowMs});
}

void CLiveConfirmations::Forget(uint8_t slot, const CLiveKey& key)
{
    std::erase_if(entries_,
                  [&](const CEntry& entry) { return entry.address.slot == slot && entry.value.GetKey() == key; });
}

bool CLiveConfirmations::HasSlot(uint8_t slot) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const CEntry& entry) { return entry.address.slot == slot; });
}

void CLiveConfirmations::ForgetSlot(uint8_t slot)
{
    std::erase_if(entries_, [&](const CEntry& entry) { return entry.address.slot == slot; });
}

std::deque<CLiveConfirmations::CDue> CLiveConfirmations::TakeDue(uint64_t nowMs, bool all)
{
    // With editedMs 1000 and kStillMs 500, the entry is due from nowMs 1500 on.
    const auto still = [&](const CEntry& entry) { return all || nowMs - entry.editedMs >= kStillMs; };
    std::vector<std::pair<CFrameAddress, CMoleculeFramer>> messages;
    for (const CEntry& entry : entries_) {
        if (!still(entry))
            continue;
        auto message =
            std::find_if(messages.begin(), messages.end(), [&](const auto& m) { return m.first == entry.address; });
        // A new address takes its place where its first due entry stands, and later values are
        // appended in entry order.
        if (message == messages.end())
            message = messages.insert(messages.end(), {entry.address, CMoleculeFramer()});
        message->second.Add(entry.value);
    }
    // The same test with the same nowMs removes exactly the entries just gathered.
    std::erase_if(entries_, still);
    std::deque<CDue> due;
    for (const auto& [address, framer] : messages)
        due.push_back({address.slot, COutgoingMessage(framer, address)});
    return due;
}
