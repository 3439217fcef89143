#pragma once

#include "patch/document/Patch.h"
#include "patch/edit/UndoHistory.h"

#include <cstddef>

namespace testsupport {

// How many edits a document's Undo and Redo could take back. No path shows
// it (the Edit menu names only the newest edit, and undoing to count would
// send to the synthesizer), so this reads the document's history as a friend.
class CUndoSteps {
public:
    static size_t Undo(const CPatch& patch) { return patch.undo_->undo_.size(); }
    static size_t Redo(const CPatch& patch) { return patch.undo_->redo_.size(); }
};

inline size_t UndoSteps(const CPatch& patch)
{
    return CUndoSteps::Undo(patch);
}

inline size_t RedoSteps(const CPatch& patch)
{
    return CUndoSteps::Redo(patch);
}

} // namespace testsupport
