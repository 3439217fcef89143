/*
 * Holds the shared part of the bank transfer dialogs. It builds the common views from template
 * items and looks up the synthesizer's bank transfer engine through the port manager on each use.
 * On each update it mirrors the engine's running state, progress and result into the controls.
 * MakeSharedViews has to run before MakeLocationLines, which needs its location box, and both
 * before FinishConstruction, which uses the popup, buttons and focus chain. While a job runs,
 * closing is refused. If the synthesizer disappears mid-job, the dialog shows a failure.
 */
#include "dialogs/banks/BankTransferDialog.h"

#include "dialogs/log/DialogLog.h"
#include "framework/alerts/AlertBox.h"
#include "framework/base/Exceptions.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/ProgressBarView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/files/FileSpec.h"
#include "framework/menus/Menu.h"
#include "framework/views/GroupBoxView.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/DialogItem.h"
#include "framework/alerts/FailureReport.h"
#include "platform/base/DroppedExceptions.h"
#include "synth/flash/BankTransfer.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/protocol/FlashMemory.h"

#include <algorithm>
#include <exception>

using namespace NSHarrowen;

// direction_ only goes into the log window's title.
CBankTransferDialog::CBankTransferDialog(int32_t templateId, uint8_t port, std::string direction)
    : CModalDialog(templateId), port_(port), direction_(std::move(direction))
{ }

CBankTransferDialog::~CBankTransferDialog()
{
    // Closing is refused while a transfer runs; a dialog torn down anyway
    // (the program ending) stops the engine and takes its log back.
    if (HasSynth())
        Engine().ReleaseReport(&log_);
}

bool CBankTransferDialog::CanClose()
{
    return !IsRunning();
}

// A template without the item throws XBase, so construction fails instead of placing a view with
// no frame.
const CDialogItem& CBankTransferDialog::Item(uint16_t id) const
{
    const CDialogItem* item = GetDialogItem(id);
    if (!item)
        throw XBase();
    return *item;
}

// The bank popup sits inside the bank group box. The returned location box is the parent
// MakeLocationLines needs. Here the focus chain gets exit and the popup; FinishConstruction
// appends start, stop and more info after whatever the caller adds in between.
CGroupView* CBankTransferDialog::MakeSharedViews(const CItems& items)
{
    CGroupView* root = GetRootView();
    auto* bankBox = new CGroupBoxView(root, Item(items.bankBox).rect, Item(items.bankBox).text);
    auto* locationBox = new CGroupBoxView(root, Item(items.locationBox).rect, Item(items.locationBox).text);
    exit_ = new CPushButtonView(root, Item(items.exit));
    start_ = new CPushButtonView(root, Item(items.start));
    stop_ = new CPushButtonView(root, Item(items.stop));
    moreInfo_ = new CPushButtonView(root, Item(items.moreInfo));
    status_ = new CStaticTextView(root, Item(items.status));
    progress_ = new CProgressBarView(root, Item(items.progress));
    bankPopup_ = new CPopupButtonView(bankBox, Item(items.bankPopup));
    AddToFocusChain(exit_);
    AddToFocusChain(bankPopup_);
    return locationBox;
}

// Must run before any ShowLocation, which writes into these two lines.
void CBankTransferDialog::MakeLocationLines(CGroupView* locationBox, uint16_t line1, uint16_t line2)
{
    line1_ = new CStaticTextView(locationBox, Item(line1));
    line2_ = new CStaticTextView(locationBox, Item(line2));
}

void CBankTransferDialog::ShowLocation(const std::string& line1, const std::string& line2)
{
    line1_->SetText(line1);
    line2_->SetText(line2);
}

// The directory path goes on the first line and the file name on the second.
void CBankTransferDialog::ShowLocation(const CFileSpec& file)
{
    ShowLocation(file.GetDirectoryPath(), file.GetFileName());
}

void CBankTransferDialog::FinishConstruction(const std::string& titlePrefix)
{
    AddToFocusChain(start_);
    AddToFocusChain(stop_);
    AddToFocusChain(moreInfo_);
    CPortManager* ports = GetPortManager();
    // Without a port manager, only the prefix shows.
    SetTitle(titlePrefix + (ports ? ports->GetDisplayName(port_) : std::string()));
    BuildBankMenu();
    if (HasSynth()) {
        // The popup starts at the engine's current bank, and the previous job's result is cleared
        // so it isn't shown as this one's.
        bank_ = CFlashAddress::ClampBank(Engine().GetAddress().bank);
        Engine().ClearResult();
    }
    bankPopup_->SetSelection(bank_);
    SetDefaultButton(exit_);
    SetCancelButton(exit_);
}

// There is one item per bank, labelled from 1: a flash with 8 banks lists "1" to "8", and
// selection 0 is bank 1. Without a synthesizer the menu is empty. bankMenu_ keeps the menu owned
// by the dialog.
void CBankTransferDialog::BuildBankMenu()
{
    bankMenu_ = std::make_unique<CMenu>();
    const uint8_t banks = HasSynth() ? GetPortManager()->GetFlashMemory(port_).GetBankCount() : 0;
    for (uint8_t bank = 0; bank < banks; ++bank)
        bankMenu_->AppendItem(std::to_string(bank + 1));
    bankPopup_->SetItems(bankMenu_.get());
}

