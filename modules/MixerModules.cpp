/*
 * Declares the mixing, gain, fade and switching module types, plus the text functions that format
 * their parameter values. Each constexpr ModuleTypeSpec joins a parameter table, an order of
 * parameter indices, jacks and panel items, and its class constructor passes it to CBuildModuleOf.
 * FadeText serves both fader text functions. ParamTextGainByPolarity picks plain or signed text
 * from a second, polarity value. Changing one table means keeping the other three consistent, for
 * example the count of radio positions against a parameter's upper value, and the order indices
 * against the parameter count.
 */
#include "modules/MixerModules.h"

#include "modules/ModuleTableNames.h"
#include "panels/ParamTextFunctions.h"
#include "synth/protocol/NumberText.h"

namespace {

// A fader's balance: the first side from 0 to 63, the second from 64 up,
// each as 0 .. 127.
std::string FadeText(uint8_t v, const char* first, const char* second)
{
    // The first side counts down from the centre, so v 32 gives (64-32)*2 = "64" and v 63 gives
    // "2". At v 0 the formula would give 128, so it is pinned to "127".
    if (v < 64)
        return std::string(first) + (v == 0 ? "127" : IntToString((64 - v) * 2));
    // The second side counts up: v 64 gives "0" and v 100 gives 72. At v 127 the formula gives
    // 126, so it is set to "127" to mirror the first side's end.
    return std::string(second) + (v == 127 ? "127" : IntToString(2 * v - 128));
}

} // namespace

// Labels the two sides for the one-in, two-out fader, such as 10 giving "Out1: 108".
std::string ParamTextFadeOut(uint8_t v)
{
    return FadeText(v, "Out1: ", "Out2: ");
}

// Same scale for the two-in, one-out fader with In1/In2 labels, such as 127 giving "In2: 127".
std::string ParamTextFadeIn(uint8_t v)
{
    return FadeText(v, "In1: ", "In2: ");
}

// Any nonzero polarity shows the plain number. Polarity 0 shows a signed value centred on 64: 96
// gives 64, 64 gives 0, and the ends are pinned to -127 and 127 where the formula would give -128
// and 126.
std::string ParamTextGainByPolarity(uint8_t v, uint8_t polarity)
{
    if (polarity != 0)
        return ParamTextNumber(v);
    if (v == 0)
        return "-127";
    if (v == 127)
        return "127";
    return IntToString(2 * v - 128);
}

std::string ParamTextLevelShift(uint8_t v)
{
    // Only 0 reads "None"; any other value reads "Up", which covers the parameter's upper value of
    // 1.
    return v == 0 ? "None" : "Up";
}

namespace {

using namespace ModuleTableNames;

// "Mixer"
constexpr ParamSpec kMixlParams[] = {
    {"Level 1", 127, 127},
    {"Level 2", 127, 127},
    {"Level 3", 127, 127},
};
// Lists the three level parameters in table order. Each one defaults to its full 127.
constexpr uint8_t kMixlOrder[] = {0, 1, 2};
constexpr JackSpec kMixlJacks[] = {
    {kIn, kAudio, 91, 8},
    {kIn, kAudio, 142, 8},
    {kIn, kAudio, 193, 8},
    {kOut, kAudio, 238, 8},
};
constexpr ItemSpec kMixlItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 109, .y = 5},
    {.itemClass = ItemClass::SmallKnob, .x = 160, .y = 5},
    {.itemClass = ItemClass::SmallKnob, .x = 211, .y = 5},
};
// Three audio inputs at x 91, 142 and 193 each have a level knob placed to their right, at x 109,
// 160 and 211.
constexpr ModuleTypeSpec kMixlType = {
    19,          "Mixer",    "3 inputs mixer", 476,       2, {{7, 0, 1, 2, 1, 8, 0, 0, 0, 30}},
    kMixlParams, kMixlOrder, kMixlJacks,       kMixlItems};

