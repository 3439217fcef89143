/*
 * Checks CBuildModule's accessors, value texts, focus order, parameter pairs, load text and load
 * record against a hand-made type with four parameters and three jacks, plus a few values from the
 * shared catalogue. Each test builds its own builder from Spec. The two arguments of Spec feed
 * only the load record's first two fields, so the load-text cases can vary them while everything
 * else stays fixed. The Values source lets a test set the value that a two-value text reads as its
 * second parameter.
 */
#include "modules/ModuleCatalogueContent.h"
#include "tests/support/ModuleTables.h"
#include "panels/BuildModule.h"
#include "panels/ParamTextFunctions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Values final : public CParamValueSourceInterface {
public:
    // Reads with at(), so an index beyond the stored values throws instead of returning a default.
    explicit Values(std::vector<uint8_t> values) : values_(std::move(values)) { }
    uint8_t GetParamValue(uint8_t index) const override { return values_.at(index); }
    std::vector<uint8_t> values_;
};

// Rate's text reads parameter 1 as its second value. Plain's maximum of 200 and default of 250
// both exceed 127, which exercises clamping. Range's trailing false is what makes parameter 1
// refuse morphing below.
constexpr ParamSpec kParams[] = {
    {"Rate", 127, 64, {ParamTextLfoRate, 1}},
    {"Range", 2, 1, ParamTextLfoRange, false},
    {"Plain", 200, 250},
    {"Mute", 1, 0, ParamTextOnOff},
};
// With focus order 2, 0, 3, 1, the next after 2 is 0, and the next after 1 wraps to 2.
constexpr uint8_t kOrder[] = {2, 0, 3, 1};
// Jacks are numbered per direction. The Logic input is input 1 although it is the third entry, and
// output 0 is the only output.
constexpr JackSpec kJacks[] = {
    {JackDirection::Input, SignalKind::Control, 1, 1},
    {JackDirection::Output, SignalKind::Slave, 2, 2},
    {JackDirection::Input, SignalKind::Logic, 3, 3},
};

ModuleTypeSpec Spec(uint16_t cycles, uint16_t quarterCycles)
{
    return {42,      "Test", "Test type", 400, 3, {{cycles, quarterCycles, 1, 0, 0, 0, 0, 0, 0, 0}},
            kParams, kOrder, kJacks,      {}};
}

} // namespace

TEST(BuildModule, TablesAreReadThroughTheBuilder)
{
    const ModuleTypeSpec spec = Spec(0, 0);
    const CBuildModule builder(spec);
    EXPECT_EQ(builder.GetParamCount(), 4);
    // Values above 127 come back as 127, and an index past the last parameter gives 0 instead of
    // failing.
    EXPECT_EQ(builder.GetParamMax(2), 127) << "a maximum above 127 counts as 127";
    EXPECT_EQ(builder.GetDefault(2), 127) << "so does a default";
    EXPECT_EQ(builder.GetParamMax(9), 0) << "past the last parameter";
    EXPECT_EQ(builder.GetParamName(1), "Range");
    EXPECT_EQ(builder.GetHelpTopic(), 5200u);
    // Parameter 0's help topic is the type's topic plus one.
    EXPECT_EQ(builder.GetParamHelpTopic(0), 5201u);
    EXPECT_EQ(builder.GetJackCount(JackDirection::Input), 2);
    EXPECT_EQ(builder.GetJackCount(JackDirection::Output), 1);
    // Initialised so the variable holds a defined value even when a lookup returns false.
    SignalKind kind{};
    ASSERT_TRUE(builder.GetJackKind(JackDirection::Input, 1, kind));
    EXPECT_EQ(kind, SignalKind::Logic);
    EXPECT_FALSE(builder.GetJackKind(JackDirection::Output, 1, kind));
    EXPECT_FALSE(builder.IsMorphAllowed(1));
    EXPECT_TRUE(builder.IsMorphAllowed(0));
}

TEST(BuildModule, ValueTextsAndTheirFallback)
{
    const ModuleTypeSpec spec = Spec(0, 0);
    CBuildModule builder(spec);
    Values values({64, 1, 64, 0});
    EXPECT_EQ(builder.FormatParamValue(2, 64, values), "64") << "no registration: a plain number";
    EXPECT_EQ(builder.FormatParamValue(0, 0, values), "62.9s");
    // The format reads Range from the value source, not from its arguments. Changing only the
    // stored Range value therefore switches the Rate text from 62.9s to 699s.
    values.values_[1] = 0;
    EXPECT_EQ(builder.FormatParamValue(0, 0, values), "699s") << "the second parameter changed, the first did not";

    // Parameter 2 had no text, so registering one turns 64 from "64" into the bipolar "0".
    builder.RegisterParamTextSingel(2, ParamTextBipolar);
    EXPECT_EQ(builder.FormatParamValue(2, 64, values), "0");
    builder.RegisterParamTextSingel(2, ParamTextPercent);
    EXPECT_EQ(builder.FormatParamValue(2, 64, values), "50%") << "a later registration replaces the earlier";
}

