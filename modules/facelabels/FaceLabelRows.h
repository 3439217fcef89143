#pragma once

class CBuildModule;

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where each name on a module type's face stands, one row per label, as the
// picture generator draws it: a person moves a label by editing its row.
// A position is the label's top-left corner in face pixels (the face starts
// inside the panel's border); its box is its text's size in its font.

// What a label names: a control, a row of steps (by its first step), one
// step, a jack, or the face itself (the type's name in its tab's colour).
enum class FaceLabelOf { Control, Row, Step, Jack, Name };

enum class FaceLabelFont { Normal, Tiny };

// Marks on a row: how the label is set, and which rule of a readable face
// it is let off because its face leaves it no spot that keeps the rule (a
// comment by the row says why).
enum class FaceLabelMark : unsigned {
    None = 0,
    // Set a quarter turn, reading upward, in a column beside its control.
    Turned = 1u << 0,
    // A jack's name left unprinted, or the name of a button that shows its
    // initial: no spot by it has room for it.
    Unprinted = 1u << 1,
    // As near to another control or a jack as to its own control.
    AsNearToAnother = 1u << 2,
    // Nearer to another control than to its own.
    NearerToAnother = 1u << 3,
    // Where a jack's own label would stand.
    InAJacksPlace = 1u << 4,
    // In the gap between two knobs, less than clearly nearer to its own, on
    // a row whose every knob is named on the same side.
    AlongARow = 1u << 5,
    // Over the value box of another parameter, or over a graph.
    HeadsAnotherItem = 1u << 6,
    // Reaching off its control over a jack.
    OverAJack = 1u << 7,
    // A jack's number off the side its row's other numbers stand on.
    OffItsRowsSide = 1u << 8,
    // Closer under the label over it than a clear gap.
    CloseUnder = 1u << 9,
    // A jack's name that another label reads on from, a line off its corner.
    ReadOnFrom = 1u << 10,
};

constexpr FaceLabelMark operator|(FaceLabelMark a, FaceLabelMark b)
{
    return static_cast<FaceLabelMark>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool HasMark(FaceLabelMark marks, FaceLabelMark mark)
{
    return (static_cast<unsigned>(marks) & static_cast<unsigned>(mark)) != 0;
}

struct FaceLabelRow {
    // The type's short name; its long name where two types share the short one.
    std::string_view type;
    FaceLabelOf of;
    // What it names, as the face calls it (the picture generator's FaceNames):
    // the control's name (a row's first step's); the jack's, by the number it
    // prints ("In 2", "Out 1") or the face's word for it; else empty.
    std::string_view names;
    // As printed, with "\n" where a line breaks.
    std::string_view text;
    FaceLabelFont font;
    int x;
    int y;
    FaceLabelMark marks = FaceLabelMark::None;
};

// The rows of each tab's types, in the order their labels are drawn.
std::span<const FaceLabelRow> InOutFaceLabels();
std::span<const FaceLabelRow> OscFaceLabels();
std::span<const FaceLabelRow> LfoFaceLabels();
std::span<const FaceLabelRow> EnvFaceLabels();
std::span<const FaceLabelRow> FilterFaceLabels();
std::span<const FaceLabelRow> MixerFaceLabels();
std::span<const FaceLabelRow> AudioFaceLabels();
std::span<const FaceLabelRow> CtrlFaceLabels();
std::span<const FaceLabelRow> LogicFaceLabels();
std::span<const FaceLabelRow> SeqFaceLabels();

// Every row of the type with this short name or, where two share it, this
// long name.
std::vector<FaceLabelRow> FaceLabelRowsOf(std::string_view shortName, std::string_view longName);

// The name a type's rows go by: its short name, or its long name where
// another type of the catalogue shares the short one.
std::string FaceLabelRowsName(const CBuildModule& type);
