#pragma once

#include "platform/base/Geometry.h"

namespace NSHarrowen {

// Where a frame kept from an earlier run goes on this desktop: its right and
// bottom edges cut at the desktop's (never below `smallest`), a place wholly
// past them kept at its size; then no larger than the desktop and moved
// wholly onto it. A place kept on a larger screen keeps its caption and its
// menus on a smaller one.
platform::Rect FitOnDesktop(const platform::Rect& kept, const platform::Rect& desktop, platform::Point smallest);

} // namespace NSHarrowen
