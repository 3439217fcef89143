/*
 * Defines the oscillator module types as constant tables and builds one module class for each type
 * from them. Each type has a parameter list (a name, two numbers and an optional text function),
 * an order of parameter indexes, its jacks (direction, signal kind and a position) and its panel
 * items. Each type's first items line up one for one with its parameters; any extra text, selector
 * or LED items name their parameters or role outright. A ModuleTypeSpec gathers these tables with
 * the type's id and names. Each constructor hands its spec to CBuildModuleOf and then, for most
 * types, pairs parameter indexes through SetPanelPairs.
 */
#include "modules/OscModules.h"

#include "modules/ModuleTableNames.h"
#include "panels/ParamTextFunctions.h"
#include "synth/protocol/NumberText.h"

// Only 0 prints "Odd"; every other value prints "All". The Spectral Osc's Partials parameter has 1
// as both its second number and its default, so it starts at "All". These are the same two
// captions, in the same order, as its radio button's "Odd,All" text.
std::string ParamTextSpectralPartials(uint8_t v)
{
    return v == 0 ? "Odd" : "All";
}

// 127 is kept for "Rnd", and any lower value prints one more than itself. So the Timbre default of
// 0 reads "1", and 126 reads "127".
std::string ParamTextFormantTimbre(uint8_t v)
{
    return v == 127 ? "Rnd" : IntToString(v + 1);
}

// 0 gives "LP", 1 gives "BP" and any other value gives "HP". The Drum Synth's Filt. Type, whose
// second number is 2, therefore reaches all three captions of its "LP,BP,HP" radio button.
std::string ParamTextDrumFilterType(uint8_t v)
{
    return v == 0 ? "LP" : v == 1 ? "BP" : "HP";
}

namespace {

using namespace ModuleTableNames;

// "MasterOsc"
constexpr ParamSpec kMstoscParams[] = {
    {"Freq coars", 127, 64, ParamTextKeyNote},
    {"Freq fine", 127, 64, ParamTextSigned},
    {"KBT", 127, 1, ParamTextKeyOrOff},
    {"Pitch MA 1", 127, 0},
    {"Pitch MA 2", 127, 0},
};
// Lists the five parameters in their own sequence. Of their names, LabelForms spells "Freq coars"
// out as "Freq Coarse" and adds "Coarse" from the name list, giving {"Freq Coarse", "Coarse"}.
// "Freq fine" has no spelled-out entry, so it becomes the title-cased "Freq Fine" followed by
// "Fine".
constexpr uint8_t kMstoscOrder[] = {0, 1, 2, 3, 4};
// Its only output is of the kSlave kind. Every OSC Slave type below, and the Sine Bank, lists that
// kind as its first input.
constexpr JackSpec kMstoscJacks[] = {
    {kIn, kControl, 158, 22},
    {kIn, kControl, 200, 22},
    {kOut, kSlave, 5, 28},
};
// The first five items follow the five parameters by index: the big knob for Freq coars, the
// indicator knob for Freq fine, the KBT button, and a small knob for each Pitch MA. The sixth
// item, a text item, takes its parameters through BoundParams(0, 2) instead of through its place
// in the list.
constexpr ItemSpec kMstoscItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 90, .y = 12},
    {.itemClass = ItemClass::IndicatorKnob, .x = 124, .y = 12},
    {.itemClass = ItemClass::CheckButton, .x = 227, .y = 3, .size = 25, .text = "KBT"},
    {.itemClass = ItemClass::SmallKnob, .x = 176, .y = 20},
    {.itemClass = ItemClass::SmallKnob, .x = 218, .y = 20},
    {.itemClass = ItemClass::MasterOscText, .x = 31, .y = 20, .size = 55, .params = BoundParams(0, 2)},
};
// ButtonName's table gives "Mst Osc" for id 97. Changing the id here without changing that entry
// leaves this type with an empty button name.
constexpr ModuleTypeSpec kMstoscType = {
    97,           "MasterOsc",  "Master Oscillator", 479, 3, {{0, 24, 257, 0, 0, 0, 3, 2, 25, 39}}, kMstoscParams,
    kMstoscOrder, kMstoscJacks, kMstoscItems};

// "OscA"
constexpr ParamSpec kOscParams[] = {
    {"Freq coars", 127, 64, ParamTextKeyNote},
    {"Freq fine", 127, 64, ParamTextSigned},
    {"KBT", 127, 64, ParamTextKeyTrack},
    {"Pulse wdth", 127, 64, ParamTextPercent},
    {"Waveform", 3, 0, ParamTextWave},
    {"Pitch MA 1", 127, 0},
    {"Pitch MA 2", 127, 0},
    {"FM amount", 127, 0},
    {"Pulse w MA", 127, 0},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Ten indexes in the parameters' own order. "FM amount" has no spelled-out entry, so LabelForms
// title-cases it to "FM Amount" and, through the Amount word form, adds "FM Amt". HasCutWord finds
// both words whole, so no form is dropped.
constexpr uint8_t kOscOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// Five audio inputs, then the audio output and the kSlave output. OscB, OscC, Spectral Osc and
// Formant Osc also keep these two outputs last, in this order.
constexpr JackSpec kOscJacks[] = {
    {kIn, kAudio, 142, 68}, {kIn, kAudio, 92, 68},   {kIn, kAudio, 5, 68},  {kIn, kAudio, 47, 68},
    {kIn, kAudio, 175, 59}, {kOut, kAudio, 238, 72}, {kOut, kSlave, 9, 41},
};
// Items 0 to 9 line up with parameters 0 to 9. The Pulse wdth indicator knob is at index 3.
// Waveform, whose second number is 3, gets the four-way bitmap radio (count 4, picture 301). Mute
// gets the "M" CheckButton at index 9. The eleventh item is the bound text.
constexpr ItemSpec kOscItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 68, .y = 25},
    {.itemClass = ItemClass::IndicatorKnob, .x = 104, .y = 25},
    {.itemClass = ItemClass::IndicatorKnob, .x = 137, .y = 25},
    {.itemClass = ItemClass::IndicatorKnob, .x = 182, .y = 22},
    {.itemClass = ItemClass::VerticalBitmapRadioButton, .x = 228, .y = 8, .count = 4, .size = 22, .picture = 301},
    {.itemClass = ItemClass::SmallKnob, .x = 23, .y = 65},
    {.itemClass = ItemClass::SmallKnob, .x = 65, .y = 65},
    {.itemClass = ItemClass::SmallKnob, .x = 110, .y = 65},
    {.itemClass = ItemClass::SmallKnob, .x = 193, .y = 56},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 71, .size = 15, .text = "M"},
    {.itemClass = ItemClass::MasterOscText, .x = 9, .y = 25, .size = 55, .params = BoundParams(0, 2)},
};
// ButtonName gives "OscA" for id 7.
constexpr ModuleTypeSpec kOscType = {
    7, "OscA", "OSC A", 406, 6, {{85, 0, 258, 12, 5, 240, 0, 0, 0, 59}}, kOscParams, kOscOrder, kOscJacks, kOscItems};

