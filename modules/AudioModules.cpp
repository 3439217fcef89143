/*
 * Turns raw 8-bit parameter values into display text for a group of audio-processing modules, and
 * describes each of those module types as constant tables. Each module has a ParamSpec array, some
 * entries carrying one of the text functions defined here. It also has an order array that is a
 * permutation of its parameter positions, a JackSpec array and an ItemSpec array of panel items. A
 * ModuleTypeSpec joins these with the type's names and numbers. Each module class's constructor
 * only passes its spec to CBuildModuleOf, so a module is changed by editing its tables rather than
 * its class.
 */
#include "modules/AudioModules.h"

#include "modules/ModuleTableNames.h"
#include "panels/ParamTextFunctions.h"
#include "synth/protocol/NumberText.h"

#include <cmath>

namespace {

// Callers pass v - offset computed from a uint8_t, which is promoted to int, so negative results
// survive: Decibels(18 - 30) gives "-12dB", with no space before the unit.
std::string Decibels(int32_t db)
{
    return IntToString(db) + "dB";
}

} // namespace

// Values 0..11 show as "1".."12", one more than the stored value. Every value from 12 up reads
// "Off", including 12, the figure in the Quantizer spec.
std::string ParamTextBits(uint8_t v)
{
    return v < 12 ? IntToString(v + 1) : "Off";
}

// Divides by 48 and shows two decimals: 64 gives 64/48 ≈ 1.333, so "1.33ms", and 127 gives about
// 2.65ms.
std::string ParamTextDelayTime(uint8_t v)
{
    return FloatToString(v / 48.0, 2) + "ms";
}

// Only 0 and 1 are tested, so any value from 2 up reads "Full".
std::string ParamTextDiodeType(uint8_t v)
{
    return v == 0 ? "Off" : v == 1 ? "Half" : "Full";
}

// All the formatting is done by ParamTextLfoRate; this wrapper only fixes its second argument at
// 1.
std::string ParamTextPhaserRate(uint8_t v)
{
    return ParamTextLfoRate(v, 1);
}

// As with the diode text, any value other than 0 and 1 falls through to "Shift up".
std::string ParamTextShift(uint8_t v)
{
    return v == 0 ? "No shift" : v == 1 ? "Shift down" : "Shift up";
}

// Any nonzero value reads "Invert".
std::string ParamTextInvert(uint8_t v)
{
    return v == 0 ? "No invert" : "Invert";
}

std::string ParamTextShaperCurve(uint8_t v)
{
    static const char* const kNames[] = {"Log2", "Log1", "Lin", "Exp1", "Exp2"};
    // The index is clamped to 4, so a value past the table's five names reads "Exp2" instead of
    // indexing out of bounds.
    return kNames[v < 4 ? v : 4];
}

// Zero is a special case. Otherwise the time is 0.5 ms doubled every 12 steps: v = 12 gives 1.0, v
// = 60 gives 16.0, v = 127 gives about 767.
std::string ParamTextDynAttack(uint8_t v)
{
    if (v == 0)
        return "Fast";
    const double ms = 0.5 * std::pow(2.0, v / 12.0);
    // Decimal places shrink as the time grows: under 10 ms two places ("1.00m"), under 100 ms one
    // ("16.0m"), otherwise none ("767m"). The unit is written as just "m".
    return FloatToString(ms, ms < 10.0 ? 2 : ms < 100.0 ? 1 : 0) + "m";
}

std::string ParamTextDynRelease(uint8_t v)
{
    // 0.125 s doubled every 20 steps: v = 0 gives 0.125 s, v = 60 gives 1.0 s, v = 127 gives about
    // 10.2 s.
    const double s = 0.125 * std::pow(2.0, v / 20.0);
    // Ten seconds and above get one decimal, so v = 127 shows about "10.2s".
    if (s >= 10.0)
        return FloatToString(s, 1) + "s";
    // From 1 s to under 10 s two decimals are used, e.g. v = 60 shows "1.00s".
    if (s >= 1.0)
        return FloatToString(s, 2) + "s";
    // Below one second the value is converted to milliseconds with no decimals, so v = 0 shows
    // "125m".
    return FloatToString(s * 1000.0, 0) + "m";
}

