/*
 * Builds one wizard page from a dialog template and turns its three buttons, and the Escape,
 * Return and Enter keys, into steps through the host. Subclasses answer CanGoNext and CanGoBack,
 * OnNext and OnBack, and NextPage and BackPage; ReceiveNotifications and GoNext ask them in that
 * order, so the page changes only when the step is allowed and its hook agrees. Nothing acts until
 * FillTexts sets filled_, and a page marked for deletion is ignored. Cancel and CanClose both meet
 * in TellCancelled, whose flag lets the cancel hook and the not-updated alert run at most once.
 */
#include "updater/pages/WizardDialog.h"

#include "framework/alerts/AlertBox.h"
#include "framework/windows/DialogTemplate.h"
#include "framework/controls/PushButtonView.h"
#include "framework/views/StaticTextView.h"
#include "updater/image/UpdateFile.h"
#include "updater/pages/Placeholders.h"
#include "updater/pages/WizardHost.h"

namespace NSBootwren {

namespace {

// The ^0 is filled from the argument list that TellCancelled passes to OpenAlertBox, which is the
// model's display name.
constexpr const char* kNotUpdatedAlert =
    "[NOTE] You're ^0 has NOT been updated! Switch it off and on for normal usage.[OK]";

} // namespace

CWizardDialog::CWizardDialog(CWizardHost& host, int32_t templateId, const CWizardButtons& buttons) : host_(host)
{
    SetDialogTemplate(NSHarrowen::CDialogTemplate::Load(templateId));
    SetWindowRect(NSHarrowen::CRect(100, 200, 400, 460));
    const NSHarrowen::CRect frame = GetDialogTemplate()->GetFrame();
    // The final rect keeps the origin 100,200 and takes the template frame's size: a frame 300
    // wide and 260 high gives 100,200,400,460.
    SetWindowRect(NSHarrowen::CRect(100, 200, 100 + frame.Width(), 200 + frame.Height()));
    LayoutRootView();
    NSHarrowen::CGroupView* root = GetRootView();
    back_ = new NSHarrowen::CPushButtonView(root, *GetDialogItem(buttons.back));
    next_ = new NSHarrowen::CPushButtonView(root, *GetDialogItem(buttons.next));
    cancel_ = new NSHarrowen::CPushButtonView(root, *GetDialogItem(buttons.cancel));
    // The focus chain runs Back, Next, Cancel in that order.
    for (NSHarrowen::CView* button : {static_cast<NSHarrowen::CView*>(back_), static_cast<NSHarrowen::CView*>(next_),
                                      static_cast<NSHarrowen::CView*>(cancel_)})
        AddToFocusChain(button);
}

CWizardDialog::~CWizardDialog()
{
    host_.ForgetPage(this);
}

NSHarrowen::CStaticTextView* CWizardDialog::MakeText(uint16_t id)
{
    return new NSHarrowen::CStaticTextView(GetRootView(), *GetDialogItem(id));
}

std::string CWizardDialog::FillPlaceholders(const std::string& text) const
{
    const CUpdateFile& image = host_.GetImage();
    // The model placeholder is replaced first, then the version placeholder in that result.
    return ReplaceAll(ReplaceAll(text, kModelPlaceholder, image.GetModel().DisplayName()), kVersionPlaceholder,
                      image.GetVersionText());
}

void CWizardDialog::FillTexts()
{
    // Set before UpdateButtons, so IsFilled already lets the update passes and keys act on the
    // page.
    filled_ = true;
    UpdateButtons();
    // Focus goes to the first enabled button in the order Next, Back, Cancel; on a page with Next
    // disabled and Back enabled, Back gets it.
    for (NSHarrowen::CPushButtonView* button : {next_, back_, cancel_})
        if (button->IsEnabled()) {
            SetFocusView(button);
            break;
        }
}

void CWizardDialog::UpdateButtons()
{
    next_->SetEnabled(CanGoNext());
    back_->SetEnabled(CanGoBack());
    // The default is Next if enabled, else Back if enabled, else Cancel.
    SetDefault(next_->IsEnabled() ? next_ : back_->IsEnabled() ? back_ : cancel_);
}

void CWizardDialog::SetDefault(NSHarrowen::CPushButtonView* button)
{
    if (button == default_)
        return;
    // On the first call there is no previous default to clear.
    if (default_)
        default_->SetDefaultLook(false);
    default_ = button;
    default_->SetDefaultLook(true);
}

void CWizardDialog::ReceiveNotifications()
{
    CNoFrameWindow::ReceiveNotifications();
    if (!IsFilled())
        return;
    // Each button's click is taken in turn, and the method returns after a page change, so at most
    // one step happens per pass. A Next click that is refused still lets a Back click be checked.
    if (next_->TakeClick() && CanGoNext() && OnNext()) {
        host_.ShowPage(NextPage());
        return;
    }
    if (back_->TakeClick() && CanGoBack() && OnBack()) {
        host_.ShowPage(BackPage());
        return;
    }
    if (cancel_->TakeClick())
        Cancel();
}

void CWizardDialog::GoNext()
{
    // Uses the same tests as a Next click, without needing one.
    if (CanGoNext() && OnNext())
        host_.ShowPage(NextPage());
}

void CWizardDialog::Cancel()
{
    // The alert, if any, runs modally before the quit is requested.
    TellCancelled();
    host_.RequestQuit();
}

void CWizardDialog::TellCancelled()
{
    // Cancel and CanClose can both reach here. The flag is set before OnCancel, so a second entry
    // returns at once, even one made from inside OnCancel.
    if (cancelled_)
        return;
    cancelled_ = true;
    // The default OnCancel returns true, which means there is nothing to tell.
    if (OnCancel())
        return;
    int result = NSHarrowen::kAlertClosed;
    NSHarrowen::CAlertBox* notice =
        NSHarrowen::OpenAlertBox(kNotUpdatedAlert, {host_.GetImage().GetModel().DisplayName()}, &result);
    // Escape reads the notice as its OK does: either ends the program.
    notice->SetCancelButton(notice->GetButton(1));
    NSHarrowen::CModalRun(notice).RunOpened();
}

bool CWizardDialog::CanClose()
{
    TellCancelled();
    // A close is never refused; it only triggers the cancel notice first.
    return true;
}

bool CWizardDialog::HandleWizardKey(const NSHarrowen::CKeyEvent& event)
{
    // Only key-down events on a filled page are wizard keys.
    if (!IsFilled() || event.kind != NSHarrowen::kEventKeyDown)
        return false;
    // Under an alert the keys are the alert's: its Return or Escape is no
    // step of the wizard.
    if (GetDisableCount() > 0)
        return false;
    if (event.code == NSHarrowen::kKeyEscape) {
        // A click rather than a direct Cancel, so the cancel goes through the button's click path
        // in ReceiveNotifications.
        cancel_->Click();
        return true;
    }
    if (event.code == NSHarrowen::kKeyReturn || event.code == NSHarrowen::kKeyEnter) {
        if (default_)
            default_->Click();
        // Return and Enter are consumed even when no default button is set.
        return true;
    }
    return false;
}

void CWizardDialog::DoCommand(const NSHarrowen::CKeyEvent& event)
{
    if (!HandleWizardKey(event))
        CNoFrameWindow::DoCommand(event);
}

} // namespace NSBootwren