// "Mixer"
constexpr ParamSpec kMixbigParams[] = {
    {"Level 1", 127, 100}, {"Level 2", 127, 100}, {"Level 3", 127, 100},
    {"Level 4", 127, 100}, {"Level 5", 127, 100}, {"Level 6", 127, 100},
    {"Level 7", 127, 100}, {"Level 8", 127, 100}, {"-6dB", 1, 0, ParamTextOnOff},
};
// Eight levels with default 100 come first, then the -6dB on/off switch at index 8. The order
// array lists all nine indices in table order.
constexpr uint8_t kMixbigOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr JackSpec kMixbigJacks[] = {
    {kIn, kAudio, 11, 16},  {kIn, kAudio, 38, 16},  {kIn, kAudio, 65, 16},
    {kIn, kAudio, 91, 16},  {kIn, kAudio, 119, 16}, {kIn, kAudio, 146, 16},
    {kIn, kAudio, 173, 16}, {kIn, kAudio, 200, 16}, {kOut, kAudio, 238, 42},
};
// Ten items against nine parameters: the clip LED is the extra one and carries the StateLed role.
constexpr ItemSpec kMixbigItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 6, .y = 33},
    {.itemClass = ItemClass::SmallKnob, .x = 33, .y = 33},
    {.itemClass = ItemClass::SmallKnob, .x = 60, .y = 33},
    {.itemClass = ItemClass::SmallKnob, .x = 87, .y = 33},
    {.itemClass = ItemClass::SmallKnob, .x = 114, .y = 33},
    {.itemClass = ItemClass::SmallKnob, .x = 141, .y = 33},
    {.itemClass = ItemClass::SmallKnob, .x = 168, .y = 33},
    {.itemClass = ItemClass::SmallKnob, .x = 195, .y = 33},
    {.itemClass = ItemClass::CheckButton, .x = 226, .y = 15, .size = 25, .text = "-6dB"},
    {.itemClass = ItemClass::ClipLed, .x = 228, .y = 45, .role = ItemRole::StateLed},
};
// Shares the short name "Mixer" with kMixlType, so the leading number (40 here, 19 there) and the
// long name are what tell the two apart.
constexpr ModuleTypeSpec kMixbigType = {
    40,           "Mixer",      "8 inputs mixer", 475, 4, {{17, 0, 1, 4, 5, 18, 0, 0, 0, 54}}, kMixbigParams,
    kMixbigOrder, kMixbigJacks, kMixbigItems};

// "GainControl"
constexpr ParamSpec kVcaParams[] = {
    {"Lvl Shift", 1, 0, ParamTextLevelShift},
};
constexpr uint8_t kVcaOrder[] = {0};
constexpr JackSpec kVcaJacks[] = {
    {kIn, kAudio, 134, 8},
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
// A single bitmap check button toggles the Lvl Shift parameter, whose values 0 and 1 read None and
// Up.
constexpr ItemSpec kVcaItems[] = {
    {.itemClass = ItemClass::CheckBitmapButton, .x = 159, .y = 7, .size = 25, .picture = 307},
};
constexpr ModuleTypeSpec kVcaType = {44,
                                     "GainControl",
                                     "Gain controller (multiply)",
                                     505,
                                     2,
                                     {{6, 0, 1, 1, 0, 7, 0, 0, 0, 22}},
                                     kVcaParams,
                                     kVcaOrder,
                                     kVcaJacks,
                                     kVcaItems};

// "X-Fade"
constexpr ParamSpec kMixsParams[] = {
    {"Balance MA", 127, 0},
    {"Balance", 127, 64, ParamTextBipolar},
};
// Lists Balance (index 1) before Balance MA (index 0), so this order is not the order of the
// table.
constexpr uint8_t kMixsOrder[] = {1, 0};
// The first two audio inputs share x 200 and are set apart only by y 7 and 25.
constexpr JackSpec kMixsJacks[] = {
    {kIn, kAudio, 200, 7},
    {kIn, kAudio, 200, 25},
    {kIn, kAudio, 91, 20},
    {kOut, kAudio, 238, 16},
};
constexpr ItemSpec kMixsItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 109, .y = 17},
    {.itemClass = ItemClass::IndicatorKnob, .x = 146, .y = 8},
};
// This type and Pan take 3 in the field after the number that follows the long name, where the
// two-row types take 2 and the eight-input mixer takes 4.
constexpr ModuleTypeSpec kMixsType = {18,          "X-Fade",   "X-fade with modulator",
                                      477,         3,          {{13, 0, 1, 1, 2, 14, 0, 0, 0, 26}},
                                      kMixsParams, kMixsOrder, kMixsJacks,
                                      kMixsItems};

