/*
 * Defines six envelope and envelope-follower module types as constant tables, each reached through
 * a class whose constructor passes its ModuleTypeSpec to CBuildModuleOf. Each module pairs a
 * ParamSpec list (name, highest value, default, optional text function and flags) with an order
 * array, a jack list and a panel item list. Knobs and buttons appear in parameter order. Text and
 * graph items name their parameters either as a run with BoundParams or, when the graph needs them
 * out of order, as an explicit index array. The three ParamText functions above the tables format
 * sustain place, polarity and follower release values for display.
 */
#include "modules/EnvModules.h"

#include "modules/AudioModules.h"
#include "modules/ModuleTableNames.h"
#include "panels/ParamTextFunctions.h"
#include "synth/protocol/NumberText.h"

#include <cmath>

// Indexes a five-name table and clamps any v of 4 or more to "L4". The Sus place range 0 to 4
// therefore reads "--", "L1", "L2", "L3", "L4", and a larger byte cannot index past the array. The
// Multi-Env default of 3 shows "L3".
std::string ParamTextSustainPlace(uint8_t v)
{
    static const char* const kNames[] = {"--", "L1", "L2", "L3", "L4"};
    return kNames[v < 4 ? v : 4];
}

// 0 reads "Bipolar", 1 reads "Uni/Exp", and 2 or any larger value reads "Uni/Lin". The Pol/Wave
// default of 2 therefore shows "Uni/Lin".
std::string ParamTextEnvPolarity(uint8_t v)
{
    return v == 0 ? "Bipolar" : v == 1 ? "Uni/Exp" : "Uni/Lin";
}

// 0 is shown as "Fast". Otherwise the time s = 0.04 × 2^(v / 20) seconds doubles every 20 steps.
// Times under 0.1 s show one decimal of milliseconds, times under 1 s show whole milliseconds, and
// longer times show seconds to two decimals. Worked values: the default v = 20 gives 0.08 s →
// "80.0m", v = 40 gives 0.16 s → "160m", v = 127 gives about 3.26 s → "3.26s". The switch to
// seconds happens at v = 93.
std::string ParamTextFollowerRelease(uint8_t v)
{
    if (v == 0)
        return "Fast";
    const double s = 0.04 * std::pow(2.0, v * 0.05);
    if (s < 0.1)
        return FloatToString(s * 1000.0, 1) + "m";
    if (s < 1.0)
        return FloatToString(s * 1000.0, 0) + "m";
    return FloatToString(s, 2) + "s";
}

