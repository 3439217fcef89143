#pragma once

#include "editor/floaters/FloaterWindow.h"
#include "editor/floaters/WindowToggler.h"
#include "framework/application/Application.h"
#include "framework/drawing/Canvas.h"
#include "framework/windows/ABCWindow.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/Window.h"

#include <gtest/gtest.h>

#include <array>

namespace editortest {

// What a window the program places leaves free, on the screen: the main
// window's caption, menus and toolbar (above its patch area), and the strips
// along the patch area where its scroll bars show, down its right edge and
// across its bottom.
inline std::array<NSHarrowen::CRect, 3> KeptFreeStrips()
{
    const NSHarrowen::CApplication* app = NSHarrowen::GetApplication();
    const platform::Rect area = app->GetDocumentAreaOnScreen();
    const platform::Rect frame = platform::GetWindowRect(app->GetFrameHandle());
    const int width = platform::GetSystemMetric(platform::Metric::ScrollBarWidth);
    const int height = platform::GetSystemMetric(platform::Metric::ScrollBarHeight);
    return {NSHarrowen::CRect(frame.left, frame.top, frame.right, area.top),
            NSHarrowen::CRect(area.right - width, area.top, area.right, area.bottom),
            NSHarrowen::CRect(area.left, area.bottom - height, area.right, area.bottom)};
}

// A floater the program placed at `wanted` (a window rectangle on the
// screen) lies there when that leaves the main window's caption, menus,
// toolbar and area bars free, else moved off them: on the screen, at its
// width, and at its height unless it is sizable (then cut, not grown).
inline void ExpectPlacedClear(const NSHarrowen::CABCWindow& floater, const NSHarrowen::CRect& wanted)
{
    const NSHarrowen::CRect placed = floater.GetWindowRectInFrame();
    EXPECT_EQ(placed.Width(), wanted.Width());
    const auto* sizable = dynamic_cast<const CFloaterWindow*>(&floater);
    if (sizable && sizable->IsResizable()) {
        EXPECT_LE(placed.Height(), wanted.Height());
    } else {
        EXPECT_EQ(placed.Height(), wanted.Height());
    }
    EXPECT_TRUE(placed.IsInside(NSHarrowen::GetScreenRect()));
    bool clear = true;
    for (const NSHarrowen::CRect& strip : KeptFreeStrips()) {
        EXPECT_FALSE(placed.Intersects(strip))
            << "covers " << strip.left << "," << strip.top << " - " << strip.right << "," << strip.bottom;
        clear = clear && !wanted.Intersects(strip);
    }
    if (clear) {
        EXPECT_EQ(placed, wanted);
    }
}

// The same for a floater placed at its default content rectangle, its frame
// moved onto the screen.
inline void ExpectPlacedClearOfTheBars(const NSHarrowen::CABCWindow& floater, NSHarrowen::CRect defaultContent)
{
    floater.ContentToWindowRect(defaultContent);
    ExpectPlacedClear(floater, OntoScreen(defaultContent, NSHarrowen::GetScreenRect()));
}

} // namespace editortest
