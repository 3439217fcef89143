/*
 * Builds the About box from its dialog template: a picture sized to its image, two fixed text
 * items, the version text and an OK button. The OK button serves as the default, the cancel and
 * the only focus item, and a click on it closes the box.
 */
#include "dialogs/about/DialogAbout.h"

#include "dialogs/common/DialogViews.h"
#include "framework/application/FileVersion.h"
#include "framework/base/Exceptions.h"
#include "framework/controls/PushButtonView.h"
#include "framework/views/StaticBitmapView.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/DialogTemplate.h"

using namespace NSHarrowen;

std::string FormatAboutVersion(const CHarrowenFileVersion& version)
{
    // The parts have no separator, so 3.12.1 would read "V3.121".
    return "V" + std::to_string(version.GetMajor()) + "." + std::to_string(version.GetMinor()) +
        std::to_string(version.GetThird());
}

CDialogAbout::CDialogAbout() : CModalDialog(kTemplate), ok_(nullptr)
{
    CGroupView* root = GetRootView();
    const CDialogViews views(*this);
    auto* picture = new CStaticBitmapView(root, kPicture);
    const CPoint size = GetImageSize(CImageID(kPicture));
    picture->SetFrame(CRect(0, 0, size.x, size.y));
    for (uint16_t id : {kName, kNotice})
        views.Text(id);
    views.Text(kVersion)->SetText(FormatAboutVersion(ReadFileVersion()));
    ok_ = views.Button(kOk);
    AddToFocusChain(ok_);
    SetDefaultButton(ok_);
    // Both the default key and the cancel key press OK.
    SetCancelButton(ok_);
}

void CDialogAbout::ReceiveNotifications()
{
    // The base class handles the remaining notifications after the OK click is taken.
    if (ok_->TakeClick())
        RequestClose();
    CModalDialog::ReceiveNotifications();
}
