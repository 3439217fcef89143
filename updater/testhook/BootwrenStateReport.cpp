/*
 * Writes a plain-text snapshot of the updater's screen for a test hook: the current page's views,
 * the views of every other visible window, and the MIDI link's port names and dump state. Poll
 * hands WriteState to the framework's CStateReport as a callback. Only direct children of each
 * root view are listed, and among them only native controls and static texts.
 */
#include "updater/testhook/BootwrenStateReport.h"

#include "framework/controls/NativeControlView.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/ProgressBarView.h"
#include "framework/menus/Menu.h"
#include "framework/views/GroupView.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/ABCWindow.h"
#include "updater/link/UpdateLink.h"
#include "updater/pages/WizardDialog.h"

namespace NSBootwren {

namespace {

const char* KindOf(const NSHarrowen::CView& view)
{
    // The progress-bar and pop-up tests come before the general native-control test, so those two
    // get their own kind rather than "button". Anything that matches none of the three is reported
    // as text.
    if (dynamic_cast<const NSHarrowen::CProgressBarView*>(&view))
        return "progress";
    if (dynamic_cast<const NSHarrowen::CPopupButtonView*>(&view))
        return "popup";
    if (dynamic_cast<const NSHarrowen::CNativeControlView*>(&view))
        return "button";
    return "text";
}

// "view <kind> <left top right bottom on the screen> <enabled> <value> <text>";
// the value is the bar's per mille or the pop-up's choice.
void WriteView(std::ostream& out, const NSHarrowen::CABCWindow& window, const NSHarrowen::CView& view)
{
    const auto* native = dynamic_cast<const NSHarrowen::CNativeControlView*>(&view);
    const auto* text = dynamic_cast<const NSHarrowen::CStaticTextView*>(&view);
    // Views that are neither native controls nor static texts are left out of the report.
    if (!native && !text)
        return;
    // Views that are neither a bar nor a pop-up report a value of 0.
    int value = 0;
    if (const auto* bar = dynamic_cast<const NSHarrowen::CProgressBarView*>(&view))
        value = bar->GetValue();
    if (const auto* popup = dynamic_cast<const NSHarrowen::CPopupButtonView*>(&view))
        value = popup->GetSelection();
    out << "view " << KindOf(view) << ' ';
    NSHarrowen::WriteScreenRect(out, window, view.GetFrame());
    // Enabled is written as 1 or 0. The text is a native control's own text or a static view's
    // text.
    out << ' ' << (view.IsEnabled() ? 1 : 0) << ' ' << value << ' '
        << (native ? native->GetNativeText() : text->GetText()) << '\n';
}

void WriteViews(std::ostream& out, const NSHarrowen::CABCWindow& window)
{
    // A window without a root view adds no view lines.
    if (const NSHarrowen::CGroupView* root = window.GetRootView())
        for (int i = 0; i < root->CountChildren(); ++i)
            WriteView(out, window, *root->GetChild(i));
}

void WritePorts(std::ostream& out, const char* kind, NSHarrowen::CMenu& menu)
{
    // Each menu item gives one line, such as "in" followed by the port's label.
    for (int i = 0; i < menu.GetItemCount(); ++i)
        out << kind << ' ' << menu.GetItem(i).label << '\n';
}

// "page <number>" with its views, then the other windows (an alert) with
// theirs, then the link's ports and the dump's state.
void WriteState(std::ostream& out, const CWizardDialog* page, int pageNumber, CUpdateLink* link)
{
    // With no page, the line reads "page 0" whatever number was passed.
    out << "page " << (page ? pageNumber : 0) << '\n';
    if (page)
        WriteViews(out, *page);
    for (int i = 0; i < NSHarrowen::CountWindows(); ++i) {
        const NSHarrowen::CABCWindow* window = NSHarrowen::GetWindowAt(i);
        // The page was already written above; windows being deleted and hidden windows are left
        // out.
        if (window == page || window->IsMarkedForDeletion() || !window->IsVisible())
            continue;
        out << "window " << window->GetTitle() << '\n';
        WriteViews(out, *window);
    }
    // Without a link there are no port or dump lines.
    if (link) {
        WritePorts(out, "in", link->GetInputMenu());
        WritePorts(out, "out", link->GetOutputMenu());
        out << "dump " << link->GetDumpState() << '\n';
    }
}

} // namespace

std::unique_ptr<CBootwrenStateReport> CBootwrenStateReport::FromEnvironment()
{
    // Null comes back when the environment variable does not ask for a report.
    auto report = NSHarrowen::CStateReport::FromEnvironment(kVariable, "Bootwren's state report");
    if (!report)
        return nullptr;
    return std::make_unique<CBootwrenStateReport>(std::move(report));
}

CBootwrenStateReport::CBootwrenStateReport(std::unique_ptr<NSHarrowen::CStateReport> report)
    : report_(std::move(report))
{ }

void CBootwrenStateReport::Poll(const CWizardDialog* page, int pageNumber, CUpdateLink* link)
{
    // The callback captures the page, its number and the link by reference and writes them through
    // WriteState.
    report_->Poll([&](std::ostream& out) { WriteState(out, page, pageNumber, link); });
}

} // namespace NSBootwren
