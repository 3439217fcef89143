/*
 * Push-button items that write a block of parameters. AddButtons lays out owned text buttons, and
 * ReceiveNotifications passes each push to OnPush with the button's index. OnPush records what the
 * push means, then calls SendChanges with the entry count. Each subclass answers ValueFor(entry)
 * from that recorded state: a prepared list, one fixed value, or a rule on the pressed button.
 */
#include "panels/items/PnlPushButtonItemABC.h"

#include "panels/widgets/TextPushButton.h"

#include <algorithm>

CPnlPushButtonItemABC::CPnlPushButtonItemABC(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, int16_t width,
                                             int16_t height, uint8_t params)
    : CPnlWidgetItemABC(parent, x, y, width, height, params)
{ }

CPnlPushButtonItemABC::~CPnlPushButtonItemABC() = default;

void CPnlPushButtonItemABC::AddButtons(std::initializer_list<NSHarrowen::CStaticString> labels, int16_t width,
                                       int16_t height, int16_t step, bool vertical)
{
    const NSHarrowen::CRect& frame = GetFrame();
    // The offset advances by step along one axis: the vertical Clr and Rnd pair lands at top and
    // top + 15, and the seven vocoder buttons 22 apart fill its 154-pixel width.
    int16_t offset = 0;
    for (const NSHarrowen::CStaticString label : labels) {
        auto button = std::make_unique<CTextPushButton>(this, label);
        const int16_t left = vertical ? frame.left : static_cast<int16_t>(frame.left + offset);
        const int16_t top = vertical ? static_cast<int16_t>(frame.top + offset) : frame.top;
        button->SetFrame(NSHarrowen::CRect(left, top, left + width, top + height));
        buttons_.push_back(std::move(button));
        offset = static_cast<int16_t>(offset + step);
    }
}

void CPnlPushButtonItemABC::ReceiveNotifications()
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Every button pushed since the last pass is handled, in index order.
        if (buttons_[i]->WasPushed()) {
            OnPush(i);
        }
    }
}

void CPnlPushButtonItemABC::UpdateDisplay()
{
    // Clears the dirty flag first, so subclasses that read parameters while dirty must do so
    // before calling this.
    SetDirty(false);
    for (const auto& button : buttons_) {
        button->UpdateDisplay();
    }
}

CPnlSeqClrRnd::CPnlSeqClrRnd(NSHarrowen::CGroupView* parent, int16_t x, int16_t y)
    : CPnlPushButtonItemABC(parent, x, y, 21, 30, 17)
{
    AddButtons({"Clr", "Rnd"}, 21, 15, 15, true);
}

void CPnlSeqClrRnd::UpdateDisplay()
{
    // Parameter 16 is read only while dirty and before the base clears the flag; with fewer than
    // 17 parameters, the old polarity stays.
    if (IsDirty() && GetParams().size() > 16) {
        polarity_ = GetParamValue(16);
    }
    CPnlPushButtonItemABC::UpdateDisplay();
}

void CPnlSeqClrRnd::OnPush(size_t index)
{
    random_ = index == 1;
    values_.assign(16, 0);
    for (uint8_t& value : values_) {
        // The product reaches 128 when PanelRandom() equals kPanelRandomMax, hence the cap at 127.
        value = random_ ? static_cast<uint8_t>(std::min(PanelRandom() * 128 / kPanelRandomMax, 127))
                        : static_cast<uint8_t>(polarity_ != 0 ? 0 : 64);
    }
    SendChanges(16);
}

uint8_t CPnlSeqClrRnd::ValueFor(uint8_t entry)
{
    // Entries past the prepared list read 0, including before any push.
    return entry < values_.size() ? values_[entry] : 0;
}

CPnlSeqRangeClrRnd::CPnlSeqRangeClrRnd(NSHarrowen::CGroupView* parent, int16_t x, int16_t y)
    : CPnlPushButtonItemABC(parent, x, y, 21, 30, 16)
{
    AddButtons({"Clr", "Rnd"}, 21, 15, 15, true);
}

