#include "panels/BuildModule.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/facerules/FaceGeometry.h"
#include "tools/picgen/facerules/FaceRules.h"
#include "tools/picgen/facerules/FaceWords.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Where a row of steps is named: as the whole row's, clear of its jacks.
namespace facerules {

namespace {

// The frames of a row's steps, held in one box.
FaceRect RowBounds(const CFace& face, const FaceLabel& label)
{
    FaceRect bounds = face.ControlFrame(label.controls.front());
    for (const int step : label.controls)
        bounds = Bounds(bounds, face.ControlFrame(step));
    return bounds;
}

// A box over or under a step, across it and a line's height off it at most.
bool OverOrUnder(const FaceRect& box, const FaceRect& step)
{
    const int down = RowsApart(box, step);
    return Across(box, step) && down >= 0 && down <= kLine;
}

// A row's name never stands where a jack's own label would
// (InItsLabelPlace): there it reads as the jack's.
void NoRowNameStandsWhereAJacksLabelWould(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Row)
            continue;
        for (size_t j = 0; j < face.JackFrames().size(); ++j)
            if (InItsLabelPlace(label.box, face.JackFrames()[j]))
                faults.push_back(Quoted(label) + " stands by jack " + std::to_string(j));
    }
}

// A row's name reads as the whole row's: before the row, or over or under it
// across its middle and more than one step, not by part of it alone, where
// it reads as those steps' name, unless every step carries its own mark (its
// number over it, or the caption its button shows), from which the name
// reads on along the row; and between its row and another, clearly nearer
// to what a reader sees of its own steps (a knob's body, not its frame) than
// of the other's.
void ARowsNameReadsAsTheWholeRows(const CFace& face, Faults& faults)
{
    constexpr double kClearly = 2.0;
    const auto& labels = face.Labels();
    const auto hasMark = [&](int step) {
        return face.ControlItem(step).text != nullptr ||
            std::any_of(labels.begin(), labels.end(), [&](const FaceLabel& l) {
                   return l.kind == LabelKind::Step && OverOrUnder(l.box, face.ControlFrame(step));
               });
    };
    const auto seenGap = [&](const FaceRect& box, int c) {
        return std::sqrt(GapSquared(box, picgen::SeenOf(face.ControlItem(c).itemClass, face.ControlFrame(c))));
    };
    for (const FaceLabel& label : labels) {
        if (label.kind != LabelKind::Row)
            continue;
        const auto& row = label.controls;
        const FaceRect bounds = RowBounds(face, label);
        const int middle = bounds.x + bounds.w / 2;
        const auto across = std::count_if(row.begin(), row.end(),
                                          [&](int step) { return OverOrUnder(label.box, face.ControlFrame(step)); });
        const bool allMarked = std::all_of(row.begin(), row.end(), [&](int step) {
            return hasMark(step) || OverOrUnder(label.box, face.ControlFrame(step));
        });
        const bool byPart =
            OverOrUnder(label.box, bounds) && (middle < label.box.x || middle >= label.box.Right() || across < 2);
        if (byPart && !allMarked)
            faults.push_back(Quoted(label) + " reads as some steps' name");
        for (const int step : row)
            for (size_t c = 0; c < face.ControlFrames().size(); ++c)
                if (std::find(row.begin(), row.end(), static_cast<int>(c)) == row.end() &&
                    picgen::Between(label.box, face.ControlFrame(step), face.ControlFrames()[c]) &&
                    seenGap(label.box, static_cast<int>(c)) < seenGap(label.box, step) + kClearly)
                    faults.push_back(Quoted(label) + " stands as near to " + face.ControlNames()[c]);
    }
}

// A row's name that stands by part of its row, every step marked, stands
// straight over or under its first step, a few rows off it (OscSineBank's
// "Mute" over its first mute button, from the face's edge, not in the strip
// under the row over the level knobs).
void ARowNamedByPartOfItHeadsItsFirstStep(const CFace& face, Faults& faults)
{
    constexpr int kOff = 3;
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Row)
            continue;
        const FaceRect bounds = RowBounds(face, label);
        const int middle = bounds.x + bounds.w / 2;
        const auto across = std::count_if(label.controls.begin(), label.controls.end(),
                                          [&](int step) { return OverOrUnder(label.box, face.ControlFrame(step)); });
        if (!OverOrUnder(label.box, bounds) || ((middle >= label.box.x && middle < label.box.Right()) && across >= 2))
            continue;
        const FaceRect& first = face.ControlFrame(label.controls.front());
        const int cx = label.box.x + label.box.w / 2;
        const int off = RowsApart(label.box, first);
        if (!(cx >= first.x && cx < first.Right() && off >= 0 && off <= kOff))
            faults.push_back(Quoted(label) + " stands by part of its row, not by its first step");
    }
}

