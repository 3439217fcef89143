#include "patch/edit/UndoHistory.h"

#include <stdexcept>

void CUndoHistory::Push(std::shared_ptr<CEditPair> pair)
{
    if (pair == nullptr || pair->GetDo().IsEmpty() || pair->GetUndo().IsEmpty()) {
        return;
    }
    state_.redo.clear();
    state_.undo.push_front(std::move(pair));
    if (state_.undo.size() > kDepth) {
        state_.undo.pop_back();
    }
}

CMoleculePacket& CUndoHistory::GetUndoPacket()
{
    if (!CanUndo()) {
        throw std::logic_error("nothing to undo");
    }
    return state_.undo.front()->GetUndo();
}

CMoleculePacket& CUndoHistory::GetRedoPacket()
{
    if (!CanRedo()) {
        throw std::logic_error("nothing to redo");
    }
    return state_.redo.front()->GetDo();
}

void CUndoHistory::MoveUndoToRedo()
{
    if (CanUndo()) {
        state_.redo.push_front(std::move(state_.undo.front()));
        state_.undo.pop_front();
    }
}

void CUndoHistory::MoveRedoToUndo()
{
    if (CanRedo()) {
        state_.undo.push_front(std::move(state_.redo.front()));
        state_.redo.pop_front();
    }
}
