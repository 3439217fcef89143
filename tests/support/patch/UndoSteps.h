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

inline size_t UndoSteps(CPatch& patch)
{
    size_t steps = 0;
    for (; steps < kMostHistorySteps && patch.CanUndo(); ++steps)
        patch.Undo();
    for (size_t step = 0; step < steps; ++step)
        patch.Redo();
    return steps;
}

inline size_t RedoSteps(CPatch& patch)
{
    size_t steps = 0;
    for (; steps < kMostHistorySteps && patch.CanRedo(); ++steps)
        patch.Redo();
    for (size_t step = 0; step < steps; ++step)
        patch.Undo();
    return steps;
}

} // namespace testsupport
