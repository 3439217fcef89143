#pragma once

#include "patch/document/Patch.h"

#include <cstddef>

namespace testsupport {

// How many edits the document's Undo (or Redo) can take in a row, learnt as
// the Edit menu learns it: taken until nothing more can be, then the other
// command taken as often, so the document ends as it was. Each step is sent
// to a linked synthesizer. A step that never ends the list (an Undo that
// cannot be sent stays possible) ends the count at this many.
inline constexpr size_t kMostHistorySteps = 100;

// Calls `take` until it takes no step (or this many), then `back` as often;
// the steps taken. Undo and Redo counted the same way whichever path (the
// document's commands, the Edit menu) takes them.
template <class Take, class Back> size_t CountHistorySteps(const Take& take, const Back& back)
{
    size_t steps = 0;
    while (steps < kMostHistorySteps && take())
        ++steps;
    for (size_t taken = 0; taken < steps; ++taken)
        back(taken, steps);
    return steps;
}

// Takes `step` while `can` holds, then `back` as often.
inline size_t CountDocumentSteps(CPatch& patch, bool (CPatch::*can)() const, void (CPatch::*step)(),
                                 void (CPatch::*back)())
{
    return CountHistorySteps(
        [&] {
            if (!(patch.*can)())
                return false;
            (patch.*step)();
            return true;
        },
        [&](size_t, size_t) { (patch.*back)(); });
}

inline size_t UndoSteps(CPatch& patch)
{
    return CountDocumentSteps(patch, &CPatch::CanUndo, &CPatch::Undo, &CPatch::Redo);
}

inline size_t RedoSteps(CPatch& patch)
{
    return CountDocumentSteps(patch, &CPatch::CanRedo, &CPatch::Redo, &CPatch::Undo);
}

} // namespace testsupport
