#pragma once

#include "framework/images/Bitmap.h"
#include "platform/graphics/PixelBuffer.h"

#include <cstdint>

namespace testsupport {

// The pixels of a 32-bit bitmap, 0xRRGGBB: a picture drawn off the screen,
// to compare with what the screen shows.
inline platform::PixelBuffer PixelsOf(NSHarrowen::CABCBitmap& bitmap)
{
    platform::PixelBuffer pixels(bitmap.GetWidth(), bitmap.GetHeight());
    NSHarrowen::CPixelLock lock(bitmap);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        const uint8_t* row = lock.Row(y);
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            pixels.Set(x, y, static_cast<uint32_t>(row[4 * x + 2] << 16 | row[4 * x + 1] << 8 | row[4 * x]));
    }
    return pixels;
}

} // namespace testsupport
