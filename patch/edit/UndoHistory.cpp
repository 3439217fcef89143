/*
 * Keeps two lists of edit pairs, each with its newest entry at the front: undo entries replay
 * their undo packet and redo entries their do packet. An entry moves between the lists only
 * through the Move calls, made after its packet was applied.
 */
#include "patch/edit/UndoHistory.h"

#include <stdexcept>

void CUndoHistory::Push(std::unique_ptr<CEditPair> pair)
{
    // A pair missing either packet is dropped; a new entry clears the redo list, and once there
    // are more than kDepth entries the oldest undo entry is removed.
    if (pair == nullptr || pair->GetDo().IsEmpty() || pair->GetUndo().IsEmpty()) {
        return;
    }
    redo_.clear();
    undo_.push_front(std::move(pair));
    if (undo_.size() > kDepth) {
        undo_.pop_back();
    }
}

CMoleculePacket& CUndoHistory::GetUndoPacket()
{
    if (!CanUndo()) {
        throw std::logic_error("nothing to undo");
    }
    return undo_.front()->GetUndo();
}

CMoleculePacket& CUndoHistory::GetRedoPacket()
{
    if (!CanRedo()) {
        throw std::logic_error("nothing to redo");
    }
    return redo_.front()->GetDo();
}

void CUndoHistory::MoveUndoToRedo()
{
    if (CanUndo()) {
        redo_.push_front(std::move(undo_.front()));
        undo_.pop_front();
    }
}

void CUndoHistory::MoveRedoToUndo()
{
    if (CanRedo()) {
        undo_.push_front(std::move(redo_.front()));
        redo_.pop_front();
    }
}