// "OscB"
constexpr ParamSpec kOscbParams[] = {
    {"Freq coars", 127, 64, ParamTextKeyNote},
    {"Freq fine", 127, 64, ParamTextSigned},
    {"KBT", 127, 64, ParamTextKeyTrack},
    {"Waveform", 3, 0, ParamTextWave},
    {"Pitch MA 1", 127, 0},
    {"Pitch MA 2", 127, 0},
    {"FM amount", 127, 0},
    {"Pulse w MA", 127, 0},
    {"Mute", 1, 0, ParamTextOnOff},
};
// OscB has no Pulse wdth, so every later index is one lower than in OscA: Waveform is 3 here
// instead of 4, and Pulse w MA is 7.
constexpr uint8_t kOscbOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// One audio input and three control inputs, where OscA has five audio inputs and no control ones.
constexpr JackSpec kOscbJacks[] = {
    {kIn, kAudio, 92, 68},    {kIn, kControl, 5, 68},  {kIn, kControl, 47, 68},
    {kIn, kControl, 175, 32}, {kOut, kAudio, 238, 72}, {kOut, kSlave, 9, 41},
};
// The same layout as OscA without the pulse-width indicator knob. The last small knob sits at y 29
// instead of 56, next to the control input at y 32.
constexpr ItemSpec kOscbItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 68, .y = 25},
    {.itemClass = ItemClass::IndicatorKnob, .x = 104, .y = 25},
    {.itemClass = ItemClass::IndicatorKnob, .x = 137, .y = 25},
    {.itemClass = ItemClass::VerticalBitmapRadioButton, .x = 228, .y = 8, .count = 4, .size = 22, .picture = 301},
    {.itemClass = ItemClass::SmallKnob, .x = 23, .y = 65},
    {.itemClass = ItemClass::SmallKnob, .x = 65, .y = 65},
    {.itemClass = ItemClass::SmallKnob, .x = 110, .y = 65},
    {.itemClass = ItemClass::SmallKnob, .x = 193, .y = 29},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 71, .size = 15, .text = "M"},
    {.itemClass = ItemClass::MasterOscText, .x = 9, .y = 25, .size = 55, .params = BoundParams(0, 2)},
};
// ButtonName gives "OscB" for id 8.
constexpr ModuleTypeSpec kOscbType = {
    8,           "OscB",     "OSC B",    407,       6, {{59, 24, 258, 5, 3, 204, 5, 4, 25, 55}},
    kOscbParams, kOscbOrder, kOscbJacks, kOscbItems};

// "OscC"
constexpr ParamSpec kOsccParams[] = {
    {"Freq coars", 127, 64, ParamTextKeyNote},
    {"Freq fine", 127, 64, ParamTextSigned},
    {"KBT", 1, 1, ParamTextKeyOrOff},
    {"Pitch MA", 127, 0},
    {"FM amount", 127, 0},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Lists Mute (5) before FM amount (4). This swap is the only place where this order leaves the
// parameters' sequence.
constexpr uint8_t kOsccOrder[] = {0, 1, 2, 3, 5, 4};
// Two audio inputs and a third one at the top (y 6), then the audio and kSlave outputs.
constexpr JackSpec kOsccJacks[] = {
    {kIn, kAudio, 166, 37},  {kIn, kAudio, 43, 37}, {kIn, kAudio, 180, 6},
    {kOut, kAudio, 238, 42}, {kOut, kSlave, 7, 41},
};
// Six parameter items in index order. KBT, which has 1 as its second number, is a CheckButton here
// rather than a knob. Next come two small knobs for Pitch MA and FM amount, then the "M" button.
constexpr ItemSpec kOsccItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 90, .y = 25},
    {.itemClass = ItemClass::IndicatorKnob, .x = 124, .y = 27},
    {.itemClass = ItemClass::CheckButton, .x = 200, .y = 13, .size = 25, .text = "KBT"},
    {.itemClass = ItemClass::SmallKnob, .x = 61, .y = 35},
    {.itemClass = ItemClass::SmallKnob, .x = 184, .y = 35},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 41, .size = 15, .text = "M"},
    {.itemClass = ItemClass::MasterOscText, .x = 31, .y = 17, .size = 55, .params = BoundParams(0, 2)},
};
// ButtonName gives "OscC" for id 9.
constexpr ModuleTypeSpec kOsccType = {
    9, "OscC", "OSC C", 408, 4, {{39, 0, 258, 8, 1, 40, 0, 0, 0, 43}}, kOsccParams, kOsccOrder, kOsccJacks, kOsccItems};

