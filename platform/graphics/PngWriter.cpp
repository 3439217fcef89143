/*
 * Turns a PixelBuffer into packed 8-bit RGB rows and hands them to libpng, which writes through an
 * atomic file writer so the file appears only when complete. WriteBytes sends libpng's output to
 * the writer's file and turns a short write into png_error, which jumps back to the setjmp point
 * in WritePng; there the libpng structures are freed and a runtime_error is thrown.
 */
#include "platform/graphics/PngWriter.h"

#include "platform/base/GraphicsTypes.h"
#include "platform/system/AtomicFileWriter.h"

#include <png.h>

#include <stdexcept>
#include <vector>

namespace platform {

namespace {

void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The io pointer is the writer's file, set by png_set_write_fn below; png_error does not
    // return but jumps to the setjmp in WritePng.
    if (!static_cast<CFileHandle*>(png_get_io_ptr(png))->WriteFully(data, length))
        png_error(png, "write failed");
}

void FlushNothing(png_structp) { }

} // namespace

void WritePng(const std::string& path, const PixelBuffer& pixels)
{
    const int width = pixels.Width();
    const int height = pixels.Height();
    if (width <= 0 || height <= 0)
        throw std::runtime_error("cannot save an empty picture: " + path);
    // Saved as every file is, so that a reader never sees half a picture.
    CAtomicFileWriter writer(path);
    if (!writer.IsOpen())
        throw std::runtime_error("cannot create " + path + ": " + writer.GetCause());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // When png is null, info stays null too, so the one check below covers both failures.
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start PNG writer");
    }
    // Every row is prepared before libpng runs, so nothing below has to be
    // unwound when libpng jumps back here.
    std::vector<png_byte> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Three bytes a pixel with no padding: for width 4, row 1 starts at byte 12.
        png_bytep row = bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        rows[static_cast<size_t>(y)] = row;
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixels.At(x, y);
            row[3 * x] = RedOf(c);
            row[3 * x + 1] = GreenOf(c);
            row[3 * x + 2] = BlueOf(c);
        }
    }
    // Nonzero when libpng or WriteBytes raises png_error; Commit is then never called.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path);
    }
    png_set_write_fn(png, &writer.File(), WriteBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    if (!writer.Commit())
        throw std::runtime_error("cannot write " + path + ": " + writer.GetCause());
}

} // namespace platform
