#pragma once

#include "patch/edit/EditPair.h"

#include <deque>
#include <memory>

// The document's done and undone edits, newest first. At most 15 edits can
// be undone; the redo list only ever holds edits taken from the undo list.
// The pairs are shared with the edits still on their way to the synthesizer,
// which may have to be taken back after the history let them go.
class CUndoHistory {
public:
    static constexpr size_t kDepth = 15;
    using Pairs = std::deque<std::shared_ptr<CEditPair>>;
    // Both lists as they stand, the pairs shared.
    struct CState {
        Pairs undo;
        Pairs redo;
        bool operator==(const CState&) const = default;
    };

    CUndoHistory() = default;
    explicit CUndoHistory(CState state) : state_(std::move(state)) { }

    // Takes the pair; an empty pair is dropped, since replaying it would
    // send nothing and leave the link waiting for an answer.
    void Push(std::shared_ptr<CEditPair> pair);
    bool CanUndo() const { return !state_.undo.empty(); }
    bool CanRedo() const { return !state_.redo.empty(); }
    // The packets that undo the newest done edit and redo the newest undone
    // one (owned by their pairs).
    CMoleculePacket& GetUndoPacket();
    CMoleculePacket& GetRedoPacket();
    // Once that packet went out and was applied: moves the edit to the other
    // list. An edit that could not be sent stays where it was.
    void MoveUndoToRedo();
    void MoveRedoToUndo();
    bool IsUndoLive() const { return CanUndo() && state_.undo.front()->IsLive(); }
    bool IsRedoLive() const { return CanRedo() && state_.redo.front()->IsLive(); }
    // The newest pair of each list, or null.
    std::shared_ptr<CEditPair> GetNewestUndo() const { return CanUndo() ? state_.undo.front() : nullptr; }
    std::shared_ptr<CEditPair> GetNewestRedo() const { return CanRedo() ? state_.redo.front() : nullptr; }
    size_t GetUndoCount() const { return state_.undo.size(); }
    size_t GetRedoCount() const { return state_.redo.size(); }
    const CState& GetState() const { return state_; }
    void Restore(CState state) { state_ = std::move(state); }

private:
    CState state_;
};