// "SpectralOsc"
constexpr ParamSpec kTiltoscParams[] = {
    {"Freq coars", 127, 64, ParamTextKeyNote},
    {"Freq fine", 127, 64, ParamTextSigned},
    {"S Shape", 127, 64},
    {"Partials", 1, 1, ParamTextSpectralPartials},
    {"Pitch MA 1", 127, 0},
    {"Pitch MA 2", 127, 0},
    {"FM amount", 127, 0},
    {"S Shape MA", 127, 0},
    {"KBT", 1, 1, ParamTextKeyOrOff},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Lists KBT (8) ahead of S Shape MA (7); every other index keeps its place. LabelForms prints "S
// Shape" only as "Shape": the spelled-out entry has one word against the name's two, and no short
// form is listed for it.
constexpr uint8_t kTiltoscOrder[] = {0, 1, 2, 3, 4, 5, 6, 8, 7, 9};
// One audio input, three control inputs, then the audio and kSlave outputs.
constexpr JackSpec kTiltoscJacks[] = {
    {kIn, kAudio, 97, 52},    {kIn, kControl, 6, 52},  {kIn, kControl, 51, 52},
    {kIn, kControl, 167, 51}, {kOut, kAudio, 238, 57}, {kOut, kSlave, 6, 27},
};
// The two-state Partials parameter gets a HorizontalRadioButton with count 2 and the same
// "Odd,All" captions that ParamTextSpectralPartials returns. Here KBT is a CheckButton at index 8
// with size 22, against 25 on the Master Osc.
constexpr ItemSpec kTiltoscItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 95, .y = 12},
    {.itemClass = ItemClass::IndicatorKnob, .x = 133, .y = 12},
    {.itemClass = ItemClass::MediumKnob, .x = 176, .y = 24},
    {.itemClass = ItemClass::HorizontalRadioButton, .x = 211, .y = 36, .count = 2, .size = 20, .text = "Odd,All"},
    {.itemClass = ItemClass::SmallKnob, .x = 24, .y = 50},
    {.itemClass = ItemClass::SmallKnob, .x = 69, .y = 50},
    {.itemClass = ItemClass::SmallKnob, .x = 115, .y = 50},
    {.itemClass = ItemClass::SmallKnob, .x = 185, .y = 49},
    {.itemClass = ItemClass::CheckButton, .x = 139, .y = 52, .size = 22, .text = "KBT"},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 56, .size = 15, .text = "M"},
    {.itemClass = ItemClass::MasterOscText, .x = 34, .y = 24, .size = 55, .params = BoundParams(0, 2)},
};
// ButtonName gives "Spec Osc" for id 107.
constexpr ModuleTypeSpec kTiltoscType = {
    107,           "SpectralOsc", "Spectral Osc", 502, 5, {{54, 32, 258, 3, 6, 55, 4, 5, 33, 59}}, kTiltoscParams,
    kTiltoscOrder, kTiltoscJacks, kTiltoscItems};

// "FormantOsc"
constexpr ParamSpec kNoisoscParams[] = {
    {"Freq coars", 127, 64, ParamTextKeyNote},
    {"Freq fine", 127, 64, ParamTextSigned},
    {"KBT", 1, 1, ParamTextKeyOrOff},
    {"Mute", 1, 0, ParamTextOnOff},
    {"Timbre", 127, 0, ParamTextFormantTimbre},
    {"Pitch MA 1", 127, 0},
    {"Pitch MA 2", 127, 0},
};
// Lists Timbre (4) ahead of Mute (3).
constexpr uint8_t kNoisoscOrder[] = {0, 1, 2, 4, 3, 5, 6};
// Three control inputs, then the audio output. The kSlave output sits at x 156, while the other
// master types place it at x 5 to 9.
constexpr JackSpec kNoisoscJacks[] = {
    {kIn, kControl, 7, 36},  {kIn, kControl, 48, 36}, {kIn, kControl, 156, 15},
    {kOut, kAudio, 238, 42}, {kOut, kSlave, 156, 42},
};
// Timbre has a medium knob at index 4. The last item is a DefaultText bound through BoundParams(4,
// 1), whose first argument is the Timbre index.
constexpr ItemSpec kNoisoscItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 94, .y = 25},
    {.itemClass = ItemClass::IndicatorKnob, .x = 127, .y = 27},
    {.itemClass = ItemClass::CheckButton, .x = 181, .y = 38, .size = 25, .text = "KBT"},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 41, .size = 15, .text = "M"},
    {.itemClass = ItemClass::MediumKnob, .x = 206, .y = 11},
    {.itemClass = ItemClass::SmallKnob, .x = 25, .y = 34},
    {.itemClass = ItemClass::SmallKnob, .x = 66, .y = 34},
    {.itemClass = ItemClass::MasterOscText, .x = 33, .y = 18, .size = 55, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::DefaultText, .x = 172, .y = 14, .size = 32, .params = BoundParams(4, 1)},
};
// ButtonName gives "Fmt Osc" for id 96.
constexpr ModuleTypeSpec kNoisoscType = {96,
                                         "FormantOsc",
                                         "Formant Osc",
                                         481,
                                         4,
                                         {{65, 25, 258, 4, 4, 66, 4, 3, 26, 47}},
                                         kNoisoscParams,
                                         kNoisoscOrder,
                                         kNoisoscJacks,
                                         kNoisoscItems};

