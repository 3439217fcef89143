#pragma once

#include "framework/base/Rect.h"

#include <algorithm>

namespace NSHarrowen {

// The rectangle with its right and bottom edges brought back to the
// bounds', its top left corner kept, but at least `smallest` wide and high.
inline CRect CutInside(CRect rect, const CRect& bounds, CPoint smallest)
{
    rect.right = static_cast<int16_t>(std::min<int>(rect.right, std::max<int>(bounds.right, rect.left + smallest.x)));
    rect.bottom = static_cast<int16_t>(std::min<int>(rect.bottom, std::max<int>(bounds.bottom, rect.top + smallest.y)));
    return rect;
}

} // namespace NSHarrowen