TEST(BuildModule, OrderListWrapsBothWays)
{
    const ModuleTypeSpec spec = Spec(0, 0);
    const CBuildModule builder(spec);
    EXPECT_EQ(builder.NextByOrderList(2), 0);
    EXPECT_EQ(builder.NextByOrderList(1), 2) << "the last entry wraps to the first";
    EXPECT_EQ(builder.PreviousByOrderList(2), 1) << "the first entry wraps to the last";
    EXPECT_EQ(builder.PreviousByOrderList(3), 0);
    // 77 is not in the list, and the previous of an absent entry is the last entry, 1.
    EXPECT_EQ(builder.PreviousByOrderList(77), 1) << "an absent entry goes to the last";
}

TEST(BuildModule, ParamPairsAnswerTheFirstMatch)
{
    const ModuleTypeSpec spec = Spec(0, 0);
    CBuildModule builder(spec);
    uint8_t partner = 0;
    EXPECT_FALSE(builder.FindParamPartner(0, partner));
    // A pair can be found from either end: 1 yields 0 and 0 yields 1. Parameter 0 also pairs with
    // 3, but the lookup answers with the first pair added, so 0 still yields 1. The repeated (0,
    // 1) changes nothing.
    builder.AddParamPair(0, 1);
    builder.AddParamPair(3, 0);
    builder.AddParamPair(0, 1); // every new module records its pairs again
    ASSERT_TRUE(builder.FindParamPartner(1, partner));
    EXPECT_EQ(partner, 0);
    ASSERT_TRUE(builder.FindParamPartner(0, partner));
    EXPECT_EQ(partner, 1);
    ASSERT_TRUE(builder.FindParamPartner(3, partner));
    EXPECT_EQ(partner, 0);
}

TEST(BuildModule, LoadTextsTakeDecimalsByTheirSize)
{
    struct Case {
        uint16_t cycles, quarters;
        const char* text;
    };
    // Fewer decimals are shown as the load grows. For example, 4 cycles give 0.508 and "0.51%", 20
    // give 2.54 and "2.5%", and 85 give 10.8 and "11%". Four quarter cycles count as one cycle,
    // about 0.127%, shown as "0.13%".
    const Case cases[] = {
        {0, 0, "Test type (0.00%)"}, {4, 0, "Test type (0.51%)"}, // 0.508
        {20, 0, "Test type (2.5%)"},                              // 2.5413
        {85, 0, "Test type (11%)"},                               // 10.8
        {94, 17, "Test type (12%)"},                              // 12.48
        {0, 4, "Test type (0.13%)"},                              // a quarter cycle counts a quarter
    };
    for (const Case& c : cases) {
        const ModuleTypeSpec spec = Spec(c.cycles, c.quarters);
        EXPECT_EQ(CBuildModule(spec).FormatLoadText(), c.text);
    }
    EXPECT_EQ(GetSharedModuleCatalogue().GetBuilder(7).FormatLoadText(), "OSC A (11%)");
}

TEST(BuildModule, LoadRecordIsStoredLittleEndian)
{
    // OscA's record holds two output list entries and one custom value, matching the table test.
    // Bytes 4 and 5 hold these same two counts.
    const ModuleLoadRecord& load = GetSharedModuleCatalogue().GetBuilder(7).GetLoadRecord();
    EXPECT_EQ(load.OutputListCapacity(), 2);
    EXPECT_EQ(load.CustomValueCount(), 1);
    const auto bytes = load.ToBytes();
    EXPECT_EQ(bytes[0], 85);
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[5], 1);
    EXPECT_EQ(bytes[10], 240);
    EXPECT_EQ(bytes[18], 59);
}

TEST(BuildModule, NewModulesStartFromTheTypesDefaults)
{
    const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
    // Defaults lists each parameter's default in index order. OscA's ten defaults and type 58's
    // sixteen are checked in full.
    EXPECT_EQ(testsupport::Defaults(catalogue.GetBuilder(7)), (std::vector<uint8_t>{64, 64, 64, 64, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(testsupport::Defaults(catalogue.GetBuilder(58)),
              (std::vector<uint8_t>{0, 0, 25, 25, 25, 25, 25, 25, 25, 25, 0, 25, 25, 25, 25, 0}));
    EXPECT_EQ(catalogue.GetBuilder(106).GetDefault(18), 0) << "OscSineBank: only the first partial sounds";
    EXPECT_EQ(catalogue.GetBuilder(106).GetDefault(23), 1);
    EXPECT_EQ(catalogue.GetBuilder(108).GetDefault(15), 16) << "vocoder band n starts at n";
    // The Quantizer default of 12 is the value the text test shows as "Off", and InvLevShift's
    // default of 2 shows as "Shift up".
    EXPECT_EQ(catalogue.GetBuilder(54).GetDefault(0), 12);
    EXPECT_EQ(catalogue.GetBuilder(57).GetDefault(0), 2);
}