// The step lights over a row's steps, with no other control between: the
// lights of that row.
std::vector<FaceRect> LightsOf(const CFace& face, const FaceRect& row)
{
    std::vector<FaceRect> lights;
    const auto items = face.Type().GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const FaceRect& light = face.Layout().itemFrames[i];
        if (items[i].role == ItemRole::StepLed && light.Bottom() <= row.y && Across(light, row))
            lights.push_back(light);
    }
    const bool between = std::any_of(face.ControlFrames().begin(), face.ControlFrames().end(), [&](const FaceRect& c) {
        return std::any_of(lights.begin(), lights.end(),
                           [&](const FaceRect& l) { return c.y >= l.Bottom() && c.y < row.y && Across(c, row); });
    });
    return between ? std::vector<FaceRect>{} : lights;
}

// A row of steps named over the lights of its steps stands within its
// columns and nearer to its steps than to any jack or other control, not
// between two jacks.
void ARowNamedOverItsStepLightsStandsWithinItsColumns(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Row)
            continue;
        const FaceRect bounds = RowBounds(face, label);
        const auto lights = LightsOf(face, bounds);
        if (lights.empty() ||
            std::any_of(lights.begin(), lights.end(), [&](const FaceRect& l) { return label.box.Bottom() > l.y; }))
            continue;
        if (label.box.x < bounds.x || label.box.Right() > bounds.Right())
            faults.push_back(Quoted(label) + " runs past its row's columns");
        int own = std::numeric_limits<int>::max();
        for (const int c : label.controls)
            own = std::min(own, GapSquared(label.box, face.ControlFrame(c)));
        for (size_t c = 0; c < face.ControlFrames().size(); ++c)
            if (std::find(label.controls.begin(), label.controls.end(), static_cast<int>(c)) == label.controls.end() &&
                own >= GapSquared(label.box, face.ControlFrames()[c]))
                faults.push_back(Quoted(label) + " is as near to " + face.ControlNames()[c]);
        for (size_t j = 0; j < face.JackFrames().size(); ++j)
            if (own >= GapSquared(label.box, face.JackFrames()[j]))
                faults.push_back(Quoted(label) + " is as near to jack " + std::to_string(j));
    }
}

// A row of knobs under the boxes of their values reads as a table: its name
// before its first box, level with it, a blank off it at most: at the row's
// end it reads as the name of the box after it.
void ARowOfKnobsUnderTheirValuesIsNamedBeforeItsFirstBox(const CFace& face, Faults& faults)
{
    constexpr int kBlank = 3;
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Row)
            continue;
        std::vector<FaceRect> boxes;
        for (const int step : label.controls)
            if (const auto box = face.ValueBoxOver(step))
                boxes.push_back(*box);
        if (boxes.size() != label.controls.size())
            continue;
        const FaceRect first = *std::min_element(boxes.begin(), boxes.end(),
                                                 [](const FaceRect& a, const FaceRect& b) { return a.x < b.x; });
        if (!(Level(label.box, first) && label.box.Right() <= first.x && first.x - label.box.Right() <= kBlank))
            faults.push_back(Quoted(label) + " stands away from its row's first value box");
    }
}

// Rows of steps in the same columns have their labels in the order the rows
// stand: the upper row's label is never the lower one.
void LabelsOfStackedRowsReadInTheRowsOrder(const CFace& face, Faults& faults)
{
    for (const FaceLabel& upper : face.Labels())
        for (const FaceLabel& lower : face.Labels()) {
            if (upper.kind != LabelKind::Row || lower.kind != LabelKind::Row)
                continue;
            const FaceRect a = RowBounds(face, upper);
            const FaceRect b = RowBounds(face, lower);
            if (a.x == b.x && a.w == b.w && a.y < b.y && upper.box.y > lower.box.y)
                faults.push_back(Quoted(upper) + " stands below " + Quoted(lower));
        }
}

constexpr FaceRule kRules[] = {
    {"NoRowNameStandsWhereAJacksLabelWould", NoRowNameStandsWhereAJacksLabelWould},
    {"ARowsNameReadsAsTheWholeRows", ARowsNameReadsAsTheWholeRows},
    {"ARowNamedByPartOfItHeadsItsFirstStep", ARowNamedByPartOfItHeadsItsFirstStep},
    {"ARowNamedOverItsStepLightsStandsWithinItsColumns", ARowNamedOverItsStepLightsStandsWithinItsColumns},
    {"ARowOfKnobsUnderTheirValuesIsNamedBeforeItsFirstBox", ARowOfKnobsUnderTheirValuesIsNamedBeforeItsFirstBox},
    {"LabelsOfStackedRowsReadInTheRowsOrder", LabelsOfStackedRowsReadInTheRowsOrder},
};

} // namespace

std::span<const FaceRule> RowLabelRules()
{
    return kRules;
}

} // namespace facerules
