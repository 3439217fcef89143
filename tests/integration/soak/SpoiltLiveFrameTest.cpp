// Live frames carry no checksum: one spoilt on the cable may set a value the
// user never touched, and nothing answers it or tells of it. Each slot that
// took live values is read back once they are still and the link is idle,
// and what differs from the window is sent again: once nothing waits, the
// synthesizer holds the window's patch.

#include "tests/integration/soak/SoakDriver.h"

#include "patch/maps/MorphMap.h"
#include "synth/protocol/ModuleTypeInfo.h"
#include "simulator/SimBits.h"
#include "simulator/SimCodec.h"
#include "simulator/SimFrame.h"

#include <functional>
#include <iostream>

namespace editortest {

namespace {

// The read-back asks for every part a live frame can reach at once; loading
// a slot asks for one part at a time.
const std::string kReadBack = "ModuleRequest(1) ModuleParamRequest(1) ModuleNameRequest(1)";

class SpoiltLiveFrameTest : public SoakDriver {
protected:
    void SetUp() override
    {
        SoakDriver::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(ShowSlot());
        std::mt19937 random(7);
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(PlaceModule(random));
        ASSERT_TRUE(CaughtUp());
        synth_->ClearLog();
    }

    int CountLog(const std::string& text) const
    {
        int count = 0;
        for (const sim::SimLogEntry& entry : synth_->Log())
            count += entry.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // A knob dragged in a few steps, each value going out live.
    void Drag(CModuleInterface& module, int direction)
    {
        uint8_t param = 0;
        CPnlKnobSliderABC* knob = KnobOf(module, param);
        ASSERT_NE(knob, nullptr);
        const NSHarrowen::CPoint from = Middle(knob->GetFrame());
        Tick(600);
        Press(from);
        for (int i = 1; i <= 5; ++i)
            MoveTo(NSHarrowen::CPoint(from.x, static_cast<int16_t>(from.y + direction * 3 * i)));
        Release(NSHarrowen::CPoint(from.x, static_cast<int16_t>(from.y + direction * 15)));
    }

    // Every edit through, the last live values confirmed, a read-back due
    // answered and what it found sent.
    bool CaughtUp()
    {
        return StepUntil([&] {
            Tick(1000);
            return Settle() && !Ports().GetSynth(0)->IsWaitingForReply();
        });
    }

    // A live frame of the slot that a spoilt byte turned into the message
    // `id` with `values`, as it reaches the synthesizer's port.
    void SpoiltLiveFrameReads(uint8_t id, const std::vector<int>& values, const std::string& text = {},
                              const sim::Bytes& data = {})
    {
        SpoiltLiveFrameCarries([&](sim::CSimBitWriter& out) { sim::WriteSimple(out, id, values, text, data); });
    }
    // A live frame whose bytes a bad cable turned into what `write` writes.
    // A payload that needs bit 7 reads so when the flags byte was spoilt
    // into saying the frame is packed.
    void SpoiltLiveFrameCarries(const std::function<void(sim::CSimBitWriter&)>& write)
    {
        sim::CSimBitWriter out;
        write(out);
        out.Align();
        sim::Bytes payload = out.Bytes();
        payload.push_back(sim::kEndOfMolecules);
        sim::Bytes frame = sim::BuildLiveFrame(slot_, synth_->Slot(slot_).session, {});
        if (std::any_of(payload.begin(), payload.end(), [](uint8_t b) { return b > 0x7F; })) {
            frame[2] |= sim::kFlagPacked;
            payload = sim::Pack7(payload);
        }
        frame.insert(frame.end() - 1, payload.begin(), payload.end());
        synth_->Receive(frame);
    }
};

// What a spoilt live frame leaves (another module's value, its place, a
// morph knob's value) is put right after the gesture, on a cable that never
// showed a fault otherwise: nothing else tells of a spoilt live frame.
TEST_F(SpoiltLiveFrameTest, WhatASpoiltLiveFrameLeftIsSentAgain)
{
    const std::vector<CModuleInterface*> modules = Modules();
    ASSERT_GE(modules.size(), 2u);
    sim::SimPatch& held = synth_->Slot(slot_).patch;
    sim::SimModule& other = held.areas[kPoly].modules.at(modules[1]->GetModuleIndex());
    ASSERT_FALSE(other.params.empty());
    int direction = 1;
    for (const char* what : {"another module's value and a morph knob's", "another module's value and place"}) {
        SCOPED_TRACE(what);
        other.params[0] = (other.params[0] + 50) % 128;
        if (direction > 0)
            held.morph.values[2] = (held.morph.values[2] + 9) % 128;
        else
            other.row += 20;
        ASSERT_FALSE(Differences().empty());
        const int readBacks = CountLog(kReadBack);
        ASSERT_NO_FATAL_FAILURE(Drag(*modules[0], direction));
        direction = -direction;
        ASSERT_TRUE(CaughtUp()) << LinkState();
        ASSERT_NO_FATAL_FAILURE(ExpectLinked("the read-back"));
        EXPECT_EQ(CountLog(kReadBack), readBacks + 1);
        EXPECT_EQ(Differences(), std::vector<std::string>{});
        EXPECT_EQ(held.morph.values[2], patch->GetMorphMap().GetGroupValue(2));
    }
}

int JackByte(const sim::SimJack& jack)
{
    return jack.jack | (jack.output ? 0x40 : 0);
}

// A spoilt live frame may read as another message altogether: one that
// deletes or recolours a cable, adds one, or deletes a module with its
// cables. The read-back after the next gesture puts the whole slot right,
// cables included.
TEST_F(SpoiltLiveFrameTest, ALiveFrameSpoiltIntoAnotherKindOfMessageIsPutRight)
{
    std::mt19937 random(5);
    for (int i = 0; i < 60 && Area(kPoly).GetStore().GetCableCount() < 2; ++i)
        Connect(random);
    ASSERT_GE(Area(kPoly).GetStore().GetCableCount(), 2u);
    ASSERT_TRUE(CaughtUp());
    ASSERT_EQ(Differences(), std::vector<std::string>{});
    const sim::SimArea& poly = Held().areas[kPoly];
    const sim::SimCable cable = poly.cables.front();
    const auto free = std::find_if(poly.modules.begin(), poly.modules.end(), [&](const auto& entry) {
        return entry.second.type == kSmooth && std::none_of(poly.cables.begin(), poly.cables.end(), [&](const auto& c) {
                   return c.a.module == entry.first || c.b.module == entry.first;
               });
    });
    ASSERT_NE(free, poly.modules.end()) << "no Smooth without a cable";
    const sim::SimJack& out = cable.a.output ? cable.a : cable.b;
    const sim::SimJack& in = cable.a.output ? cable.b : cable.a;
    struct Case {
        const char* what;
        uint8_t id;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"a cable deleted", 0x51, {0, kPoly, out.module, JackByte(out), in.module, JackByte(in)}},
        {"a cable recoloured",
         0x54,
         {kPoly, (cable.colour + 3) % 7, out.module, JackByte(out), in.module, JackByte(in)}},
        {"a cable added", 0x50, {0, kPoly, 2, out.module, JackByte(out), free->first, 0}},
        {"a module deleted with its cables", 0x32, {kPoly, in.module}},
    };
    int readBacks = CountLog(kReadBack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpoiltLiveFrameReads(c.id, c.values);
        Tick(100);
        ASSERT_FALSE(Differences().empty()) << "the frame changed nothing";
        // Only a slot that took live values is read: a knob turned.
        ASSERT_TRUE(TurnKnob(random));
        ASSERT_TRUE(CaughtUp()) << LinkState();
        EXPECT_EQ(CountLog(kReadBack), readBacks + 1);
        readBacks = CountLog(kReadBack);
        EXPECT_EQ(Differences(), std::vector<std::string>{});
    }
}

// The first module type whose panel keeps values of its own (custom data).
uint8_t TypeWithCustomData()
{
    const CModuleTypeInfoInterface& info = GetModuleTypeInfo();
    for (uint8_t type = 1; type < 128; ++type)
        if (info.HasType(type) && info.GetCustomValueCount(type) != 0)
            return type;
    return 0;
}

// A live frame spoilt into the patch's settings, its name or a module's
// custom data changes what the window shows nowhere near the knob turned:
// the read-back asks for those too, and the window wins.
TEST_F(SpoiltLiveFrameTest, SettingsNameAndCustomDataASpoiltFrameChangedArePutRight)
{
    const uint8_t customType = TypeWithCustomData();
    ASSERT_NE(customType, 0) << "no module type keeps custom data";
    const CModuleInterface* custom = Place(customType, kPoly, NSHarrowen::CPoint(20, 15 + 64 * 3));
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(CaughtUp()) << LinkState();
    ASSERT_EQ(Differences(), std::vector<std::string>{});
    const int customIndex = custom->GetModuleIndex();
    const sim::SimArea& poly = Held().areas[kPoly];
    const auto plain = std::find_if(poly.modules.begin(), poly.modules.end(),
                                    [&](const auto& entry) { return entry.second.custom.empty(); });
    ASSERT_NE(plain, poly.modules.end());
    const int plainIndex = plain->first;
    ASSERT_FALSE(poly.modules.at(customIndex).custom.empty());
    sim::Bytes otherData = poly.modules.at(customIndex).custom;
    otherData[0] = static_cast<uint8_t>((otherData[0] + 1) % 128);

    sim::SimHeader otherHeader = Held().header;
    otherHeader.voices = otherHeader.voices % 32 + 1;
    otherHeader.bendRange = (otherHeader.bendRange + 5) % 25;
    otherHeader.octShift = otherHeader.octShift == 2 ? -2 : otherHeader.octShift + 1;
    otherHeader.morphs[1] = otherHeader.morphs[1] != 0 ? 0 : 1;
    struct Case {
        const char* what;
        std::function<void(sim::CSimBitWriter&)> write;
    };
    const Case cases[] = {
        {"the patch settings", [&](sim::CSimBitWriter& out) { sim::WriteHeaderDump(out, otherHeader); }},
        {"the patch name", [&](sim::CSimBitWriter& out) { sim::WriteSimple(out, 0x27, {}, "Spoilt name"); }},
        {"a module's custom data",
         [&](sim::CSimBitWriter& out) {
             sim::WriteSimple(out, 0x42, {kPoly, customIndex}, {}, otherData);
         }},
        {"custom data on a module that keeps none",
         [&](sim::CSimBitWriter& out) {
             sim::WriteSimple(out, 0x42, {kPoly, plainIndex}, {}, {5, 6, 7});
         }},
    };
    int direction = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpoiltLiveFrameCarries(c.write);
        Tick(100);
        ASSERT_FALSE(Differences().empty()) << "the frame changed nothing: " << LinkState();
        const int readBacks = CountLog(kReadBack);
        // Only a slot that took live values is read: a knob turned, up and
        // down in turn so that it never stops at an end.
        ASSERT_NO_FATAL_FAILURE(Drag(*Modules()[0], direction));
        direction = -direction;
        ASSERT_TRUE(CaughtUp()) << LinkState();
        ASSERT_NO_FATAL_FAILURE(ExpectLinked(c.what));
        EXPECT_EQ(CountLog(kReadBack), readBacks + 1);
        EXPECT_EQ(Differences(), std::vector<std::string>{});
    }
}

// The read-back costs one exchange a gesture: a slot is read once its
// live values are still, also on a synthesizer slower than the link's wait
// (whose late answers draw repeats), and not again until it takes live
// values; answered edits (a module placed, one renamed) and a quiet link
// read nothing.
TEST_F(SpoiltLiveFrameTest, ASlotIsReadOnceAfterEachGestureAndOnlyThen)
{
    synth_->Config().latencyMs = 1500;
    std::mt19937 random(5);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(TurnKnob(random));
        ASSERT_TRUE(CaughtUp());
        EXPECT_EQ(CountLog(kReadBack), i);
    }
    ASSERT_GT(CountLog("repeated frame: answered again"), 0) << "no answer came late";
    ASSERT_TRUE(PlaceModule(random));
    ASSERT_TRUE(Rename(random));
    ASSERT_TRUE(CaughtUp());
    Tick(10000);
    EXPECT_EQ(CountLog(kReadBack), 3);
    EXPECT_EQ(Differences(), std::vector<std::string>{});
}

