/*
 * Builds a drawing context over one window's pixel buffer so that callers draw in client
 * coordinates. The constructor maps client (0, 0) onto the surface and clips to the client area,
 * and SelectClip moves client-space regions into surface space the same way.
 */
#include "framework/drawing/DrawingContext.h"

#include "framework/drawing/Canvas.h"
#include "framework/drawing/ABCCanvas.h"
#include "framework/drawing/RegionHandle.h"

namespace NSHarrowen {

CDrawingContext::CDrawingContext(platform::PixelBuffer& pixels, CPoint clientOrigin, const CRect& clientRect,
                                 const platform::Region* paint)
    : ownDC_(std::make_unique<platform::DeviceContext>(pixels))
{
    dc_ = ownDC_.get();
    // Client 0, 0 lands on the client origin of the surface.
    dc_->SetWindowOrigin({-clientOrigin.x, -clientOrigin.y});
    // For example, client origin (10, 20) moves a client rectangle at 0,0 onto the surface at
    // 10,20.
    platform::Region system(ToDeviceRect(clientRect).Offset(clientOrigin.x, clientOrigin.y));
    if (paint) {
        platform::Region painted = *paint;
        painted.Offset(clientOrigin.x, clientOrigin.y);
        // The paint region is given in client coordinates, so a copy is moved by the same offset
        // before the two are intersected.
        system.CombineWith(painted, platform::RegionOp::And);
    }
    dc_->SetSystemClip(system);
    ownState_ = std::make_unique<CGdiState>(dc_);
    state_ = ownState_.get();
}

CDrawingContext::~CDrawingContext()
{
    // The drawing state goes first: it gives the context's objects back.
    ownState_.reset();
    ownDC_.reset();
}

void CDrawingContext::SelectClip(const platform::Region* region)
{
    if (!dc_)
        return;
    if (!region) {
        dc_->SelectClip(nullptr);
        return;
    }
    platform::Region device = *region;
    // The constructor set the window origin to minus the client origin, so negating it moves the
    // region by the client origin, matching the system clip.
    const platform::IntPoint origin = dc_->WindowOrigin();
    device.Offset(-origin.x, -origin.y);
    dc_->SelectClip(&device);
}

} // namespace NSHarrowen