// "OscSlvA"
constexpr ParamSpec kOschParams[] = {
    {"Detune", 127, 64, ParamTextSigned}, {"Dtune fine", 127, 64, ParamTextSigned},
    {"Waveform", 3, 0, ParamTextWave},    {"FM amount", 127, 0},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Five parameters in their own order. LabelForms gives "Dtune fine" the forms {"Detune Fine",
// "Fine"}. "Dtune" does not read as "Detune", and Detune has no word short form, so HasCutWord is
// true, but no form reads as the cut name and nothing is removed.
constexpr uint8_t kOschOrder[] = {0, 1, 2, 3, 4};
// The kSlave input comes first, then three audio inputs and the audio output.
constexpr JackSpec kOschJacks[] = {
    {kIn, kSlave, 5, 42},  {kIn, kAudio, 167, 37},  {kIn, kAudio, 226, 23},
    {kIn, kAudio, 16, 26}, {kOut, kAudio, 238, 42},
};
// Waveform uses a horizontal bitmap radio here, where OscA and OscB use a vertical one; both have
// count 4 and picture 301. The last two items, a SlaveOscText and a PartialLeftRight, both take
// their parameters through BoundParams(0, 2).
constexpr ItemSpec kOschItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 100, .y = 20},
    {.itemClass = ItemClass::IndicatorKnob, .x = 134, .y = 20},
    {.itemClass = ItemClass::HorizontalBitmapRadioButton, .x = 162, .y = 3, .count = 4, .size = 22, .picture = 301},
    {.itemClass = ItemClass::SmallKnob, .x = 185, .y = 35},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 41, .size = 15, .text = "M"},
    {.itemClass = ItemClass::SlaveOscText, .x = 39, .y = 21, .size = 55, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::PartialLeftRight, .x = 73, .y = 38, .params = BoundParams(0, 2)},
};
// ButtonName gives "Slv A" for id 14.
constexpr ModuleTypeSpec kOschType = {
    14,          "OscSlvA",  "OSC Slave A", 413,       4, {{60, 0, 257, 6, 4, 215, 0, 0, 0, 39}},
    kOschParams, kOschOrder, kOschJacks,    kOschItems};

// "OscSlvB"
constexpr ParamSpec kOscdParams[] = {
    {"Detune", 127, 64, ParamTextSigned},
    {"Dtune fine", 127, 64, ParamTextSigned},
    {"Pulse wdth", 127, 64, ParamTextPercent},
    {"Pulse w MA", 127, 0},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Pulse wdth (2) and Pulse w MA (3) spell out as "Pulse Width" and "Pulse Width MA", and their
// listed short forms are "PW" and "PW MA". Neither word has a word short form, so each parameter
// gets just two forms.
constexpr uint8_t kOscdOrder[] = {0, 1, 2, 3, 4};
// A kSlave input, one audio input and the audio output.
constexpr JackSpec kOscdJacks[] = {
    {kIn, kSlave, 5, 28},
    {kIn, kAudio, 155, 20},
    {kOut, kAudio, 238, 27},
};
// Two indicator knobs, for Dtune fine and Pulse wdth, and one small knob for Pulse w MA; the last
// two items take parameters 0 and 1.
constexpr ItemSpec kOscdItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 90, .y = 12},
    {.itemClass = ItemClass::IndicatorKnob, .x = 124, .y = 12},
    {.itemClass = ItemClass::IndicatorKnob, .x = 195, .y = 9},
    {.itemClass = ItemClass::SmallKnob, .x = 173, .y = 17},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 26, .size = 15, .text = "M"},
    {.itemClass = ItemClass::SlaveOscText, .x = 31, .y = 15, .size = 55, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::PartialLeftRight, .x = 64, .y = 31, .params = BoundParams(0, 2)},
};
// ButtonName gives "Slv B" for id 10.
constexpr ModuleTypeSpec kOscdType = {
    10,          "OscSlvB",  "OSC Slave B", 409,       3, {{56, 0, 257, 3, 5, 79, 0, 0, 0, 39}},
    kOscdParams, kOscdOrder, kOscdJacks,    kOscdItems};

// "OscSlvC"
constexpr ParamSpec kOsceParams[] = {
    {"Detune", 127, 64, ParamTextSigned},
    {"Dtune fine", 127, 64, ParamTextSigned},
    {"FM amount", 127, 0},
    {"Mute", 1, 0, ParamTextOnOff},
};
// kOsceParams and kOsceOrder also serve OscSlvD and OscSlvE, and kOsceJacks and kOsceItems also
// serve OscSlvD. An edit here changes those types as well.
constexpr uint8_t kOsceOrder[] = {0, 1, 2, 3};
// The kSlave input, one audio input for the FM amount knob's row, and the audio output.
constexpr JackSpec kOsceJacks[] = {
    {kIn, kSlave, 5, 28},
    {kIn, kAudio, 166, 18},
    {kOut, kAudio, 238, 27},
};
// Four parameter items in index order, then the slave-oscillator text and the partial control.
constexpr ItemSpec kOsceItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 90, .y = 12},
    {.itemClass = ItemClass::IndicatorKnob, .x = 124, .y = 12},
    {.itemClass = ItemClass::SmallKnob, .x = 184, .y = 16},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 26, .size = 15, .text = "M"},
    {.itemClass = ItemClass::SlaveOscText, .x = 31, .y = 15, .size = 55, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::PartialLeftRight, .x = 64, .y = 31, .params = BoundParams(0, 2)},
};
// ButtonName gives "Slv C" for id 11.
constexpr ModuleTypeSpec kOsceType = {
    11,          "OscSlvC",  "OSC Slave C", 410,       3, {{47, 0, 257, 2, 3, 64, 0, 0, 0, 35}},
    kOsceParams, kOsceOrder, kOsceJacks,    kOsceItems};

