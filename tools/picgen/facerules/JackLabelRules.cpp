#include "panels/BuildModule.h"
#include "tools/picgen/facerules/FaceGeometry.h"
#include "tools/picgen/facerules/FaceRules.h"
#include "tools/picgen/facerules/FaceWords.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

// Where a jack's label stands: by its own jack, clear of the others, the
// numbers of a row of jacks on one side of each.
namespace facerules {

namespace {

// Whether a numbered jack needs no number printed, its face telling it
// apart: the knob right after it on its row sets how much of it is taken and
// says what it takes in (OscA's "Pitch MA 1"); or it stands right under the
// button that chooses it and shows its number (1-4Switch); or it is one of
// two alike whose other one shows its number.
bool ToldApartWithoutItsNumber(const CFace& face, const std::vector<int>& labels, size_t own)
{
    constexpr int kBeside = 8;
    const FaceRect& jack = face.JackFrames()[own];
    const std::string& name = face.JackNames()[own];
    const std::string number = name.substr(name.rfind(' ') + 1);
    for (size_t c = 0; c < face.ControlFrames().size(); ++c) {
        const ItemSpec& item = face.ControlItem(static_cast<int>(c));
        const FaceRect& f = face.ControlFrames()[c];
        if (face.FeedsKnob(own, static_cast<int>(c)))
            return true;
        if (item.itemClass == ItemClass::HorizontalRadioButton && item.text &&
            GapSquared(f, jack) <= kBeside * kBeside && !Level(f, jack)) {
            std::istringstream captions(item.text.c_str());
            int segment = 0;
            for (std::string caption; std::getline(captions, caption, ','); ++segment) {
                const int centre = jack.x + jack.w / 2;
                if (caption == number && centre >= f.x + segment * item.size &&
                    centre < f.x + (segment + 1) * item.size)
                    return true;
            }
        }
    }
    const auto specs = face.Type().GetJacks();
    std::vector<size_t> alike;
    for (size_t k = 0; k < specs.size(); ++k)
        if (!specs[k].faceLabel && specs[k].direction == specs[own].direction && specs[k].kind == specs[own].kind)
            alike.push_back(k);
    return alike.size() == 2 && labels[alike[0] == own ? alike[1] : alike[0]] == 1;
}

// A jack label stands nearer to its own jack than to any other, and unless
// it stands right beside its jack, nearer to it than to any control: a number
// beside a button reads as the button's. The jacks that need numbers have
// them where the face does not tell them apart otherwise.
void EachJackLabelIsNearestToItsOwnJack(const CFace& face, Faults& faults)
{
    const auto& jacks = face.JackFrames();
    const auto& controls = face.ControlFrames();
    std::vector<int> labels(jacks.size(), 0);
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Jack)
            continue;
        const auto own = static_cast<size_t>(label.jack);
        ++labels.at(own);
        const int gap = GapSquared(label.box, jacks[own]);
        for (size_t k = 0; k < jacks.size(); ++k)
            if (k != own && gap >= GapSquared(label.box, jacks[k]))
                faults.push_back(Quoted(label) + " is as near to jack " + face.JackNames()[k] + " " +
                                 std::to_string(k));
        for (size_t c = 0; c < controls.size() && gap > kBesideJack; ++c)
            if (gap >= GapSquared(label.box, controls[c]))
                faults.push_back(Quoted(label) + " is as near to " + face.ControlNames()[c]);
    }
    for (size_t j = 0; j < jacks.size(); ++j) {
        const std::string& name = face.JackNames()[j];
        if (labels[j] > 1)
            faults.push_back(name + " has two labels");
        const bool numbered = !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()));
        const auto& unprinted = face.Layout().unprintedJacks;
        const bool marked = std::find(unprinted.begin(), unprinted.end(), static_cast<int>(j)) != unprinted.end();
        if (numbered && labels[j] == 0 && !marked && !ToldApartWithoutItsNumber(face, labels, j))
            faults.push_back(name + " has no label");
    }
}

