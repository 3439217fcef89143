#pragma once

#include "framework/controls/NativeControlView.h"
#include "framework/views/GroupBoxView.h"
#include "framework/views/GroupView.h"
#include "framework/views/StaticTextView.h"
#include "platform/controls/Controls.h"
#include "platform/windows/MessageQueue.h"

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

// The first view of kind T that passes; null when none does.
template <typename T> T* FindViewWhere(const NSHarrowen::CGroupView& root, const std::function<bool(const T&)>& passes)
{
    for (T* view : FindViews<T>(root))
        if (passes(*view))
            return view;
    return nullptr;
}

// The first control of kind T whose label passes; null when none does.
template <typename T>
T* FindControl(const NSHarrowen::CGroupView& root, const std::function<bool(const std::string&)>& label)
{
    return FindViewWhere<T>(root, [&label](const T& view) { return label(view.GetNativeText()); });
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

// Whether a shown text or label begins with `prefix`.
inline std::function<bool(const std::string&)> StartsWith(const std::string& prefix)
{
    return [prefix](const std::string& shown) { return shown.rfind(prefix, 0) == 0; };
}

// The n-th view of kind T in the tree's order (0 the first); null when there
// are fewer.
template <typename T> T* FindNthView(const NSHarrowen::CGroupView& root, size_t n)
{
    const std::vector<T*> found = FindViews<T>(root);
    return n < found.size() ? found[n] : nullptr;
}

// The n-th control of kind T among those showing `label`; null when there
// are fewer (rows of controls that show one label, as "Active" per slot).
template <typename T> T* FindNthControl(const NSHarrowen::CGroupView& root, const std::string& label, size_t n)
{
    for (T* view : FindViews<T>(root))
        if (view->GetNativeText() == label && n-- == 0)
            return view;
    return nullptr;
}

// The first group box whose title passes: the frame a person reads to know
// what the controls inside it are for.
inline NSHarrowen::CGroupBoxView* FindGroupBox(const NSHarrowen::CGroupView& root,
                                               const std::function<bool(const std::string&)>& title)
{
    return FindViewWhere<NSHarrowen::CGroupBoxView>(
        root, [&title](const NSHarrowen::CGroupBoxView& box) { return title(box.GetTitle()); });
}

// The first static text whose text passes.
inline NSHarrowen::CStaticTextView* FindText(const NSHarrowen::CGroupView& root,
                                             const std::function<bool(const std::string&)>& text)
{
    return FindViewWhere<NSHarrowen::CStaticTextView>(
        root, [&text](const NSHarrowen::CStaticTextView& view) { return text(view.GetText()); });
}

// Whether a check box or radio button shows its mark on the screen.
inline bool ShowsMark(const NSHarrowen::CNativeControlView& button)
{
    return platform::SendMessage(button.GetHandle(), platform::ctlmsg::ButtonGetCheck, 0, 0) != 0;
}

// The index of the first of `buttons` that shows its mark; -1 when none does.
template <typename T> int MarkedIndex(const std::vector<T*>& buttons)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (ShowsMark(*buttons[i]))
            return static_cast<int>(i);
    return -1;
}

// The entries a drop-down list shows, in order.
inline std::vector<std::string> ShownEntries(const NSHarrowen::CNativeControlView& popup)
{
    std::vector<std::string> entries;
    const auto count = platform::SendMessage(popup.GetHandle(), platform::ctlmsg::ComboGetCount, 0, 0);
    for (platform::LResult i = 0; i < count; ++i) {
        std::string entry;
        platform::SendMessage(popup.GetHandle(), platform::ctlmsg::ComboGetItemText, static_cast<platform::WParam>(i),
                              reinterpret_cast<platform::LParam>(&entry));
        entries.push_back(entry);
    }
    return entries;
}

// The index of the entry a drop-down list shows chosen; -1 when none.
inline int ShownIndex(const NSHarrowen::CNativeControlView& popup)
{
    const auto index = platform::SendMessage(popup.GetHandle(), platform::ctlmsg::ComboGetCurSel, 0, 0);
    return index < 0 || index >= 65535 ? -1 : static_cast<int>(index);
}

// The entry a drop-down list shows chosen; empty when none.
inline std::string ShownChoice(const NSHarrowen::CNativeControlView& popup)
{
    const std::vector<std::string> entries = ShownEntries(popup);
    const int index = ShownIndex(popup);
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)] : "";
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
