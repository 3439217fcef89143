/*
 * Ties a canvas to a drawing port. The constructor takes the drawing state from the port, and
 * Release, which the destructor also runs, clears that state and ends drawing on the port.
 */
#include "framework/drawing/Canvas.h"
#include "framework/drawing/ABCCanvas.h"

#include "framework/images/Bitmap.h"
#include "framework/images/ImageCache.h"
#include "framework/drawing/RegionHandle.h"
#include "platform/host/SystemMetrics.h"

#include <array>
#include <cstring>
#include <utility>

namespace NSHarrowen {

CCanvas::CCanvas(CDrawingPort* port) : port_(port)
{
    state_ = port_->AcquireCanvas();
}

CCanvas::~CCanvas()
{
    CCanvas::Release();
}

void CCanvas::Release()
{
    if (state_ == nullptr)
        return;
    // Cleared before EndDrawing so that a later call, such as the destructor's after an explicit
    // Release, returns early.
    state_ = nullptr;
    port_->EndDrawing();
}

int CCanvas::GetDepth() const
{
    return GetScreenColorDepth();
}

CPoint CCanvas::ClientToScreen(CPoint point) const
{
    return port_->ClientToScreen(point);
}

CRect GetScreenRect()
{
    const platform::Rect desktop = platform::GetDesktopRect();
    return CRect(0, 0, desktop.right, desktop.bottom);
}

int GetScreenColorDepth()
{
    return platform::GetScreenColorDepth();
}

} // namespace NSHarrowen