// "Pan"
constexpr ParamSpec kPanParams[] = {
    {"Pan MA", 127, 0},
    {"Pan", 127, 64, ParamTextBipolar},
};
// Same reversed order as the crossfader, so Pan comes before Pan MA.
constexpr uint8_t kPanOrder[] = {1, 0};
// Two audio outputs share x 238 and are set apart by y 6 and 26.
constexpr JackSpec kPanJacks[] = {
    {kIn, kAudio, 200, 17},
    {kIn, kAudio, 91, 20},
    {kOut, kAudio, 238, 6},
    {kOut, kAudio, 238, 26},
};
constexpr ItemSpec kPanItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 109, .y = 17},
    {.itemClass = ItemClass::IndicatorKnob, .x = 146, .y = 6},
};
constexpr ModuleTypeSpec kPanType = {47,         "Pan",     "Pan",     419,      3, {{13, 0, 2, 1, 1, 14, 0, 0, 0, 26}},
                                     kPanParams, kPanOrder, kPanJacks, kPanItems};

// "1to2Fade"
constexpr ParamSpec kFade1t2Params[] = {
    {"Out:Level", 127, 64, ParamTextFadeOut},
};
constexpr uint8_t kFade1t2Order[] = {0};
// One input at x 164 with outputs at 200 and 238; ParamTextFadeOut labels the knob value by which
// output it leans toward.
constexpr JackSpec kFade1t2Jacks[] = {
    {kIn, kAudio, 164, 8},
    {kOut, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
constexpr ItemSpec kFade1t2Items[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 108, .y = 5},
};
constexpr ModuleTypeSpec kFade1t2Type = {
    113,           "1to2Fade",    "1 in to 2 out fader", 450, 2, {{6, 0, 2, 1, 1, 7, 0, 0, 0, 22}}, kFade1t2Params,
    kFade1t2Order, kFade1t2Jacks, kFade1t2Items};

// "2to1Fade"
constexpr ParamSpec kFade2t1Params[] = {
    {"In:Level", 127, 64, ParamTextFadeIn},
};
constexpr uint8_t kFade2t1Order[] = {0};
// The mirror image of kFade1t2Jacks: two inputs at 164 and 200 feed the single output.
constexpr JackSpec kFade2t1Jacks[] = {
    {kIn, kAudio, 164, 8},
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
constexpr ItemSpec kFade2t1Items[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 108, .y = 5},
};
constexpr ModuleTypeSpec kFade2t1Type = {
    114,           "2to1Fade",    "2 in to 1 out fader", 451, 2, {{6, 0, 1, 1, 0, 7, 0, 0, 0, 22}}, kFade2t1Params,
    kFade2t1Order, kFade2t1Jacks, kFade2t1Items};

// "LevMult"
constexpr ParamSpec kLvlmultParams[] = {
    {"Gain", 127, 64, {ParamTextGainByPolarity, 1}},
    {"Polarity", 1, 1, ParamTextPolarity},
};
// Gain comes before Polarity. The 1 paired with ParamTextGainByPolarity in the table equals
// Polarity's index.
constexpr uint8_t kLvlmultOrder[] = {0, 1};
constexpr JackSpec kLvlmultJacks[] = {
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
// The DefaultText item is bound through BoundParams(0, 2), which spans both parameters, while the
// text function for Gain also depends on Polarity.
constexpr ItemSpec kLvlmultItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 136, .y = 5},
    {.itemClass = ItemClass::CheckButton, .x = 101, .y = 7, .size = 25, .text = "Uni"},
    {.itemClass = ItemClass::DefaultText, .x = 161, .y = 8, .size = 30, .params = BoundParams(0, 2)},
};
constexpr ModuleTypeSpec kLvlmultType = {111,
                                         "LevMult",
                                         "Adjustable gain control",
                                         471,
                                         2,
                                         {{4, 0, 1, 1, 0, 5, 0, 0, 0, 26}},
                                         kLvlmultParams,
                                         kLvlmultOrder,
                                         kLvlmultJacks,
                                         kLvlmultItems};

