/*
 * Turns panel clicks into framework mouse-down events for the group view, and feeds parameter
 * values to the container one entry at a time. SendChanges opens a window of entries below a
 * limit, and the container pulls them in order through NextParamValue. It also holds a
 * clock-seeded random source for panels.
 */
#include "panels/items/PnlWidgetItemABC.h"

#include "framework/input/Keyboard.h"
#include "panels/panel/CustomContainerInterface.h"

#include <algorithm>
#include <chrono>
#include <random>

CPnlWidgetItemABC::CPnlWidgetItemABC(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, int16_t width,
                                     int16_t height, uint8_t params)
    : CPnlCustom(parent, x, y, params)
{
    SetItemSize(width, height);
}

bool CPnlWidgetItemABC::OnMouseDown(int16_t x, int16_t y)
{
    const NSHarrowen::CEvent event(NSHarrowen::kEventMouseDown, NSHarrowen::CPoint(x, y),
                                   NSHarrowen::GetModifierKeys());
    CGroupView::MouseDown(event);
    return true;
}

bool CPnlWidgetItemABC::OnDoubleClick(int16_t x, int16_t y)
{
    return OnMouseDown(x, y);
}

bool CPnlWidgetItemABC::NextParamValue(uint8_t entry, uint8_t& value)
{
    // Only the next entry in sequence is accepted, and it must lie below both the limit and the
    // parameter count; anything else ends the pull.
    if (entry != cursor_ || cursor_ >= limit_ || entry >= GetParams().size()) {
        return false;
    }
    // Values above 127 are sent as 127.
    value = std::min<uint8_t>(ValueFor(entry), 127);
    ++cursor_;
    return true;
}

void CPnlWidgetItemABC::SendChanges(uint8_t limit)
{
    cursor_ = 0;
    limit_ = limit;
    GetCustomContainer()->SendParamChanges(*this);
    // Parking the cursor at the limit makes every later NextParamValue call fail until the next
    // SendChanges.
    cursor_ = limit_;
}

int PanelRandom()
{
    // Seeded once, from the system clock on the first call; the result lies from 0 to
    // kPanelRandomMax inclusive.
    static std::mt19937 generator(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(0, kPanelRandomMax)(generator);
}
