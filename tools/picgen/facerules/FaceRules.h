#pragma once

#include "tools/picgen/facerules/Face.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace facerules {

// What a rule finds wrong on a face: one line a fault, naming the label.
using Faults = std::vector<std::string>;

// A rule of a readable face, named by what it holds to. A label whose row
// marks it let off a rule (modules/facelabels) is not held to that rule.
struct FaceRule {
    std::string_view name;
    void (*check)(const CFace& face, Faults& faults);
};

// The rules by what they judge: whether every control and jack is named and
// how (the words, one form and font for like names), where each label stands
// by what it names, that no label reads as another item's, that no two
// labels read as one, and where the labels' ink lies on the picture as drawn.
std::span<const FaceRule> NamingRules();
std::span<const FaceRule> WordingRules();
std::span<const FaceRule> JackLabelRules();
std::span<const FaceRule> ControlLabelRules();
std::span<const FaceRule> RowLabelRules();
std::span<const FaceRule> HeadingRules();
std::span<const FaceRule> ReadingRules();
std::span<const FaceRule> InkRules();

// Every rule, in the order of the groups above.
std::span<const FaceRule> FaceRules();
// Every rule's faults on a face, each after its rule's name.
Faults FaceFaults(const CFace& face);

// Whether the face must print a jack's word or number: every word the module
// data gives a jack, every number of jacks alike, but where the knob right
// after the jack takes in what it brings (the knob's name says it) or its
// row marks it unprinted.
bool JackNeedsItsName(const CFace& face, size_t jack);

// A button showing its initial ("B" on a Bypass button) names itself by it
// only where its face has no room by it for its name: where it has, the
// shortest form of the name that finds room; else none.
std::optional<std::string> RoomForTheNameOfItsInitial(const CFace& face, int control);

// Twin faces: their jacks stand alike (a few pixels apart at most), and
// more than half of each face's controls stand alike on the other: of one
// kind, and of one name or at one place.
bool AreTwins(const CFace& a, const CFace& b);
// Twin faces name their controls that stand alike alike: one of the same
// name in the same words and font on the same side (Compressor's "SC Mon" as
// Expander's); one of another name in its place on the same side (LevAdd's
// "Ofst" as LevMult's "Gain"). Their jacks, which stand alike, are printed
// alike: on both or neither, in one font on the same side, and in the same
// words where they have the same name (Clip's "I2" as WaveWrap's).
Faults TwinFaults(const CFace& a, const CFace& b);

// Whether a label's row lets it off a rule: its face leaves it no spot that
// keeps it (the row says why).
bool Marked(const FaceLabel& label, FaceLabelMark mark);

} // namespace facerules
