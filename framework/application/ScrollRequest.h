#pragma once

#include "platform/controls/Controls.h"
#include "platform/windows/Message.h"

#include <optional>

namespace NSHarrowen {

// The position a scroll bar's message (its word parameter) asks for, from
// `position`, kept within the bar's range: an arrow moves by `line`, the
// track beside the thumb by the bar's page. A dragged thumb moves things
// only where `tracking` (else once it is let go). None for a message that
// asks for no move.
std::optional<int> ScrollRequest(platform::WParam word, const platform::ScrollInfo& info, int position, int line,
                                 bool tracking);

} // namespace NSHarrowen
