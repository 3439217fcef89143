/*
 * Builds the patch browser window with the bar over the pages, places it by default under the main
 * window's toolbar, and lays the bar out as a fixed strip above the pages. In each notification
 * pass it hands the bar's latched tab, up and refresh requests to the pages.
 */
#include "dialogs/browser/Browser.h"
#include "framework/alerts/FailureReport.h"

#include "dialogs/browser/BrowserBar.h"
#include "dialogs/browser/BrowserPages.h"
#include "editor/floaters/WindowToggler.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/system/FileSystem.h"
#include "platform/windows/Window.h"

#include <algorithm>

using namespace NSHarrowen;

CBrowser::CBrowser() : CBrowser(platform::HomeDirectory()) { }

CBrowser::CBrowser(std::filesystem::path diskTop)
    : CFloaterWindow("Patch Browser", true, 0), bar_(new CBrowserBar(GetRootView())),
      pages_(new CBrowserPages(GetRootView(), std::move(diskTop)))
{ }

CBrowser::~CBrowser() = default;

CRect CBrowser::GetDefaultRect()
{
    // Below the main window's toolbar (and so below its menu bar), at the
    // left of the patch windows' space, wherever the main window is: its
    // tabs stay reachable.
    const CRect screen = GetScreenRect();
    // This screen-based place is used only when no patch area is known.
    int left = screen.left + 5;
    int top = screen.top + 122;
    if (const CRect area = PatchAreaOnScreen(); !area.IsEmpty()) {
        left = area.left + 5;
        top = area.top + kGapBelowToolbar;
    }
    // The frame ends 20 short of the screen's bottom but is never shorter than kMinimumHeight. On
    // a screen ending at 700, a top of 152 gives a bottom of 680, while a top of 600 gives 730.
    const int bottom = std::max<int>(top + kMinimumHeight, screen.bottom - 20);
    return CRect(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + 175),
                 static_cast<int16_t>(bottom));
}

void CBrowser::ReceiveNotifications()
{
    CFloaterWindow::ReceiveNotifications();
    int16_t tab = 0;
    if (bar_->TakeTabChange(tab))
        pages_->SelectPage(tab);
    // Each request has its own try, so a failing up does not lose a refresh taken in the same
    // pass. The failure is reported and the pass goes on.
    try {
        if (bar_->TakeUpRequest())
            pages_->GoUp();
    } catch (...) {
        ReportFailure("go up a folder");
    }
    try {
        if (bar_->TakeRefreshRequest())
            pages_->Refresh();
    } catch (...) {
        ReportFailure("list the folder again");
    }
}

void CBrowser::GetSizeLimits(CPoint& minimum, CPoint& maximum) const
{
    minimum = CPoint(121, kMinimumHeight);
    maximum = CPoint(1000, 3000);
}

void CBrowser::LayoutRootView()
{
    CFloaterWindow::LayoutRootView();
    CRect r = GetClientRect();
    const int16_t bottom = r.bottom;
    // The bar keeps kBarHeight, and the pages take everything from under it down to the client
    // area's original bottom.
    r.SetHeight(kBarHeight);
    bar_->SetFrame(r);
    r.ShiftDownByHeight();
    r.bottom = bottom;
    pages_->SetFrame(r);
}
