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

// Takes `step` while `can` holds, then `back` as often; the steps taken.
inline size_t CountHistorySteps(CPatch& patch, bool (CPatch::*can)() const, void (CPatch::*step)(),
                                void (CPatch::*back)())
{
    size_t steps = 0;
    for (; steps < kMostHistorySteps && (patch.*can)(); ++steps)
        (patch.*step)();
    for (size_t taken = 0; taken < steps; ++taken)
        (patch.*back)();
    return steps;
}

inline size_t UndoSteps(CPatch& patch)
{
    return CountHistorySteps(patch, &CPatch::CanUndo, &CPatch::Undo, &CPatch::Redo);
}

inline size_t RedoSteps(CPatch& patch)
{
    return CountHistorySteps(patch, &CPatch::CanRedo, &CPatch::Redo, &CPatch::Undo);
}

} // namespace testsupport
