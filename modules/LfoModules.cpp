/*
 * Defines the panel tables for the LFO, slave LFO, clock, random and pattern generator module
 * types, along with four text formatters that turn raw parameter values into display strings. Each
 * type is a constexpr ModuleTypeSpec of parameter, order, jack and item arrays, and each CBModule
 * constructor hands its spec to CBuildModuleOf. LFOA, LFOB, LFOC and ClkGen have a kSlave output
 * jack, while the slave and several random types have a kSlave input. Several types point at one
 * shared set of arrays, so editing those arrays changes every type that uses them.
 */
#include "modules/LfoModules.h"

#include "modules/ModuleTableNames.h"
#include "panels/ParamTextFunctions.h"
#include "synth/protocol/NumberText.h"

// The slopes are 2, 1 and 2, so the middle band steps one BPM at a time. For example, the default
// 64 lands in the middle piece as 64 + 56 = 120 BPM. A value of 31 gives 86, 32 gives 88, and the
// top value 127 gives 2 * 127 - 40 = 214.
std::string ParamTextClockBpm(uint8_t v)
{
    // Three linear pieces: 24 .. 86, 88 .. 152, 154 .. 214 BPM.
    const int32_t bpm = v <= 31 ? 2 * v + 24 : v <= 96 ? v + 56 : 2 * v - 40;
    return IntToString(bpm) + " BPM";
}

// Zero reads Off, and any other value shows v + 1. So 1 shows 2, the default 15 shows 16 and 127
// shows 128, and no value ever shows 1.
std::string ParamTextPatternStep(uint8_t v)
{
    return v == 0 ? "Off" : IntToString(v + 1);
}

// Only zero reads High, and every nonzero value reads Low. This fits the check button labelled Low
// in kLooprndItems.
std::string ParamTextPatternDelta(uint8_t v)
{
    return v == 0 ? "High" : "Low";
}

// Zero reads White and every nonzero value reads Colored. The parameter is the Color entry that
// pairs with the Col check button of ClkRndGen.
std::string ParamTextRandomColor(uint8_t v)
{
    return v == 0 ? "White" : "Colored";
}

namespace {

using namespace ModuleTableNames;

// "LFOA"
constexpr ParamSpec kLfoaParams[] = {
    {"Rate", 127, 64, {ParamTextLfoRate, 1}},
    {"Range", 2, 1, ParamTextLfoRange, kNoMorph},
    {"Waveform", 4, 0},
    {"Rate MA", 127, 0},
    {"Mono", 1, 0, ParamTextOnOff, kNoMorph},
    {"KBT", 127, 0, ParamTextKeyTrack},
    {"Phase", 127, 64, ParamTextPhase},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Keeps the declaration order, 0 through 7.
constexpr uint8_t kLfoaOrder[] = {0, 1, 2, 3, 4, 5, 6, 7};
// The slave output sits at the left edge (x 7) and the control output at the right edge (x 238).
// The control and logic inputs are on the left.
constexpr JackSpec kLfoaJacks[] = {
    {kIn, kControl, 24, 50},
    {kIn, kLogic, 7, 27},
    {kOut, kSlave, 7, 57},
    {kOut, kControl, 238, 57},
};
// Parameter indices for item 10 of kLfoaItems, the LFOAGraph: Phase (6) first, then Waveform (2).
constexpr uint8_t kLfoaBound10[] = {6, 2};
// The first eight items match parameters 0..7 in kind and count. For example, the three-button
// Range radio (Sub, Lo, Hi) covers Range 0..2, and the five-button Waveform radio covers 0..4.
constexpr ItemSpec kLfoaItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 66, .y = 37},
    {.itemClass = ItemClass::VerticalRadioButton, .x = 100, .y = 23, .count = 3, .size = 20, .text = "Sub,Lo,Hi"},
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 156, .y = 32, .count = 5, .size = 19, .picture = 302},
    {.itemClass = ItemClass::SmallKnob, .x = 42, .y = 47},
    {.itemClass = ItemClass::CheckButton, .x = 96, .y = 4, .size = 28, .text = "Mono"},
    {.itemClass = ItemClass::IndicatorKnob, .x = 126, .y = 40},
    {.itemClass = ItemClass::MediumKnob, .x = 172, .y = 5},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 56, .size = 15, .text = "M"},
    {.itemClass = ItemClass::DefaultText, .x = 46, .y = 18, .size = 47, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::GreenLed, .x = 241, .y = 49, .role = ItemRole::StateLed},
    {.itemClass = ItemClass::LFOAGraph, .x = 200, .y = 5, .params = kLfoaBound10},
    {.itemClass = ItemClass::DefaultText, .x = 136, .y = 11, .size = 33, .params = BoundParams(6, 1)},
};
// Ties the eight LFOA parameters, four jacks and twelve panel items together.
constexpr ModuleTypeSpec kLfoaType = {
    24, "LFOA", "LFO A", 460, 5, {{0, 56, 2, 0, 0, 0, 8, 3, 87, 50}}, kLfoaParams, kLfoaOrder, kLfoaJacks, kLfoaItems};

