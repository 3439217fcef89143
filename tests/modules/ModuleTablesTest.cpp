// Consistency of the compiled-in module type tables: what the protocol's
// field widths, the patch file and the toolbar depend on.
#include "modules/ModuleCatalogueContent.h"
#include "tests/support/ModuleTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Collects every builder the catalogue finds for ids 0 through 127, in id order. Ids with no
// builder are skipped, so the result's size is the number of types present.
std::vector<const CBuildModule*> AllBuilders(const CModuleCatalogue& catalogue)
{
    std::vector<const CBuildModule*> all;
    // The scan covers only ids up to 127, so no test here would ever see a builder above 127. A
    // builder at id 0 would be seen, and it would fail the id-set comparison.
    for (int id = 0; id < 128; ++id)
        if (const CBuildModule* b = catalogue.FindBuilder(static_cast<uint8_t>(id)))
            all.push_back(b);
    return all;
}

const CModuleCatalogue& Catalogue()
{
    // Every test reads the one shared catalogue, so all checks here run against the same
    // compiled-in tables.
    return GetSharedModuleCatalogue();
}

} // namespace

// The expected id set is built from inclusive ranges: 5+34+12+3+32+7+7+6+2+1 gives 109. The gaps,
// such as 6, 41–42 and 119–126, must hold no builder.
TEST(ModuleTables, HoldsTheHundredAndNineTypesUnderTheirIds)
{
    std::set<int> expected;
    const std::pair<int, int> ranges[] = {{1, 5},    {7, 40},    {43, 54},   {57, 59},   {61, 92},
                                          {94, 100}, {102, 108}, {110, 115}, {117, 118}, {127, 127}};
    for (auto [from, to] : ranges)
        for (int id = from; id <= to; ++id)
            expected.insert(id);
    // Asserted first, so a slip in the range table stops the test here instead of showing up as a
    // confusing set mismatch below.
    ASSERT_EQ(expected.size(), 109u);

    std::set<int> present;
    for (const CBuildModule* b : AllBuilders(Catalogue())) {
        present.insert(b->GetTypeId());
        // A lookup by the builder's own type id must return that same object. This catches a
        // builder stored in another type's slot even when the id set itself comes out right.
        EXPECT_EQ(Catalogue().FindBuilder(b->GetTypeId()), b) << "a builder sits under another type's id";
    }
    EXPECT_EQ(present, expected);
}

TEST(ModuleTables, LongNamesAreUniqueAndOnlyTheMixersShareAShortName)
{
    std::map<std::string, int> shortNames;
    std::set<std::string> longNames;
    for (const CBuildModule* b : AllBuilders(Catalogue())) {
        // set::insert reports false in .second on a duplicate, so each repeated long name fails
        // and names itself.
        EXPECT_TRUE(longNames.insert(b->GetLongName()).second) << b->GetLongName();
        ++shortNames[b->GetShortName()];
    }
    for (const auto& [name, count] : shortNames)
        EXPECT_EQ(count, name == "Mixer" ? 2 : 1) << name;
}

TEST(ModuleTables, TabsHoldTheirTypesInOrder)
{
    // Each pair gives a tab's name and how many types it holds. The counts add up to 109, the size
    // of the id set above.
    const std::pair<const char*, int> tabs[] = {{"In/Out", 10}, {"Osc", 16},   {"LFO", 14},   {"Env", 6},
                                                {"Filter", 11}, {"Mixer", 13}, {"Audio", 15}, {"Ctrl", 10},
                                                {"Logic", 10},  {"Seq", 4}};
    // Asserted so the loop below never asks for a tab the catalogue lacks.
    ASSERT_EQ(Catalogue().GetTabCount(), std::size(tabs));
    for (size_t t = 0; t < std::size(tabs); ++t) {
        EXPECT_EQ(Catalogue().GetTabName(t), tabs[t].first);
        const auto ids = Catalogue().GetTabTypes(t);
        // A zero in a tab's list is an empty slot, not a type, so only nonzero entries are
        // counted.
        EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](uint8_t id) { return id != 0; }), tabs[t].second)
            << tabs[t].first;
        for (size_t p = 0; p < ids.size(); ++p) {
            if (ids[p] == 0)
                continue;
            const CBuildModule& b = Catalogue().GetBuilder(ids[p]);
            // The builder's own tab index and position must match where it appears. Position
            // counts empty slots too, so a type at slot 3 after a gap at slot 2 must report 3.
            EXPECT_EQ(b.GetTabIndex(), t);
            EXPECT_EQ(b.GetTabPosition(), p);
        }
    }
}

