#pragma once

#include "editor/floaters/WindowToggler.h"
#include "framework/application/Application.h"
#include "framework/drawing/Canvas.h"
#include "framework/windows/ABCWindow.h"
#include "platform/host/SystemMetrics.h"

#include <gtest/gtest.h>

#include <array>

namespace editortest {

// The strips along the main window's patch area where its scroll bars show,
// on the screen: down its right edge, across its bottom.
inline std::array<NSHarrowen::CRect, 2> AreaBarStrips()
{
    const platform::Rect area = NSHarrowen::GetApplication()->GetDocumentAreaOnScreen();
    const int width = platform::GetSystemMetric(platform::Metric::ScrollBarWidth);
    const int height = platform::GetSystemMetric(platform::Metric::ScrollBarHeight);
    return {NSHarrowen::CRect(area.right - width, area.top, area.right, area.bottom),
            NSHarrowen::CRect(area.left, area.bottom - height, area.right, area.bottom)};
}

// A floater the program placed at its default content rectangle lies there
// (its frame moved onto the screen) when that leaves the patch area's scroll
// bars free, else moved off them; at its size, on the screen.
inline void ExpectPlacedClearOfTheBars(const NSHarrowen::CABCWindow& floater, NSHarrowen::CRect defaultContent)
{
    floater.ContentToWindowRect(defaultContent);
    const NSHarrowen::CRect wanted = OntoScreen(defaultContent, NSHarrowen::GetScreenRect());
    const NSHarrowen::CRect placed = floater.GetWindowRectInFrame();
    EXPECT_EQ(placed.Width(), wanted.Width());
    EXPECT_EQ(placed.Height(), wanted.Height());
    EXPECT_TRUE(placed.IsInside(NSHarrowen::GetScreenRect()));
    bool clear = true;
    for (const NSHarrowen::CRect& strip : AreaBarStrips()) {
        EXPECT_FALSE(placed.Intersects(strip));
        clear = clear && !wanted.Intersects(strip);
    }
    if (clear) {
        EXPECT_EQ(placed, wanted);
    }
}

} // namespace editortest
