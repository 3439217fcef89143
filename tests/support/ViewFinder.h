#pragma once

#include "framework/controls/NativeControlView.h"
#include "framework/views/GroupView.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Finds controls as a person does: by kind and by the label they show,
// walking a window's view tree in its order (depth first).
template <typename T> void CollectViews(const NSHarrowen::CGroupView& root, std::vector<T*>& found)
{
    for (int i = 0; i < root.CountChildren(); ++i) {
        NSHarrowen::CView* view = root.GetChild(i);
        if (T* match = dynamic_cast<T*>(view))
            found.push_back(match);
        if (const auto* group = dynamic_cast<const NSHarrowen::CGroupView*>(view))
            CollectViews(*group, found);
    }
}

template <typename T> std::vector<T*> FindViews(const NSHarrowen::CGroupView& root)
{
    std::vector<T*> found;
    CollectViews(root, found);
    return found;
}

// The first view of kind T; null when there is none.
template <typename T> T* FindView(const NSHarrowen::CGroupView& root)
{
    const std::vector<T*> found = FindViews<T>(root);
    return found.empty() ? nullptr : found.front();
}

// The first control of kind T whose label passes; null when none does.
template <typename T>
T* FindControl(const NSHarrowen::CGroupView& root, const std::function<bool(const std::string&)>& label)
{
    for (T* view : FindViews<T>(root))
        if (label(view->GetNativeText()))
            return view;
    return nullptr;
}

template <typename T> T* FindControl(const NSHarrowen::CGroupView& root, const std::string& label)
{
    return FindControl<T>(root, [&label](const std::string& shown) { return shown == label; });
}

// The view of kind T that a person sees at a point of the window's client
// area: the last one in tree order (drawn over the others) whose frame holds
// it; null when none does. A view moved off screen is not found.
template <typename T> T* FindViewAt(const NSHarrowen::CGroupView& root, int x, int y)
{
    T* seen = nullptr;
    for (T* view : FindViews<T>(root))
        if (view->GetFrame().Contains(x, y))
            seen = view;
    return seen;
}

} // namespace testsupport
