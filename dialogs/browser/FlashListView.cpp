/*
 * Shows the current synthesizer's flash banks as a list and turns clicks into flash commands.
 * UpdateState rebuilds the rows only when the current port or the flash's change count differs
 * from what is shown. Clicks only record a pending action, with a copy of the row and the click
 * point. HandleBroadcast later, in a pass where the synthesizer is not busy, shows the menu and
 * sends the store or delete. It then stays in kAwaitingResult until the command ends, so that a
 * failed result is alerted once.
 */
#include "dialogs/browser/FlashListView.h"

#include "dialogs/browser/BrowserPorts.h"
#include "dialogs/browser/PendingMenu.h"
#include "framework/menus/Menu.h"
#include "patch/document/EditorServicesInterface.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/protocol/FlashMemory.h"

#include <algorithm>

using namespace NSHarrowen;
using namespace browserports;

namespace {

CFlashMemory& CurrentFlash()
{
    return Ports()->GetFlashMemory(Ports()->GetCurrentPort());
}

uint32_t BankId(uint8_t bank)
{
    // These are menu ids for a bank's locations: bank 0 gives 64 and bank 2 gives 192. The menu
    // handlers divide by 64 and subtract one to get the bank back.
    return (bank + 1u) * 64u;
}

} // namespace

CFlashListView::CFlashListView(CGroupView* parent) : CListView(parent)
{
    UpdateState();
}

void CFlashListView::UpdateState()
{
    CListView::UpdateState();
    // -1 stands for no current synthesizer, the same value port_ starts with.
    const int16_t port = HasCurrentSynth() ? Ports()->GetCurrentPort() : -1;
    if (port == -1) {
        // The rows are dropped once, on the change to no synthesizer; later passes with none do
        // nothing.
        if (port_ != -1) {
            port_ = -1;
            RemoveAllRows();
            shownFlashVersion_ = -1;
            InvalidateFrame();
        }
        return;
    }
    // Each synthesizer's flash counts its own changes: another current
    // synthesizer is shown afresh whatever its count.
    const CFlashMemory& flash = Ports()->GetFlashMemory(static_cast<uint8_t>(std::min<int16_t>(port, 3)));
    if (port == port_ && flash.GetChangeCount() == shownFlashVersion_)
        return;
    port_ = port;
    shownFlashVersion_ = flash.GetChangeCount();
    RemoveAllRows();
    BuildRows(flash);
    LayoutChildren();
    InvalidateFrame();
}

void CFlashListView::BuildRows(const CFlashMemory& flash)
{
    for (uint8_t bank = 0; bank < flash.GetBankCount(); ++bank) {
        auto row = std::make_unique<CFlashListItem>();
        row->bank = bank;
        row->text = "Bank " + std::to_string(bank + 1);
        AddRowWithIconResource(std::move(row), kBankIcon);
        for (const CFlashEntry& entry : flash.GetBank(bank)) {
            auto patch = std::make_unique<CFlashListItem>();
            patch->bank = bank;
            patch->location = entry.location;
            // Patch rows read "bank-location : name", counted from one, so entry location 4 in
            // bank index 1 shows as "2-5 : name".
            patch->text = std::to_string(bank + 1) + "-" + std::to_string(entry.location + 1) + " : " + entry.name;
            AddRowWithIconResource(std::move(patch), kPatchIcon);
        }
    }
}

void CFlashListView::OnRowActivated(CListItem& record)
{
    const auto& row = static_cast<CFlashListItem&>(record);
    // Bank rows (location -1) load nothing, and no load is sent while the synthesizer is busy.
    if (row.location < 0 || !HasCurrentSynth() || CurrentSynthIsBusy())
        return;
    CurrentFlash().LoadToSlot(
        Ports()->GetCurrentSlot(),
        CFlashAddress::Clamped(static_cast<uint8_t>(row.bank), static_cast<uint8_t>(row.location)));
}

void CFlashListView::OnRowContextClick(CListItem& record, CPoint where)
{
    // Only one action is pending at a time. A click while a menu waits or while a result is
    // awaited is ignored.
    if (pendingAction_ != kNone || !HasCurrentSynth())
        return;
    pendingAction_ = kRowMenu;
    // The view pointer is cleared in the copy, so it cannot refer to a row view that a rebuild has
    // removed.
    clickedRow_ = static_cast<CFlashListItem&>(record);
    clickedRow_.view = nullptr;
    clickPoint_ = where;
}

void CFlashListView::OnBackgroundContextClick(CPoint where)
{
    if (pendingAction_ != kNone || !HasCurrentSynth())
        return;
    pendingAction_ = kBackgroundMenu;
    clickedRow_ = CFlashListItem();
    clickPoint_ = where;
}

