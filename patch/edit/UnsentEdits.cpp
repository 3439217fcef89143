#include "patch/edit/UnsentEdits.h"

#include "patch/edit/EditPair.h"

#include <algorithm>
#include <utility>

void CUnsentEdits::TakeSent()
{
    if (!entries_.empty()) {
        entries_.pop_front();
    }
}

void CUnsentEdits::DropNewest()
{
    if (!entries_.empty()) {
        entries_.pop_back();
    }
}

void CUnsentEdits::TakeBack(CUndoHistory& history, const std::function<void(CMoleculePacket&)>& apply)
{
    // Taken out first: applying may lead to more edits being noted.
    std::deque<CTakeBack> entries = std::exchange(entries_, {});
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (CMoleculePacket* inverse = Inverse(*entry)) {
            apply(*inverse);
        }
        MoveHistoryBack(history, *entry);
    }
}

CMoleculePacket* CUnsentEdits::Inverse(CTakeBack& entry)
{
    if (entry.history == EHistory::kNone || entry.pair == nullptr) {
        return entry.inverse.get();
    }
    // An Undo sent the pair's undo packet; its do packet reverses it.
    return entry.history == EHistory::kUndone ? &entry.pair->GetDo() : &entry.pair->GetUndo();
}

CUndoHistory::CState CUnsentEdits::After(const CTakeBack& entry)
{
    CUndoHistory history(entry.before);
    switch (entry.history) {
    case EHistory::kPushed:
        history.Push(entry.pair);
        break;
    case EHistory::kUndone:
        history.MoveUndoToRedo();
        break;
    case EHistory::kRedone:
        history.MoveRedoToUndo();
        break;
    case EHistory::kNone:
        break;
    }
    return history.GetState();
}

void CUnsentEdits::MoveHistoryBack(CUndoHistory& history, const CTakeBack& entry)
{
    if (entry.history == EHistory::kNone || entry.pair == nullptr) {
        return;
    }
    // Still as the edit left it: back as the edit found it, with the edits
    // it pushed out of the undo list and the redo list it ended.
    if (history.GetState() == After(entry)) {
        history.Restore(entry.before);
        return;
    }
    // Changed since by an edit that went out (a knob gesture): the pair
    // leaves the list the edit put it in, and an undone or redone edit
    // returns to the one it came from.
    CUndoHistory::CState state = history.GetState();
    std::erase(state.undo, entry.pair);
    std::erase(state.redo, entry.pair);
    if (entry.history == EHistory::kUndone) {
        state.undo.push_front(entry.pair);
    } else if (entry.history == EHistory::kRedone) {
        state.redo.push_front(entry.pair);
    }
    history.Restore(std::move(state));
}
