// The rules of a readable face catch what they forbid: a face whose rows
// keep every rule, with one row changed as a person might change it, is
// faulted by the rule the change breaks, the fault naming the label.
#include "modules/facelabels/FaceLabelRows.h"
#include "panels/BuildModule.h"
#include "tests/panels/FaceTypes.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/facerules/FaceRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

using paneltest::TabType;

// One row of a face changed: its text, its font, its place, or the row
// taken away.
struct RowChange {
    // Names the type by the name its label rows go by; of and names pick the row or rows to
    // change. An empty text or font keeps the row's own, and dx and dy add to its place, so zero
    // leaves it where it stands.
    std::string_view type;
    FaceLabelOf of;
    std::string_view names;
    std::optional<std::string_view> text;
    std::optional<FaceLabelFont> font;
    int dx = 0;
    int dy = 0;
    // When set, the matching row is dropped and the other changes go unused.
    bool remove = false;
};

// The case's name is what; rule must equal the name of one face rule; quoted must turn up in at
// least one of that rule's faults.
struct RuleCase {
    std::string_view what;
    RowChange change;
    std::string_view rule;
    // What the fault quotes: the label as printed.
    std::string_view quoted;
};

// Lets the test framework print a case by its name rather than its bytes.
std::ostream& operator<<(std::ostream& out, const RuleCase& c)
{
    return out << c.what;
}

// Copies the type's rows, changing each one whose kind and names match; if none match, the failure
// is recorded and the rows come back unchanged, so the rule then sees the face as it is.
std::vector<FaceLabelRow> Changed(const TabType& t, const RowChange& change)
{
    std::vector<FaceLabelRow> rows;
    bool found = false;
    for (FaceLabelRow row : FaceLabelRowsOf(t.type->GetShortName(), t.type->GetLongName())) {
        if (row.of == change.of && row.names == change.names) {
            found = true;
            if (change.remove) {
                continue;
            }
            // value_or keeps the row's own text and font where the change leaves them unset.
            row.text = change.text.value_or(row.text);
            row.font = change.font.value_or(row.font);
            row.x += change.dx;
            row.y += change.dy;
        }
        rows.push_back(row);
    }
    EXPECT_TRUE(found) << "no row of " << change.type << " names " << change.names;
    return rows;
}

// Looks the rule up by name on each call; an unknown name records a failure and gives no faults.
facerules::Faults FaultsOf(const TabType& t, std::span<const FaceLabelRow> rows, std::string_view ruleName)
{
    const auto rules = facerules::FaceRules();
    const auto rule =
        std::find_if(rules.begin(), rules.end(), [&](const facerules::FaceRule& r) { return r.name == ruleName; });
    if (rule == rules.end()) {
        ADD_FAILURE() << "no rule " << ruleName;
        return {};
    }
    // The face is painted anew on its type's tab with these rows, so the rule judges the labels
    // where they are drawn, not where the rows say.
    const picgen::CFaceLayout layout = picgen::PaintFace(*t.type, t.tab, rows);
    facerules::Faults faults;
    rule->check(facerules::CFace(*t.type, layout), faults);
    return faults;
}

class FaceRuleCatches : public ::testing::TestWithParam<RuleCase> { };

// The face as it is must pass the rule first; otherwise a fault after the change could not be put
// down to the change. The changed face must then fail it, with a fault that quotes the label; on a
// miss the first fault is printed.
TEST_P(FaceRuleCatches, TheChangeItForbids)
{
    const RuleCase& c = GetParam();
    const TabType t = paneltest::TabTypeByRowsName(c.change.type);
    const std::vector<FaceLabelRow> asItIs = FaceLabelRowsOf(t.type->GetShortName(), t.type->GetLongName());
    ASSERT_EQ(FaultsOf(t, asItIs, c.rule), facerules::Faults{}) << "the face as it is keeps the rule";
    const facerules::Faults faults = FaultsOf(t, Changed(t, c.change), c.rule);
    ASSERT_FALSE(faults.empty()) << c.rule << " lets the face pass";
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
        return f.find(c.quoted) != std::string::npos;
    })) << faults.front();
}