// "LFOB"
constexpr ParamSpec kLfobParams[] = {
    {"Rate", 127, 64, {ParamTextLfoRate, 1}},
    {"Range", 2, 1, ParamTextLfoRange, kNoMorph},
    {"Phase", 127, 64, ParamTextPhase},
    {"Rate MA", 127, 0},
    {"Mono", 1, 0, ParamTextOnOff, kNoMorph},
    {"KBT", 127, 0, ParamTextKeyTrack},
    {"Pulse w MA", 127, 0},
    {"Pulse wdth", 127, 64, ParamTextPercent},
};
// Keeps the declaration order, although the parameter set differs from LFOA's.
constexpr uint8_t kLfobOrder[] = {0, 1, 2, 3, 4, 5, 6, 7};
// Lists the control output before the slave output, the reverse of LFOA, and adds a third input at
// x 162.
constexpr JackSpec kLfobJacks[] = {
    {kIn, kControl, 24, 50},   {kIn, kLogic, 7, 28},  {kIn, kControl, 162, 48},
    {kOut, kControl, 238, 58}, {kOut, kSlave, 7, 58},
};
// Used for the LFOBGraph at item 10: Phase (2) and Pulse wdth (7).
constexpr uint8_t kLfobBound10[] = {2, 7};
// Phase is parameter 2 here rather than 6 as in LFOA, so the last text item binds index 2. Copying
// item lists between the two types needs these indices checked.
constexpr ItemSpec kLfobItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 66, .y = 38},
    {.itemClass = ItemClass::VerticalRadioButton, .x = 101, .y = 24, .count = 3, .size = 20, .text = "Sub,Lo,Hi"},
    {.itemClass = ItemClass::MediumKnob, .x = 172, .y = 5},
    {.itemClass = ItemClass::SmallKnob, .x = 42, .y = 48},
    {.itemClass = ItemClass::CheckButton, .x = 97, .y = 5, .size = 28, .text = "Mono"},
    {.itemClass = ItemClass::IndicatorKnob, .x = 127, .y = 42},
    {.itemClass = ItemClass::SmallKnob, .x = 180, .y = 45},
    {.itemClass = ItemClass::IndicatorKnob, .x = 204, .y = 37},
    {.itemClass = ItemClass::DefaultText, .x = 46, .y = 17, .size = 47, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::GreenLed, .x = 241, .y = 49, .role = ItemRole::StateLed},
    {.itemClass = ItemClass::LFOBGraph, .x = 200, .y = 5, .params = kLfobBound10},
    {.itemClass = ItemClass::DefaultText, .x = 136, .y = 11, .size = 32, .params = BoundParams(2, 1)},
};
// Ties the eight LFOB parameters, five jacks and twelve panel items together.
constexpr ModuleTypeSpec kLfobType = {
    25, "LFOB", "LFO B", 461, 5, {{0, 37, 2, 0, 0, 0, 7, 4, 38, 50}}, kLfobParams, kLfobOrder, kLfobJacks, kLfobItems};