TEST(ModuleTables, EveryParameterRowIsWellFormed)
{
    for (const CBuildModule* b : AllBuilders(Catalogue())) {
        SCOPED_TRACE(b->GetShortName());
        EXPECT_GE(b->GetHeight(), 2);
        EXPECT_LE(b->GetHeight(), 10);
        EXPECT_EQ(b->GetParamCount(), b->GetParams().size());
        for (size_t i = 0; i < b->GetParams().size(); ++i) {
            const ParamSpec& p = b->GetParams()[i];
            // Names are limited to ten bytes. The length comes from strlen, so a multi-byte
            // character counts once per byte.
            EXPECT_LE(std::strlen(p.name), 10u) << p.name;
            // Maxima must lie in 1..127, and the default check below keeps every default at or
            // under its maximum.
            EXPECT_GE(p.max, 1) << p.name;
            EXPECT_LE(p.max, 127) << p.name;
            EXPECT_LE(p.defaultValue, p.max) << p.name;
            // A two-value text reads a second parameter of the same type. That parameter must
            // exist and must not be the parameter itself.
            if (p.text.dual) {
                EXPECT_LT(p.text.second, b->GetParamCount()) << p.name;
                EXPECT_NE(p.text.second, i) << p.name;
            }
        }
        // The order list is a permutation of the parameter indices.
        std::vector<uint8_t> order = testsupport::FocusOrder(*b);
        std::sort(order.begin(), order.end());
        std::vector<uint8_t> identity(b->GetParamCount());
        for (size_t i = 0; i < identity.size(); ++i)
            identity[i] = static_cast<uint8_t>(i);
        // Sorting the focus order and comparing it with 0..n-1 proves each index appears exactly
        // once. For example, {2,0,2} sorts to {0,2,2}, not {0,1,2}, so a duplicate or a missing
        // index breaks the equality.
        EXPECT_EQ(order, identity);
    }
}

TEST(ModuleTables, NoMorphListsAreExactlyTheRefusedParameters)
{
    auto range = [](int from, int to) {
        std::vector<uint8_t> v;
        for (int i = from; i <= to; ++i)
            v.push_back(static_cast<uint8_t>(i));
        return v;
    };
    // Keyed by short name. Each listed parameter must refuse morphing and every other parameter of
    // that type must allow it. Types not in the map must allow morphing on every parameter.
    std::map<std::string, std::vector<uint8_t>> expected = {
        {"NoteDetect", {0}},
        {"OscSineBank", range(18, 23)},
        {"OscSlvFM", {2}},
        {"ClkGen", {1}},
        {"LFOA", {1, 4}},
        {"LFOB", {1, 4}},
        {"LFOC", {1, 4}},
        {"LFOSlvA", {3}},
        {"ClkRndGen", {0}},
        {"ADSR-Env", {0}},
        {"Multi-Env", {10}},
        {"FilterE", {0}},
        {"VocalFilter", {0, 1, 2}},
        {"Compressor", range(0, 8)},
        {"Expander", range(0, 8)},
        {"ControlMixer", {4}},
        {"EventSeq", range(0, 35)},
        {"CtrlSeq", {16, 17, 18}},
        {"NoteSeqA", range(16, 20)},
        {"NoteSeqB", range(16, 20)},
    };
    // The Vocoder list is 0..15 plus 17 and 18, leaving parameter 16 morphable, which a single
    // inclusive range cannot express.
    auto vocoder = range(0, 15);
    vocoder.push_back(17);
    vocoder.push_back(18);
    expected["Vocoder"] = vocoder;

    for (const CBuildModule* b : AllBuilders(Catalogue())) {
        const auto it = expected.find(b->GetShortName());
        // A name with no entry gets an empty list, so every parameter of that type is expected to
        // allow morphing.
        const std::vector<uint8_t> want = it == expected.end() ? std::vector<uint8_t>{} : it->second;
        for (uint8_t p = 0; p < b->GetParamCount(); ++p)
            EXPECT_EQ(b->IsMorphAllowed(p), std::find(want.begin(), want.end(), p) == want.end());
    }
}

