/*
 * Installs itself as the pop-up presenter for its lifetime, snapshotting each menu's top-level
 * captions and replying with queued answers in order; the previous presenter is put back on
 * destruction.
 */
#include "tests/support/PopupMenuRecorder.h"

namespace testsupport {

CPopupMenuRecorder::CPopupMenuRecorder()
    : previous_(platform::SetPopupPresenter([this](const platform::PopupRequest& r) { return Present(r); }))
{ }

CPopupMenuRecorder::~CPopupMenuRecorder()
{
    platform::SetPopupPresenter(std::move(previous_));
}

uint32_t CPopupMenuRecorder::Present(const platform::PopupRequest& request)
{
    Shown shown{request, {}};
    for (int i = 0; i < platform::GetMenuItemCount(request.menu); ++i)
        shown.captions.push_back(platform::GetMenuItem(request.menu, i).caption);
    shown_.push_back(std::move(shown));
    if (answers_.empty())
        return 0;
    const std::string answer = std::move(answers_.front());
    answers_.pop_front();
    // An empty queued answer closes the menu with 0 without searching; otherwise the reply is
    // whatever number the menu search finds for that caption.
    return answer.empty() ? 0 : platform::FindMenuNumberByText(request.menu, answer);
}

} // namespace testsupport
