/*
 * Keeps decoded bitmaps in a vector of records searched front to back, and decodes JPEG resources
 * into it through LoadJPEG. The free functions reach the application's image source through one
 * global service, which the application installs and removes.
 */
#include "framework/images/ImageCache.h"
#include "framework/images/ImageSource.h"

#include "framework/base/InstalledService.h"
#include "framework/images/JPEGReader.h"
#include "framework/drawing/ABCCanvas.h"

#include <algorithm>

namespace NSHarrowen {

CABCBitmap* CImageCache::Find(const CImageID& id) const
{
    // With duplicate ids, the earliest record wins.
    auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.id == id; });
    return it != records_.end() ? it->bitmap.get() : nullptr;
}

void CImageCache::Add(const CImageID& id, std::unique_ptr<CABCBitmap> bitmap)
{
    // Add does not check for an existing id, so a duplicate is hidden by the earlier record until
    // that record is removed.
    records_.push_back({id, std::move(bitmap)});
}

void CImageCache::Remove(const CImageID& id)
{
    auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.id == id; });
    if (it != records_.end())
        records_.erase(it);
}

CABCBitmap* CImageCache::LoadJPEG(const CPixelFormat& format, const CImageID& id)
{
    // A JPEG has no fourth byte to keep: for a 32-bit screen its pictures
    // are kept at 24 bits, the same colours in three quarters of the memory,
    // and widened again as they are drawn.
    const CPixelFormat compact(24);
    // A 32-bit format is decoded as the 24-bit compact one; any other depth, such as 16, is used
    // as given.
    const CPixelFormat& kept = format.GetDepth() == 32 ? compact : format;
    std::unique_ptr<CABCBitmap> bitmap = ReadJPEGResource(kept, static_cast<int32_t>(id.GetResource()));
    CABCBitmap* result = bitmap.get();
    // The returned pointer stays valid until the record is removed or DeleteAll runs. Vector
    // growth moves the unique_ptrs but not the bitmaps they own.
    Add(id, std::move(bitmap));
    return result;
}

namespace {
// constinit makes the service constant-initialised, so it exists before any dynamic static
// initialisation can try to install a source.
constinit TInstalledService<CImageSource> gImageSource("image source",
                                                       "the application object installs itself when it is made");
} // namespace

void SetImageSource(CImageSource* source)
{
    gImageSource.Install(source);
}

bool HasImageSource()
{
    return gImageSource.IsInstalled();
}

CImageSource& GetImageSource()
{
    return gImageSource.Get();
}

CABCBitmap* GetImage(const CImageID& id)
{
    // Like GetImageSource, this stops the program when no source is installed, rather than
    // returning null.
    return gImageSource.Get().GetImage(id);
}

CPoint GetImageSize(const CImageID& id)
{
    const CABCBitmap* bitmap = GetImage(id);
    // When the source has no picture for the id, the size is (0, 0) by default construction.
    return bitmap != nullptr ? CPoint(bitmap->GetWidth(), bitmap->GetHeight()) : CPoint();
}

} // namespace NSHarrowen