// "LFOC"
constexpr ParamSpec kLfocParams[] = {
    {"Rate", 127, 64, {ParamTextLfoRate, 1}}, {"Range", 2, 1, ParamTextLfoRange, kNoMorph},
    {"Waveform", 4, 0, ParamTextWaveSawN},    {"Rate MA", 127, 0},
    {"Mono", 1, 0, ParamTextOnOff, kNoMorph}, {"Mute", 1, 0, ParamTextOnOff},
};
// There are six parameters, without KBT or Phase. Waveform here uses ParamTextWaveSawN, while
// LFOA's Waveform has no text function.
constexpr uint8_t kLfocOrder[] = {0, 1, 2, 3, 4, 5};
// The slave output sits at x 4 instead of the x 7 used by LFOA and LFOB.
constexpr JackSpec kLfocJacks[] = {
    {kIn, kControl, 29, 38},
    {kOut, kControl, 238, 42},
    {kOut, kSlave, 4, 42},
};
// There is no graph item, and the LED sits lower at y 33 to line up with the outputs at y 42.
constexpr ItemSpec kLfocItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 98, .y = 20},
    {.itemClass = ItemClass::VerticalRadioButton, .x = 131, .y = 9, .count = 3, .size = 20, .text = "Sub,Lo,Hi"},
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 156, .y = 5, .count = 5, .size = 19, .picture = 302},
    {.itemClass = ItemClass::SmallKnob, .x = 47, .y = 35},
    {.itemClass = ItemClass::CheckButton, .x = 178, .y = 31, .size = 28, .text = "Mono"},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 41, .size = 15, .text = "M"},
    {.itemClass = ItemClass::DefaultText, .x = 49, .y = 17, .size = 47, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::GreenLed, .x = 241, .y = 33, .role = ItemRole::StateLed},
};
// Ties the six LFOC parameters, three jacks and eight items together.
constexpr ModuleTypeSpec kLfocType = {
    26, "LFOC", "LFO C", 462, 4, {{0, 46, 2, 0, 0, 0, 7, 2, 66, 42}}, kLfocParams, kLfocOrder, kLfocJacks, kLfocItems};

// "LFOSlvA"
constexpr ParamSpec kLfohParams[] = {
    {"Rate mul", 127, 64, ParamTextCentred},  {"Phase", 127, 64, ParamTextPhase}, {"Waveform", 4, 0, ParamTextWaveSawN},
    {"Mono", 1, 0, ParamTextOnOff, kNoMorph}, {"Mute", 1, 0, ParamTextOnOff},
};
// Keeps the declaration order for the five parameters.
constexpr uint8_t kLfohOrder[] = {0, 1, 2, 3, 4};
// Takes a slave input at the top left and a logic input below it, with a single control output.
constexpr JackSpec kLfohJacks[] = {
    {kIn, kSlave, 7, 21},
    {kIn, kLogic, 7, 42},
    {kOut, kControl, 238, 42},
};
// Rate mul is shown by a SlaveLfoText item rather than the DefaultText used for the master LFO
// rates. The graph is given BoundParams(0, 3).
constexpr ItemSpec kLfohItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 88, .y = 22},
    {.itemClass = ItemClass::MediumKnob, .x = 172, .y = 5},
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 122, .y = 37, .count = 5, .size = 19, .picture = 302},
    {.itemClass = ItemClass::CheckButton, .x = 48, .y = 40, .size = 28, .text = "Mono"},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 41, .size = 15, .text = "M"},
    {.itemClass = ItemClass::SlaveLfoText, .x = 40, .y = 18, .size = 47, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::GreenLed, .x = 241, .y = 33, .role = ItemRole::StateLed},
    {.itemClass = ItemClass::SlaveLFOAGraph, .x = 200, .y = 5, .params = BoundParams(0, 3)},
    {.itemClass = ItemClass::DefaultText, .x = 139, .y = 12, .size = 31, .params = BoundParams(1, 1)},
};
// Ties the LFOSlvA tables into one spec.
constexpr ModuleTypeSpec kLfohType = {
    80,          "LFOSlvA",  "LFO Slave A", 467,       4, {{0, 38, 257, 0, 0, 0, 6, 3, 69, 39}},
    kLfohParams, kLfohOrder, kLfohJacks,    kLfohItems};

