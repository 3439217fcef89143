/*
 * Asks whether a document's changes are to be saved, in a modal box built from a dialog template.
 * The constructor makes the four buttons, the text and the icon from the template's items and
 * fails if one is missing. ReceiveNotifications turns the clicked button into an answer and closes
 * the box. AskSaveChanges runs one box at a time, centred, and returns the answer, which stays
 * Cancel if no button was clicked.
 */
#include "editor/windows/SavePatchAlert.h"
#include "framework/alerts/FailureReport.h"
#include "platform/base/DroppedExceptions.h"

#include "framework/base/Exceptions.h"
#include "framework/controls/PushButtonView.h"
#include "framework/views/IconView.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/DialogTemplate.h"

#include <utility>

using namespace NSHarrowen;

namespace {

// Set while a question runs, so that a second call returns kSaveAlreadyAsking instead of opening a
// second box.
CSavePatchAlert* gOpenQuestion = nullptr;

// Throws XBase when the template lacks the id, so the box fails to build rather than placing a
// view with no rectangle.
const CDialogItem& RequireItem(const CABCWindow& window, uint16_t id)
{
    const CDialogItem* item = window.GetDialogItem(id);
    if (!item)
        throw XBase();
    return *item;
}

CPushButtonView* MakeButton(CABCWindow& window, uint16_t id)
{
    return new CPushButtonView(window.GetRootView(), RequireItem(window, id));
}

} // namespace

CSavePatchAlert::CSavePatchAlert(const std::string& windowTitle, bool allowNoAll, ESaveAnswer* answer)
    : CModalDialog(kTemplate), yes_(MakeButton(*this, kYes)), cancel_(MakeButton(*this, kCancel)),
      no_(MakeButton(*this, kNo)), noAll_(MakeButton(*this, kNoAll)),
      text_(new CStaticTextView(GetRootView(), RequireItem(*this, kText))), answer_(answer),
      icon_(new CIconView(GetRootView(), RequireItem(*this, kIcon).rect, kIconCaution))
{
    // With allowNoAll false, as CPatchView::CanClose passes it, only Yes, No and Cancel can
    // answer.
    noAll_->SetEnabled(allowNoAll);
    text_->SetText("Save changes to \"" + windowTitle + "\"?");
    for (CPushButtonView* button : {yes_, no_, noAll_, cancel_})
        AddToFocusChain(button);
    SetDefaultButton(yes_);
    SetCancelButton(cancel_);
}

void CSavePatchAlert::Open(const CRect& windowRect)
{
    CModalDialog::Open(windowRect);
    SetFocusView(yes_);
}

CPushButtonView* CSavePatchAlert::GetButton(EItem item) const
{
    switch (item) {
    case kYes:
        return yes_;
    case kCancel:
        return cancel_;
    case kNo:
        return no_;
    case kNoAll:
        return noAll_;
    default:
        return nullptr;
    }
}

void CSavePatchAlert::ReceiveNotifications()
{
    // The first button in this table that reports a click sets the answer, and the break keeps a
    // second click in the same pass from overwriting it.
    const std::pair<CPushButtonView*, ESaveAnswer> answers[] = {
        {yes_, kSaveYes}, {cancel_, kSaveCancel}, {no_, kSaveNo}, {noAll_, kSaveNoAll}};
    for (const auto& [button, value] : answers)
        if (button->TakeClick()) {
            *answer_ = value;
            RequestClose();
            break;
        }
    CModalDialog::ReceiveNotifications();
}

ESaveAnswer AskSaveChanges(const std::string& windowTitle, bool allowNoAll)
{
    if (gOpenQuestion)
        return kSaveAlreadyAsking;
    // Only a button changes the answer.
    ESaveAnswer answer = kSaveCancel;
    try {
        auto* box = new CSavePatchAlert(windowTitle, allowNoAll, &answer);
        gOpenQuestion = box;
        CModalRun(box).RunCentred();
    } catch (...) {
        // Whatever broke, the answer stays as it was (Cancel unless a button
        // spoke): nothing is discarded unasked. The box itself went with
        // its run (CModalRun), whichever step failed.
        ReportFailure("ask whether to save the changes");
    }
    // Cleared after both a finished run and a failed one, so a failure does not block every later
    // question.
    gOpenQuestion = nullptr;
    return answer;
}