TEST(ModuleTables, LoadRecordsAgreeWithJacksAndCustomValues)
{
    // The output list reserves one entry per output, but for these three.
    const std::map<std::string, int> capacity = {{"Keyboard", 3}, {"MIDIGlobal", 1}, {"Vocoder", 17}};
    // These types carry one custom value. The expression below gives NoteSeqB two and every other
    // type none.
    const std::set<std::string> oneCustomValue = {
        "MasterOsc", "OscA",    "OscB",       "OscC",      "SpectralOsc", "FormantOsc", "OscSlvA", "OscSlvB",
        "OscSlvC",   "OscSlvD", "OscSlvE",    "OscSlvFM",  "PercOsc",     "LFOSlvA",    "LFOSlvB", "LFOSlvC",
        "LFOSlvD",   "LFOSlvE", "RndStepGen", "RandomGen", "FilterC",     "FilterD",    "FilterE", "FilterF"};
    for (const CBuildModule* b : AllBuilders(Catalogue())) {
        const std::string name = b->GetShortName();
        const ModuleLoadRecord& load = b->GetLoadRecord();
        const auto cap = capacity.find(name);
        // Every type outside the three exceptions reserves exactly as many output list entries as
        // it has output jacks.
        EXPECT_EQ(load.OutputListCapacity(),
                  cap != capacity.end() ? cap->second : b->GetJackCount(JackDirection::Output))
            << name;
        const int custom = name == "NoteSeqB" ? 2 : oneCustomValue.count(name) ? 1 : 0;
        EXPECT_EQ(load.CustomValueCount(), custom) << name;
    }
}

// Parameter counts and maxima are the protocol's field widths: a row per
// type, checked value by value.
TEST(ModuleTables, ParameterMaximaMatchTheTypes)
{
    // One row per checked type: its id and the full list of its parameter maxima. The list's
    // length is also the expected parameter count.
    struct Row {
        uint8_t id;
        std::vector<uint8_t> maxima;
    };
    const std::vector<uint8_t> all127(16, 127);
    // Takes both vectors by value and returns the first with the second appended. The Vocoder row
    // thus becomes sixteen 16s followed by 127, 1, 1, nineteen entries in all.
    auto join = [](std::vector<uint8_t> a, std::vector<uint8_t> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Types 1 and 70 have empty rows, so they must report zero parameters.
    const Row rows[] = {
        {7, {127, 127, 127, 127, 3, 127, 127, 127, 127, 1}},       // OscA
        {97, {127, 127, 127, 127, 127}},                           // MasterOsc: KBT 127, not 1
        {9, {127, 127, 1, 127, 127, 1}},                           // OscC
        {1, {}},                                                   // Keyboard
        {5, {127, 5, 1}},                                          // 1 output
        {4, {127, 2, 1}},                                          // 2 outputs
        {24, {127, 2, 4, 127, 1, 127, 127, 1}},                    // LFOA
        {52, {127, 127, 127, 127, 127, 127, 127, 127, 127, 4, 2}}, // Multi-Env
        {45, {8, 8, 8, 127, 127, 127, 127, 127, 127}},             // VocalFilter
        {108, join(std::vector<uint8_t>(16, 16), {127, 1, 1})},    // Vocoder
        {21, {127, 127, 42, 66, 42, 24, 1, 1, 1}},                 // Compressor
        {105, {127, 127, 84, 66, 72, 127, 1, 1, 1}},               // Expander
        {54, {12}},                                                // Quantizer
        {118, {11, 127, 127, 1, 1}},                               // Digitizer
        {115, {127, 48, 127, 48}},                                 // NoteVelScal
        {15, join(all127, {127, 16, 1, 1, 1})},                    // NoteSeqA: Rec step 16
        {17, join({127, 1, 1, 1}, std::vector<uint8_t>(32, 1))},   // EventSeq
        {70, {}},                                                  // LogicInv
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.id));
        // ASSERT leaves the whole test on a count mismatch, so no rows after a failing one are
        // checked.
        ASSERT_EQ(Catalogue().GetParamCount(row.id), row.maxima.size());
        for (size_t p = 0; p < row.maxima.size(); ++p)
            EXPECT_EQ(Catalogue().GetParamMax(row.id, static_cast<uint8_t>(p)), row.maxima[p]) << p;
    }
}