// "LFOSlvB"
constexpr ParamSpec kLfodParams[] = {
    {"Rate mul", 127, 64, ParamTextCentred},
};
// Shared by LFOSlvB through LFOSlvE and by RndStepGen.
constexpr uint8_t kLfodOrder[] = {0};
// Shared by the same five types. Moving these jacks moves them on every one of those panels.
constexpr JackSpec kLfodJacks[] = {
    {kIn, kSlave, 112, 8},
    {kOut, kControl, 238, 12},
};
// Used by LFOSlvB through LFOSlvE. RndStepGen keeps its own copy in kRandombItems, so a layout
// change here does not reach it.
constexpr ItemSpec kLfodItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 181, .y = 5},
    {.itemClass = ItemClass::SlaveLfoText, .x = 131, .y = 7, .size = 47, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::GreenLed, .x = 241, .y = 3, .role = ItemRole::StateLed},
};
// The first of four types built on the kLfod arrays.
constexpr ModuleTypeSpec kLfodType = {
    27,          "LFOSlvB",  "LFO Slave B", 463,       2, {{0, 11, 257, 0, 0, 0, 1, 2, 12, 23}},
    kLfodParams, kLfodOrder, kLfodJacks,    kLfodItems};

// "LFOSlvC"
// The panel and tables of "LFOSlvB".
constexpr ModuleTypeSpec kLfoeType = {
    28,          "LFOSlvC",  "LFO Slave C", 464,       2, {{0, 24, 257, 0, 0, 0, 5, 2, 25, 23}},
    kLfodParams, kLfodOrder, kLfodJacks,    kLfodItems};

// "LFOSlvD"
// The panel and tables of "LFOSlvB".
constexpr ModuleTypeSpec kLfofType = {
    29,          "LFOSlvD",  "LFO Slave D", 465,       2, {{0, 11, 257, 0, 0, 0, 2, 2, 12, 23}},
    kLfodParams, kLfodOrder, kLfodJacks,    kLfodItems};

// "LFOSlvE"
// The panel and tables of "LFOSlvB".
constexpr ModuleTypeSpec kLfogType = {
    30,          "LFOSlvE",  "LFO Slave E", 466,       2, {{0, 10, 257, 0, 0, 0, 2, 2, 11, 23}},
    kLfodParams, kLfodOrder, kLfodJacks,    kLfodItems};

// "ClkGen"
constexpr ParamSpec kClkgenParams[] = {
    {"Rate", 127, 64, ParamTextClockBpm},
    {"Active", 1, 1, ParamTextOnOff, kNoMorph},
};
// Keeps the declaration order, Rate then Active.
constexpr uint8_t kClkgenOrder[] = {0, 1};
// Has one logic input, three logic outputs down the right edge at y 3, 16 and 29, and a slave
// output on the left for the slave types' kSlave inputs.
constexpr JackSpec kClkgenJacks[] = {
    {kIn, kLogic, 7, 15},  {kOut, kLogic, 238, 3},  {kOut, kLogic, 238, 16},
    {kOut, kSlave, 7, 29}, {kOut, kLogic, 238, 29},
};
// The On check button pairs with Active, which starts at 1. The other on/off parameters in this
// file start at 0.
constexpr ItemSpec kClkgenItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 128, .y = 17},
    {.itemClass = ItemClass::CheckButton, .x = 154, .y = 19, .size = 25, .text = "On"},
    {.itemClass = ItemClass::DefaultText, .x = 70, .y = 19, .size = 55, .params = BoundParams(0, 1)},
};
// The default Rate of 64 reads 120 BPM through ParamTextClockBpm.
constexpr ModuleTypeSpec kClkgenType = {
    68,           "ClkGen",     "Clock generator", 429, 3, {{0, 31, 4, 0, 0, 0, 6, 4, 28, 26}}, kClkgenParams,
    kClkgenOrder, kClkgenJacks, kClkgenItems};

