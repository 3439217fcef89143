/*
 * Drives one MIDI port's toolbar row. The constructor makes the name text, flash meter and slot
 * buttons on the given parent, and Layout places them on the port's line. TakeSlotClicks runs in
 * the toolbar's first update pass and turns latched slot-button clicks into changes of the
 * synthesizer's active slots, the port's current slot and the front patch. Show runs in the second
 * pass and refills the views from the port manager, or hides them.
 */
#include "editor/toolbar/TBPortRow.h"

#include "editor/controls/SlotButton.h"
#include "editor/patches/PatchManager.h"
#include "editor/toolbar/FlashMeter.h"
#include "panels/widgets/TextView.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/link/SynthPort.h"

namespace {

constexpr NSHarrowen::CStaticString kSlotLabels[CTBPortRow::kSlotCount] = {"A", "B", "C", "D"};

} // namespace

CTBPortRow::CTBPortRow(NSHarrowen::CGroupView* parent, uint8_t port) : port_(port)
{
    name_ = std::make_unique<CTextView>(parent, "");
    meter_ = std::make_unique<CTBWindow::CFlashMeter>(parent);
    for (uint8_t slot = 0; slot < kSlotCount; ++slot)
        slots_[slot] = std::make_unique<CSlotButton>(parent, kSlotLabels[slot]);
}

CTBPortRow::~CTBPortRow() = default;

void CTBPortRow::Layout()
{
    // Rows are 15 pixels apart from a top of 3, so port 2 gets 3 + 30 = 33.
    const int16_t top = static_cast<int16_t>(3 + 15 * port_);
    for (uint8_t slot = 0; slot < kSlotCount; ++slot)
        slots_[slot]->SetFrameInParent(static_cast<int16_t>(728 + 17 * slot), top, 17, 15);
    name_->SetFrameInParent(801, top, 90, 15);
    meter_->SetFrameInParent(kMeterLeft, static_cast<int16_t>(top + 5), CTBWindow::CFlashMeter::kWidth,
                             CTBWindow::CFlashMeter::kHeight);
}

void CTBPortRow::TakeSlotClicks(CPortManager& ports)
{
    CSynth* synth = ports.HasSynth(port_) ? ports.GetSynth(port_) : nullptr;
    CPatchManager& patches = GetPatchManager();
    for (uint8_t slot = 0; slot < kSlotCount; ++slot) {
        uint8_t value = 0;
        uint8_t control = 0;
        // A click that reached the row while its synthesizer went is dropped.
        if (!slots_[slot]->TakeClick(value, control) || synth == nullptr)
            continue;
        // This selection is a local copy; the synthesizer only sees the change through
        // SetActiveSlots.
        CSlotSelection selection = synth->GetSelection();
        if (control != 0) {
            uint8_t current = CSlotSelection::kNoSlot;
            // Toggle reports through current the slot that should become current. Only when it
            // returns true do the port's current slot and front patch change, but the toggled
            // selection is sent either way.
            if (selection.Toggle(slot, ports.GetCurrentSlotOf(port_), current)) {
                ports.SelectSlot(port_, current);
                patches.BringSlotPatchToFront(port_, current);
            }
            synth->SetActiveSlots(selection);
        } else {
            // A plain click makes the slot the only active one and sends that only if SelectOnly
            // reports a change. The slot is made current and its patch brought to the front in
            // every case.
            if (selection.SelectOnly(slot))
                synth->SetActiveSlots(selection);
            ports.SelectSlot(port_, slot);
            patches.BringSlotPatchToFront(port_, slot);
        }
    }
}

void CTBPortRow::Show(const CPortManager* ports)
{
    if (ports == nullptr || !ports->HasSynth(port_)) {
        Hide();
        return;
    }
    CSynth& synth = *ports->GetSynth(port_);
    // Showing again undoes an earlier Hide of the name.
    name_->Show();
    const bool smallModel = synth.GetModelFlag() != 0;
    if (smallModel)
        meter_->Hide();
    else
        meter_->Show();
    name_->SetTextIfChanged(ports->GetDisplayName(port_));
    meter_->SetUsage(ports->GetFlashMemory(port_).GetUsage());
    const bool current = ports->IsCurrentPort(port_) && ports->HasCurrentSynth();
    name_->SetHighlight(current);
    const uint8_t currentSlot = current ? ports->GetCurrentSlot() : CSlotSelection::kNoSlot;
    const CSlotSelection& selection = synth.GetSelection();
    for (uint8_t slot = 0; slot < kSlotCount; ++slot) {
        CSlotButton& button = *slots_[slot];
        // A synthesizer reporting two slots hides buttons C and D.
        button.SetHidden(slot >= selection.GetSlotCount());
        button.SetOn(selection.IsActive(slot));
        button.SetLit(slot == currentSlot);
    }
}

void CTBPortRow::Hide()
{
    name_->Hide();
    meter_->Hide();
    for (const auto& slot : slots_)
        slot->SetHidden(true);
}