std::string ParamTextCompThreshold(uint8_t v)
{
    // 42, the figure in the Compressor spec's second field, reads "Off". Every other value is
    // offset by 30, so 18 gives "-12dB" and 0 gives "-30dB".
    return v == 42 ? "Off" : Decibels(v - 30);
}

std::string ParamTextDynRatio(uint8_t v)
{
    // Two decades of the same 35 steps: 1.0 .. 9.5, then 10 .. 80.
    const int32_t r = v % 35;
    // Within a decade, r 0..9 maps to 10..19 in steps of 1, r 10..24 to 20..48 in steps of 2, and
    // r 25..34 to 50..95 in steps of 5.
    const int32_t x = r < 10 ? r + 10 : r < 25 ? 2 * r : 5 * r - 75;
    // The first decade divides by ten and keeps one decimal: v = 0 gives "1.0:1", v = 34 gives
    // "9.5:1". From v = 35 the whole number is shown: v = 35 gives "10:1", v = 66 (r = 31) gives
    // "80:1".
    return (v < 35 ? FloatToString(x / 10.0, 1) : IntToString(x)) + ":1";
}

std::string ParamTextRefLevel(uint8_t v)
{
    // Same 30-step offset as the compressor threshold but with no "Off" value: 30 gives "0dB", 0
    // gives "-30dB".
    return Decibels(v - 30);
}

std::string ParamTextLimiter(uint8_t v)
{
    // 24 reads "Off". Below it the offset is 12, so 0 gives "-12dB" and 12 gives "0dB".
    return v == 24 ? "Off" : Decibels(v - 12);
}

std::string ParamTextExpThreshold(uint8_t v)
{
    // 0 reads "Off". From 1 up the offset is 84, so 24 gives "-60dB" and 84 gives "0dB". The
    // Expander's Gate reuses this text, where 72 reads "-12dB".
    return v == 0 ? "Off" : Decibels(v - 84);
}

std::string ParamTextGateHold(uint8_t v)
{
    // Each step is 4 units and 0 reads "Off", so 1 gives "4m" and 127 gives "508m".
    return v == 0 ? "Off" : IntToString(4 * v) + "m";
}

std::string ParamTextRingModDepth(uint8_t v)
{
    // Three values have names: 0, 64 and 127. Every other value shows as its plain number.
    if (v == 0)
        return "None";
    if (v == 64)
        return "AM";
    if (v == 127)
        return "RM";
    return IntToString(v);
}

namespace {

using namespace ModuleTableNames;

// "Clip"
constexpr ParamSpec kDistaParams[] = {
    {"Clip MA", 127, 0},
    {"Clip", 127, 0},
    {"Symmetry", 1, 0, ParamTextOnOff},
};
// The order arrays hold the positions 0..n-1 of the module's parameter array; here they stay in
// declaration order.
constexpr uint8_t kDistaOrder[] = {0, 1, 2};
constexpr JackSpec kDistaJacks[] = {
    {kIn, kAudio, 200, 27},
    {kIn, kAudio, 65, 21},
    {kOut, kAudio, 238, 27},
};
// Named for the item it serves, index 3 of kDistaItems (the graph). That item gets this explicit
// array where the other graphs use BoundParams.
constexpr uint8_t kDistaBound3[] = {2, 1};
// Items use designated initializers, so every field not named keeps its default value.
constexpr ItemSpec kDistaItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 83, .y = 19},
    {.itemClass = ItemClass::BigKnob, .x = 115, .y = 12},
    {.itemClass = ItemClass::CheckButton, .x = 31, .y = 20, .size = 25, .text = "Sym"},
    {.itemClass = ItemClass::DistAGraph, .x = 155, .y = 3, .params = kDistaBound3},
};
// The first string matches the section comment, and the second is a longer title (compare "Delay"
// with "Delay line").
constexpr ModuleTypeSpec kDistaType = {
    61,           "Clip",      "Clip",      437,        3, {{12, 0, 1, 1, 2, 13, 0, 0, 0, 30}},
    kDistaParams, kDistaOrder, kDistaJacks, kDistaItems};