// "LevAdd"
constexpr ParamSpec kLvladdParams[] = {
    {"Offset", 127, 64, {ParamTextByPolarity, 1}},
    {"Polarity", 1, 1, ParamTextPolarity},
};
// Same layout as LevMult, with Offset formatted by ParamTextByPolarity and paired with index 1 in
// the same way.
constexpr uint8_t kLvladdOrder[] = {0, 1};
constexpr JackSpec kLvladdJacks[] = {
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
constexpr ItemSpec kLvladdItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 136, .y = 5},
    {.itemClass = ItemClass::CheckButton, .x = 101, .y = 7, .size = 25, .text = "Uni"},
    {.itemClass = ItemClass::DefaultText, .x = 161, .y = 7, .size = 30, .params = BoundParams(0, 2)},
};
constexpr ModuleTypeSpec kLvladdType = {
    112,           "LevAdd",     "Adjustable offset", 470,         2, {{4, 0, 1, 1, 0, 5, 0, 0, 0, 26}},
    kLvladdParams, kLvladdOrder, kLvladdJacks,        kLvladdItems};

// "OnOff"
constexpr ParamSpec kOnoffParams[] = {
    {"Switch", 1, 1, ParamTextOnOff},
};
constexpr uint8_t kOnoffOrder[] = {0};
constexpr JackSpec kOnoffJacks[] = {
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
// A single check button drives Switch, which defaults to 1.
constexpr ItemSpec kOnoffItems[] = {
    {.itemClass = ItemClass::CheckButton, .x = 160, .y = 7, .size = 22, .text = "On"},
};
constexpr ModuleTypeSpec kOnoffType = {
    76,           "OnOff",     "On/off switch", 484,        2, {{3, 0, 1, 0, 0, 4, 0, 0, 0, 22}},
    kOnoffParams, kOnoffOrder, kOnoffJacks,     kOnoffItems};

// "4-1Switch"
constexpr ParamSpec kKnobmuxParams[] = {
    {"Input sel", 3, 0, ParamTextNumberPlusOne},
    {"Level 1", 127, 127},
    {"Level 2", 127, 127},
    {"Level 3", 127, 127},
    {"Level 4", 127, 127},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Input sel has an upper value of 3, which gives the four positions 0..3 of the "1,2,3,4" radio
// button. ParamTextNumberPlusOne formats its text.
constexpr uint8_t kKnobmuxOrder[] = {0, 1, 2, 3, 4, 5};
constexpr JackSpec kKnobmuxJacks[] = {
    {kIn, kAudio, 38, 26},  {kIn, kAudio, 89, 26},   {kIn, kAudio, 140, 26},
    {kIn, kAudio, 191, 26}, {kOut, kAudio, 238, 26},
};
// The radio button, four knobs and the Mute button follow the parameter order 0 to 5, one item per
// parameter.
constexpr ItemSpec kKnobmuxItems[] = {
    {.itemClass = ItemClass::HorizontalRadioButton, .x = 171, .y = 3, .count = 4, .size = 20, .text = "1,2,3,4"},
    {.itemClass = ItemClass::SmallKnob, .x = 12, .y = 21},
    {.itemClass = ItemClass::SmallKnob, .x = 63, .y = 21},
    {.itemClass = ItemClass::SmallKnob, .x = 114, .y = 21},
    {.itemClass = ItemClass::SmallKnob, .x = 165, .y = 21},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 25, .size = 15, .text = "M"},
};
// Four audio inputs at y 26 feed the one output at x 238.
constexpr ModuleTypeSpec kKnobmuxType = {79,
                                         "4-1Switch",
                                         "4-1 Switch",
                                         459,
                                         3,
                                         {{8, 0, 1, 4, 2, 8, 0, 0, 0, 42}},
                                         kKnobmuxParams,
                                         kKnobmuxOrder,
                                         kKnobmuxJacks,
                                         kKnobmuxItems};

// "1-4Switch"
constexpr ParamSpec kKnobdemuxParams[] = {
    {"Output sel", 3, 0, ParamTextNumberPlusOne},
    {"Input levl", 127, 127},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Output sel, Input levl and Mute follow table order. Output sel's upper value of 3 matches the
// radio button's count of 4.
constexpr uint8_t kKnobdemuxOrder[] = {0, 1, 2};
constexpr JackSpec kKnobdemuxJacks[] = {
    {kIn, kAudio, 121, 25},  {kOut, kAudio, 178, 25}, {kOut, kAudio, 198, 25},
    {kOut, kAudio, 218, 25}, {kOut, kAudio, 238, 25},
};
constexpr ItemSpec kKnobdemuxItems[] = {
    {.itemClass = ItemClass::HorizontalRadioButton, .x = 171, .y = 7, .count = 4, .size = 20, .text = "1,2,3,4,"},
    {.itemClass = ItemClass::SmallKnob, .x = 94, .y = 21},
    {.itemClass = ItemClass::CheckButton, .x = 158, .y = 24, .size = 15, .text = "M"},
};
// One input at x 121 feeds four outputs placed every 20 units from 178 to 238.
constexpr ModuleTypeSpec kKnobdemuxType = {88,
                                           "1-4Switch",
                                           "1-4 Switch",
                                           458,
                                           3,
                                           {{7, 0, 4, 1, 0, 8, 0, 0, 0, 30}},
                                           kKnobdemuxParams,
                                           kKnobdemuxOrder,
                                           kKnobdemuxJacks,
                                           kKnobdemuxItems};

// "Amplifier"
constexpr ParamSpec kAmpParams[] = {
    {"Gain", 127, 64, ParamTextFactor},
};
// The single Gain parameter defaults to 64 and is formatted by ParamTextFactor.
constexpr uint8_t kAmpOrder[] = {0};
constexpr JackSpec kAmpJacks[] = {
    {kIn, kAudio, 200, 8},
    {kOut, kAudio, 238, 8},
};
// A knob with a text field at x 137 bound through BoundParams(0, 1).
constexpr ItemSpec kAmpItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 112, .y = 5},
    {.itemClass = ItemClass::DefaultText, .x = 137, .y = 7, .size = 40, .params = BoundParams(0, 1)},
};
constexpr ModuleTypeSpec kAmpType = {
    81,         "Amplifier", "Amplifier", 423,      2, {{5, 0, 1, 1, 0, 6, 0, 0, 0, 22}},
    kAmpParams, kAmpOrder,   kAmpJacks,   kAmpItems};

} // namespace

