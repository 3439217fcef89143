/*
 * Keeps a deque of outgoing entries in the order they were made, each tagged with its slot. Whole
 * messages go in as they are, while live values gather into the slot's newest open batch. The
 * queries scan every entry of the deque.
 */
#include "synth/link/EditQueue.h"

#include <algorithm>

void CEditQueue::CEntry::Pin(uint8_t number)
{
    message.Pin(number);
    // A batch whose address carries a number also records the pinned number, since its message is
    // built only when it goes.
    if (IsBatch() && !address.noNumber)
        pinned = number;
}

void CEditQueue::Push(uint8_t slot, COutgoingMessage message, uint32_t edits, uint64_t nowMs, ESession session)
{
    // An empty message is dropped and adds no entry.
    if (message.IsEmpty())
        return;
    CEntry entry;
    entry.slot = slot;
    entry.message = std::move(message);
    entry.edits = edits;
    entry.queuedMs = nowMs;
    entry.session = session;
    entries_.push_back(std::move(entry));
}

void CEditQueue::PushValue(uint8_t slot, const CFrameAddress& address, CLiveValue value, uint64_t nowMs)
{
    // Only the slot's newest entry can take the value, because joining an older batch would let
    // the value overtake the entries queued after it.
    const auto newest =
        std::find_if(entries_.rbegin(), entries_.rend(), [&](const CEntry& entry) { return entry.slot == slot; });
    // A pinned batch, or one for another address, takes no more values, so a new batch starts
    // instead.
    if (newest != entries_.rend() && newest->IsBatch() && !newest->pinned && newest->address == address) {
        std::vector<CLiveValue>& values = newest->values;
        const auto same = std::find_if(values.begin(), values.end(),
                                       [&](const CLiveValue& held) { return held.GetKey() == value.GetKey(); });
        // A replaced value adds no edit: three values with two distinct keys leave the batch at
        // edits 2.
        if (same != values.end()) {
            *same = std::move(value);
        } else {
            values.push_back(std::move(value));
            ++newest->edits;
        }
        newest->editedMs = nowMs;
        return;
    }
    CEntry entry;
    entry.slot = slot;
    entry.address = address;
    entry.values.push_back(std::move(value));
    entry.edits = 1;
    entry.queuedMs = nowMs;
    entry.editedMs = nowMs;
    entries_.push_back(std::move(entry));
}

bool CEditQueue::HasSlot(uint8_t slot) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const CEntry& entry) { return entry.slot == slot; });
}

bool CEditQueue::AsksSession(uint8_t slot) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const CEntry& entry) { return entry.slot == slot && entry.session == kAsks; });
}

void CEditQueue::PinSlot(uint8_t slot, uint8_t number)
{
    for (CEntry& entry : entries_)
        if (entry.slot == slot)
            entry.Pin(number);
}

bool CEditQueue::FrontHasFollowers() const
{
    // The empty check keeps begin() + 1 valid; the scan starts at the second entry.
    return !entries_.empty() && std::any_of(entries_.begin() + 1, entries_.end(), [&](const CEntry& entry) {
        return entry.slot == entries_.front().slot;
    });
}

std::optional<CEditQueue::CBacklog> CEditQueue::GetBacklog(uint8_t slot) const
{
    std::optional<CBacklog> backlog;
    for (const CEntry& entry : entries_) {
        // Entries with no edits, such as requests and confirmations, neither add to the count nor
        // set the start time.
        if (entry.slot != slot || entry.edits == 0)
            continue;
        if (!backlog)
            backlog = CBacklog{0, entry.queuedMs};
        backlog->edits += entry.edits;
        backlog->sinceMs = std::min(backlog->sinceMs, entry.queuedMs);
    }
    return backlog;
}
