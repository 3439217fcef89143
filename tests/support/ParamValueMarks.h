#pragma once

#include "synth/protocol/ParamValueBlock.h"

#include <cstdint>

namespace testsupport {

// How many entries of a block wait with a changed value, and with a changed
// state, as the readers see them entry by entry. The block's own counts must
// agree: HasChanges() after taking them all tells.
inline uint32_t ChangedValues(const CParamValueBlock& block)
{
    uint32_t marked = 0;
    for (uint32_t i = 0; i < CParamValueBlock::kEntryCount; ++i)
        marked += block.IsValueChanged(i) ? 1 : 0;
    return marked;
}

inline uint32_t ChangedStates(const CParamValueBlock& block)
{
    uint32_t marked = 0;
    for (uint32_t i = 0; i < CParamValueBlock::kEntryCount; ++i)
        marked += block.IsStateChanged(i) ? 1 : 0;
    return marked;
}

} // namespace testsupport
