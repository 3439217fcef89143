/*
 * Makes pens and brushes, dropping bits above the low 24 of the colour and raising pen widths
 * below 1 to 1.
 */
#include "platform/graphics/DrawingObjects.h"

namespace platform {

std::shared_ptr<const Pen> Pen::Create(Rgb color, int width)
{
    return std::shared_ptr<const Pen>(new Pen(color & 0xFFFFFF, width < 1 ? 1 : width));
}

std::shared_ptr<const Brush> Brush::Create(Rgb color)
{
    return std::shared_ptr<const Brush>(new Brush(color & 0xFFFFFF));
}

} // namespace platform
