/*
 * Writes a state report on request. Signal handlers only set process-wide flags, and Poll, called
 * from the program's own loop, turns a pending request into a file written whole.
 * TakeRepaintRequest clears the repaint flag and raises the report flag, so the next Poll reports
 * after the repaint. The helper writers add lines in screen coordinates for the frame, the menu
 * titles and the visible tooltips.
 */
#include "framework/testhook/StateReport.h"

#include "framework/application/Application.h"
#include "framework/windows/ABCWindow.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/menus/MenuWindows.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/windows/Window.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <sstream>

namespace NSHarrowen {

namespace {

// A handler may set flags of type volatile sig_atomic_t; these belong to the process, not to one
// report.
volatile std::sig_atomic_t reportRequested = 0;
volatile std::sig_atomic_t repaintRequested = 0;

extern "C" void OnReportSignal(int)
{
    reportRequested = 1;
}

extern "C" void OnRepaintSignal(int)
{
    repaintRequested = 1;
}

} // namespace

std::unique_ptr<CStateReport> CStateReport::FromEnvironment(const char* variable, std::string what)
{
    const char* path = std::getenv(variable);
    if (!path || !*path)
        return nullptr;
    return std::make_unique<CStateReport>(path, std::move(what));
}

CStateReport::CStateReport(std::string path, std::string what) : path_(std::move(path)), what_(std::move(what))
{
    std::signal(SIGUSR1, OnReportSignal);
    // The first report tells that the program listens.
    reportRequested = 1;
}

CStateReport::~CStateReport()
{
    std::signal(SIGUSR1, SIG_DFL);
    // SIGUSR2 is put back only when this report took it.
    if (repaints_)
        std::signal(SIGUSR2, SIG_DFL);
}

void CStateReport::ListenForRepaints()
{
    repaints_ = true;
    std::signal(SIGUSR2, OnRepaintSignal);
}

bool CStateReport::TakeRepaintRequest()
{
    if (!repaintRequested)
        return false;
    repaintRequested = 0;
    reportRequested = 1;
    return true;
}

void CStateReport::Poll(const Writer& write)
{
    if (!reportRequested)
        return;
    // Cleared before writing, so a signal that arrives during the write asks for one more report.
    reportRequested = 0;
    std::string text;
    try {
        std::ostringstream out;
        // The serial rises before the writer runs, so a writer that throws leaves a gap in the
        // numbers the file shows.
        out << "serial " << ++serial_ << '\n';
        write(out);
        text = out.str();
    } catch (const std::exception&) {
        // On a std::exception the file keeps its previous report.
        platform::RecordDroppedException(what_.c_str());
        return;
    }
    std::string whyNot;
    if (!platform::WriteFileAtomically(path_, text.data(), text.size(), &whyNot))
        platform::RecordDroppedFailure("writing " + what_, whyNot);
}

void WriteRect(std::ostream& out, const platform::Rect& rect)
{
    out << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom;
}

void WriteScreenRect(std::ostream& out, const CABCWindow& window, const CRect& frame)
{
    // Only the top-left corner is mapped; width and height carry over unchanged.
    const platform::Point at = platform::ClientToScreen(window.GetHandle(), {frame.left, frame.top});
    WriteRect(out, platform::Rect{at.x, at.y, at.x + frame.Width(), at.y + frame.Height()});
}

void WriteFrameAndMenuTitles(std::ostream& out)
{
    const CApplication* app = GetApplication();
    if (!app || !app->GetFrameHandle())
        return;
    out << "frame ";
    WriteRect(out, platform::GetWindowRect(app->GetFrameHandle()));
    out << '\n';
    const platform::WindowHandle bar = platform::FindMenuBarWindow(app->GetFrameHandle());
    if (!bar)
        return;
    for (const platform::Rect& title : platform::MenuBarTitleRects(bar)) {
        const platform::Point at = platform::ClientToScreen(bar, {title.left, title.top});
        out << "menutitle ";
        // Offset shifts the title by the gap between its screen and client corners, which puts it
        // in screen coordinates.
        WriteRect(out, title.Offset(at.x - title.left, at.y - title.top));
        out << '\n';
    }
}

void WriteTooltips(std::ostream& out)
{
    for (int i = 0; i < platform::CountTopLevelWindows(); ++i) {
        const platform::WindowHandle h = platform::GetTopLevelWindow(i);
        // Only visible top-level windows of the tooltip class count.
        if (platform::GetClassName(h) != "tooltips_class32" || !platform::IsWindowVisible(h))
            continue;
        out << "tooltip ";
        WriteRect(out, platform::GetWindowRect(h));
        out << ' ' << platform::GetWindowText(h) << '\n';
    }
}

} // namespace NSHarrowen
