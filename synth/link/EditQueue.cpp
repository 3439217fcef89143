#include "synth/link/EditQueue.h"

#include <algorithm>

void CEditQueue::Push(uint8_t slot, SysexFrames frames, uint32_t edits, uint64_t nowMs)
{
    if (frames.empty())
        return;
    CEntry entry;
    entry.slot = slot;
    entry.frames = std::move(frames);
    entry.edits = edits;
    entry.queuedMs = nowMs;
    entries_.push_back(std::move(entry));
}

void CEditQueue::PushValue(uint8_t slot, const CFrameAddress& address, CLiveValue value, uint64_t nowMs)
{
    const auto newest =
        std::find_if(entries_.rbegin(), entries_.rend(), [&](const CEntry& entry) { return entry.slot == slot; });
    if (newest != entries_.rend() && newest->IsBatch() && newest->address == address) {
        std::vector<CLiveValue>& values = newest->values;
        const auto same = std::find_if(values.begin(), values.end(),
                                       [&](const CLiveValue& held) { return held.GetKey() == value.GetKey(); });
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

bool CEditQueue::FrontHasFollowers() const
{
    return !entries_.empty() && std::any_of(entries_.begin() + 1, entries_.end(), [&](const CEntry& entry) {
        return entry.slot == entries_.front().slot;
    });
}

std::optional<CEditQueue::CBacklog> CEditQueue::GetBacklog(uint8_t slot) const
{
    std::optional<CBacklog> backlog;
    for (const CEntry& entry : entries_) {
        if (entry.slot != slot || entry.edits == 0)
            continue;
        if (!backlog)
            backlog = CBacklog{0, entry.queuedMs};
        backlog->edits += entry.edits;
        backlog->sinceMs = std::min(backlog->sinceMs, entry.queuedMs);
    }
    return backlog;
}