// "OscSlvD"
// The panel and tables of "OscSlvC".
constexpr ModuleTypeSpec kOscfType = {
    12,          "OscSlvD",  "OSC Slave D", 411,       3, {{46, 0, 257, 2, 3, 47, 0, 0, 0, 35}},
    kOsceParams, kOsceOrder, kOsceJacks,    kOsceItems};

// "OscSlvE"
// The parameters of "OscSlvC", with a second audio input.
constexpr JackSpec kOscgJacks[] = {
    {kIn, kSlave, 5, 28},
    {kIn, kAudio, 157, 19},
    {kIn, kAudio, 202, 19},
    {kOut, kAudio, 238, 27},
};
// These differ from OscSlvC's items only in the small knob: x 175 instead of 184 and y 17 instead
// of 16. That x lies between the two audio inputs at x 157 and 202.
constexpr ItemSpec kOscgItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 90, .y = 12},
    {.itemClass = ItemClass::IndicatorKnob, .x = 124, .y = 12},
    {.itemClass = ItemClass::SmallKnob, .x = 175, .y = 17},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 26, .size = 15, .text = "M"},
    {.itemClass = ItemClass::SlaveOscText, .x = 31, .y = 15, .size = 55, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::PartialLeftRight, .x = 64, .y = 31, .params = BoundParams(0, 2)},
};
// ButtonName gives "Slv E" for id 13 here and "Slv D" for OscSlvD's id 12.
constexpr ModuleTypeSpec kOscgType = {
    13,          "OscSlvE",  "OSC Slave E", 412,       3, {{24, 0, 257, 5, 2, 25, 0, 0, 0, 35}},
    kOsceParams, kOsceOrder, kOscgJacks,    kOscgItems};

// "OscSineBank"
constexpr ParamSpec kOscjParams[] = {
    {"Detune 1", 127, 64, ParamTextSigned},
    {"Fine t 1", 127, 64, ParamTextSigned},
    {"Level 1", 127, 100},
    {"Detune 2", 127, 64, ParamTextSigned},
    {"Fine t 2", 127, 64, ParamTextSigned},
    {"Level 2", 127, 100},
    {"Detune 3", 127, 64, ParamTextSigned},
    {"Fine t 3", 127, 64, ParamTextSigned},
    {"Level 3", 127, 100},
    {"Detune 4", 127, 64, ParamTextSigned},
    {"Fine t 4", 127, 64, ParamTextSigned},
    {"Level 4", 127, 100},
    {"Detune 5", 127, 64, ParamTextSigned},
    {"Fine t 5", 127, 64, ParamTextSigned},
    {"Level 5", 127, 100},
    {"Detune 6", 127, 64, ParamTextSigned},
    {"Fine t 6", 127, 64, ParamTextSigned},
    {"Level 6", 127, 100},
    {"Mute 1", 1, 0, ParamTextOnOff, kNoMorph},
    {"Mute 2", 1, 1, ParamTextOnOff, kNoMorph},
    {"Mute 3", 1, 1, ParamTextOnOff, kNoMorph},
    {"Mute 4", 1, 1, ParamTextOnOff, kNoMorph},
    {"Mute 5", 1, 1, ParamTextOnOff, kNoMorph},
    {"Mute 6", 1, 1, ParamTextOnOff, kNoMorph},
};
// Groups the 24 parameters by kind rather than by partial: first the six Detunes (0, 3, …, 15),
// then the six Fine t (1, 4, …, 16), then the six Mutes (18–23), then the six Levels (2, 5, …,
// 17). The seventh entry, for example, is 1, which is Fine t 1. Only Mute 1 starts at 0; Mutes 2
// to 6 start at 1, and all six carry kNoMorph.
constexpr uint8_t kOscjOrder[] = {0, 3, 6, 9, 12, 15, 1, 4, 7, 10, 13, 16, 18, 19, 20, 21, 22, 23, 2, 5, 8, 11, 14, 17};
// One kSlave input, two more audio inputs on the bottom row, and six audio inputs at y 115. Those
// six run from x 7 in steps of 41, the same step as the knob columns. The audio output comes last.
constexpr JackSpec kOscjJacks[] = {
    {kIn, kSlave, 43, 133},  {kIn, kAudio, 145, 133},  {kIn, kAudio, 95, 133},  {kIn, kAudio, 7, 115},
    {kIn, kAudio, 48, 115},  {kIn, kAudio, 89, 115},   {kIn, kAudio, 130, 115}, {kIn, kAudio, 171, 115},
    {kIn, kAudio, 212, 115}, {kOut, kAudio, 238, 133},
};
// Eighteen knobs in six columns 41 apart (x 21 to 226), each column holding Detune, Fine t and
// Level from top to bottom, then the six "M" buttons; items 0 to 23 follow the parameter indexes.
// The last twelve items bind per partial: the first BoundParams argument steps 0, 3, …, 15, which
// is the Detune index of each partial.
constexpr ItemSpec kOscjItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 21, .y = 46},
    {.itemClass = ItemClass::IndicatorKnob, .x = 21, .y = 70},
    {.itemClass = ItemClass::MediumKnob, .x = 21, .y = 108},
    {.itemClass = ItemClass::MediumKnob, .x = 62, .y = 46},
    {.itemClass = ItemClass::IndicatorKnob, .x = 62, .y = 70},
    {.itemClass = ItemClass::MediumKnob, .x = 62, .y = 108},
    {.itemClass = ItemClass::MediumKnob, .x = 103, .y = 46},
    {.itemClass = ItemClass::IndicatorKnob, .x = 103, .y = 70},
    {.itemClass = ItemClass::MediumKnob, .x = 103, .y = 108},
    {.itemClass = ItemClass::MediumKnob, .x = 144, .y = 46},
    {.itemClass = ItemClass::IndicatorKnob, .x = 144, .y = 70},
    {.itemClass = ItemClass::MediumKnob, .x = 144, .y = 108},
    {.itemClass = ItemClass::MediumKnob, .x = 185, .y = 46},
    {.itemClass = ItemClass::IndicatorKnob, .x = 185, .y = 70},
    {.itemClass = ItemClass::MediumKnob, .x = 185, .y = 108},
    {.itemClass = ItemClass::MediumKnob, .x = 226, .y = 46},
    {.itemClass = ItemClass::IndicatorKnob, .x = 226, .y = 70},
    {.itemClass = ItemClass::MediumKnob, .x = 226, .y = 108},
    {.itemClass = ItemClass::CheckButton, .x = 6, .y = 79, .size = 15, .text = "M"},
    {.itemClass = ItemClass::CheckButton, .x = 47, .y = 79, .size = 15, .text = "M"},
    {.itemClass = ItemClass::CheckButton, .x = 88, .y = 79, .size = 15, .text = "M"},
    {.itemClass = ItemClass::CheckButton, .x = 129, .y = 79, .size = 15, .text = "M"},
    {.itemClass = ItemClass::CheckButton, .x = 170, .y = 79, .size = 15, .text = "M"},
    {.itemClass = ItemClass::CheckButton, .x = 211, .y = 79, .size = 15, .text = "M"},
    {.itemClass = ItemClass::SmallSlaveOscText, .x = 5, .y = 22, .size = 40, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::SmallSlaveOscText, .x = 46, .y = 22, .size = 40, .params = BoundParams(3, 2)},
    {.itemClass = ItemClass::SmallSlaveOscText, .x = 87, .y = 22, .size = 40, .params = BoundParams(6, 2)},
    {.itemClass = ItemClass::SmallSlaveOscText, .x = 128, .y = 22, .size = 40, .params = BoundParams(9, 2)},
    {.itemClass = ItemClass::SmallSlaveOscText, .x = 169, .y = 22, .size = 40, .params = BoundParams(12, 2)},
    {.itemClass = ItemClass::SmallSlaveOscText, .x = 210, .y = 22, .size = 40, .params = BoundParams(15, 2)},
    {.itemClass = ItemClass::PartialUpDown, .x = 7, .y = 48, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::PartialUpDown, .x = 48, .y = 48, .params = BoundParams(3, 2)},
    {.itemClass = ItemClass::PartialUpDown, .x = 89, .y = 48, .params = BoundParams(6, 2)},
    {.itemClass = ItemClass::PartialUpDown, .x = 130, .y = 48, .params = BoundParams(9, 2)},
    {.itemClass = ItemClass::PartialUpDown, .x = 171, .y = 48, .params = BoundParams(12, 2)},
    {.itemClass = ItemClass::PartialUpDown, .x = 212, .y = 48, .params = BoundParams(15, 2)},
};
// ButtonName gives "Sine Bank" for id 106.
constexpr ModuleTypeSpec kOscjType = {
    106,         "OscSineBank", "OSC Sine Bank", 414,       10, {{132, 0, 1, 12, 33, 130, 0, 0, 0, 114}},
    kOscjParams, kOscjOrder,    kOscjJacks,      kOscjItems};