constexpr FaceLabelOf kControl = FaceLabelOf::Control;
constexpr FaceLabelOf kJack = FaceLabelOf::Jack;

// Each helper changes one thing about one row and leaves every other field at its no-change value,
// in the order RowChange declares them.
RowChange Retext(std::string_view type, FaceLabelOf of, std::string_view names, std::string_view text)
{
    return {type, of, names, text, std::nullopt, 0, 0, false};
}
RowChange InNormalFont(std::string_view type, FaceLabelOf of, std::string_view names)
{
    return {type, of, names, std::nullopt, FaceLabelFont::Normal, 0, 0, false};
}
RowChange Move(std::string_view type, FaceLabelOf of, std::string_view names, int dx, int dy)
{
    return {type, of, names, std::nullopt, std::nullopt, dx, dy, false};
}
RowChange Remove(std::string_view type, FaceLabelOf of, std::string_view names)
{
    return {type, of, names, std::nullopt, std::nullopt, 0, 0, true};
}

// quoted is the label as printed, which can differ from the row's names: the row named "In 1"
// prints "I1", and "Freq coars" prints "Freq Coarse".
const RuleCase kCases[] = {
    {"JackNumberedInAnotherForm", Retext("OscA", kJack, "In 3", "I3"), "JacksNumberedTogetherShareOneFormAndOneFont",
     "I3"},
    {"JackNumberedInAnotherFont", InNormalFont("OscA", kJack, "In 3"), "JacksNumberedTogetherShareOneFormAndOneFont",
     "In 3"},
    {"ControlNameInAnotherFont", InNormalFont("OscA", kControl, "KBT"), "ControlNamesOfAFaceShareOneFont", "KBT"},
    {"ControlLeftUnnamed", Remove("OscA", kControl, "KBT"), "EveryControlHasItsOwnLabelOrARowLabel", "KBT"},
    {"JackLeftUnnumbered", Remove("AudioIn", kJack, "Out 2"), "EveryJackWordAndNumberIsPrinted", "Out 2"},
    {"NameInSmallLetters", Retext("OscA", kControl, "Freq coars", "Freq coarse"), "NamesAreInTitleCase", "Freq coarse"},
    {"NameCutUnlisted", Retext("OscA", kControl, "Freq coars", "Frq Crs"), "LabelsAreWholeNamesOrListedShortForms",
     "Frq Crs"},
    {"TwoLabelsAlike", Retext("OscA", kControl, "Pulse w MA", "Pitch MA 1"), "NoTwoLabelsOfAFaceReadAlike",
     "Pitch MA 1"},
    {"NameOnTheTitleStrip", Move("OscA", kControl, "Freq coars", 0, -10), "LabelsCoverNoItemNoLabelAndNotTheTitleStrip",
     "Freq Coarse"},
    {"JackLabelByAnotherJack", Move("3 inputs mixer", kJack, "In 1", 45, 0), "EachJackLabelIsNearestToItsOwnJack",
     "I1"},
    {"NameOnTheBottomStrip", Move("OscA", kControl, "Pulse w MA", 0, 5), "NoLabelIsDrawnOverTheStripsAlongTheEdges",
     "PW MA"},
    {"NameRunningIntoAnother", Move("Compressor", kControl, "SC Monitor", -8, 0),
     "EachLabelIsDrawnInItsBoxClearOfOtherText", "SC Mon"},
    {"JackNumberAgainstItsRing", Move("Compressor", kJack, "In 2", -2, 2), "NoLabelIsDrawnOverAJacksRing", "I2"},
};

// Each case runs under its what as the test name, so the names must be unique and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(Cases, FaceRuleCatches, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.what); });

} // namespace