// Each constructor passes its constexpr spec, which has static storage, to CBuildModuleOf and adds
// nothing else.
CBModuleMixl::CBModuleMixl() : CBuildModuleOf(kMixlType) { }

CBModuleMixbig::CBModuleMixbig() : CBuildModuleOf(kMixbigType) { }

CBModuleVca::CBModuleVca() : CBuildModuleOf(kVcaType) { }

CBModuleMixs::CBModuleMixs() : CBuildModuleOf(kMixsType) { }

CBModulePan::CBModulePan() : CBuildModuleOf(kPanType) { }

CBModuleFade1t2::CBModuleFade1t2() : CBuildModuleOf(kFade1t2Type) { }

CBModuleFade2t1::CBModuleFade2t1() : CBuildModuleOf(kFade2t1Type) { }

CBModuleLvlmult::CBModuleLvlmult() : CBuildModuleOf(kLvlmultType) { }

CBModuleLvladd::CBModuleLvladd() : CBuildModuleOf(kLvladdType) { }

CBModuleOnoff::CBModuleOnoff() : CBuildModuleOf(kOnoffType) { }

CBModuleKnobmux::CBModuleKnobmux() : CBuildModuleOf(kKnobmuxType) { }

CBModuleKnobdemux::CBModuleKnobdemux() : CBuildModuleOf(kKnobdemuxType) { }

CBModuleAmp::CBModuleAmp() : CBuildModuleOf(kAmpType) { }
