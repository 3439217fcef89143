/*
 * Declares the module types of the logic group: four edge, pulse and delay timers, an inverter, a
 * logic gate, two comparators and two clock dividers. Each type is one constexpr ModuleTypeSpec
 * that ties together its parameter table, its parameter order, its jacks and its panel items. Each
 * class constructor just hands its spec to CBuildModuleOf. ParamTextLogicType turns the gate's
 * Type value into its label. Changing a parameter table means keeping the matching order indices,
 * panel items and text function in step.
 */
#include "modules/LogicModules.h"

#include "modules/ModuleTableNames.h"
#include "panels/ParamTextFunctions.h"

// Maps 0 to AND and 1 to OR; every other value, 2 included, reads XOR. That matches the three-way
// "AND,OR,XOR" radio button and the Type parameter's upper value of 2.
std::string ParamTextLogicType(uint8_t v)
{
    return v == 0 ? "AND" : v == 1 ? "OR" : "XOR";
}

namespace {

using namespace ModuleTableNames;

// The four time modules share one panel; only "Pulse" names its parameter
// otherwise.
constexpr ParamSpec kTimeParams[] = {
    {"Time", 127, 64, ParamTextTime},
};
constexpr ParamSpec kPulseParams[] = {
    {"Pulse wdth", 127, 64, ParamTextTime},
};
// Index 0 is the only parameter, so the timers and the logic gate each need only this single-entry
// order.
constexpr uint8_t kTimeOrder[] = {0};
// Shared by the four timers and the inverter: one logic input and one logic output, both at y 8.
constexpr JackSpec kLogicThroughJacks[] = {
    {kIn, kLogic, 200, 8},
    {kOut, kLogic, 238, 8},
};

// Small knob plus a text field bound through BoundParams(0, 1). The next three types repeat these
// exact items in their own arrays, so a change to one timer's panel does not reach the others.
constexpr ItemSpec kGatedlyItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 157, .y = 5},
    {.itemClass = ItemClass::DefaultText, .x = 107, .y = 7, .size = 47, .params = BoundParams(0, 1)},
};
// Uses the same kTimeParams, kTimeOrder and jacks as the negative-edge timer. The two differ only
// in their leading number, names, the number after the long name, and items array.
constexpr ModuleTypeSpec kGatedlyType = {
    36,          "PosEdgeDly", "Positive edge delay", 454,          2, {{0, 8, 1, 0, 0, 0, 2, 2, 9, 22}},
    kTimeParams, kTimeOrder,   kLogicThroughJacks,    kGatedlyItems};
constexpr ItemSpec kGatenegItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 157, .y = 5},
    {.itemClass = ItemClass::DefaultText, .x = 107, .y = 7, .size = 47, .params = BoundParams(0, 1)},
};
constexpr ModuleTypeSpec kGatenegType = {
    64,          "NegEdgeDly", "Negative edge delay", 456,          2, {{0, 8, 1, 0, 0, 0, 2, 2, 9, 22}},
    kTimeParams, kTimeOrder,   kLogicThroughJacks,    kGatenegItems};
constexpr ItemSpec kPulseItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 157, .y = 5},
    {.itemClass = ItemClass::DefaultText, .x = 107, .y = 7, .size = 47, .params = BoundParams(0, 1)},
};
// Only this timer takes kPulseParams, so its knob is labelled "Pulse wdth" while the range,
// default and time text match the other three.
constexpr ModuleTypeSpec kPulseType = {38,           "Pulse",    "Pulse",
                                       420,          2,          {{0, 10, 1, 0, 0, 0, 3, 2, 11, 22}},
                                       kPulseParams, kTimeOrder, kLogicThroughJacks,
                                       kPulseItems};
constexpr ItemSpec kTrigdlyItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 157, .y = 5},
    {.itemClass = ItemClass::DefaultText, .x = 107, .y = 7, .size = 47, .params = BoundParams(0, 1)},
};
// Its ten-number block differs from the edge timers' block in several places, although its params,
// jacks and items are laid out the same way.
constexpr ModuleTypeSpec kTrigdlyType = {
    37,          "LogicDelay", "Logic delay",      503,          2, {{0, 19, 1, 0, 0, 0, 2, 4, 20, 22}},
    kTimeParams, kTimeOrder,   kLogicThroughJacks, kTrigdlyItems};

// "LogicInv"
constexpr ModuleTypeSpec kGateinvType = {70, "LogicInv", "Logic inverter",   455, 2, {{0, 5, 1, 0, 0, 0, 1, 0, 6, 18}},
                                         {}, {},         kLogicThroughJacks, {}};

// "LogicProc"
constexpr ParamSpec kLogicParams[] = {
    {"Type", 2, 0, ParamTextLogicType},
};
constexpr uint8_t kLogicOrder[] = {0};
constexpr JackSpec kLogicJacks[] = {
    {kIn, kLogic, 180, 8},
    {kIn, kLogic, 200, 8},
    {kOut, kLogic, 238, 8},
};
// The three radio positions follow the order of the ParamTextLogicType texts, so position n and
// parameter value n give the same label.
constexpr ItemSpec kLogicItems[] = {
    {.itemClass = ItemClass::HorizontalRadioButton, .x = 90, .y = 7, .count = 3, .size = 27, .text = "AND,OR,XOR"},
};
// Uses kLogicJacks: two logic inputs at x 180 and 200 feed one output at x 238.
constexpr ModuleTypeSpec kLogicType = {
    73,           "LogicProc", "Logic processor", 468,        2, {{0, 8, 1, 0, 0, 0, 1, 0, 9, 22}},
    kLogicParams, kLogicOrder, kLogicJacks,       kLogicItems};