std::string CFlashListView::SlotLetter() const
{
    return std::string(1, static_cast<char>('A' + std::min<uint8_t>(Ports()->GetCurrentSlot(), 3)));
}

void CFlashListView::Store(uint8_t bank, uint8_t location)
{
    CurrentFlash().StoreFromSlot(Ports()->GetCurrentSlot(), CFlashAddress::Clamped(bank, location));
}

void CFlashListView::HandleBroadcast()
{
    CListView::HandleBroadcast();
    // A busy pass does nothing, so the pending action survives to a later pass.
    if (CurrentSynthIsBusy())
        return;
    switch (pendingAction_) {
    case kAwaitingResult:
        // While the command is still pending, the action stays kAwaitingResult for the next pass.
        if (!HasCurrentSynth() || CurrentFlash().IsCommandPending())
            return;
        pendingAction_ = kNone;
        // kResultNone and kResultDone pass silently. Any other result shows its text, and only
        // once, because the action is already back to kNone.
        if (const uint32_t result = CurrentFlash().GetLastResult();
            result != CFlashMemory::kResultNone && result != CFlashMemory::kResultDone)
            GetEditorServices().ShowAlertScript(kFlashProblem, CurrentFlash().GetLastResultText());
        break;
    case kBackgroundMenu:
        ShowBackgroundMenu();
        break;
    case kRowMenu:
        ShowRowMenu();
        break;
    default:
        break;
    }
}

void CFlashListView::ShowBackgroundMenu()
{
    CPendingMenu menu;
    if (HasCurrentSynth()) {
        const CFlashMemory& flash = CurrentFlash();
        CMenu& save = menu.AddSubmenu(menu.Top(), "Save Slot " + SlotLetter() + " To");
        for (uint8_t bank = 0; bank < flash.GetBankCount(); ++bank)
            CPendingMenu::AddLocations(menu.AddSubmenu(save, "Bank " + std::to_string(bank + 1)), flash, bank,
                                       BankId(bank));
    }
    const auto choice = TrackCommandMenu(menu);
    if (!choice)
        return;
    // Turns the menu id back into a bank: 192 / 64 = 3, minus one gives bank 2. An id under 64 is
    // lifted to 1 so the subtraction cannot wrap; the position is the location.
    Store(static_cast<uint8_t>(std::max<uint32_t>(choice->id / 64, 1) - 1), static_cast<uint8_t>(choice->position));
    pendingAction_ = kAwaitingResult;
}

void CFlashListView::ShowRowMenu()
{
    CPendingMenu menu;
    const CFlashListItem& row = clickedRow_;
    if (HasCurrentSynth()) {
        const std::string save = "Save Slot " + SlotLetter() + " To";
        // A bank row offers that bank's locations, while a patch row offers storing over itself
        // and deleting it.
        if (row.location < 0) {
            CPendingMenu::AddLocations(menu.AddSubmenu(menu.Top(), save), CurrentFlash(),
                                       CFlashAddress::ClampBank(static_cast<uint8_t>(row.bank)),
                                       BankId(static_cast<uint8_t>(row.bank)));
        } else {
            // These command ids are the bank index, below 64. The two commands are told apart by
            // position: 0 stores over the row and 1 deletes it.
            CPendingMenu::AddCommand(menu.Top(), save + " " + row.text, row.bank);
            CPendingMenu::AddCommand(menu.Top(), "Delete", 0);
        }
    }
    const auto choice = TrackCommandMenu(menu);
    if (!choice)
        return;
    const auto [id, position] = *choice;
    const auto bank = static_cast<uint8_t>(row.bank);
    const auto location = static_cast<uint8_t>(std::max<int16_t>(row.location, 0));
    // Ids of 64 and above come from the BankId location submenu and name their own bank, with the
    // position as the location.
    if (id >= 64)
        Store(static_cast<uint8_t>(id / 64 - 1), static_cast<uint8_t>(position));
    else if (position == 1)
        CurrentFlash().DeleteLocation(CFlashAddress::Clamped(bank, location));
    else
        Store(bank, location);
    pendingAction_ = kAwaitingResult;
}

std::optional<CPendingMenu::Choice> CFlashListView::TrackCommandMenu(CPendingMenu& menu)
{
    // Cleared before tracking, so a cancelled menu leaves nothing pending.
    pendingAction_ = kNone;
    const auto choice = menu.Track(*this, clickPoint_);
    if (!choice || !HasCurrentSynth())
        return std::nullopt;
    // The old result is cleared so that the result awaited afterwards belongs to the command about
    // to be sent.
    CurrentFlash().ClearResult();
    return choice;
}
