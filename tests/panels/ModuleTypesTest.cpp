// Every module type of the catalogue as a real panel in a voice area, and the
// types with behaviour of their own: the oscillator's texts, the dynamics'
// meters, the audio inputs' two levels and the sequencers' step lamps.
#include "tests/panels/PanelTestFixture.h"

#include "panels/BuildModule.h"
#include "panels/items/PnlButtonABC.h"
#include "panels/items/PnlControl.h"
#include "panels/jacks/PnlHole.h"
#include "panels/items/PnlInfoText.h"
#include "panels/items/PnlLed.h"
#include "panels/items/PnlVUMeterABC.h"
#include "panels/panel/LayoutModule.h"
#include "patch/area/PatchBackground.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/MoleculePacket.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using NSHarrowen::CPoint;

// Type ids as the catalogue numbers them. The first sequencer id is also the one whose lamp
// drawing is tested.
constexpr uint8_t kAudioIn = 2;
constexpr uint8_t kOscA = 7;
constexpr uint8_t kCompressor = 21;
constexpr uint8_t kExpander = 105;
constexpr uint8_t kPolyAreaIn = 127;
constexpr uint8_t kSequencers[] = {17, 91, 15, 90};

class ModuleTypesTest : public paneltest::PanelTest {
protected:
    // Keeps layout order, so the tests can index meters and lamps by position. The reference
    // dynamic_cast throws std::bad_cast if a module is not a CLayoutModule.
    template <typename T> std::vector<T*> Items(CModule& module)
    {
        std::vector<T*> found;
        for (const auto& item : dynamic_cast<CLayoutModule&>(module).GetItems()) {
            if (auto* typed = dynamic_cast<T*>(item.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Removes the panel the way a synthesizer message would, then redraws. Loops can then reuse
    // index 1 for the next type.
    void DeleteModule(uint8_t index)
    {
        CMoleculePacket packet;
        packet.Append(std::make_unique<CMModuleDelete>(kArea, index));
        patch->ApplyMoleculeList(packet);
        Redraw();
    }

    // Each control's text, in control order, as the module formats it.
    static std::vector<std::string> Texts(const CModule& module)
    {
        std::vector<std::string> texts;
        for (uint8_t i = 0; i < module.GetControlCount(); ++i) {
            texts.push_back(module.FormatParamValue(i));
        }
        return texts;
    }
};

// The name of an object's class as written in the code.
template <typename T> std::string ClassName(const T& object)
{
    // typeid on a reference to a polymorphic object names its dynamic class. __cxa_demangle
    // returns a malloc'd buffer, hence std::free as the deleter; any non-zero status falls back to
    // the mangled name.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(object).name();
}

// The tooltip the toolbar shows for a type.
std::string ToolbarTooltip(const CModuleCatalogue& catalogue, uint8_t typeId)
{
    // Scans every tab and place and returns the text of the first slot holding the type; a type
    // found nowhere gets a marker text instead.
    for (size_t tab = 0; tab < catalogue.GetTabCount(); ++tab) {
        for (uint8_t place = 0; place < catalogue.GetTabSize(tab); ++place) {
            uint16_t type = 0;
            uint16_t word = 0;
            std::string text;
            if (catalogue.FindByTabPosition(tab, place, type, word, text) && type == typeId) {
                return text;
            }
        }
    }
    return "(not on the toolbar)";
}

TEST_F(ModuleTypesTest, EveryTypeIsBuiltDrawnClonedAndKeepsItsCustomData)
{
    // Counted so the end of the test can check that every expected type was tried, not just that
    // no check failed.
    size_t types = 0;
    for (unsigned id = 0; id < CModuleCatalogue::kTypeSlots; ++id) {
        const CBuildModule* builder = catalogue->FindBuilder(static_cast<uint8_t>(id));
        if (builder == nullptr) {
            continue;
        }
        ++types;
        const uint8_t typeId = static_cast<uint8_t>(id);
        SCOPED_TRACE(builder->GetShortName());

        // Made by the patch from a module dump, shown in the window.
        CModule& module = AddModule(typeId, 1, 0, 0);
        EXPECT_EQ(module.GetTypeId(), typeId);
        // Each type's builder CBModuleX makes panels of its own class CModuleX.
        const std::string builderClass = ClassName(*builder);
        // rfind at position 0 tests for a prefix. substr(8) drops the 8 letters of "CBModule", so
        // a builder CBModuleOscA must make a CModuleOscA.
        ASSERT_EQ(builderClass.rfind("CBModule", 0), 0u) << builderClass;
        EXPECT_EQ(ClassName(module), "CModule" + builderClass.substr(8));
        EXPECT_EQ(module.GetControlCount(), builder->GetParamCount());
        EXPECT_EQ(module.GetInputs().size(), builder->GetJackCount(JackDirection::Input));
        EXPECT_EQ(module.GetOutputs().size(), builder->GetJackCount(JackDirection::Output));
        EXPECT_EQ(module.GetFrame().left, 0);
        EXPECT_GT(module.GetFrame().bottom, module.GetFrame().top);
        // The toolbar tooltip and the builder's load text must agree for every type on the
        // toolbar.
        EXPECT_EQ(ToolbarTooltip(*catalogue, typeId), builder->FormatLoadText());

        // Defaults, and plain numbers for parameters without a text of their own.
        const std::span<const ParamSpec> params = builder->GetParams();
        // Parameters with neither a single nor a dual text print as plain decimal numbers; any
        // other must give a non-empty text.
        for (uint8_t i = 0; i < module.GetControlCount(); ++i) {
            EXPECT_EQ(module.GetValue(i), builder->GetDefault(i)) << "parameter " << int(i);
            if (params[i].text.single == nullptr && params[i].text.dual == nullptr) {
                EXPECT_EQ(module.FormatParamValue(i), std::to_string(module.GetValue(i))) << "parameter " << int(i);
            } else {
                EXPECT_FALSE(module.FormatParamValue(i).empty()) << "parameter " << int(i);
            }
            EXPECT_EQ(module.IsMorphable(i), params[i].morphable) << "parameter " << int(i);
        }

        // The bytes the items write for a new module are the type's count.
        const std::vector<uint8_t> fresh = module.GetCustomData();
        // The custom bytes of a new module match the catalogue's count for the type.
        EXPECT_EQ(fresh.size(), catalogue->GetCustomValueCount(typeId));
        EXPECT_EQ(module.GetCustomValueCount(), catalogue->GetCustomValueCount(typeId));

        // Edited values, name and custom data survive a clone.
        for (uint8_t i = 0; i < module.GetControlCount(); ++i) {
            // Max minus value mirrors each value within 0..max. With a max of 127 and a default of
            // 64 it becomes 63, so most values change.
            module.SetParamValue(i, static_cast<uint8_t>(module.GetMax(i) - module.GetValue(i)));
        }
        module.SetName("Probe");
        // Each byte flips between 0 and 1. The items may then settle a byte on another value, so
        // the test reads back what was kept rather than comparing with custom.
        std::vector<uint8_t> custom = fresh;
        for (uint8_t& byte : custom) {
            byte = byte == 0 ? 1 : 0;
        }
        module.ReadCustomData(std::span<const uint8_t>(custom));
        const std::vector<uint8_t> kept = module.GetCustomData();
        ASSERT_EQ(kept.size(), fresh.size());
        // Feeding the kept bytes back must give the same bytes: reading is stable after one pass.
        module.ReadCustomData(std::span<const uint8_t>(kept));
        EXPECT_EQ(module.GetCustomData(), kept) << "custom data reads back as written";
        Redraw();

        // The clone is checked through CModuleInterface alone: type, name, custom bytes, and each
        // value and its display text.
        const std::unique_ptr<CModuleInterface> copy = module.Clone();
        EXPECT_EQ(copy->GetTypeId(), typeId);
        EXPECT_EQ(copy->GetName(), "Probe");
        EXPECT_EQ(copy->GetCustomData(), kept);
        ASSERT_EQ(copy->GetParamCount(), module.GetControlCount());
        for (uint8_t i = 0; i < module.GetControlCount(); ++i) {
            EXPECT_EQ(copy->GetParamValue(i), module.GetValue(i)) << "parameter " << int(i);
            EXPECT_EQ(copy->GetParamDisplayText(i), module.GetParamDisplayText(i)) << "parameter " << int(i);
        }
        // Frees index 1 so the next type is added at the same index.
        DeleteModule(1);
    }
    // The catalogue is expected to hold builders for exactly 109 of its slots.
    EXPECT_EQ(types, 109u);
}

TEST_F(ModuleTypesTest, TheOscillatorShowsItsTextsAndPitchPair)
{
    CModule& osc = AddModule(kOscA, 1);
    // The ten default texts of OscA, from the coarse pitch "E4 KEY" to the last switch "Off".
    EXPECT_EQ(Texts(osc), (std::vector<std::string>{"E4 KEY", "0", "Key", "50%", "Sine", "0", "0", "0", "0", "Off"}));
    const std::vector<Infos::CMasterOscText*> info = Items<Infos::CMasterOscText>(osc);
    ASSERT_EQ(info.size(), 1u);
    // The info item shows the default pitch as a frequency; E4 is about 329.6 Hz.
    EXPECT_EQ(info[0]->GetText(), "329.6Hz");
    const CPnlControl* coarse = osc.GetControl(0);
    ASSERT_NE(coarse, nullptr);
    const ParamAddress partner = osc.GetPairedParamAddress(*coarse);
    // The coarse control's partner is parameter 1, the fine tune.
    EXPECT_EQ(partner.param, 1);
    const CPnlControl* fine = osc.GetControl(1);
    ASSERT_NE(fine, nullptr);
    // The fine control's address is built from the module's own location, its index and parameter
    // 1.
    EXPECT_EQ(fine->GetParamAddress(), (ParamAddress{osc.GetLocation(), osc.GetModuleIndex(), 1}));
}

TEST_F(ModuleTypesTest, TheCompressorsTextsAndNoMorph)
{
    CModule& comp = AddModule(kCompressor, 1);
    const std::vector<std::string> texts = Texts(comp);
    ASSERT_GE(texts.size(), 6u);
    // Only the first six defaults are compared.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
              (std::vector<std::string>{"Fast", "250m", "-12dB", "4.0:1", "0dB", "0dB"}));
    for (const uint8_t type : {kCompressor, kExpander}) {
        // The compressor panel is reused; the expander is added as module 2 so both can live in
        // the area at once.
        CModule& dynamics = type == kCompressor ? comp : AddModule(type, 2, 0, 8);
        EXPECT_EQ(dynamics.GetControlCount(), 9);
        for (uint8_t i = 0; i < dynamics.GetControlCount(); ++i) {
            EXPECT_FALSE(dynamics.IsMorphable(i)) << int(type) << " parameter " << int(i);
        }
    }
}

TEST_F(ModuleTypesTest, TheDynamicsMeterTakesTheSixLowBitsAndTheLampBitSix)
{
    // The level is the low six bits times 13 and the lamp is bit 6; higher bits are dropped. So 63
    // gives 819, 128 gives 0 and a dark lamp, and 193 (1 + 64 + 128) gives 13 and a lit lamp.
    for (const uint8_t type : {kCompressor, kExpander}) {
        CModule& dynamics = AddModule(type, 1);
        const std::vector<CPnlGainMeterABC*> meters = Items<CPnlGainMeterABC>(dynamics);
        const std::vector<CPnlGreenLed*> lamps = Items<CPnlGreenLed>(dynamics);
        ASSERT_EQ(meters.size(), 1u);
        ASSERT_EQ(lamps.size(), 1u);
        const struct {
            uint16_t value;
            int16_t level;
            bool lit;
        } cases[] = {{0, 0, false},    {63, 819, false}, {64, 0, true},
                     {127, 819, true}, {128, 0, false},  {129 + 64, 13, true}};
        for (const auto& c : cases) {
            dynamics.SetMeterValue(c.value);
            EXPECT_EQ(meters[0]->GetLevel(), c.level) << int(type) << " value " << c.value;
            EXPECT_EQ(lamps[0]->IsLit(), c.lit) << int(type) << " value " << c.value;
        }
        DeleteModule(1);
    }
}

TEST_F(ModuleTypesTest, TheAudioInputsSplitTheValueBetweenTheirMeters)
{
    // The value is split into a high part (value >> 7) for the upper meter and the low seven bits
    // for the lower one. (100 << 7) | 27 = 12827 reads as 100 and 27, and 127 as 0 and 127.
    for (const uint8_t type : {kAudioIn, kPolyAreaIn}) {
        CModule& in = AddModule(type, 1);
        const std::vector<CPnlClipVUMeter*> meters = Items<CPnlClipVUMeter>(in);
        ASSERT_EQ(meters.size(), 2u);
        // The order check makes meters[0] the upper meter, whatever the layout order.
        ASSERT_LT(meters[0]->GetFrame().top, meters[1]->GetFrame().top);
        in.SetMeterValue(static_cast<uint16_t>((100 << 7) | 27));
        EXPECT_EQ(meters[0]->GetLevel(), 100);
        EXPECT_EQ(meters[1]->GetLevel(), 27);
        in.SetMeterValue(127);
        EXPECT_EQ(meters[0]->GetLevel(), 0);
        EXPECT_EQ(meters[1]->GetLevel(), 127);
        DeleteModule(1);
    }
}

TEST_F(ModuleTypesTest, TheSequencersLightOneStepLampAtATime)
{
    // The low 16 bits pick a step: 0..15 light that lamp alone and anything higher darkens them
    // all. 65541 cast to 16 bits is 5, while 65535 stays out of range.
    for (const uint8_t type : kSequencers) {
        CModule& seq = AddModule(type, 1);
        std::vector<CPnlGreenLed*> lamps = Items<CPnlGreenLed>(seq);
        ASSERT_EQ(lamps.size(), 16u) << int(type);
        // Re-reads every lamp each time it is called and returns the indexes of those lit.
        const auto lit = [&] {
            std::vector<int> on;
            for (size_t i = 0; i < lamps.size(); ++i) {
                if (lamps[i]->IsLit()) {
                    on.push_back(static_cast<int>(i));
                }
            }
            return on;
        };
        EXPECT_EQ(lit(), std::vector<int>{}) << "dark at creation";
        const struct {
            uint32_t value;
            std::vector<int> on;
        } cases[] = {{0, {0}}, {15, {15}}, {16, {}}, {3, {3}}, {255, {}}, {65'535, {}}, {65'541, {5}}};
        for (const auto& c : cases) {
            seq.SetMeterValue(static_cast<uint16_t>(c.value)); // the low 16 bits count
            EXPECT_EQ(lit(), c.on) << int(type) << " value " << c.value;
        }
        // No parameter value lights a lamp.
        seq.SetMeterValue(16);
        // After 16 has darkened the lamps, a parameter change must not light one.
        seq.SetParamValue(0, 1);
        EXPECT_EQ(lit(), std::vector<int>{});
        DeleteModule(1);
    }
}

TEST_F(ModuleTypesTest, TheLitStepLampIsDrawn)
{
    CModule& seq = AddModule(kSequencers[0], 1);
    const std::vector<CPnlGreenLed*> lamps = Items<CPnlGreenLed>(seq);
    ASSERT_EQ(lamps.size(), 16u);
    // The point 3 pixels into the lamp's frame samples its face; PixelAt reads what the window
    // shows after the meter change.
    const CPoint centre(static_cast<int16_t>(lamps[4]->GetFrame().left + 3),
                        static_cast<int16_t>(lamps[4]->GetFrame().top + 3));
    const uint32_t dark = PixelAt(centre);
    seq.SetMeterValue(4);
    const uint32_t lit = PixelAt(centre);
    EXPECT_NE(lit, dark);
    // Moving the step to lamp 5 must put lamp 4 back to its dark pixels.
    seq.SetMeterValue(5);
    EXPECT_EQ(PixelAt(centre), dark);
}

TEST_F(ModuleTypesTest, PanelsKeepTheQuirksOfTheirTypes)
{
    // "FilterC" numbers its outputs from the bottom up, "ClkDivFix" from right to left.
    CModule& filter = AddModule(50, 1);
    // Output 0 of type 50 lies lowest on the panel, and each later output lies higher.
    const std::vector<CPnlHole*>& filterOuts = filter.GetOutputs();
    ASSERT_EQ(filterOuts.size(), 3u);
    EXPECT_GT(filterOuts[0]->GetFrame().top, filterOuts[1]->GetFrame().top);
    EXPECT_GT(filterOuts[1]->GetFrame().top, filterOuts[2]->GetFrame().top);
    DeleteModule(1);

    CModule& divider = AddModule(77, 1);
    const std::vector<CPnlHole*>& dividerOuts = divider.GetOutputs();
    ASSERT_GE(dividerOuts.size(), 2u);
    // Each output of type 77 lies to the left of the one before it.
    for (size_t i = 1; i < dividerOuts.size(); ++i) {
        EXPECT_GT(dividerOuts[i - 1]->GetFrame().left, dividerOuts[i]->GetFrame().left) << i;
    }
    DeleteModule(1);

    // The master oscillator's "KBT" is a check button with 128 steps.
    CModule& master = AddModule(97, 1);
    // The parameter is found by its name, and found guards against the loop matching nothing.
    bool found = false;
    for (uint8_t i = 0; i < master.GetControlCount(); ++i) {
        if (catalogue->GetBuilder(97).GetParamName(i) == "KBT") {
            found = true;
            EXPECT_NE(dynamic_cast<CPnlCheckButton*>(master.GetControl(i)), nullptr);
            // A check button here still has the full 0..127 range, not two steps.
            EXPECT_EQ(master.GetMax(i), 127);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(ModuleTypesTest, OnlyTheSequencersStepValuesCanBeMorphed)
{
    // Type, parameter count, and the morphable run (first, count).
    const struct {
        uint8_t type;
        uint8_t params;
        uint8_t firstMorphable;
        uint8_t morphable;
    } cases[] = {{17, 36, 0, 0}, {91, 0, 0, 16}, {15, 0, 0, 16}, {90, 0, 0, 16}};
    for (const auto& c : cases) {
        CModule& seq = AddModule(c.type, 1);
        if (c.params != 0) {
            EXPECT_EQ(seq.GetControlCount(), c.params);
        }
        size_t morphable = 0;
        for (uint8_t i = 0; i < seq.GetControlCount(); ++i) {
            if (seq.IsMorphable(i)) {
                ++morphable;
                // Every morphable index must lie in [first, first + count), and the total must
                // equal count. Together these demand exactly that run.
                EXPECT_GE(i, c.firstMorphable) << int(c.type);
                EXPECT_LT(i, c.firstMorphable + c.morphable) << int(c.type) << " parameter " << int(i);
            }
        }
        EXPECT_EQ(morphable, c.morphable) << int(c.type);
        DeleteModule(1);
    }
}

TEST_F(ModuleTypesTest, EachTypeHasItsNoMorphListAndPitchPairs)
{
    // Parameters that cannot be morphed, and the coarse/fine pairs; every
    // type not listed has neither.
    const auto run = [](uint8_t first, uint8_t last) {
        std::vector<uint8_t> params;
        for (unsigned p = first; p <= last; ++p) {
            params.push_back(static_cast<uint8_t>(p));
        }
        return params;
    };
    // The vocoder's list is 0..15 plus 17 and 18, leaving 16 morphable.
    std::vector<uint8_t> vocoder = run(0, 15);
    vocoder.insert(vocoder.end(), {17, 18});
    // Keyed by short name, so the catalogue's names must match these spellings for the final count
    // to hold.
    const std::map<std::string, std::vector<uint8_t>> noMorph = {
        {"NoteDetect", {0}},        {"OscSineBank", run(18, 23)},
        {"OscSlvFM", {2}},          {"ClkGen", {1}},
        {"LFOA", {1, 4}},           {"LFOB", {1, 4}},
        {"LFOC", {1, 4}},           {"LFOSlvA", {3}},
        {"ClkRndGen", {0}},         {"ADSR-Env", {0}},
        {"Multi-Env", {10}},        {"FilterE", {0}},
        {"VocalFilter", run(0, 2)}, {"Vocoder", vocoder},
        {"Compressor", run(0, 8)},  {"Expander", run(0, 8)},
        {"ControlMixer", {4}},      {"EventSeq", run(0, 35)},
        {"CtrlSeq", run(16, 18)},   {"NoteSeqA", run(16, 20)},
        {"NoteSeqB", run(16, 20)}};
    using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;
    // Most oscillators pair coarse 0 with fine 1; PercOsc pairs 0 with 5, and the sine bank has
    // six pairs.
    const Pairs coarseFine = {{0, 1}};
    const std::map<std::string, Pairs> pairs = {
        {"MasterOsc", coarseFine}, {"FormantOsc", coarseFine},
        {"OscA", coarseFine},      {"OscB", coarseFine},
        {"OscC", coarseFine},      {"SpectralOsc", coarseFine},
        {"OscSlvA", coarseFine},   {"OscSlvB", coarseFine},
        {"OscSlvC", coarseFine},   {"OscSlvD", coarseFine},
        {"OscSlvE", coarseFine},   {"OscSlvFM", coarseFine},
        {"PercOsc", {{0, 5}}},     {"OscSineBank", {{0, 1}, {3, 4}, {6, 7}, {9, 10}, {12, 13}, {15, 16}}}};

    // Each type adds 1 for each map that names it. The total must equal both map sizes, so every
    // name in the maps belongs to a built type.
    size_t listed = 0;
    for (unsigned id = 0; id < CModuleCatalogue::kTypeSlots; ++id) {
        const CBuildModule* builder = catalogue->FindBuilder(static_cast<uint8_t>(id));
        if (builder == nullptr) {
            continue;
        }
        const std::string name = builder->GetShortName();
        SCOPED_TRACE(name);
        CModule& module = AddModule(static_cast<uint8_t>(id), 1);
        const auto fixed = noMorph.find(name);
        const auto paired = pairs.find(name);
        listed += (fixed != noMorph.end()) + (paired != pairs.end());
        for (uint8_t i = 0; i < module.GetControlCount(); ++i) {
            // A control is morphable unless its type lists its index.
            const bool wanted = fixed == noMorph.end() ||
                std::find(fixed->second.begin(), fixed->second.end(), i) == fixed->second.end();
            EXPECT_EQ(module.IsMorphable(i), wanted) << "parameter " << int(i);

            // 0xFF means no partner. Each pair is searched both ways, and a pair not involving i
            // keeps the partner found so far.
            uint8_t partner = 0xFF;
            if (paired != pairs.end()) {
                for (const auto& [a, b] : paired->second) {
                    partner = a == i ? b : b == i ? a : partner;
                }
            }
            const ParamAddress address = module.GetPairedParamAddress(*module.GetControl(i));
            if (partner == 0xFF) {
                // An unpaired control reports the address {1, 0, 0}.
                EXPECT_EQ(address, (ParamAddress{1, 0, 0})) << "parameter " << int(i) << " has no partner";
            } else {
                // A paired control points into module 1, where the test always adds the panel, at
                // the partner's index.
                EXPECT_EQ(address.module, 1) << "parameter " << int(i);
                EXPECT_EQ(address.param, partner) << "parameter " << int(i);
            }
        }
        DeleteModule(1);
    }
    // A misspelt or missing type name in either map would leave this count short.
    EXPECT_EQ(listed, noMorph.size() + pairs.size()) << "every listed type exists";
}

} // namespace
