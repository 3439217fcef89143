/*
 * Builds CColor values with 16-bit components from three sources: packed 24-bit platform colours,
 * platform system colours, and a fixed table of standard colours looked up by index.
 */
#include "framework/drawing/Color.h"

#include "framework/base/Exceptions.h"
#include "platform/graphics/SystemColors.h"

#include <array>

namespace NSHarrowen {

namespace {

// One entry for each index from 0 to kStandardColorCount - 1; each component has a zero low byte.
constexpr std::array<CColor, kStandardColorCount> kStandardColors{{
    {0x0000, 0x0000, 0x0000}, {0x8000, 0x0000, 0x0000}, {0x0000, 0x8000, 0x0000}, {0x8000, 0x8000, 0x0000},
    {0x0000, 0x0000, 0x8000}, {0x8000, 0x0000, 0x8000}, {0x0000, 0x8000, 0x8000}, {0xC000, 0xC000, 0xC000},
    {0xC000, 0xDC00, 0xC000}, {0xA600, 0xCA00, 0xF000}, {0xFF00, 0xFB00, 0xF000}, {0xA000, 0xA000, 0xA400},
    {0x8000, 0x8000, 0x8000}, {0xFF00, 0x0000, 0x0000}, {0x0000, 0xFF00, 0x0000}, {0xFF00, 0xFF00, 0x0000},
    {0x0000, 0x0000, 0xFF00}, {0xFF00, 0x0000, 0xFF00}, {0x0000, 0xFF00, 0xFF00}, {0xFF00, 0xFF00, 0xFF00},
}};

CColor FromSystem(platform::SystemColor which)
{
    return CColor::FromCOLORREF(platform::GetSystemColor(which));
}

} // namespace

CColor CColor::FromCOLORREF(uint32_t value)
{
    // Each 8-bit channel moves to the high byte of its component, starting from the low byte:
    // 0x336699 gives 0x9900, 0x6600 and 0x3300.
    return CColor(static_cast<uint16_t>((value & 0xFF) << 8), static_cast<uint16_t>(value & 0xFF00),
                  static_cast<uint16_t>((value >> 8) & 0xFF00));
}

CColor CColor::FromButtonHighlight()
{
    return FromSystem(platform::SystemColor::ButtonHighlight);
}
CColor CColor::FromButtonFace()
{
    return FromSystem(platform::SystemColor::ButtonFace);
}
CColor CColor::FromButtonShadow()
{
    return FromSystem(platform::SystemColor::ButtonShadow);
}
CColor CColor::FromHighlight()
{
    return FromSystem(platform::SystemColor::Highlight);
}
CColor CColor::FromHighlightText()
{
    return FromSystem(platform::SystemColor::HighlightText);
}
CColor CColor::FromButtonText()
{
    return FromSystem(platform::SystemColor::ButtonText);
}
CColor CColor::FromWindowText()
{
    return FromSystem(platform::SystemColor::WindowText);
}

const CColor& GetStandardColor(int index)
{
    // An out-of-range index throws XInternalError instead of reading outside the table.
    if (index < 0 || index >= kStandardColorCount)
        throw XInternalError();
    return kStandardColors[static_cast<size_t>(index)];
}

} // namespace NSHarrowen