// "CompareLev"
constexpr ParamSpec kCompareParams[] = {
    {"Level", 127, 64, ParamTextBipolar},
};
constexpr uint8_t kCompareOrder[] = {0};
// Takes a control-rate input and gives a logic output. The jack labels "A" and "A>=C" describe the
// test against the Level parameter, which uses bipolar text around its default of 64.
constexpr JackSpec kCompareJacks[] = {
    {kIn, kControl, 190, 8, "A"},
    {kOut, kLogic, 238, 8, "A>=C"},
};
constexpr ItemSpec kCompareItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 146, .y = 5},
    {.itemClass = ItemClass::DefaultText, .x = 104, .y = 7, .size = 40, .params = BoundParams(0, 1)},
};
constexpr ModuleTypeSpec kCompareType = {59,
                                         "CompareLev",
                                         "Compare to level",
                                         431,
                                         2,
                                         {{0, 5, 1, 0, 0, 0, 1, 1, 6, 22}},
                                         kCompareParams,
                                         kCompareOrder,
                                         kCompareJacks,
                                         kCompareItems};

// "CompareAB"
constexpr JackSpec kCompare2Jacks[] = {
    {kIn, kControl, 160, 8, "A"},
    {kIn, kControl, 190, 8, "B"},
    {kOut, kLogic, 238, 8, "A>=B"},
};
// Params, order and items are empty braces, so this type has no parameters or panel controls, only
// its three jacks.
constexpr ModuleTypeSpec kCompare2Type = {89, "CompareAB", "Compare",      430, 2, {{0, 5, 1, 0, 0, 0, 0, 0, 6, 18}},
                                          {}, {},          kCompare2Jacks, {}};

// "ClkDiv"
constexpr ParamSpec kClkdivParams[] = {
    {"Cycles", 127, 0, ParamTextNumberPlusOne},
};
constexpr uint8_t kClkdivOrder[] = {0};
constexpr JackSpec kClkdivJacks[] = {
    {kIn, kLogic, 113, 8, "Clock"},
    {kIn, kLogic, 154, 8, "Rst"},
    {kOut, kLogic, 238, 8},
};
// The up/down button steps the Cycles parameter, and the text field beside it at x 180 shows its
// value through BoundParams(0, 1).
constexpr ItemSpec kClkdivItems[] = {
    {.itemClass = ItemClass::UpDownButton, .x = 213, .y = 6, .faceLabel = "Divider"},
    {.itemClass = ItemClass::DefaultText, .x = 180, .y = 12, .size = 26, .params = BoundParams(0, 1)},
};
// Cycles runs from 0 to 127 with default 0, and ParamTextNumberPlusOne formats it. The Clock and
// Rst logic inputs sit at x 113 and 154.
constexpr ModuleTypeSpec kClkdivType = {
    69,           "ClkDiv",     "Clock divider", 427, 2, {{0, 19, 1, 0, 0, 0, 7, 1, 20, 22}}, kClkdivParams,
    kClkdivOrder, kClkdivJacks, kClkdivItems};

// "ClkDivFix"
constexpr JackSpec kClkdivfJacks[] = {
    {kIn, kLogic, 118, 8, "Midi cl"}, {kIn, kLogic, 155, 8, "Rst"}, {kOut, kLogic, 238, 8, "16"},
    {kOut, kLogic, 211, 8, "T8"},     {kOut, kLogic, 182, 8, "8"},
};
// A divider with no parameters. Its two logic inputs and three labelled logic outputs are not
// listed in x order: "16" at 238 comes before "T8" at 211 and "8" at 182.
constexpr ModuleTypeSpec kClkdivfType = {
    77, "ClkDivFix", "Clock divider, fixed", 428, 2, {{0, 26, 3, 0, 0, 0, 6, 1, 27, 18}}, {}, {}, kClkdivfJacks, {}};

} // namespace

// Each constructor passes its spec to CBuildModuleOf. The specs are constexpr objects at namespace
// scope with static storage, so they exist for the whole run of the program.
CBModuleGatedly::CBModuleGatedly() : CBuildModuleOf(kGatedlyType) { }

CBModuleGateneg::CBModuleGateneg() : CBuildModuleOf(kGatenegType) { }

CBModulePulse::CBModulePulse() : CBuildModuleOf(kPulseType) { }

CBModuleTrigdly::CBModuleTrigdly() : CBuildModuleOf(kTrigdlyType) { }

CBModuleGateinv::CBModuleGateinv() : CBuildModuleOf(kGateinvType) { }

CBModuleLogic::CBModuleLogic() : CBuildModuleOf(kLogicType) { }

CBModuleCompare::CBModuleCompare() : CBuildModuleOf(kCompareType) { }

CBModuleCompare2::CBModuleCompare2() : CBuildModuleOf(kCompare2Type) { }

CBModuleClkdiv::CBModuleClkdiv() : CBuildModuleOf(kClkdivType) { }

CBModuleClkdivf::CBModuleClkdivf() : CBuildModuleOf(kClkdivfType) { }
