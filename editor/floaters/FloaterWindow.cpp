/*
 * Creates the native tool window behind each floater and supplies its menu routing and border
 * sizes. Menus go to the active document window, or to the application when no document is active.
 * A floater with the focus therefore shows and runs the same commands.
 */
#include "editor/floaters/FloaterWindow.h"

#include "framework/application/Application.h"
#include "framework/base/Exceptions.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowStyle.h"

using namespace NSHarrowen;

CFloaterWindow::CFloaterWindow(const std::string& title, bool resizable, uint8_t option)
    : CABCWindow(kWindowModal, CColor::FromButtonFace()), resizable_(resizable ? 1 : 0), option_(option)
{
    SetToolWindow(true);
    const CApplication* app = GetApplication();
    platform::CreateParams params;
    params.className = kModalDialogWindowClass;
    params.title = title;
    // Every floater closes by the close box in its caption, as by its menu command.
    params.style = platform::style::Popup | platform::style::Caption | platform::style::SysMenu |
        (resizable ? platform::style::ThickFrame : 0);
    params.exStyle = platform::exstyle::ToolWindow;
    params.rect = platform::Rect::FromSize(200, 200, 200, 100);
    // The window is owned by the application's frame when there is one; otherwise it has no owner.
    params.owner = app ? app->GetFrameHandle() : 0;
    // The creation data carries the window pointer, cast to CABCWindow first so that reading it
    // back as that base gives the right address.
    params.createData = reinterpret_cast<intptr_t>(static_cast<CABCWindow*>(this));
    if (!platform::CreateWindow(params))
        throw XBase();
}

CFloaterWindow::~CFloaterWindow() = default;

void CFloaterWindow::UpdateMenus(CMenuBar* menuBar)
{
    if (CABCWindow* document = GetActiveDocumentWindow())
        document->UpdateMenus(menuBar);
    else if (CApplication* app = GetApplication())
        app->UpdateMenus(menuBar);
}

void CFloaterWindow::HandleMenuSelect(CMenu* menu, uint32_t command)
{
    if (CABCWindow* document = GetActiveDocumentWindow())
        document->HandleMenuSelect(menu, command);
    else if (CApplication* app = GetApplication())
        app->HandleMenuSelect(menu, command);
}

int CFloaterWindow::GetBorderWidth() const
{
    // A resizable floater has a sizing frame and a fixed one has a dialog frame; the system metric
    // gives its thickness.
    return platform::GetSystemMetric(IsResizable() ? platform::Metric::SizingFrameX : platform::Metric::DialogFrameX);
}

int CFloaterWindow::GetBorderHeight() const
{
    return platform::GetSystemMetric(IsResizable() ? platform::Metric::SizingFrameY : platform::Metric::DialogFrameY);
}
