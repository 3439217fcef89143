#pragma once

#include "panels/ModuleTypeSpec.h"
#include "tools/picgen/FaceRect.h"

#include <string>
#include <string_view>
#include <vector>

class CBuildModule;

namespace picgen {

// What a face calls its controls and jacks: the names its label rows
// (modules/facelabels) are keyed by, which the picture generator draws, the
// face rules judge and proposelabels proposes; and the two facts of a face's
// layout the names rest on, which the rules read alike: which knob takes in
// a jack, and which jacks stand in one row.

constexpr bool IsKnob(ItemClass c)
{
    return c == ItemClass::BigKnob || c == ItemClass::MediumKnob || c == ItemClass::SmallKnob ||
        c == ItemClass::IndicatorKnob;
}

// Where an item and a jack stand on the face: their places on the panel,
// less the panel's border, at their frames' sizes.
FaceRect ItemBoxOnFace(const ItemSpec& item);
FaceRect JackBoxOnFace(const JackSpec& jack);
// Whether a knob stands right after a jack on its row, a few pixels on: it
// takes in what the jack brings.
bool KnobTakesIn(const FaceRect& knob, const FaceRect& jack);

// Each control's name on the face, in parameter order: its item's own face
// label, else its parameter's name.
std::vector<std::string> FaceControlNames(const CBuildModule& type);

// The name a row of steps shares: "Level 3" -> "Level", "Event A 1" ->
// "Event A"; empty for a name that ends in no number.
std::string RowStem(std::string_view name);

// The control (by parameter index) of the knob right after a jack on its
// row, a few pixels on, which takes in what the jack brings; -1 where there
// is none.
int KnobFedBy(const CBuildModule& type, size_t jack);

// Each jack's name on the face, in the type's jack order: the face's own
// word for it; else, for a jack that shares direction and signal kind with
// another, "In" or "Out" numbered among such jacks of its direction: the
// number of the knob right after it where the knobs' numbers tell the jacks
// apart ("In 2" before "Pitch MA 2"), else the next number left as the face
// is read, row by row (a row: the jacks level with its highest) and left to
// right, the jacks a knob right after them tells apart after the others;
// else empty, its picture telling it apart. A jack's label row is keyed by
// this name.
std::vector<std::string> FaceJackNames(const CBuildModule& type);

} // namespace picgen