// On a cable that spoils every message of a gesture to the synthesizer (its
// live values and the first sending of its confirmation), the synthesizer
// ends holding the window's patch, whatever those frames changed.
TEST_F(SpoiltLiveFrameTest, EveryMessageOfAGestureSpoilt)
{
    std::mt19937 random(73);
    int disturbed = 0;
    int readBacks = 0;
    const uint64_t startUs = synth_->NowUs();
    for (uint64_t seed = 1; seed <= 40 && !HasFailure(); ++seed) {
        CModuleInterface* module = Pick(random);
        ASSERT_NE(module, nullptr);
        uint8_t param = 0;
        ASSERT_NE(KnobOf(*module, param), nullptr);
        synth_->Config().lossy = sim::SimLossRates{0, 1.0, seed};
        ASSERT_NO_FATAL_FAILURE(Drag(*module, random() % 2 ? 1 : -1));
        // The confirmation goes once, spoilt, and the cable heals.
        Tick(CLiveConfirmations::kStillMs + 50);
        synth_->Config().lossy.reset();
        const sim::SimPatch before = HeldWithNotes();
        const int before_reads = CountLog(kReadBack);
        ASSERT_TRUE(CaughtUp()) << "gesture " << seed << ": " << LinkState();
        ASSERT_NO_FATAL_FAILURE(ExpectLinked("gesture " + std::to_string(seed)));
        readBacks += CountLog(kReadBack) - before_reads;
        // Beyond the value turned, did the spoilt frames change the slot?
        sim::SimPatch expected = before;
        if (sim::SimModule* m = expected.FindModule(kPoly, module->GetModuleIndex()); m && param < m->params.size())
            m->params[param] = module->GetParamValue(param);
        disturbed += soak::PatchDifferences(Written(), expected).empty() ? 0 : 1;
        EXPECT_EQ(Differences(), std::vector<std::string>{}) << "gesture " << seed;
    }
    EXPECT_GT(disturbed, 0) << "no gesture's spoilt frames changed anything the read-back had to put right";
    std::cout << "40 gestures spoilt whole: " << disturbed << " left another value, " << readBacks << " read-backs, "
              << (synth_->NowUs() - startUs) / 1000 << " ms" << std::endl;
}

} // namespace

} // namespace editortest