// "ClkRndGen"
constexpr ParamSpec kRandomaParams[] = {
    {"Mono", 1, 0, ParamTextOnOff, kNoMorph},
    {"Color", 1, 0, ParamTextRandomColor},
};
// Keeps the declaration order, Mono then Color.
constexpr uint8_t kRandomaOrder[] = {0, 1};
// Takes a logic input and gives a control output on the same row at y 8.
constexpr JackSpec kRandomaJacks[] = {
    {kIn, kLogic, 200, 8},
    {kOut, kControl, 238, 8},
};
// Has only the two check buttons and no knob or text.
constexpr ItemSpec kRandomaItems[] = {
    {.itemClass = ItemClass::CheckButton, .x = 108, .y = 7, .size = 28, .text = "Mono"},
    {.itemClass = ItemClass::CheckButton, .x = 138, .y = 7, .size = 28, .text = "Col"},
};
// Ties the two ClkRndGen parameters, two jacks and two check buttons together.
constexpr ModuleTypeSpec kRandomaType = {33,
                                         "ClkRndGen",
                                         "Clocked random step generator",
                                         486,
                                         2,
                                         {{0, 19, 1, 0, 0, 0, 3, 4, 22, 26}},
                                         kRandomaParams,
                                         kRandomaOrder,
                                         kRandomaJacks,
                                         kRandomaItems};

// "RndStepGen"
// The slave LFO layout of "LFOSlvB".
constexpr ItemSpec kRandombItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 181, .y = 5},
    {.itemClass = ItemClass::SlaveLfoText, .x = 131, .y = 7, .size = 47, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::GreenLed, .x = 241, .y = 3, .role = ItemRole::StateLed},
};
// Reuses kLfodParams, kLfodOrder and kLfodJacks, so it has the Rate mul parameter and the slave
// input at x 112. Only its items come from kRandombItems, which hold the same values as
// kLfodItems, so keeping the two panels alike means editing both.
constexpr ModuleTypeSpec kRandombType = {34,
                                         "RndStepGen",
                                         "Random step generator",
                                         487,
                                         2,
                                         {{0, 19, 257, 0, 0, 0, 3, 5, 23, 23}},
                                         kLfodParams,
                                         kLfodOrder,
                                         kLfodJacks,
                                         kRandombItems};

// "RandomGen"
constexpr ParamSpec kRandomdParams[] = {
    {"Rate mul", 127, 64, ParamTextCentred},
};
// RandomGen has its own copies of the single-parameter tables rather than sharing the kLfod
// arrays.
constexpr uint8_t kRandomdOrder[] = {0};
// Matches kLfodJacks except that the slave input sits at x 104.
constexpr JackSpec kRandomdJacks[] = {
    {kIn, kSlave, 104, 8},
    {kOut, kControl, 238, 12},
};
// Differs from kLfodItems by a wider text field (55) starting at x 123.
constexpr ItemSpec kRandomdItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 181, .y = 5},
    {.itemClass = ItemClass::SlaveLfoText, .x = 123, .y = 7, .size = 55, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::GreenLed, .x = 241, .y = 3, .role = ItemRole::StateLed},
};
// Builds on its own tables, so edits to the kLfod arrays do not reach RandomGen.
constexpr ModuleTypeSpec kRandomdType = {
    110,           "RandomGen",   "Random generator", 489, 2, {{0, 45, 257, 0, 0, 0, 7, 5, 43, 23}}, kRandomdParams,
    kRandomdOrder, kRandomdJacks, kRandomdItems};

// "RndPulsGen"
constexpr ParamSpec kRandomcParams[] = {
    {"Density", 127, 64},
};
// Density is the only parameter.
constexpr uint8_t kRandomcOrder[] = {0};
// There is a single logic output and no inputs.
constexpr JackSpec kRandomcJacks[] = {
    {kOut, kLogic, 238, 12},
};
// There is no text item, only the Density knob and the LED.
constexpr ItemSpec kRandomcItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 181, .y = 5},
    {.itemClass = ItemClass::GreenLed, .x = 241, .y = 3, .role = ItemRole::StateLed},
};
// Ties Density, one output and two items together.
constexpr ModuleTypeSpec kRandomcType = {35,
                                         "RndPulsGen",
                                         "Random puls generator",
                                         488,
                                         2,
                                         {{0, 10, 1, 0, 0, 0, 3, 2, 11, 22}},
                                         kRandomcParams,
                                         kRandomcOrder,
                                         kRandomcJacks,
                                         kRandomcItems};

