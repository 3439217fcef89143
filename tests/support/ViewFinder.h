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

// The first view of kind T that passes; null when none does.
template <typename T> T* FindViewWhere(const NSHarrowen::CGroupView& root, const std::function<bool(const T&)>& passes)
{
    for (T* view : FindViews<T>(root))
        if (passes(*view))
            return view;
    return nullptr;
}

// The view of kind T on the line of `anchor` (their frames share a row),
// nearest to it across: the status beside its button, as a person reads it.
template <typename T> T* FindBeside(const NSHarrowen::CGroupView& root, const NSHarrowen::CView& anchor)
{
    const NSHarrowen::CRect& at = anchor.GetFrame();
    T* nearest = nullptr;
    int nearestGap = 0;
    for (T* view : FindViews<T>(root)) {
        const NSHarrowen::CRect& frame = view->GetFrame();
        if (view == &anchor || frame.bottom <= at.top || frame.top >= at.bottom)
            continue;
        // The space between them across; below 0 where they overlap.
        const int gap = frame.left >= at.left ? frame.left - at.right : at.left - frame.right;
        if (!nearest || gap < nearestGap) {
            nearest = view;
            nearestGap = gap;
        }
    }
    return nearest;
}

} // namespace testsupport