// "OscSlvFM"
constexpr ParamSpec kOscopParams[] = {
    {"Detune", 127, 64, ParamTextSigned},
    {"Detun Fine", 127, 64, ParamTextSigned},
    {"-3 Oct", 1, 0, ParamTextOnOff, kNoMorph},
    {"FM Amount", 127, 0},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Unlike the other slaves, this one names "Detun Fine" and "FM Amount" with capitals. "Detun Fine"
// has its own entries in the spelled-out list and the name list, which give the forms {"Detune
// Fine", "Fine"}. "-3 Oct" is a two-state parameter marked kNoMorph.
constexpr uint8_t kOscopOrder[] = {0, 1, 2, 3, 4};
// Two audio inputs side by side at y 13, with the right one (x 181) listed first, then the audio
// output.
constexpr JackSpec kOscopJacks[] = {
    {kIn, kSlave, 5, 28},
    {kIn, kAudio, 181, 13},
    {kIn, kAudio, 157, 13},
    {kOut, kAudio, 238, 27},
};
// The "-3 Oct" CheckButton has size 32, more than twice the 15 of the "M" button.
constexpr ItemSpec kOscopItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 90, .y = 12},
    {.itemClass = ItemClass::IndicatorKnob, .x = 124, .y = 12},
    {.itemClass = ItemClass::CheckButton, .x = 156, .y = 27, .size = 32, .text = "-3 Oct"},
    {.itemClass = ItemClass::SmallKnob, .x = 199, .y = 11},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 26, .size = 15, .text = "M"},
    {.itemClass = ItemClass::SlaveOscText, .x = 31, .y = 15, .size = 55, .params = BoundParams(0, 2)},
    {.itemClass = ItemClass::PartialLeftRight, .x = 64, .y = 31, .params = BoundParams(0, 2)},
};
// ButtonName gives "Slv FM" for id 85.
constexpr ModuleTypeSpec kOscopType = {
    85,           "OscSlvFM",  "Osc Slave FM", 415,        3, {{25, 0, 257, 6, 4, 26, 0, 0, 0, 39}},
    kOscopParams, kOscopOrder, kOscopJacks,    kOscopItems};