namespace {

using namespace ModuleTableNames;

// "ADSR-Env"
constexpr ParamSpec kEnvcParams[] = {
    {"Atk type", 2, 0, ParamTextCurve, kNoMorph}, {"Attack", 127, 0, ParamTextEnvTime},
    {"Decay", 127, 77, ParamTextEnvTime},         {"Sustain", 127, 127, ParamTextUnipolarHalf},
    {"Release", 127, 0, ParamTextEnvTime},        {"Invert", 1, 0, ParamTextOnOff},
};
// The ADSR envelope keeps its six parameters in stored order.
constexpr uint8_t kEnvcOrder[] = {0, 1, 2, 3, 4, 5};
constexpr JackSpec kEnvcJacks[] = {
    {kIn, kAudio, 200, 57}, {kIn, kLogic, 7, 24},      {kIn, kLogic, 7, 41},
    {kIn, kControl, 7, 57}, {kOut, kControl, 238, 37}, {kOut, kAudio, 238, 57},
};
// Explicit binding for the ADSR graph. It reads Attack, Decay, Sustain and Release (1 to 4) first,
// then Atk type (0) and Invert (5), an order a single BoundParams run starting at 0 would not
// give.
constexpr uint8_t kEnvcBound10[] = {1, 2, 3, 4, 0, 5};
// The three-way bitmap radio button is Atk type (highest value 2), the four medium knobs are
// Attack to Release, and the bitmap check button is Invert, all in parameter order. Only the four
// times get text items. The GreenLed takes no parameter and is given the StateLed role instead.
constexpr ItemSpec kEnvcItems[] = {
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 55, .y = 15, .count = 3, .size = 22, .picture = 304},
    {.itemClass = ItemClass::MediumKnob, .x = 60, .y = 48},
    {.itemClass = ItemClass::MediumKnob, .x = 97, .y = 48},
    {.itemClass = ItemClass::MediumKnob, .x = 134, .y = 48},
    {.itemClass = ItemClass::MediumKnob, .x = 171, .y = 48},
    {.itemClass = ItemClass::CheckBitmapButton, .x = 150, .y = 15, .size = 25, .picture = 305},
    {.itemClass = ItemClass::DefaultText, .x = 54, .y = 32, .size = 35, .params = BoundParams(1, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 91, .y = 32, .size = 35, .params = BoundParams(2, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 128, .y = 32, .size = 35, .params = BoundParams(3, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 165, .y = 32, .size = 35, .params = BoundParams(4, 1)},
    {.itemClass = ItemClass::ADSRGraph, .x = 182, .y = 2, .params = kEnvcBound10},
    {.itemClass = ItemClass::GreenLed, .x = 10, .y = 15, .role = ItemRole::StateLed},
};
// The envelope declares one audio input, two logic inputs and one control input, then a control
// output and an audio output.
constexpr ModuleTypeSpec kEnvcType = {
    20,          "ADSR-Env", "ADSR envelope", 442,       5, {{5, 31, 2, 0, 0, 6, 15, 3, 32, 42}},
    kEnvcParams, kEnvcOrder, kEnvcJacks,      kEnvcItems};

// "AD-Env"
constexpr ParamSpec kEnvdParams[] = {
    {"Attack", 127, 0, ParamTextEnvTime},
    {"Decay", 127, 77, ParamTextEnvTime},
    {"Env type", 1, 0, ParamTextTrigGate},
};
// The AD envelope keeps Attack, Decay and Env type in stored order.
constexpr uint8_t kEnvdOrder[] = {0, 1, 2};
constexpr JackSpec kEnvdJacks[] = {
    {kIn, kLogic, 8, 28},      {kIn, kAudio, 200, 28},  {kIn, kControl, 41, 28},
    {kOut, kControl, 238, 10}, {kOut, kAudio, 238, 28},
};
// The Gate check button stands for Env type (index 2), and the TrigArrow near the logic input is
// bound to that same parameter. The ADEnvGraph reads only Attack and Decay, through BoundParams(0,
// 2).
constexpr ItemSpec kEnvdItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 100, .y = 19},
    {.itemClass = ItemClass::MediumKnob, .x = 152, .y = 19},
    {.itemClass = ItemClass::CheckButton, .x = 6, .y = 13, .size = 25, .text = "Gate"},
    {.itemClass = ItemClass::DefaultText, .x = 93, .y = 3, .size = 35, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 146, .y = 3, .size = 35, .params = BoundParams(1, 1)},
    {.itemClass = ItemClass::ADEnvGraph, .x = 194, .y = 2, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::GreenLed, .x = 23, .y = 31, .role = ItemRole::StateLed},
    {.itemClass = ItemClass::TrigArrow, .x = 3, .y = 29, .params = BoundParams(2, 1)},
};
constexpr ModuleTypeSpec kEnvdType = {84,          "AD-Env",   "Attack decay envelope",
                                      443,         3,          {{5, 25, 2, 0, 0, 6, 11, 3, 26, 30}},
                                      kEnvdParams, kEnvdOrder, kEnvdJacks,
                                      kEnvdItems};

// "Mod-Env"
constexpr ParamSpec kEnvmodParams[] = {
    {"Attack", 127, 0, ParamTextEnvTime},
    {"Decay", 127, 77, ParamTextEnvTime},
    {"Sustain", 127, 127, ParamTextUnipolarHalf},
    {"Release", 127, 0, ParamTextEnvTime},
    {"Attack MA", 127, 0, ParamTextNegated},
    {"Decay MA", 127, 0, ParamTextNegated},
    {"Sustain MA", 127, 0},
    {"Release MA", 127, 0, ParamTextNegated},
    {"Invert", 1, 0, ParamTextOnOff},
};
// Attack MA, Decay MA and Release MA show their values through ParamTextNegated. Sustain MA has no
// text function, so it relies on whatever default text ParamSpec uses.
constexpr uint8_t kEnvmodOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr JackSpec kEnvmodJacks[] = {
    {kIn, kLogic, 7, 49},      {kIn, kLogic, 7, 73},     {kIn, kControl, 34, 67}, {kIn, kControl, 74, 67},
    {kIn, kControl, 114, 67},  {kIn, kControl, 154, 67}, {kIn, kAudio, 200, 72},  {kIn, kControl, 8, 25},
    {kOut, kControl, 238, 51}, {kOut, kAudio, 238, 72},
};
// The mod envelope graph reads the four ADSR times and Invert (8). It reads none of the modulation
// amounts at indices 4 to 7.
constexpr uint8_t kEnvmodBound13[] = {0, 1, 2, 3, 8};
// The four medium knobs are the ADSR stages and the four small knobs below them are the matching
// MA amounts, followed by the Invert bitmap check button, all in parameter order. Text items cover
// only the four stage times.
constexpr ItemSpec kEnvmodItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 42, .y = 34},
    {.itemClass = ItemClass::MediumKnob, .x = 79, .y = 34},
    {.itemClass = ItemClass::MediumKnob, .x = 115, .y = 34},
    {.itemClass = ItemClass::MediumKnob, .x = 152, .y = 34},
    {.itemClass = ItemClass::SmallKnob, .x = 52, .y = 64},
    {.itemClass = ItemClass::SmallKnob, .x = 92, .y = 64},
    {.itemClass = ItemClass::SmallKnob, .x = 132, .y = 64},
    {.itemClass = ItemClass::SmallKnob, .x = 172, .y = 64},
    {.itemClass = ItemClass::CheckBitmapButton, .x = 181, .y = 37, .size = 25, .picture = 305},
    {.itemClass = ItemClass::DefaultText, .x = 33, .y = 17, .size = 35, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 70, .y = 17, .size = 35, .params = BoundParams(1, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 106, .y = 17, .size = 35, .params = BoundParams(2, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 142, .y = 17, .size = 35, .params = BoundParams(3, 1)},
    {.itemClass = ItemClass::ModEnvGraph, .x = 181, .y = 4, .params = kEnvmodBound13},
    {.itemClass = ItemClass::GreenLed, .x = 22, .y = 52, .role = ItemRole::StateLed},
};
constexpr ModuleTypeSpec kEnvmodType = {23,
                                        "Mod-Env",
                                        "ADSR env. with modulation",
                                        445,
                                        6,
                                        {{5, 85, 2, 0, 0, 6, 38, 2, 86, 54}},
                                        kEnvmodParams,
                                        kEnvmodOrder,
                                        kEnvmodJacks,
                                        kEnvmodItems};

// "AHD-Env"
constexpr ParamSpec kEnvahdParams[] = {
    {"Attack", 127, 0, ParamTextEnvTime},
    {"Hold", 127, 32, ParamTextEnvTime},
    {"Decay", 127, 77, ParamTextEnvTime},
    {"Attack MA", 127, 0, ParamTextNegated},
    {"Hold MA", 127, 0},
    {"Decay MA", 127, 0, ParamTextNegated},
};
// The AHD envelope keeps its stored order: three times, then their three MA amounts.
constexpr uint8_t kEnvahdOrder[] = {0, 1, 2, 3, 4, 5};
constexpr JackSpec kEnvahdJacks[] = {
    {kIn, kLogic, 7, 27},   {kIn, kControl, 53, 54}, {kIn, kControl, 101, 54},  {kIn, kControl, 149, 54},
    {kIn, kAudio, 200, 57}, {kIn, kControl, 8, 57},  {kOut, kControl, 238, 36}, {kOut, kAudio, 238, 57},
};
// Medium knobs are Attack, Hold and Decay, and small knobs are their MA amounts. The AHDEnvGraph
// reads just the three times through BoundParams(0, 3).
constexpr ItemSpec kEnvahdItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 49, .y = 30},
    {.itemClass = ItemClass::MediumKnob, .x = 96, .y = 30},
    {.itemClass = ItemClass::MediumKnob, .x = 144, .y = 30},
    {.itemClass = ItemClass::SmallKnob, .x = 71, .y = 51},
    {.itemClass = ItemClass::SmallKnob, .x = 119, .y = 51},
    {.itemClass = ItemClass::SmallKnob, .x = 167, .y = 51},
    {.itemClass = ItemClass::DefaultText, .x = 39, .y = 14, .size = 35, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 87, .y = 14, .size = 35, .params = BoundParams(1, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 136, .y = 14, .size = 35, .params = BoundParams(2, 1)},
    {.itemClass = ItemClass::AHDEnvGraph, .x = 181, .y = 3, .params = BoundParams(0, 3)},
    {.itemClass = ItemClass::GreenLed, .x = 22, .y = 30, .role = ItemRole::StateLed},
};
constexpr ModuleTypeSpec kEnvahdType = {46,
                                        "AHD-Env",
                                        "AHD env. with modulation",
                                        440,
                                        5,
                                        {{5, 57, 2, 0, 0, 6, 19, 3, 58, 42}},
                                        kEnvahdParams,
                                        kEnvahdOrder,
                                        kEnvahdJacks,
                                        kEnvahdItems};