// "Overdrive"
constexpr ParamSpec kDistbParams[] = {
    {"Overdrv MA", 127, 0},
    {"Overdrive", 127, 0},
};
constexpr uint8_t kDistbOrder[] = {0, 1};
constexpr JackSpec kDistbJacks[] = {
    {kIn, kAudio, 200, 27},
    {kIn, kControl, 65, 22},
    {kOut, kAudio, 238, 27},
};
constexpr ItemSpec kDistbItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 83, .y = 19},
    {.itemClass = ItemClass::BigKnob, .x = 115, .y = 12},
    {.itemClass = ItemClass::DistBGraph, .x = 155, .y = 3, .params = BoundParams(1, 1)},
};
constexpr ModuleTypeSpec kDistbType = {
    62,           "Overdrive", "Overdrive", 438,        3, {{25, 25, 1, 0, 3, 26, 4, 2, 34, 26}},
    kDistbParams, kDistbOrder, kDistbJacks, kDistbItems};

// "WaveWrap"
constexpr ParamSpec kWraperParams[] = {
    {"Wrap MA", 127, 0},
    {"Wrap gain", 127, 0},
};
constexpr uint8_t kWraperOrder[] = {0, 1};
constexpr JackSpec kWraperJacks[] = {
    {kIn, kAudio, 200, 27},
    {kIn, kAudio, 65, 22},
    {kOut, kAudio, 238, 27},
};
constexpr ItemSpec kWraperItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 83, .y = 19},
    {.itemClass = ItemClass::BigKnob, .x = 115, .y = 12},
    {.itemClass = ItemClass::WrapGraph, .x = 155, .y = 3, .params = BoundParams(1, 1)},
};
constexpr ModuleTypeSpec kWraperType = {
    74,           "WaveWrap",   "Wave Wrapper", 508, 3, {{21, 0, 1, 1, 2, 22, 0, 0, 0, 26}}, kWraperParams,
    kWraperOrder, kWraperJacks, kWraperItems};

// "Quantizer"
constexpr ParamSpec kQuantParams[] = {
    {"Bits", 12, 12, ParamTextBits},
};
constexpr uint8_t kQuantOrder[] = {0};
constexpr JackSpec kQuantJacks[] = {
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
constexpr ItemSpec kQuantItems[] = {
    {.itemClass = ItemClass::UpDownButton, .x = 173, .y = 5},
    {.itemClass = ItemClass::DefaultText, .x = 139, .y = 8, .size = 32, .params = BoundParams(0, 1)},
};
constexpr ModuleTypeSpec kQuantType = {
    54,           "Quantizer", "Quantizer", 485,        2, {{4, 0, 1, 1, 0, 5, 0, 0, 0, 22}},
    kQuantParams, kQuantOrder, kQuantJacks, kQuantItems};

// "Delay"
constexpr ParamSpec kDelayParams[] = {
    {"Time MA", 127, 0},
    {"Time", 127, 64, ParamTextDelayTime},
};
constexpr uint8_t kDelayOrder[] = {0, 1};
constexpr JackSpec kDelayJacks[] = {
    {kIn, kAudio, 200, 27},
    {kIn, kControl, 68, 22},
    {kOut, kAudio, 238, 4},
    {kOut, kAudio, 238, 27},
};
constexpr ItemSpec kDelayItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 86, .y = 20},
    {.itemClass = ItemClass::MediumKnob, .x = 162, .y = 14},
    {.itemClass = ItemClass::DefaultText, .x = 113, .y = 16, .size = 47, .params = BoundParams(1, 1)},
};
constexpr ModuleTypeSpec kDelayType = {
    78,           "Delay",     "Delay line", 435,        3, {{60, 11, 2, 133, 131, 55, 3, 2, 12, 26}},
    kDelayParams, kDelayOrder, kDelayJacks,  kDelayItems};

