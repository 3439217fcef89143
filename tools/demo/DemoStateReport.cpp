/*
 * Writes a text report of the demo's state: frame and menu titles, one line per live document
 * window, tooltips, the texts from edits_, and the help requests caught. The Write callback is
 * handed to report_'s Poll. While the object lives, help requests go to a viewer that records
 * them, and the destructor puts back the viewer that was in place before.
 */
#include "DemoStateReport.h"

#include "framework/windows/ABCWindow.h"
#include "platform/windows/Window.h"

namespace demo {

using namespace NSHarrowen;

namespace {

const char* KindName(CHelpRequest::EKind kind)
{
    switch (kind) {
    case CHelpRequest::EKind::Topic:
        return "topic";
    case CHelpRequest::EKind::Finder:
        return "finder";
    case CHelpRequest::EKind::HelpOnHelp:
        return "helponhelp";
    case CHelpRequest::EKind::Quit:
        return "quit";
    }
    // The switch has no default, so a kind value outside the four named cases falls through to
    // "?".
    return "?";
}

} // namespace

DemoStateReport::DemoStateReport(std::string path, TextSource edits)
    : report_(std::move(path), "the demo's state report"), edits_(std::move(edits))
{
    // Help goes to the report instead of a viewer.
    previousViewer_ = SetHelpViewer([this](const CHelpRequest& request) {
        // Quit requests are answered true like the others but are not listed.
        if (request.kind != CHelpRequest::EKind::Quit)
            help_.push_back(request);
        return true;
    });
}

DemoStateReport::~DemoStateReport()
{
    SetHelpViewer(previousViewer_);
}

void DemoStateReport::Poll()
{
    report_.Poll([this](std::ostream& out) { Write(out); });
}

void DemoStateReport::Write(std::ostream& out) const
{
    WriteFrameAndMenuTitles(out);
    const CABCWindow* active = GetActiveDocumentWindow();
    for (int i = 0; i < CountWindows(); ++i) {
        const CABCWindow* w = GetWindowAt(i);
        // Windows marked for deletion and windows that are not documents get no line. Each listed
        // line gives the rect, a visible flag, an active flag and the title.
        if (w->IsMarkedForDeletion() || !w->IsDocumentWindow())
            continue;
        out << "window ";
        WriteRect(out, platform::GetWindowRect(w->GetHandle()));
        out << ' ' << (w->IsVisible() ? 1 : 0) << ' ' << (w == active ? 1 : 0) << ' ' << w->GetTitle() << '\n';
    }
    WriteTooltips(out);
    for (const std::string& text : edits_())
        out << "edit " << text << '\n';
    for (const CHelpRequest& request : help_)
        out << "help " << KindName(request.kind) << ' ' << request.topic << '\n';
}

} // namespace demo