// "Noise"
constexpr ParamSpec kNoiseaParams[] = {
    {"Color", 127, 0},
};
// With a single parameter, the order is just {0}. LabelForms leaves "Color" whole and adds "Col"
// from the name list. The name matches its own spelled-out form, so HasCutWord is false and
// nothing is removed.
constexpr uint8_t kNoiseaOrder[] = {0};
// Noise lists an audio output and no inputs.
constexpr JackSpec kNoiseaJacks[] = {
    {kOut, kAudio, 238, 8},
};
// The single knob at item 0 belongs to Color.
constexpr ItemSpec kNoiseaItems[] = {
    {.itemClass = ItemClass::SmallKnob, .x = 145, .y = 4},
};
// ButtonName gives "Nois Gen" for id 31.
constexpr ModuleTypeSpec kNoiseaType = {
    31,           "Noise",      "Noise generator", 480, 2, {{13, 0, 1, 4, 2, 14, 0, 0, 0, 22}}, kNoiseaParams,
    kNoiseaOrder, kNoiseaJacks, kNoiseaItems};

// "PercOsc"
constexpr ParamSpec kTfilterParams[] = {
    {"Pitch", 127, 64, ParamTextKeyNote}, {"Click", 127, 64},   {"Decay", 127, 64},
    {"Punch", 1, 0, ParamTextOnOff},      {"Pitch MA", 127, 0}, {"Pitch fine", 127, 64},
    {"Mute", 1, 0, ParamTextOnOff},
};
// Starts with Click (1), Decay (2) and Pitch MA (4), then Pitch (0) with Pitch fine (5), then
// Punch (3) and Mute (6).
constexpr uint8_t kTfilterOrder[] = {1, 2, 4, 0, 5, 3, 6};
// Two audio inputs stacked at x 7, one control input and the audio output, with no kSlave jack.
constexpr JackSpec kTfilterJacks[] = {
    {kIn, kAudio, 7, 42},
    {kIn, kAudio, 7, 26},
    {kIn, kControl, 106, 34},
    {kOut, kAudio, 238, 42},
};
// Names Pitch (0) and Pitch fine (5) directly. These two are not neighbours in the list, whereas
// every other text item in this file binds neighbouring indexes through BoundParams.
constexpr uint8_t kTfilterBound7[] = {0, 5};
// Item 5, the IndicatorKnob for Pitch fine, sits just right of item 0, the BigKnob for Pitch. The
// text item above them takes both through kTfilterBound7.
constexpr ItemSpec kTfilterItems[] = {
    {.itemClass = ItemClass::BigKnob, .x = 157, .y = 18},
    {.itemClass = ItemClass::MediumKnob, .x = 45, .y = 27},
    {.itemClass = ItemClass::MediumKnob, .x = 71, .y = 27},
    {.itemClass = ItemClass::CheckButton, .x = 221, .y = 23, .size = 30, .text = "Punch"},
    {.itemClass = ItemClass::SmallKnob, .x = 124, .y = 31},
    {.itemClass = ItemClass::IndicatorKnob, .x = 190, .y = 17},
    {.itemClass = ItemClass::CheckButton, .x = 221, .y = 41, .size = 15, .text = "M"},
    {.itemClass = ItemClass::MasterOscText, .x = 100, .y = 11, .size = 55, .params = kTfilterBound7},
};
// ButtonName gives "Perc Osc" for id 95.
constexpr ModuleTypeSpec kTfilterType = {95,
                                         "PercOsc",
                                         "Percussion OSC",
                                         501,
                                         4,
                                         {{33, 21, 257, 5, 5, 34, 2, 2, 22, 47}},
                                         kTfilterParams,
                                         kTfilterOrder,
                                         kTfilterJacks,
                                         kTfilterItems};

// "DrumSynth"
constexpr ParamSpec kDrumParams[] = {
    {"Osc1 Pitch", 127, 0, ParamTextFreqQuarterTone},
    {"Osc2 Dtune", 127, 0, ParamTextPartialRatio},
    {"Osc1 Decay", 127, 25, ParamTextEnvTime},
    {"Osc2 Decay", 127, 25, ParamTextEnvTime},
    {"Osc1 Level", 127, 25},
    {"Osc2 Level", 127, 25},
    {"Filt. Freq", 127, 25, ParamTextFreq},
    {"Filt. Res", 127, 25},
    {"Filt. Swp", 127, 25},
    {"Filt. Dcy", 127, 25, ParamTextEnvTime},
    {"Filt. Type", 2, 0, ParamTextDrumFilterType},
    {"Bend Amt", 127, 25},
    {"Bend Decay", 127, 25, ParamTextEnvTime},
    {"Click", 127, 25},
    {"Noise", 127, 25},
    {"Mute", 1, 0, ParamTextOnOff},
};
// All sixteen parameters in their own order. "Filt. Dcy" shows how LabelForms works: its
// spelled-out "Filter Decay" comes first, the Decay word form adds "Filter Dcy", and the name list
// adds "Decay". The result, longest first after the front form, is {"Filter Decay", "Filter Dcy",
// "Decay"}.
constexpr uint8_t kDrumOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// A logic input at the top left, two control inputs below it at x 7, and one audio output.
constexpr JackSpec kDrumJacks[] = {
    {kIn, kLogic, 7, 33},
    {kIn, kControl, 7, 73},
    {kIn, kControl, 7, 114},
    {kOut, kAudio, 238, 117},
};
// Items 0 to 15 follow the sixteen parameters. Filt. Type gets a three-way VerticalRadioButton
// captioned "LP,BP,HP". Of the four extra items, two text fields take Osc1 Pitch and Osc2 Dtune,
// the preset selector takes BoundParams(0, 15), and the green LED takes no parameter, only the
// StateLed role.
constexpr ItemSpec kDrumItems[] = {
    {.itemClass = ItemClass::MediumKnob, .x = 34, .y = 54},
    {.itemClass = ItemClass::MediumKnob, .x = 89, .y = 54},
    {.itemClass = ItemClass::MediumKnob, .x = 34, .y = 79},
    {.itemClass = ItemClass::MediumKnob, .x = 89, .y = 79},
    {.itemClass = ItemClass::MediumKnob, .x = 34, .y = 106},
    {.itemClass = ItemClass::MediumKnob, .x = 89, .y = 106},
    {.itemClass = ItemClass::MediumKnob, .x = 124, .y = 27},
    {.itemClass = ItemClass::MediumKnob, .x = 149, .y = 27},
    {.itemClass = ItemClass::MediumKnob, .x = 174, .y = 27},
    {.itemClass = ItemClass::MediumKnob, .x = 200, .y = 27},
    {.itemClass = ItemClass::VerticalRadioButton, .x = 227, .y = 6, .count = 3, .size = 22, .text = "LP,BP,HP"},
    {.itemClass = ItemClass::MediumKnob, .x = 134, .y = 67},
    {.itemClass = ItemClass::MediumKnob, .x = 158, .y = 67},
    {.itemClass = ItemClass::MediumKnob, .x = 195, .y = 67},
    {.itemClass = ItemClass::MediumKnob, .x = 226, .y = 67},
    {.itemClass = ItemClass::CheckButton, .x = 222, .y = 116, .size = 15, .text = "M"},
    {.itemClass = ItemClass::DefaultText, .x = 28, .y = 35, .size = 45, .params = BoundParams(0, 1)},
    {.itemClass = ItemClass::DefaultText, .x = 74, .y = 35, .size = 43, .params = BoundParams(1, 1)},
    {.itemClass = ItemClass::DrumPresetSelector, .x = 146, .y = 105, .params = BoundParams(0, 15)},
    {.itemClass = ItemClass::GreenLed, .x = 10, .y = 48, .role = ItemRole::StateLed},
};
// ButtonName gives "Drm" for id 58.
constexpr ModuleTypeSpec kDrumType = {58,          "DrumSynth", "Drumsound synthesizer",
                                      439,         9,           {{71, 100, 1, 14, 13, 72, 18, 14, 101, 82}},
                                      kDrumParams, kDrumOrder,  kDrumJacks,
                                      kDrumItems};

} // namespace

