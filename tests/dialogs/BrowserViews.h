#pragma once

// The patch browser's parts as a person finds them: the lists and pages by
// kind, the bar's tabs and its two picture buttons (up, then refresh) in
// the order they stand, "Show all Files" by its label.

#include "tests/support/ViewFinder.h"

#include "dialogs/browser/Browser.h"
#include "dialogs/browser/BrowserBar.h"
#include "dialogs/browser/BrowserPages.h"
#include "dialogs/browser/FlashListView.h"
#include "dialogs/browser/HardDriveView.h"
#include "dialogs/browser/ScrollFlashListView.h"
#include "dialogs/browser/ScrollHardDriveView.h"
#include "editor/controls/BitmapPushButton.h"
#include "editor/toolbar/tabs/TabBarView.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/ScrollBarView.h"
#include "framework/windows/ABCWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace browserviews {

template <typename T> T& Part(const CBrowser& browser)
{
    T* part = testsupport::FindView<T>(*browser.GetRootView());
    if (!part)
        throw std::runtime_error("the browser lacks a part");
    return *part;
}

inline CHardDriveView& Disk(const CBrowser& browser)
{
    return Part<CHardDriveView>(browser);
}

inline CFlashListView& Flash(const CBrowser& browser)
{
    return Part<CFlashListView>(browser);
}

// Whether the browser shows the Synth page now: a page not shown is parked
// off the window.
inline bool ShowsSynthPage(const CBrowser& browser)
{
    return Part<CScrollFlashListView>(browser).GetFrame().left >= 0;
}

// The bar's tab with this text's place: 0 "Disk", 1 "Synth".
inline const NSHarrowen::CView& Tab(const CBrowser& browser, int index)
{
    return *Part<CTabBarView>(browser).GetChild(index);
}

inline const CBitmapPushButton& UpButton(const CBrowser& browser)
{
    return *testsupport::FindNthView<CBitmapPushButton>(Part<CBrowserBar>(browser), 0);
}

inline const CBitmapPushButton& RefreshButton(const CBrowser& browser)
{
    return *testsupport::FindNthView<CBitmapPushButton>(Part<CBrowserBar>(browser), 1);
}

inline const NSHarrowen::CCheckBoxView& ShowAllBox(const CBrowser& browser)
{
    const auto* box = testsupport::FindControl<NSHarrowen::CCheckBoxView>(*browser.GetRootView(), "Show all Files");
    if (!box)
        throw std::runtime_error("no \"Show all Files\"");
    return *box;
}

// The disk page's scroll bar.
inline const NSHarrowen::CScrollBarView2& DiskScrollBar(const CBrowser& browser)
{
    return *testsupport::FindView<NSHarrowen::CScrollBarView2>(Part<CScrollHardDriveView>(browser));
}

} // namespace browserviews
