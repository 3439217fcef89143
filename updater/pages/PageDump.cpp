#include "updater/pages/PageDump.h"

#include "framework/views/StaticTextView.h"
#include "framework/controls/UpDownButtonView.h"
#include "updater/link/UpdateLink.h"
#include "updater/pages/Placeholders.h"
#include "updater/pages/WizardHost.h"
#include "framework/controls/ProgressBarView.h"
#include "framework/resources/ResourceText.h"

#include <cmath>

namespace NSBootwren {

namespace {

// The dump page's texts (string resource 128): why a dump failed, by
// trouble, with the advice that fits its cause; and the late cycles of the
// MIDI system ("^0": how many) while the dump goes on and after it failed.
struct CTroubleTexts {
    uint32_t cause;
    uint32_t advice; // 0: the cause's text carries its own
};
constexpr uint32_t kLateCyclesAdvice = 400128010;
constexpr CTroubleTexts kTroubleTexts[] = {
    {0, 0},         {400128006, kLateCyclesAdvice}, {400128007, 0}, {400128008, 400128011},
    {400128009, 0}, {400128015, kLateCyclesAdvice},
};
// The advice after late cycles of a MIDI system that waits for late clients
// already (JACK's synchronous mode).
constexpr uint32_t kWaitingLateCyclesAdvice = 400128014;
constexpr uint32_t kLateCyclesGoingOn = 400128012;
constexpr uint32_t kLateCyclesSeen = 400128013;

} // namespace

CPageDump::CPageDump(CWizardHost& host) : CWizardDialog(host, 107, {1029, 1033, 1030})
{
    progress_ = new NSHarrowen::CProgressBarView(GetRootView(), *GetDialogItem(1031));
    status_ = MakeText(1032);
    advice_ = MakeText(1048);
}

// Leaving the page in any way ends the transfer.
CPageDump::~CPageDump()
{
    GetHost().GetLink().StopDump();
}

void CPageDump::FillTexts()
{
    CWizardDialog::FillTexts();
    advice_->SetText("");
}

void CPageDump::StartWork()
{
    CUpdateLink& link = GetHost().GetLink();
    link.StopDump();
    link.StartDump();
}

std::string CPageDump::TroubleText(int32_t trouble) const
{
    if (trouble <= kTroubleNone || trouble > kTroubleStalled)
        return {};
    const CTroubleTexts& texts = kTroubleTexts[trouble];
    std::string text = NSHarrowen::GetResourceString(texts.cause);
    const uint32_t late = GetHost().GetLink().GetLateCycles();
    // A system refused or unanswered after late cycles most likely lost its
    // data, or the answer, in them.
    const bool lateCause = late > 0 && (trouble == kTroubleRefused || trouble == kTroubleNoVerdict);
    if (lateCause)
        text += "\r" + LateCyclesText(kLateCyclesSeen, late);
    uint32_t advice = lateCause ? kLateCyclesAdvice : texts.advice;
    if (advice == kLateCyclesAdvice && GetHost().GetLink().LateCyclesWait())
        advice = kWaitingLateCyclesAdvice;
    if (advice != 0)
        text += "\r" + NSHarrowen::GetResourceString(advice);
    return FillPlaceholders(text);
}

std::string CPageDump::LateCyclesText(uint32_t textId, uint32_t late) const
{
    return FillPlaceholders(ReplaceAll(NSHarrowen::GetResourceString(textId), "^0", std::to_string(late)));
}

bool CPageDump::CanGoNext() const
{
    return GetHost().GetLink().GetDumpState() == kDumpDone;
}

bool CPageDump::CanGoBack() const
{
    switch (GetHost().GetLink().GetDumpState()) {
    case kDumpHeader:
    case kDumpSending:
    case kDumpWaiting:
        return false;
    default:
        return true;
    }
}

// The page stays behind the alert that follows: it shows the dump stopped
// where it was, not still going.
bool CPageDump::OnCancel()
{
    CUpdateLink& link = GetHost().GetLink();
    if (!CanGoBack())
        stoppedAt_ = static_cast<int>(std::floor(link.GetProgress()));
    link.StopDump();
    if (IsFilled())
        ShowState();
    return false;
}

void CPageDump::UpdateState()
{
    CWizardDialog::UpdateState();
    if (!IsFilled())
        return;
    UpdateButtons();
    ShowState();
}

void CPageDump::ShowState()
{
    const CUpdateLink& link = GetHost().GetLink();
    const auto perMille = stoppedAt_ >= 0 ? stoppedAt_ : static_cast<int>(std::floor(link.GetProgress()));
    progress_->SetValue(static_cast<uint16_t>(perMille));
    const std::string percent = std::to_string(static_cast<int>(std::floor(perMille * 0.1))) + "%";
    switch (link.GetDumpState()) {
    case kDumpHeader:
    case kDumpSending:
    case kDumpWaiting:
        status_->SetText("Dumping..." + percent);
        if (link.GetLateCycles() > 0)
            advice_->SetText(LateCyclesText(kLateCyclesGoingOn, link.GetLateCycles()));
        break;
    case kDumpFailed:
        status_->SetText("Dump error!");
        advice_->SetText(TroubleText(link.GetDumpTrouble()));
        break;
    case kDumpDone:
        GoNext();
        break;
    default:
        // Nothing goes on behind the alert that follows a Cancel.
        if (stoppedAt_ >= 0) {
            status_->SetText("Dump stopped at " + percent + ".");
            advice_->SetText("");
        }
        break;
    }
}

} // namespace NSBootwren