// "Sample&Hold"
constexpr JackSpec kShJacks[] = {
    {kIn, kLogic, 164, 8},
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
// Sample&Hold has empty parameter, order and item arrays; the module consists only of its three
// jacks.
constexpr ModuleTypeSpec kShType = {
    53, "Sample&Hold", "Sample and hold", 496, 2, {{8, 0, 1, 0, 1, 9, 0, 0, 0, 18}}, {}, {}, kShJacks, {}};

// "Diode"
constexpr ParamSpec kDiodParams[] = {
    {"Type", 2, 0, ParamTextDiodeType},
};
constexpr uint8_t kDiodOrder[] = {0};
constexpr JackSpec kDiodJacks[] = {
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
constexpr ItemSpec kDiodItems[] = {
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 105, .y = 7, .count = 3, .size = 25, .picture = 309},
};
constexpr ModuleTypeSpec kDiodType = {
    82,          "Diode",    "Diode processing", 436,       2, {{5, 0, 1, 0, 0, 6, 0, 0, 0, 22}},
    kDiodParams, kDiodOrder, kDiodJacks,         kDiodItems};

// "StChorus"
constexpr ParamSpec kUnisonParams[] = {
    {"Detune", 127, 64},
    {"Amount", 127, 64},
    {"Bypass", 1, 0, ParamTextOnOff},
};
constexpr uint8_t kUnisonOrder[] = {0, 1, 2};
constexpr JackSpec kUnisonJacks[] = {
    {kIn, kAudio, 200, 15},
    {kOut, kAudio, 238, 4},
    {kOut, kAudio, 238, 27},
};
constexpr ItemSpec kUnisonItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 101, .y = 16},
    {.itemClass = ItemClass::MediumKnob, .x = 142, .y = 16},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 14, .size = 15, .text = "B"},
};
constexpr ModuleTypeSpec kUnisonType = {
    94,           "StChorus",   "Stereo chorus", 504, 3, {{60, 47, 2, 264, 145, 61, 2, 12, 48, 30}}, kUnisonParams,
    kUnisonOrder, kUnisonJacks, kUnisonItems};

// "Phaser"
constexpr ParamSpec kAllpassParams[] = {
    {"Phase Rate", 127, 60, ParamTextPhaserRate},
    {"Phaser LFO", 1, 1, ParamTextOnOff},
    {"C freq MA", 127, 0},
    {"Center frq", 127, 64, ParamTextFreq100To16k},
    {"Spread MA", 127, 0},
    {"Feedback", 127, 64, ParamTextBipolar},
    {"Peaks", 5, 2, ParamTextNumberPlusOne},
    {"Spread", 127, 64},
    {"Bypass", 1, 0, ParamTextOnOff},
    {"Depth", 127, 64},
    {"Input Lvl", 127, 127},
};
// A permutation of all eleven parameter positions: Depth (9) comes second, Input Lvl (10) seventh,
// and the LFO switch, the two MA amounts and Bypass are placed last.
constexpr uint8_t kAllpassOrder[] = {0, 9, 3, 5, 7, 6, 10, 1, 2, 4, 8};
constexpr JackSpec kAllpassJacks[] = {
    {kIn, kAudio, 198, 86},
    {kIn, kControl, 89, 83},
    {kIn, kControl, 209, 55},
    {kOut, kAudio, 238, 86},
};
// Named for item 15 of kAllpassItems, the phaser graph, which receives these three values as its
// params.
constexpr uint8_t kAllpassBound15[] = {7, 5, 6};
constexpr ItemSpec kAllpassItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 14, .y = 54},
    {.itemClass = ItemClass::CheckButton, .x = 53, .y = 78, .size = 25, .text = "LFO"},
    {.itemClass = ItemClass::SmallKnob, .x = 107, .y = 80},
    {.itemClass = ItemClass::BigKnob, .x = 93, .y = 40},
    {.itemClass = ItemClass::SmallKnob, .x = 226, .y = 53},
    {.itemClass = ItemClass::IndicatorKnob, .x = 148, .y = 24},
    {.itemClass = ItemClass::UpDownButton, .x = 157, .y = 75},
    {.itemClass = ItemClass::MediumKnob, .x = 182, .y = 51},
    {.itemClass = ItemClass::CheckButton, .x = 220, .y = 85, .size = 15, .text = "B"},
    {.itemClass = ItemClass::MediumKnob, .x = 55, .y = 38},
    {.itemClass = ItemClass::SmallKnob, .x = 172, .y = 81},
    {.itemClass = ItemClass::DefaultText, .x = 6, .y = 35, .size = 46, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 86, .y = 21, .size = 47, .params = BoundParams(3, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 142, .y = 78, .size = 13, .params = BoundParams(6, 1)},
    {.itemClass = ItemClass::ClipLed, .x = 241, .y = 78, .role = ItemRole::StateLed},
    {.itemClass = ItemClass::PhaserGraph, .x = 188, .y = 3, .params = kAllpassBound15},
};
constexpr ModuleTypeSpec kAllpassType = {
    102,           "Phaser",      "Phaser",     421, 7, {{86, 36, 1, 9, 12, 87, 8, 4, 37, 62}}, kAllpassParams,
    kAllpassOrder, kAllpassJacks, kAllpassItems};