// "Multi-Env"
constexpr ParamSpec kEnvbiParams[] = {
    {"Level 1", 127, 127, {ParamTextByPolarity, 10}},
    {"Level 2", 127, 45, {ParamTextByPolarity, 10}},
    {"Level 3", 127, 64, {ParamTextByPolarity, 10}},
    {"Level 4", 127, 0, {ParamTextByPolarity, 10}},
    {"Time 1", 127, 0, ParamTextEnvTime},
    {"Time 2", 127, 30, ParamTextEnvTime},
    {"Time 3", 127, 30, ParamTextEnvTime},
    {"Time 4", 127, 30, ParamTextEnvTime},
    {"Time 5", 127, 0, ParamTextEnvTime},
    {"Sus place", 4, 3, ParamTextSustainPlace},
    {"Pol/Wave", 2, 2, ParamTextEnvPolarity, kNoMorph},
};
// Stored order except for the last two: Pol/Wave (10) comes before Sus place (9).
constexpr uint8_t kEnvbiOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9};
constexpr JackSpec kEnvbiJacks[] = {
    {kIn, kLogic, 6, 32},      {kIn, kAudio, 200, 86},  {kIn, kControl, 6, 80},
    {kOut, kControl, 238, 66}, {kOut, kAudio, 238, 86},
};
// The nine medium knobs are Levels 1 to 4 on the upper row and Times 1 to 5 on the lower row. They
// are followed by the up/down button for Sus place and the three-way bitmap radio button for
// Pol/Wave. The Level labels use ParamTextByPolarity with index 10, which is Pol/Wave in
// kEnvbiParams. The MultiEnvGraph is bound to all 11 parameters.
constexpr ItemSpec kEnvbiItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 34, .y = 37},
    {.itemClass = ItemClass::MediumKnob, .x = 69, .y = 37},
    {.itemClass = ItemClass::MediumKnob, .x = 104, .y = 37},
    {.itemClass = ItemClass::MediumKnob, .x = 139, .y = 37},
    {.itemClass = ItemClass::MediumKnob, .x = 34, .y = 77},
    {.itemClass = ItemClass::MediumKnob, .x = 69, .y = 77},
    {.itemClass = ItemClass::MediumKnob, .x = 104, .y = 77},
    {.itemClass = ItemClass::MediumKnob, .x = 139, .y = 77},
    {.itemClass = ItemClass::MediumKnob, .x = 174, .y = 77},
    {.itemClass = ItemClass::UpDownButton, .x = 216, .y = 42},
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 96, .y = 3, .count = 3, .size = 22, .picture = 303},
    {.itemClass = ItemClass::DefaultText, .x = 24, .y = 21, .size = 35, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 59, .y = 21, .size = 35, .params = BoundParams(1, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 94, .y = 21, .size = 35, .params = BoundParams(2, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 129, .y = 21, .size = 35, .params = BoundParams(3, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 24, .y = 62, .size = 35, .params = BoundParams(4, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 59, .y = 62, .size = 35, .params = BoundParams(5, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 94, .y = 62, .size = 35, .params = BoundParams(6, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 129, .y = 62, .size = 35, .params = BoundParams(7, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 164, .y = 62, .size = 35, .params = BoundParams(8, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 196, .y = 44, .size = 19, .params = BoundParams(9, 1)},
    {.itemClass = ItemClass::MultiEnvGraph, .x = 169, .y = 3, .params = BoundParams(0, 11)},
    {.itemClass = ItemClass::GreenLed, .x = 9, .y = 46, .role = ItemRole::StateLed},
};
constexpr ModuleTypeSpec kEnvbiType = {
    52,           "Multi-Env", "Multistage Envelope", 441,        7, {{4, 45, 2, 1, 0, 5, 36, 6, 46, 62}},
    kEnvbiParams, kEnvbiOrder, kEnvbiJacks,           kEnvbiItems};

// "EnvFollower"
constexpr ParamSpec kEnvfol2Params[] = {
    {"Attack", 127, 0, ParamTextDynAttack},
    {"Release", 127, 20, ParamTextFollowerRelease},
};
// The follower has two parameters, Attack and Release, kept in stored order.
constexpr uint8_t kEnvfol2Order[] = {0, 1};
constexpr JackSpec kEnvfol2Jacks[] = {
    {kIn, kAudio, 200, 27},
    {kOut, kControl, 238, 27},
};
// Attack shows through ParamTextDynAttack and Release through ParamTextFollowerRelease. The
// Release default of 20 reads "80.0m".
constexpr ItemSpec kEnvfol2Items[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 107, .y = 19},
    {.itemClass = ItemClass::MediumKnob, .x = 162, .y = 19},
    {.itemClass = ItemClass::DefaultText, .x = 99, .y = 3, .size = 38, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 154, .y = 3, .size = 38, .params = BoundParams(1, 1)},
};
// The only module in this file with no control input: one audio input feeding one control output.
constexpr ModuleTypeSpec kEnvfol2Type = {71,
                                         "EnvFollower",
                                         "Envelope Follower",
                                         444,
                                         3,
                                         {{18, 0, 1, 3, 2, 18, 0, 0, 0, 26}},
                                         kEnvfol2Params,
                                         kEnvfol2Order,
                                         kEnvfol2Jacks,
                                         kEnvfol2Items};

} // namespace

// Each constructor in this file does nothing beyond passing its spec, here kEnvcType, to the
// CBuildModuleOf base.
CBModuleEnvc::CBModuleEnvc() : CBuildModuleOf(kEnvcType) { }

CBModuleEnvd::CBModuleEnvd() : CBuildModuleOf(kEnvdType) { }

CBModuleEnvmod::CBModuleEnvmod() : CBuildModuleOf(kEnvmodType) { }

CBModuleEnvahd::CBModuleEnvahd() : CBuildModuleOf(kEnvahdType) { }

CBModuleEnvbi::CBModuleEnvbi() : CBuildModuleOf(kEnvbiType) { }

CBModuleEnvfol2::CBModuleEnvfol2() : CBuildModuleOf(kEnvfol2Type) { }
