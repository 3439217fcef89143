/*
 * A push button over a native button. Every notification from the native control publishes a click
 * into the latch that the owner takes. In a modal dialog, UpdateDisplay keeps the button's default
 * frame in line with the dialog's Return button.
 */
#include "framework/controls/PushButtonView.h"

#include "platform/controls/Controls.h"
#include "platform/windows/MessageQueue.h"

namespace NSHarrowen {

CPushButtonView::CPushButtonView(CGroupView* parent, const std::string& title)
    : CNativeControlView(parent, kOffscreen, ENativeClass::PushButton)
{
    Init(title);
}

CPushButtonView::CPushButtonView(CGroupView* parent, const CDialogItem& item)
    : CNativeControlView(parent, item.rect, ENativeClass::PushButton)
{
    Init(item.text);
}

CPushButtonView::~CPushButtonView()
{
    // The dialog must not keep a button that is gone.
    if (auto* dialog = dynamic_cast<CModalDialog*>(GetWindow())) {
        if (dialog->GetDefaultButton() == this)
            dialog->SetDefaultButton(nullptr);
        if (dialog->GetCancelButton() == this)
            dialog->SetCancelButton(nullptr);
    }
}

void CPushButtonView::Init(const std::string& title)
{
    SetFocusable(true);
    SetOpaqueMode(kOpaqueRect);
    CreateNative(platform::kButtonClass, title, platform::ctlstyle::PushButton);
}

CRect CPushButtonView::NativeRectFor(const CRect& frame) const
{
    CRect r = frame;
    // The native window sits 2 units inside the frame on each side. For example, a frame of
    // 0,0,80,26 gives 2,2,78,24; GetOpaqueRect uses the same rectangle.
    r.Deflate(2);
    return r;
}

void CPushButtonView::SetDefaultLook(bool isDefault)
{
    defaultLook_ = isDefault;
    platform::SendMessage(GetHandle(), platform::ctlmsg::ButtonSetStyle,
                          isDefault ? platform::ctlstyle::DefPushButton : platform::ctlstyle::PushButton, 1);
}

void CPushButtonView::Click(bool press)
{
    // Click(false) does nothing, and neither does a click on a button disabled anywhere up its
    // parent chain.
    if (press && IsEnabledInHierarchy())
        clicked_.Publish(true, RunUpdatePasses);
}

platform::LResult CPushButtonView::HandleControlMessage(uint32_t, platform::WParam, platform::LParam)
{
    // Any notification counts as a click, whatever its message or arguments.
    clicked_.Publish(true, RunUpdatePasses);
    return 0;
}

void CPushButtonView::UpdateDisplay()
{
    // The heavier frame shows what Return would press.
    if (const auto* dialog = dynamic_cast<CModalDialog*>(GetWindow()))
        if (const bool shown = dialog->GetReturnButton() == this; shown != defaultLook_)
            SetDefaultLook(shown);
    // Runs after the look check so that the enabled state is also brought in line on every pass.
    SyncEnabled();
}

} // namespace NSHarrowen