// "PatternGen"
constexpr ParamSpec kLooprndParams[] = {
    {"Pattern", 127, 0},
    {"Bank", 127, 0},
    {"Delta", 1, 0, ParamTextPatternDelta},
    {"Step", 127, 15, ParamTextPatternStep},
    {"Mono", 1, 0, ParamTextOnOff},
};
// Puts Step (3) before Delta (2), while the other indices keep their declared position.
constexpr uint8_t kLooprndOrder[] = {0, 1, 3, 2, 4};
// Two logic inputs and a control input sit on the left, with the control output at the right edge.
constexpr JackSpec kLooprndJacks[] = {
    {kIn, kLogic, 8, 41},
    {kIn, kLogic, 35, 41},
    {kIn, kControl, 73, 25},
    {kOut, kControl, 238, 42},
};
// Pattern and Bank each have a text item at y 14 above their knobs, bound to parameters 0 and 1.
// Step's value appears in the text at x 177, bound to parameter 3, beside the UpDownButton.
constexpr ItemSpec kLooprndItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 102, .y = 31},
    {.itemClass = ItemClass::MediumKnob, .x = 141, .y = 31},
    {.itemClass = ItemClass::CheckButton, .x = 227, .y = 14, .size = 25, .text = "Low"},
    {.itemClass = ItemClass::UpDownButton, .x = 203, .y = 16},
    {.itemClass = ItemClass::CheckButton, .x = 181, .y = 41, .size = 28, .text = "Mono"},
    {.itemClass = ItemClass::DefaultText, .x = 177, .y = 19, .size = 25, .params = BoundParams(3, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 101, .y = 14, .size = 25, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 140, .y = 14, .size = 25, .params = BoundParams(1, 1)},
};
// Ties the five pattern generator parameters, four jacks and eight items together.
constexpr ModuleTypeSpec kLooprndType = {99,
                                         "PatternGen",
                                         "Clocked pattern generator",
                                         469,
                                         4,
                                         {{0, 73, 1, 0, 0, 0, 7, 5, 56, 38}},
                                         kLooprndParams,
                                         kLooprndOrder,
                                         kLooprndJacks,
                                         kLooprndItems};

} // namespace

// Each constructor only passes its file-local constexpr table to CBuildModuleOf.
CBModuleLfoa::CBModuleLfoa() : CBuildModuleOf(kLfoaType) { }

CBModuleLfob::CBModuleLfob() : CBuildModuleOf(kLfobType) { }

CBModuleLfoc::CBModuleLfoc() : CBuildModuleOf(kLfocType) { }

CBModuleLfoh::CBModuleLfoh() : CBuildModuleOf(kLfohType) { }

CBModuleLfod::CBModuleLfod() : CBuildModuleOf(kLfodType) { }

CBModuleLfoe::CBModuleLfoe() : CBuildModuleOf(kLfoeType) { }

CBModuleLfof::CBModuleLfof() : CBuildModuleOf(kLfofType) { }

CBModuleLfog::CBModuleLfog() : CBuildModuleOf(kLfogType) { }

CBModuleClkgen::CBModuleClkgen() : CBuildModuleOf(kClkgenType) { }

CBModuleRandoma::CBModuleRandoma() : CBuildModuleOf(kRandomaType) { }

CBModuleRandomb::CBModuleRandomb() : CBuildModuleOf(kRandombType) { }

CBModuleRandomd::CBModuleRandomd() : CBuildModuleOf(kRandomdType) { }

CBModuleRandomc::CBModuleRandomc() : CBuildModuleOf(kRandomcType) { }

CBModuleLooprnd::CBModuleLooprnd() : CBuildModuleOf(kLooprndType) { }