// "InvLevShift"
constexpr ParamSpec kBalunParams[] = {
    {"Shift", 2, 2, ParamTextShift},
    {"Invert", 1, 0, ParamTextInvert},
};
// Reverses the declaration order, so Invert (position 1) comes before Shift (position 0).
constexpr uint8_t kBalunOrder[] = {1, 0};
constexpr JackSpec kBalunJacks[] = {
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
constexpr ItemSpec kBalunItems[] = {
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 119, .y = 6, .count = 3, .size = 25, .picture = 308},
    {.itemClass = ItemClass::CheckButton, .x = 87, .y = 6, .size = 25, .text = "Inv"},
};
constexpr ModuleTypeSpec kBalunType = {57,
                                       "InvLevShift",
                                       "Level shifter / Inverter",
                                       426,
                                       2,
                                       {{4, 0, 1, 1, 1, 5, 0, 0, 0, 26}},
                                       kBalunParams,
                                       kBalunOrder,
                                       kBalunJacks,
                                       kBalunItems};

// "Shaper"
constexpr ParamSpec kVeldynParams[] = {
    {"Curve", 4, 2, ParamTextShaperCurve},
};
constexpr uint8_t kVeldynOrder[] = {0};
constexpr JackSpec kVeldynJacks[] = {
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
constexpr ItemSpec kVeldynItems[] = {
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 85, .y = 7, .count = 5, .size = 22, .picture = 310},
};
constexpr ModuleTypeSpec kVeldynType = {
    83,           "Shaper",     "Signal shaper", 506, 2, {{15, 0, 1, 3, 1, 17, 0, 0, 0, 22}}, kVeldynParams,
    kVeldynOrder, kVeldynJacks, kVeldynItems};

