/*
 * Keeps the flash list and its scroll bar in step with the current port. Both passes call
 * FollowPort first, so switching ports restores the position saved for the new port. Notifications
 * turn a moved bar into a list scroll saved for that port, and the state pass rebuilds the bar's
 * range from the list's height.
 */
#include "dialogs/browser/ScrollFlashListView.h"

#include "dialogs/browser/FlashListView.h"
#include "framework/controls/ScrollBarView.h"
#include "synth/link/PortManager.h"

#include <algorithm>

using namespace NSHarrowen;

CScrollFlashListView::CScrollFlashListView(CGroupView* parent)
    : CScrollListPage(parent), list_(new CFlashListView(this))
{ }

void CScrollFlashListView::LayoutChildren()
{
    LayOut(*list_, 0, 0);
}

void CScrollFlashListView::FollowPort(const CPortManager& ports)
{
    const int32_t port = ports.GetCurrentPort();
    // Ports outside 0 to 3 have no saved slot, and an unchanged port leaves the list where the
    // user scrolled it.
    if (port == shownPort_ || port < 0 || port > 3)
        return;
    shownPort_ = port;
    ScrollListTo(*list_, savedPosition_[static_cast<size_t>(port)]);
}

void CScrollFlashListView::ReceiveNotifications()
{
    CScrollListPage::ReceiveNotifications();
    const CPortManager* ports = GetPortManager();
    if (!ports || !ports->HasCurrentSynth())
        return;
    FollowPort(*ports);
    CScrollRange range;
    if (bar_->TakeChange(range) && shownPort_ >= 0) {
        ScrollListTo(*list_, range.GetFirst());
        savedPosition_[static_cast<size_t>(shownPort_)] = range.GetFirst();
        if (list_->GetContentRect().Height() < maximum_)
            maximum_ = list_->GetContentRect().Height();
    }
}

void CScrollFlashListView::UpdateState()
{
    CScrollListPage::UpdateState();
    const CPortManager* ports = GetPortManager();
    CScrollRange range(0, 0);
    if (ports && ports->HasCurrentSynth()) {
        FollowPort(*ports);
        if (list_->GetContentHeight() > maximum_)
            maximum_ = list_->GetContentHeight() + CListView::kRowHeight;
        const int32_t position = shownPort_ >= 0 ? savedPosition_[static_cast<size_t>(shownPort_)] : 0;
        range = CScrollRange(0, maximum_);
        range.SetVisible(position, position + GetFrame().Height());
    } else {
        range.SetVisible(0, 0);
    }
    range.SetStep(CListView::kRowHeight);
    bar_->SetRange(range);
}