void CPnlSeqRangeClrRnd::OnPush(size_t index)
{
    uint8_t lowest = 0;
    uint8_t highest = 127;
    // Without a note-range parent, the whole 0..127 range is used.
    if (const auto* source = dynamic_cast<const CNoteRangeSourceInterface*>(GetParent())) {
        source->GetVisibleNoteRange(lowest, highest);
    }
    values_.assign(16, 64);
    if (index == 1) {
        for (uint8_t& value : values_) {
            // Spreads over lowest..highest; with 48 and 72 and a random value of half the maximum,
            // the step becomes 48 + 12 = 60.
            value = static_cast<uint8_t>(std::min(lowest + PanelRandom() * (highest - lowest) / kPanelRandomMax, 127));
        }
    }
    SendChanges(16);
}

uint8_t CPnlSeqRangeClrRnd::ValueFor(uint8_t entry)
{
    // Entries past the list, and all entries before any push, read 64.
    return entry < values_.size() ? values_[entry] : 64;
}

CPnlSeqClrABC::CPnlSeqClrABC(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, uint8_t count, uint8_t value)
    : CPnlPushButtonItemABC(parent, x, y, 21, 15, count), count_(count), value_(value)
{
    AddButtons({"Clr"}, 21, 15, 15, true);
}

void CPnlSeqClrABC::OnPush(size_t)
{
    // Every push sends one value to the first count_ entries: 16 at 64 for CPnlSeqClr and 32 at 0
    // for CPnlEventSeqClr.
    SendChanges(count_);
}

CPnlFltBankPreset::CPnlFltBankPreset(NSHarrowen::CGroupView* parent, int16_t x, int16_t y)
    : CPnlPushButtonItemABC(parent, x, y, 50, 15, 14)
{
    AddButtons({"Min", "Max"}, 25, 15, 25, false);
}

void CPnlFltBankPreset::OnPush(size_t index)
{
    // Min sends 0 and Max sends 127.
    value_ = index == 0 ? 0 : 127;
    SendChanges(14);
}

CPnlVocoderPreset::CPnlVocoderPreset(NSHarrowen::CGroupView* parent, int16_t x, int16_t y)
    : CPnlPushButtonItemABC(parent, x, y, 154, 15, 16)
{
    AddButtons({"-2", "-1", "0", "+1", "+2", "Inv", "Rnd"}, 22, 15, 22, false);
}

uint8_t CPnlVocoderPreset::RoutingFor(size_t button, uint8_t band)
{
    const int i = band;
    switch (button) {
    case 0:
        // Band i routes to i + 3, or to 0 past 16; band 13 gives 16 and band 14 gives 0.
        return static_cast<uint8_t>(i + 3 > 16 ? 0 : i + 3);
    case 1:
        return static_cast<uint8_t>(i + 2 > 16 ? 0 : i + 2);
    case 2:
        return static_cast<uint8_t>(i + 1);
    case 3:
        return static_cast<uint8_t>(i);
    case 4:
        // Band 0 stays at 0 instead of going to -1.
        return static_cast<uint8_t>(i - 1 < 0 ? 0 : i - 1);
    case 5:
        // Band 0 gives 16 and band 15 gives 1.
        return static_cast<uint8_t>(16 - i);
    default:
        // A fresh random route from 0 to 16 for each band asked.
        return static_cast<uint8_t>(std::min(PanelRandom() * 16 / kPanelRandomMax, 16));
    }
}

void CPnlVocoderPreset::OnPush(size_t index)
{
    // Only the button is kept; ValueFor works out each band's route from it.
    button_ = index;
    SendChanges(16);
}

uint8_t CPnlVocoderPreset::ValueFor(uint8_t entry)
{
    return RoutingFor(button_, entry);
}