// "Compressor"
constexpr ParamSpec kCompresParams[] = {
    {"Attack", 127, 0, ParamTextDynAttack, kNoMorph},
    {"Release", 127, 20, ParamTextDynRelease, kNoMorph},
    {"Threshold", 42, 18, ParamTextCompThreshold, kNoMorph},
    {"Ratio", 66, 20, ParamTextDynRatio, kNoMorph},
    {"Ref Level", 42, 30, ParamTextRefLevel, kNoMorph},
    {"Limiter", 24, 12, ParamTextLimiter, kNoMorph},
    {"SC Active", 1, 0, ParamTextOnOff, kNoMorph},
    {"SC Monitor", 1, 0, ParamTextOnOff, kNoMorph},
    {"Bypass", 1, 0, ParamTextOnOff, kNoMorph},
};
// kNoMorph, the fifth ParamSpec field, is set only on the Compressor and Expander parameters in
// this file.
constexpr uint8_t kCompresOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr JackSpec kCompresJacks[] = {
    {kIn, kAudio, 4, 16}, {kIn, kAudio, 4, 33}, {kIn, kAudio, 29, 16}, {kOut, kAudio, 238, 69}, {kOut, kAudio, 238, 87},
};
constexpr ItemSpec kCompresItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 9, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 48, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 86, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 121, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 157, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 199, .y = 78},
    {.itemClass = ItemClass::CheckButton, .x = 32, .y = 33, .size = 27, .text = "Act"},
    {.itemClass = ItemClass::CheckButton, .x = 66, .y = 33, .size = 27, .text = "Mon"},
    {.itemClass = ItemClass::CheckButton, .x = 237, .y = 52, .size = 15, .text = "B"},
    {.itemClass = ItemClass::DefaultText, .x = 2, .y = 61, .size = 38, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 42, .y = 61, .size = 35, .params = BoundParams(1, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 79, .y = 61, .size = 37, .params = BoundParams(2, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 118, .y = 61, .size = 30, .params = BoundParams(3, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 150, .y = 61, .size = 37, .params = BoundParams(4, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 192, .y = 61, .size = 37, .params = BoundParams(5, 1)},
    {.itemClass = ItemClass::CompressorGraph, .x = 97, .y = 3, .params = BoundParams(0, 9)},
    {.itemClass = ItemClass::CompMeter, .x = 150, .y = 14},
    {.itemClass = ItemClass::GreenLed, .x = 217, .y = 35},
};
// Compressor and Expander share the attack, release, ratio and on/off text functions. Only their
// threshold columns and the Expander's gate entries differ.
constexpr ModuleTypeSpec kCompresType = {21,
                                         "Compressor",
                                         "Compressor",
                                         432,
                                         7,
                                         {{65, 0, 2, 8, 8, 66, 0, 0, 0, 54}},
                                         kCompresParams,
                                         kCompresOrder,
                                         kCompresJacks,
                                         kCompresItems};

// "Expander"
constexpr ParamSpec kExpandParams[] = {
    {"Attack", 127, 0, ParamTextDynAttack, kNoMorph},
    {"Release", 127, 20, ParamTextDynRelease, kNoMorph},
    {"Threshold", 84, 24, ParamTextExpThreshold, kNoMorph},
    {"Ratio", 66, 20, ParamTextDynRatio, kNoMorph},
    {"Gate", 72, 0, ParamTextExpThreshold, kNoMorph},
    {"Gate Hold", 127, 0, ParamTextGateHold, kNoMorph},
    {"SC Active", 1, 0, ParamTextOnOff, kNoMorph},
    {"SC Monitor", 1, 0, ParamTextOnOff, kNoMorph},
    {"Bypass", 1, 0, ParamTextOnOff, kNoMorph},
};
constexpr uint8_t kExpandOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr JackSpec kExpandJacks[] = {
    {kIn, kAudio, 4, 18}, {kIn, kAudio, 4, 35}, {kIn, kAudio, 30, 18}, {kOut, kAudio, 238, 68}, {kOut, kAudio, 238, 87},
};
constexpr ItemSpec kExpandItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 9, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 48, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 86, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 121, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 161, .y = 78},
    {.itemClass = ItemClass::MediumKnob, .x = 200, .y = 78},
    {.itemClass = ItemClass::CheckButton, .x = 31, .y = 35, .size = 25, .text = "Act"},
    {.itemClass = ItemClass::CheckButton, .x = 66, .y = 35, .size = 25, .text = "Mon"},
    {.itemClass = ItemClass::CheckButton, .x = 237, .y = 52, .size = 15, .text = "B"},
    {.itemClass = ItemClass::DefaultText, .x = 2, .y = 62, .size = 38, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 42, .y = 62, .size = 35, .params = BoundParams(1, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 79, .y = 62, .size = 37, .params = BoundParams(2, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 118, .y = 62, .size = 30, .params = BoundParams(3, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 154, .y = 62, .size = 37, .params = BoundParams(4, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 193, .y = 62, .size = 37, .params = BoundParams(5, 1)},
    {.itemClass = ItemClass::ExpanderGraph, .x = 96, .y = 3, .params = BoundParams(0, 9)},
    {.itemClass = ItemClass::ExpanderMeter, .x = 150, .y = 15},
    {.itemClass = ItemClass::GreenLed, .x = 220, .y = 36},
};
constexpr ModuleTypeSpec kExpandType = {
    105,           "Expander",   "Expander",   449,         7, {{65, 0, 2, 10, 9, 66, 0, 0, 0, 54}},
    kExpandParams, kExpandOrder, kExpandJacks, kExpandItems};

// "RingMod"
constexpr ParamSpec kAmParams[] = {
    {"Depth MA", 127, 0},
    {"Depth", 127, 64, ParamTextRingModDepth},
};
constexpr uint8_t kAmOrder[] = {0, 1};
constexpr JackSpec kAmJacks[] = {
    {kIn, kAudio, 200, 27},
    {kIn, kAudio, 219, 4},
    {kIn, kAudio, 93, 22},
    {kOut, kAudio, 238, 27},
};
constexpr ItemSpec kAmItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 111, .y = 20},
    {.itemClass = ItemClass::IndicatorKnob, .x = 150, .y = 12},
};
constexpr ModuleTypeSpec kAmType = {117,       "RingMod", "Ring and amplitude modulator",
                                    422,       3,         {{15, 0, 1, 1, 2, 16, 0, 0, 0, 26}},
                                    kAmParams, kAmOrder,  kAmJacks,
                                    kAmItems};

// "Digitizer"
constexpr ParamSpec kResampParams[] = {
    {"Bits", 11, 11, ParamTextNumberPlusOne},
    {"SampleRate", 127, 64, ParamTextFreqHigh},
    {"SRate MA", 127, 0},
    {"Bits OnOff", 1, 0},
    {"Rate OnOff", 1, 0},
};
constexpr uint8_t kResampOrder[] = {0, 1, 2, 3, 4};
constexpr JackSpec kResampJacks[] = {
    {kIn, kAudio, 200, 27},
    {kIn, kControl, 128, 23},
    {kOut, kAudio, 238, 27},
};
constexpr ItemSpec kResampItems[] = {
    {.itemClass = ItemClass::UpDownButton, .x = 69, .y = 18},
    {.itemClass = ItemClass::MediumKnob, .x = 174, .y = 15},
    {.itemClass = ItemClass::SmallKnob, .x = 146, .y = 20},
    {.itemClass = ItemClass::CheckButton, .x = 7, .y = 26, .size = 25, .text = "Off"},
    {.itemClass = ItemClass::CheckButton, .x = 91, .y = 19, .size = 25, .text = "Off"},
    {.itemClass = ItemClass::DefaultText, .x = 36, .y = 26, .size = 32, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 119, .y = 4, .size = 56, .params = BoundParams(1, 1)},
};
constexpr ModuleTypeSpec kResampType = {
    118,           "Digitizer",  "Digitizer",  490,         3, {{27, 0, 1, 4, 3, 28, 0, 0, 0, 38}},
    kResampParams, kResampOrder, kResampJacks, kResampItems};

} // namespace

// Every constructor below follows this pattern, handing its module's constexpr spec to
// CBuildModuleOf and adding nothing of its own.
CBModuleDista::CBModuleDista() : CBuildModuleOf(kDistaType) { }

CBModuleDistb::CBModuleDistb() : CBuildModuleOf(kDistbType) { }

CBModuleWraper::CBModuleWraper() : CBuildModuleOf(kWraperType) { }

CBModuleQuant::CBModuleQuant() : CBuildModuleOf(kQuantType) { }

CBModuleDelay::CBModuleDelay() : CBuildModuleOf(kDelayType) { }

CBModuleSh::CBModuleSh() : CBuildModuleOf(kShType) { }

CBModuleDiod::CBModuleDiod() : CBuildModuleOf(kDiodType) { }

CBModuleUnison::CBModuleUnison() : CBuildModuleOf(kUnisonType) { }

CBModuleAllpass::CBModuleAllpass() : CBuildModuleOf(kAllpassType) { }

CBModuleBalun::CBModuleBalun() : CBuildModuleOf(kBalunType) { }

CBModuleVeldyn::CBModuleVeldyn() : CBuildModuleOf(kVeldynType) { }

CBModuleCompres::CBModuleCompres() : CBuildModuleOf(kCompresType) { }

CBModuleExpand::CBModuleExpand() : CBuildModuleOf(kExpandType) { }

CBModuleAm::CBModuleAm() : CBuildModuleOf(kAmType) { }

// Digitizer's Bits uses ParamTextNumberPlusOne, unlike the Quantizer's Bits, which uses
// ParamTextBits and has an "Off" value.
CBModuleResamp::CBModuleResamp() : CBuildModuleOf(kResampType) { }
