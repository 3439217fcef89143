#pragma once

#include "panels/BuildModule.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// A module type's default values, one per parameter, as a new module of the
// type starts with them.
inline std::vector<uint8_t> Defaults(const CBuildModule& builder)
{
    std::vector<uint8_t> values;
    for (uint8_t index = 0; index < builder.GetParamCount(); ++index)
        values.push_back(builder.GetDefault(index));
    return values;
}

// The type's focus order as the cursor walks it from parameter 0 until it
// comes back: a permutation of the parameters walks every one once.
inline std::vector<uint8_t> FocusOrder(const CBuildModule& builder)
{
    if (builder.GetParamCount() == 0)
        return {};
    std::vector<uint8_t> order{0};
    for (int steps = 0; steps <= builder.GetParamCount(); ++steps) {
        const uint8_t next = builder.NextByOrderList(order.back());
        if (next == order.front())
            break;
        order.push_back(next);
    }
    return order;
}

} // namespace testsupport
