#pragma once

#include "tools/picgen/FaceLayout.h"
#include "tools/picgen/FaceRect.h"

#include "modules/facelabels/FaceLabelRows.h"
#include "panels/ModuleTypeSpec.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class CBuildModule;

namespace picgen {

// The face plate of a module type, 250 x (15 x height - 6) pixels, with the
// labels its rows in modules/facelabels give it.
CFaceLayout PaintFace(const CBuildModule& type, size_t tab);
// The same face with the labels of other rows (proposed ones, say); a row
// that names what the face does not have throws std::logic_error.
CFaceLayout PaintFace(const CBuildModule& type, size_t tab, std::span<const FaceLabelRow> rows);

// What a reader sees of an item in its frame on the face: a knob's body,
// whose frame may reach well past it (an indicator knob's, under it); the
// whole frame of any other item.
FaceRect SeenOf(ItemClass itemClass, const FaceRect& frame);

// The ring in a jack's signal colour drawn around its frame, centred on the
// frame's middle pixel, which shows where the jack is before its picture
// covers the frame: its radii in pixels.
constexpr double kJackRingInner = 6.6;
constexpr double kJackRingOuter = 8.0;
constexpr double kJackRingCentre = 6.0;
// The ink of a jack's label: a darker shade of its signal's colour.
uint32_t JackLabelInk(SignalKind kind);

// The title strip at the face's top left, where the panel shows the module's
// name: kept plain.
constexpr FaceRect kTitleStrip = {0, 0, 81, 10};
// The strip in the tab's colour along a face's bottom edge, which marks
// where one module ends and the next begins: labels keep off it too.
constexpr FaceRect BottomStrip(int width, int height)
{
    constexpr int kStripHeight = 2;
    return {0, height - kStripHeight, width, kStripHeight};
}
// The line in the tab's colour along a face's top edge, after the title
// strip: labels may touch it but not cover it.
constexpr FaceRect AccentLine(int width)
{
    const int x = kTitleStrip.x + kTitleStrip.w + 2;
    return {x, 0, width - x, 1};
}

} // namespace picgen
