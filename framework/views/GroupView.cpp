/*
 * Keeps a view's children in a vector of entries, each pairing the view with an owner pointer that
 * is set for adopted children and null for lent ones, and passes calls to them in list order.
 * Adopt, reached from the CView constructor, and AddChild fill the list. RemoveChild, reached from
 * a child's own teardown, empties it. Draw paints the background only where no child paints for
 * sure, then draws the children. Clicks and hit tests go to the first child in list order that
 * holds the point.
 */
#include "framework/views/GroupView.h"

#include "framework/windows/ABCWindow.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/RegionHandle.h"

#include <algorithm>

namespace NSHarrowen {

namespace {

// With no window there is no clip to test, so every child counts as touching.
bool Touches(const CABCWindow* window, const CView* view)
{
    return !window || window->TouchesClipRegion(view->GetFrame());
}

} // namespace

CGroupView::CGroupView(CGroupView* parent) : CView(parent)
{
    // A group paints nothing of itself for sure, so its opaque area is only what its children
    // exclude (see ExcludeOpaqueArea), and its own frame changes invalidate nothing.
    SetOpaqueMode(kOpaqueNothing);
    SetFrameChangeRedraw(kRedrawNothing);
}

CGroupView::CGroupView(CGroupView* parent, const CRect& frame) : CView(parent, frame)
{
    SetOpaqueMode(kOpaqueNothing);
    SetFrameChangeRedraw(kRedrawNothing);
}

CGroupView::~CGroupView()
{
    // Runs while the object is still a CGroupView, so each owned child's Detach reaches this
    // class's RemoveChild.
    DeleteChildren();
}

CGroupView::ChildList::iterator CGroupView::Find(const CView* view)
{
    return std::find_if(children_.begin(), children_.end(), [view](const Child& c) { return c.view == view; });
}

void CGroupView::AddChild(CView* view)
{
    // A null view, or one that already has a parent (this group included), is ignored, so AddChild
    // never lists a view twice.
    if (!view || view->parent_)
        return;
    children_.push_back(Child{view, nullptr});
    SetParent(*view, this);
}

void CGroupView::SetParent(CView& view, CGroupView* parent)
{
    view.parent_ = parent;
}

void CGroupView::Adopt(CView* view)
{
    // The entry owns the view: DeleteChildren, run by the destructor, deletes it.
    children_.push_back(Child{view, std::unique_ptr<CView>(view)});
    SetParent(*view, this);
}

void CGroupView::RemoveChild(CView* view)
{
    const auto it = Find(view);
    if (it == children_.end())
        return;
    // The child's destructor comes here too: ownership passes to the caller,
    // never to a second delete.
    static_cast<void>(it->owned.release());
    // Erasing shifts later entries down one place; ForEachChild checks for that, so a child
    // removing itself mid-iteration skips no sibling.
    children_.erase(it);
    SetParent(*view, nullptr);
}

void CGroupView::DeleteChildren()
{
    // Each owned child is deleted while it is still in the tree, so that it
    // leaves the window (tooltips, focus, pointers) as one deleted alone does.
    for (auto it = children_.begin(); it != children_.end();) {
        if (!it->owned) {
            ++it;
            continue;
        }
        std::unique_ptr<CView> child = std::move(it->owned);
        child.reset(); // its destructor takes it out of the list
        // The deleted child's Detach erased its entry, which invalidates the iterator, so the scan
        // starts over; lent entries before it are passed again.
        it = children_.begin();
    }
    // Only lent views remain; they lose their parent but are not deleted, so their owner can add
    // them elsewhere.
    for (const Child& lent : children_)
        SetParent(*lent.view, nullptr);
    children_.clear();
}

int CGroupView::CountChildren() const
{
    return static_cast<int>(children_.size());
}

CView* CGroupView::GetChild(int index) const
{
    // Any out-of-range index, negative included, gives null.
    if (index < 0 || index >= CountChildren())
        return nullptr;
    return children_[static_cast<size_t>(index)].view;
}

void CGroupView::HandleBroadcast()
{
    ForEachChild([](CView* v) { v->HandleBroadcast(); });
}

void CGroupView::MouseDown(const CEvent& event)
{
    // The base call focuses the group itself when it is focusable and enabled, before any child
    // sees the click.
    CView::MouseDown(event);
    if (!ContainsPoint(event.GetPoint()))
        return;
    // A disabled child under the point does not end the scan, so a later overlapping child that is
    // enabled gets the click.
    for (const Child& child : children_)
        if (child.view->ContainsPoint(event.GetPoint()) && child.view->IsEnabledInHierarchy()) {
            child.view->MouseDown(event);
            return;
        }
}

void CGroupView::Draw()
{
    CABCWindow* window = GetWindow();
    if (window) {
        const platform::Region* previous = window->GetClipRegion();
        // The clip is copied because SetClipRegion below replaces it; no clip is restored as no
        // clip.
        const std::optional<platform::Region> saved = previous ? std::optional(*previous) : std::nullopt;
        // The background goes only where the current clip lets it: an
        // off-screen picture has no clip of its own.
        CRegion area(GetFrame());
        if (saved)
            area.Intersect(CRegion(*saved));
        if (!area.IsEmpty()) {
            // Children that paint their area for sure are cut out, so the background is not
            // painted under them.
            ExcludeChildren(area);
            CCanvas canvas(window);
            window->SetClipRegion(&area.GetRegion());
            DrawBackground();
            window->SetClipRegion(saved ? &*saved : nullptr);
        }
    }
    DrawChildren();
}

void CGroupView::DrawChildren()
{
    const CABCWindow* window = GetWindow();
    ForEachChild([&](CView* v) {
        if (Touches(window, v))
            v->Draw();
    });
}

void CGroupView::UpdateDisplay()
{
    ForEachChild([](CView* v) { v->UpdateDisplay(); });
}

void CGroupView::ContextClick(CPoint where)
{
    if (!ContainsPoint(where))
        return;
    for (const Child& child : children_)
        if (child.view->ContainsPoint(where)) {
            child.view->ContextClick(where);
            return;
        }
    // Only a click on no child falls back to the base handler for the group itself.
    CView::ContextClick(where);
}

void CGroupView::FrameChanged(const CRect&, const CRect&)
{
    LayoutChildren();
}

void CGroupView::ExcludeChildren(CRegion& region) const
{
    const CABCWindow* window = GetWindow();
    ForEachChild([&](CView* v) {
        if (Touches(window, v))
            v->ExcludeOpaqueArea(region);
    });
}

void CGroupView::ExcludeOpaqueArea(CRegion& region) const
{
    // A frame-opaque group stops at its own frame; rect and region modes add the children's areas
    // too; the nothing mode excludes only the children's.
    switch (GetOpaqueMode()) {
    case kOpaqueFrame:
        CView::ExcludeOpaqueArea(region);
        break;
    case kOpaqueRect:
    case kOpaqueRegion:
        CView::ExcludeOpaqueArea(region);
        ExcludeChildren(region);
        break;
    default:
        ExcludeChildren(region);
        break;
    }
}

void CGroupView::Relayout()
{
    // The group places its children first, so each child relays out at its new frame.
    LayoutChildren();
    ForEachChild([](CView* v) { v->Relayout(); });
}

void CGroupView::ReceiveNotifications()
{
    ForEachChild([](CView* v) { v->ReceiveNotifications(); });
}

void CGroupView::UpdateState()
{
    ForEachChild([](CView* v) { v->UpdateState(); });
}

CView* CGroupView::FindViewAt(int16_t x, int16_t y)
{
    // A point outside the group is handed back to the parent, as CView::FindViewAt does; a point
    // on no child hits the group itself.
    if (!ContainsPoint(CPoint(x, y)))
        return GetParent();
    for (const Child& child : children_)
        if (child.view->ContainsPoint(CPoint(x, y)))
            return child.view->FindViewAt(x, y);
    return this;
}

} // namespace NSHarrowen