// Pairs parameter 0 (Freq coars) with parameter 1 (Freq fine), the same two indexes its text item
// binds.
CBModuleMstosc::CBModuleMstosc() : CBuildModuleOf(kMstoscType)
{
    SetPanelPairs({{0, 1}});
}

// The same {0, 1} pair of coarse and fine as the Master Osc.
CBModuleOsc::CBModuleOsc() : CBuildModuleOf(kOscType)
{
    SetPanelPairs({{0, 1}});
}

// Pairs coarse and fine; removing Pulse wdth does not move indexes 0 and 1.
CBModuleOscb::CBModuleOscb() : CBuildModuleOf(kOscbType)
{
    SetPanelPairs({{0, 1}});
}

// Pairs coarse and fine, like every other master type here.
CBModuleOscc::CBModuleOscc() : CBuildModuleOf(kOsccType)
{
    SetPanelPairs({{0, 1}});
}

// Coarse and fine again, at indexes 0 and 1.
CBModuleTiltosc::CBModuleTiltosc() : CBuildModuleOf(kTiltoscType)
{
    SetPanelPairs({{0, 1}});
}

// Pairs coarse and fine, leaving Timbre to its own text item.
CBModuleNoisosc::CBModuleNoisosc() : CBuildModuleOf(kNoisoscType)
{
    SetPanelPairs({{0, 1}});
}

// Pairs Detune with Dtune fine, the first two parameters of each slave type.
CBModuleOsch::CBModuleOsch() : CBuildModuleOf(kOschType)
{
    SetPanelPairs({{0, 1}});
}

// Pairs Detune (0) with Dtune fine (1).
CBModuleOscd::CBModuleOscd() : CBuildModuleOf(kOscdType)
{
    SetPanelPairs({{0, 1}});
}

// Pairs Detune with Dtune fine in the tables that OscSlvD and OscSlvE share.
CBModuleOsce::CBModuleOsce() : CBuildModuleOf(kOsceType)
{
    SetPanelPairs({{0, 1}});
}

// Uses the same pair as OscSlvC, because it uses the same parameters.
CBModuleOscf::CBModuleOscf() : CBuildModuleOf(kOscfType)
{
    SetPanelPairs({{0, 1}});
}

// Pairs Detune with Dtune fine from the shared OscSlvC parameters.
CBModuleOscg::CBModuleOscg() : CBuildModuleOf(kOscgType)
{
    SetPanelPairs({{0, 1}});
}

// Six pairs, one per partial, each joining a Detune index with the Fine t just after it. These are
// the same indexes the text and partial items bind.
CBModuleOscj::CBModuleOscj() : CBuildModuleOf(kOscjType)
{
    SetPanelPairs({{0, 1}, {3, 4}, {6, 7}, {9, 10}, {12, 13}, {15, 16}});
}

// Pairs Detune (0) with Detun Fine (1).
CBModuleOscop::CBModuleOscop() : CBuildModuleOf(kOscopType)
{
    SetPanelPairs({{0, 1}});
}

// Noise has one parameter and sets no pairs.
CBModuleNoisea::CBModuleNoisea() : CBuildModuleOf(kNoiseaType) { }

// Pairs Pitch (0) with Pitch fine (5), the two indexes kTfilterBound7 names.
CBModuleTfilter::CBModuleTfilter() : CBuildModuleOf(kTfilterType)
{
    SetPanelPairs({{0, 5}});
}

// The Drum Synth sets no panel pairs; its Osc1 Pitch and Osc2 Dtune each have their own text item.
CBModuleDrum::CBModuleDrum() : CBuildModuleOf(kDrumType) { }
