/*
 * Saves a synthesizer slot's patch to a chosen flash location through a small store state. The
 * constructor builds the views and fills the bank and location lists from the port's flash memory.
 * A notification pass records the picks and turns Save into a request. The idle step sends the
 * store once the synthesizer waits for no reply, then waits for the flash command to finish and
 * reports any problem before closing. Both the update and idle steps close the dialog as soon as
 * the port has no synthesizer.
 */
#include "dialogs/savesynth/DialogSavePatchInSynth.h"

#include "dialogs/common/DialogViews.h"
#include "framework/alerts/AlertBox.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/EdgeDrawing.h"
#include "framework/views/StaticTextView.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/protocol/FlashAddress.h"
#include "synth/protocol/FlashMemory.h"

using namespace NSHarrowen;

namespace {

// The flash memory's result text goes in as the alert's argument.
constexpr const char* kFlashProblem = "[WARN][Flash Problem]^0[OK]";

} // namespace

CDialogSavePatchInSynth::CDialogSavePatchInSynth(CPortManager& ports, const std::string& patchName, uint8_t port,
                                                 uint8_t slot)
    : CModalDialog(kTemplate), ports_(ports), patchName_(patchName), port_(port), slot_(slot)
{
    const CDialogViews views(*this);
    save_ = views.Button(kSave);
    cancel_ = views.Button(kCancel);
    firstLine_ = views.Text(kFirstLine);
    secondLine_ = views.Text(kSecondLine);
    bankPopup_ = new CPopupButtonView(GetRootView(), views.Item(kBankPopup));
    locationPopup_ = new CPopupButtonView(GetRootView(), views.Item(kLocationPopup));
    views.Text(kBankLabel);
    views.Text(kLocationLabel);
    SetDefaultButton(save_);
    SetCancelButton(cancel_);
    // Focus order: Save, Cancel, bank list, location list.
    for (CView* view : std::initializer_list<CView*>{save_, cancel_, bankPopup_, locationPopup_})
        AddToFocusChain(view);
    firstLine_->SetText("Save  \"" + patchName_ + "\"");
    ShowSynthName();
    FillBankMenu();
    FillLocationMenu();
    bankPopup_->SetItems(&bankMenu_);
    // bank_ starts at 0, so the first bank and its first location are picked at opening.
    bankPopup_->SetSelection(bank_);
    locationPopup_->SetItems(&locationMenu_);
    locationPopup_->SetSelection(0);
}

bool CDialogSavePatchInSynth::HasOwnSynth() const
{
    return ports_.HasSynth(port_);
}

void CDialogSavePatchInSynth::RedrawViews()
{
    // The sunken frame is drawn after the base drawing so it sits on top of it; it is skipped when
    // the template has no box item.
    CModalDialog::RedrawViews();
    if (const CDialogItem* box = GetDialogItem(kBox)) {
        CCanvas canvas(this);
        DrawSunkenFrame(canvas, box->rect);
    }
}

void CDialogSavePatchInSynth::ShowSynthName()
{
    if (HasOwnSynth())
        secondLine_->SetText("In Synth:  " + ports_.GetDisplayName(port_));
}

void CDialogSavePatchInSynth::FillBankMenu()
{
    // Without its synthesizer the dialog closes in its first update pass.
    if (!HasOwnSynth())
        return;
    bankMenu_.RemoveAllItems();
    // Items are numbered from 1 while the popup index is the bank number the flash memory uses,
    // e.g. item "Bank 2" is index 1.
    const uint8_t banks = ports_.GetFlashMemory(port_).GetBankCount();
    for (int bank = 1; bank <= banks; ++bank)
        bankMenu_.AppendItem("Bank " + std::to_string(bank));
}

void CDialogSavePatchInSynth::FillLocationMenu()
{
    if (!HasOwnSynth())
        return;
    locationMenu_.RemoveAllItems();
    // Walks the bank's used entries alongside the locations, which needs them in rising location
    // order; e.g. entries at 2 and 5 show their names on items "3" and "6", and every other item
    // reads Unused Patch.
    const std::vector<CFlashEntry>& used = ports_.GetFlashMemory(port_).GetBank(bank_);
    auto entry = used.begin();
    for (uint8_t location = 0; location < CFlashAddress::kLocationsPerBank; ++location) {
        while (entry != used.end() && entry->location < location)
            ++entry;
        const bool stored = entry != used.end() && entry->location == location;
        locationMenu_.AppendItem(std::to_string(location + 1) + "  " + (stored ? entry->name : "Unused Patch"));
    }
}

void CDialogSavePatchInSynth::ReceiveNotifications()
{
    int16_t pick = 0;
    if (bankPopup_->TakeSelection(pick)) {
        bankPopup_->SetSelection(static_cast<uint16_t>(pick));
        // A new bank refills the location list and starts again at its first location.
        bank_ = static_cast<uint8_t>(pick);
        FillLocationMenu();
        location_ = 0;
        locationPopup_->SetItems(&locationMenu_);
        locationPopup_->SetSelection(0);
    }
    if (locationPopup_->TakeSelection(pick)) {
        locationPopup_->SetSelection(static_cast<uint16_t>(pick));
        location_ = static_cast<uint8_t>(pick);
    }
    // Save only marks the request; the store is sent in Idle.
    if (save_->TakeClick())
        store_ = kRequested;
    if (cancel_->TakeClick())
        Close();
    CModalDialog::ReceiveNotifications();
}

void CDialogSavePatchInSynth::UpdateState()
{
    // The mark check keeps Close from being called again on a dialog that is already closing.
    if (!HasOwnSynth() && !IsMarkedForDeletion())
        Close();
    CModalDialog::UpdateState();
}

void CDialogSavePatchInSynth::Idle()
{
    CModalDialog::Idle();
    if (IsMarkedForDeletion())
        return;
    if (!HasOwnSynth()) {
        Close();
        return;
    }
    // Nothing is sent or finished while the synthesizer awaits a reply.
    if (ports_.GetSynth(port_)->IsWaitingForReply())
        return;
    CFlashMemory& flash = ports_.GetFlashMemory(port_);
    if (store_ == kRequested) {
        // The old result is cleared before sending so that FinishStore reads only this store's
        // answer.
        flash.ClearResult();
        flash.StoreFromSlot(slot_, CFlashAddress::Clamped(bank_, location_));
        store_ = kAwaited;
    } else if (store_ == kAwaited && !flash.IsCommandPending()) {
        FinishStore();
    }
}

void CDialogSavePatchInSynth::FinishStore()
{
    // The state returns to idle first; a result that is neither done nor none raises the flash
    // alert with the result text, and the dialog closes either way.
    store_ = kIdle;
    const CFlashMemory& flash = ports_.GetFlashMemory(port_);
    const uint32_t result = flash.GetLastResult();
    if (result != CFlashMemory::kResultDone && result != CFlashMemory::kResultNone)
        RunAlertTextWithArgs(kFlashProblem, {flash.GetLastResultText()});
    Close();
}
