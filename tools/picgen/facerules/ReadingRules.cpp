#include "panels/BuildModule.h"
#include "tools/picgen/facerules/FaceGeometry.h"
#include "tools/picgen/facerules/FaceRules.h"
#include "tools/picgen/facerules/FaceWords.h"

#include <algorithm>
#include <cstdlib>

// No two labels read as one: one over the other a clear gap apart, none
// reading on from another's corner, from a button's word or into a jack's
// label.
namespace facerules {

namespace {

bool IsName(const FaceLabel& label)
{
    return label.kind == LabelKind::Control || label.kind == LabelKind::Row;
}

// Two jacks' labels one over the other, a line's height apart or less, read
// as one pair.
void LabelsOfTwoJacksStandNoLineApartOneOverTheOther(const CFace& face, Faults& faults)
{
    constexpr int kLineRows = 5;
    for (const FaceLabel& upper : face.Labels())
        for (const FaceLabel& lower : face.Labels()) {
            const FaceRect& a = upper.box;
            const FaceRect& b = lower.box;
            if (upper.kind == LabelKind::Jack && lower.kind == LabelKind::Jack && upper.jack != lower.jack &&
                Across(a, b) && a.y < b.y && b.y - a.Bottom() <= kLineRows)
                faults.push_back(Quoted(upper) + " over " + Quoted(lower));
        }
}

// Two labels one over the other, overlapping across, leave more empty rows
// between them than a label leaves between its own lines (one), so that
// they never read as one name of two lines; a table's lines, whose rows
// mark them close under, stand as close as a label's own.
void LabelsOneOverAnotherNeverReadAsOneName(const CFace& face, Faults& faults)
{
    constexpr int kClearRows = 2;
    for (const FaceLabel& upper : face.Labels())
        for (const FaceLabel& lower : face.Labels())
            if (&upper != &lower && Across(upper.box, lower.box) && upper.box.y < lower.box.y &&
                !Marked(lower, FaceLabelMark::CloseUnder) && lower.box.y - upper.box.Bottom() < kClearRows)
                faults.push_back(Quoted(upper) + " over " + Quoted(lower));
}

// Three empty rows between two names one over the other still read as one
// name ("FREQ" over "KBT"): names of two controls or jacks one over the
// other, overlapping across, keep four at least, but for the lines of a
// table, whose rows mark them close under.
void NamesOfTwoItemsOneOverTheOtherKeepAClearGap(const CFace& face, Faults& faults)
{
    constexpr int kClearRows = 4;
    for (const FaceLabel& upper : face.Labels())
        for (const FaceLabel& lower : face.Labels()) {
            const bool oneItem = upper.controls == lower.controls && upper.jack == lower.jack;
            if (!oneItem && !Marked(lower, FaceLabelMark::CloseUnder) && Across(upper.box, lower.box) &&
                upper.box.y < lower.box.y && lower.box.y - upper.box.Bottom() < kClearRows)
                faults.push_back(Quoted(upper) + " over " + Quoted(lower));
        }
}

// A label a line over or under a jack's label, off its corner by less than
// a blank across, reads on from it as one name ("LVL" under "I1"); but where
// a jack's row marks it read on from.
void NoLabelReadsOnFromAJackLabelsCorner(const CFace& face, Faults& faults)
{
    constexpr int kLineApart = 2;
    for (const FaceLabel& jack : face.Labels()) {
        if (jack.kind != LabelKind::Jack || Marked(jack, FaceLabelMark::ReadOnFrom))
            continue;
        for (const FaceLabel& other : face.Labels()) {
            const int down = RowsApart(jack.box, other.box);
            const int across = ColumnsApart(jack.box, other.box);
            if (&other != &jack && down >= 0 && down <= kLineApart && across >= 0 && across < kBlankAcross)
                faults.push_back(Quoted(other) + " reads on from " + Quoted(jack));
        }
    }
}

// Two names of different controls a line apart at most, off each other's
// corner by less than a blank, read on from one another as one name ("Range"
// so by "KBT", "Depth MA" by "Depth").
void NoTwoNamesReadOnFromEachOthersCorner(const CFace& face, Faults& faults)
{
    constexpr int kLineApart = 2;
    for (const FaceLabel& a : face.Labels())
        for (const FaceLabel& b : face.Labels()) {
            const int down = RowsApart(a.box, b.box);
            const int across = ColumnsApart(a.box, b.box);
            if (&a != &b && IsName(a) && IsName(b) && a.controls != b.controls && down >= 0 && down <= kLineApart &&
                across >= 0 && across < kBlankAcross)
                faults.push_back(Quoted(a) + " reads on from " + Quoted(b));
        }
}

// A name on the line of the word a button shows, a blank after it at most,
// reads on from it ("Env type" after a button showing "Gate" reads as "Gate
// Env type"). A turned name stands on no line to read on along.
void NoNameReadsOnFromAButtonsWord(const CFace& face, Faults& faults)
{
    const auto items = face.Type().GetItems();
    for (size_t k = 0; k < items.size(); ++k) {
        const FaceRect& button = face.Layout().itemFrames.at(k);
        if (items[k].itemClass != ItemClass::CheckButton || !items[k].text)
            continue;
        for (const FaceLabel& label : face.Labels()) {
            const int after = label.box.x - button.Right();
            const bool oneLine = !label.turned && label.text.find('\n') == std::string::npos;
            if (label.kind != LabelKind::Jack && oneLine && Level(label.box, button) && after >= 0 &&
                after < kBlankAcross)
                faults.push_back(Quoted(label) + " reads on from '" + std::string(items[k].text.c_str()) + "'");
        }
    }
}

// A name left-aligned over a jack's label, a few rows over it, reads on into
// it as one name of two lines ("Level" over "Out" reads as "Level Out").
void NoNameReadsOnIntoAJackLabelUnderIt(const CFace& face, Faults& faults)
{
    constexpr int kFewRows = 7;
    for (const FaceLabel& jack : face.Labels()) {
        if (jack.kind != LabelKind::Jack)
            continue;
        for (const FaceLabel& name : face.Labels()) {
            const int over = jack.box.y - name.box.Bottom();
            if (IsName(name) && over >= 0 && over <= kFewRows && std::abs(name.box.x - jack.box.x) < kBlankAcross)
                faults.push_back(Quoted(name) + " reads on into " + Quoted(jack));
        }
    }
}

// A row's name on one line with a jack's label, right before it, reads on
// into it as that jack's name (a row's "Lvl" 6 pixels before the first
// input's "I1" read "Lvl I1"): it stands three blanks at least before it. A
// control's name stands by its own control, which it reads as naming; a
// row's names steps away from it and reads on into what stands next.
void ARowsNameStandsThreeBlanksBeforeAJackLabelOnItsLine(const CFace& face, Faults& faults)
{
    constexpr int kApart = 3 * kBlankAcross;
    for (const FaceLabel& name : face.Labels()) {
        if (name.kind != LabelKind::Row)
            continue;
        for (const FaceLabel& jack : face.Labels())
            if (jack.kind == LabelKind::Jack && Level(jack.box, name.box) && jack.box.x >= name.box.Right() &&
                jack.box.x - name.box.Right() < kApart)
                faults.push_back(Quoted(name) + " reads on into " + Quoted(jack));
    }
}

constexpr FaceRule kRules[] = {
    {"LabelsOfTwoJacksStandNoLineApartOneOverTheOther", LabelsOfTwoJacksStandNoLineApartOneOverTheOther},
    {"LabelsOneOverAnotherNeverReadAsOneName", LabelsOneOverAnotherNeverReadAsOneName},
    {"NamesOfTwoItemsOneOverTheOtherKeepAClearGap", NamesOfTwoItemsOneOverTheOtherKeepAClearGap},
    {"NoLabelReadsOnFromAJackLabelsCorner", NoLabelReadsOnFromAJackLabelsCorner},
    {"NoTwoNamesReadOnFromEachOthersCorner", NoTwoNamesReadOnFromEachOthersCorner},
    {"NoNameReadsOnFromAButtonsWord", NoNameReadsOnFromAButtonsWord},
    {"NoNameReadsOnIntoAJackLabelUnderIt", NoNameReadsOnIntoAJackLabelUnderIt},
    {"ARowsNameStandsThreeBlanksBeforeAJackLabelOnItsLine", ARowsNameStandsThreeBlanksBeforeAJackLabelOnItsLine},
};

} // namespace

std::span<const FaceRule> ReadingRules()
{
    return kRules;
}

} // namespace facerules
