#pragma once

// A dialog's controls found as a person finds them in a box: the box by its
// title, the control by its place in it, counted from the top down (then
// from the left), as the box shows them.

#include "tests/support/ViewFinder.h"

#include "framework/windows/ABCWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace dialogstest {

// The n-th view of kind V from the top in the box titled `box`; null (and a
// failure) when there is none.
template <class V> V* NthInBox(const NSHarrowen::CABCWindow& dialog, const std::string& box, size_t n)
{
    const NSHarrowen::CGroupBoxView* found =
        testsupport::FindGroupBox(*dialog.GetRootView(), [&box](const std::string& title) { return title == box; });
    std::vector<V*> views = found ? testsupport::FindViews<V>(*found) : std::vector<V*>{};
    std::ranges::sort(views, {}, [](const V* view) { return std::pair(view->GetFrame().top, view->GetFrame().left); });
    V* view = n < views.size() ? views[n] : nullptr;
    EXPECT_NE(view, nullptr) << box << " " << n;
    return view;
}

// Where a control stands: the box's title and its place from the top there.
struct BoxPlace {
    const char* box;
    size_t index;
};

template <class V> V* InBox(const NSHarrowen::CABCWindow& dialog, const BoxPlace& place)
{
    return NthInBox<V>(dialog, place.box, place.index);
}

} // namespace dialogstest