bool CBankTransferDialog::HasSynth() const
{
    const CPortManager* ports = GetPortManager();
    return ports && ports->HasSynth(port_);
}

// Needs HasSynth; each caller in this dialog checks it first.
CBankTransfer& CBankTransferDialog::Engine() const
{
    return GetPortManager()->GetSynth(port_)->GetBankTransfer();
}

bool CBankTransferDialog::IsRunning() const
{
    return HasSynth() && Engine().IsRunning();
}

// Clearing the log also turns off More Info at the next update.
void CBankTransferDialog::ResetResult()
{
    if (HasSynth())
        Engine().ClearResult();
    shownResult_ = CBankTransfer::kResultNone;
    log_.Clear();
}

// The result is reset before choosing, so no result from the former source remains. Any
// std::exception from choose shows the alert and closes the dialog.
void CBankTransferDialog::Browse(const std::function<void()>& choose)
{
    try {
        ResetResult();
        choose();
    } catch (const std::exception&) {
        ShowBrowseFailed();
    }
}

void CBankTransferDialog::ShowBrowseFailed()
{
    try {
        RunAlertText(kBrowseFailed);
    } catch (...) {
        // No box can be shown: the record is the only trace left, and the
        // dialog closes all the same.
        platform::RecordDroppedException("the bank dialog's browse alert");
    }
    RequestClose();
}

void CBankTransferDialog::ReceiveNotifications()
{
    int16_t picked = 0;
    if (bankPopup_->TakeSelection(picked)) {
        // A bank outside 0 to kMaxBank is clamped, and a new bank clears the last result.
        bank_ = static_cast<uint8_t>(std::clamp<int16_t>(picked, 0, CFlashAddress::kMaxBank));
        ResetResult();
    }
    TakeBrowseClicks();
    if (exit_->TakeClick())
        RequestClose();
    // The synthesizer is checked again, since the button's enabled state comes from the last
    // UpdateState.
    if (start_->TakeClick() && HasSynth())
        StartTransfer();
    if (moreInfo_->TakeClick())
        ShowLog();
    if (stop_->TakeClick() && HasSynth())
        Engine().RequestAbort();
    CModalDialog::ReceiveNotifications();
}

void CBankTransferDialog::ShowLog()
{
    // The title is "Log" with no result, direction_ plus " log" after a finished job, and
    // direction_ plus " Error Log" after a failed one.
    std::string title = "Log";
    if (shownResult_ == CBankTransfer::kResultFinished)
        title = direction_ + " log";
    else if (shownResult_ == CBankTransfer::kResultFailed)
        title = direction_ + " Error Log";
    try {
        CModalRun(new CDialogLog(this, &log_, title)).RunCentred();
    } catch (...) {
        // Read inside the handler, while the caught exception is still current.
        const std::string cause = FailureCause();
        try {
            RunAlertTextWithArgs(kLogFailed, {cause});
        } catch (...) {
            // No box can be shown: the record is the only trace left.
            platform::RecordDroppedException("the bank dialog's log alert");
        }
    }
}

std::string CBankTransferDialog::ResultText(const CBankTransfer& engine)
{
    if (engine.GetResult() == CBankTransfer::kResultFailed)
        return "Dump Error";
    if (engine.GetResult() != CBankTransfer::kResultFinished)
        return {};
    // A job that went to its end past locations it could not move says how
    // many; the log names them.
    const uint32_t skipped = engine.GetSkippedCount();
    // For example, 3 skipped locations read "Dump OK, 3 skipped".
    return skipped == 0 ? "Dump OK" : "Dump OK, " + std::to_string(skipped) + " skipped";
}

void CBankTransferDialog::UpdateState()
{
    bankPopup_->SetSelection(bank_);
    if (!HasSynth()) {
        for (CView* view : std::initializer_list<CView*>{bankPopup_, start_, stop_, moreInfo_})
            view->SetEnabled(false);
        EnableBrowsing(false);
        exit_->SetEnabled(true);
        // wasRunning_ holds the running state seen at the previous update, so the loss is shown as
        // a failure only once.
        if (wasRunning_) {
            // The synthesizer went while its job ran: the job failed.
            wasRunning_ = false;
            shownResult_ = CBankTransfer::kResultFailed;
            progress_->SetValue(0);
            status_->SetText("Dump Error");
        }
        // What was done before the synthesizer went stays readable.
        moreInfo_->SetEnabled(log_.GetUsedLines() > 0);
    } else {
        const CBankTransfer& engine = Engine();
        const bool running = engine.IsRunning();
        wasRunning_ = running;
        ShowSource();
        if (running) {
            // The engine's progress is shown as it is, cast to the bar's 16-bit value.
            progress_->SetValue(static_cast<uint16_t>(engine.GetProgress()));
            status_->SetText(engine.GetCurrentName());
        } else {
            progress_->SetValue(0);
            shownResult_ = engine.GetResult();
            status_->SetText(ResultText(engine));
        }
        ShowWarning(running);
        bankPopup_->SetEnabled(!running);
        EnableBrowsing(!running);
        // Start also needs a source chosen.
        start_->SetEnabled(!running && HasSource());
        stop_->SetEnabled(running);
        exit_->SetEnabled(!running);
        moreInfo_->SetEnabled(log_.GetUsedLines() > 0);
    }
    // The base class's update runs last, after every control's state is set.
    CModalDialog::UpdateState();
}