// A jack label between two jacks reads as either's: it stands nearer to its
// own jack than to any other by a margin, not by a hair. Nor does it stand
// right over or under another label, with which it would read as one name
// ("OUT 1" over "O2", "IN 2" over "SC ACT").
void AJackLabelStandsClearOfOtherJacksAndLabels(const CFace& face, Faults& faults)
{
    constexpr double kMargin = 1.0;
    const auto& jacks = face.JackFrames();
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Jack)
            continue;
        const double own = std::sqrt(GapSquared(label.box, jacks.at(static_cast<size_t>(label.jack))));
        for (size_t k = 0; k < jacks.size(); ++k)
            if (static_cast<int>(k) != label.jack && std::sqrt(GapSquared(label.box, jacks[k])) < own + kMargin)
                faults.push_back(Quoted(label) + " is nearly as near to jack " + std::to_string(k));
        for (const FaceLabel& other : face.Labels())
            if (&other != &label && Across(label.box, other.box) && RowsApart(label.box, other.box) <= 2)
                faults.push_back(Quoted(label) + " stands on '" + OneLine(other.text) + "'");
    }
}

// The numbered jacks of one row, alike in direction and kind, show their
// numbers on one side of each: "I1" after the first jack, "I2" over the next,
// would stand each as much by the knob before or after it. A number whose
// row marks it off its row's side has no room on that side.
void NumbersOfARowOfJacksStandOnOneSideOfEach(const CFace& face, Faults& faults)
{
    const auto jacks = face.Type().GetJacks();
    std::map<std::tuple<JackDirection, SignalKind, int>, std::set<std::string>> sides;
    for (const FaceLabel& label : face.Labels()) {
        const auto jack = static_cast<size_t>(label.jack);
        if (label.kind == LabelKind::Jack && !jacks[jack].faceLabel && !Marked(label, FaceLabelMark::OffItsRowsSide))
            sides[{jacks[jack].direction, jacks[jack].kind, jacks[jack].y}].insert(
                SideOf(label.box, face.JackFrames()[jack]));
    }
    for (const auto& [row, used] : sides)
        if (used.size() > 1)
            faults.push_back("numbers of the jacks at y " + std::to_string(std::get<2>(row)) + " on " +
                             std::to_string(used.size()) + " sides");
}

// Jacks of one direction in a row up to the face's right edge, each two
// jacks' widths or less after the one before and the last a jack's width
// or less off the edge, leave no room after the last: each label stands on
// its jack's row to its left, or straight over or under it, so that a label
// between two jacks names the one after it and never the one before.
void JackLabelsOfARowToTheEdgeReadLeftToRight(const CFace& face, Faults& faults)
{
    const auto specs = face.Type().GetJacks();
    const auto& jacks = face.JackFrames();
    // The row's jacks from the edge leftward, while they keep close.
    std::vector<bool> inRow(jacks.size(), false);
    for (size_t last = 0; last < jacks.size(); ++last) {
        if (face.Width() - jacks[last].Right() > jacks[last].w)
            continue;
        std::vector<size_t> row = {last};
        for (bool grown = true; grown;) {
            grown = false;
            for (size_t k = 0; k < jacks.size(); ++k) {
                const FaceRect& first = jacks[row.back()];
                if (jacks[k].y == first.y && specs[k].direction == specs[last].direction && jacks[k].x < first.x &&
                    first.x - jacks[k].Right() <= 2 * jacks[k].w) {
                    row.push_back(k);
                    grown = true;
                }
            }
        }
        for (const size_t k : row)
            inRow[k] = row.size() >= 2;
    }
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Jack || !inRow.at(static_cast<size_t>(label.jack)))
            continue;
        const FaceRect& jack = jacks[static_cast<size_t>(label.jack)];
        const int middle = label.box.x + label.box.w / 2;
        if (middle >= jack.x && middle < jack.Right() && !Level(label.box, jack))
            continue;
        if (!Level(label.box, jack))
            faults.push_back(Quoted(label) + " is off its jack's row");
        else if (label.box.Right() > jack.x)
            faults.push_back(Quoted(label) + " is not left of its jack");
    }
}

constexpr FaceRule kRules[] = {
    {"EachJackLabelIsNearestToItsOwnJack", EachJackLabelIsNearestToItsOwnJack},
    {"AJackLabelStandsClearOfOtherJacksAndLabels", AJackLabelStandsClearOfOtherJacksAndLabels},
    {"NumbersOfARowOfJacksStandOnOneSideOfEach", NumbersOfARowOfJacksStandOnOneSideOfEach},
    {"JackLabelsOfARowToTheEdgeReadLeftToRight", JackLabelsOfARowToTheEdgeReadLeftToRight},
};

} // namespace

std::span<const FaceRule> JackLabelRules()
{
    return kRules;
}

} // namespace facerules
