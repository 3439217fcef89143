// A knob gesture whose every message is spoilt in one byte on the cable,
// then a clean cable, on a synthesizer that answers after 40 ms at the MIDI
// wire's pace: a fresh link per seed. Live frames carry no checksum, so a
// spoilt one may read as a good message for another module, parameter or
// part of the patch. The cable heals at the gesture's end (odd seeds: the
// confirmation of its last value goes clean, so nothing the link hears
// tells of the spoilt frames) or once the confirmation went spoilt too
// (even seeds). Once nothing waits, the synthesizer holds the window's
// whole patch, and still does a minute later.
//
// Each seed is a test of its own; SPOILT_GESTURE_SEEDS sets how many (the
// long run: hundreds).

#include "tests/integration/soak/SoakDriver.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace editortest {

namespace {

int SeedCount()
{
    const char* given = std::getenv("SPOILT_GESTURE_SEEDS");
    const int count = given != nullptr ? std::atoi(given) : 0;
    return count > 0 ? count : 16;
}

std::vector<uint64_t> Seeds()
{
    std::vector<uint64_t> seeds;
    for (int seed = 1; seed <= SeedCount(); ++seed)
        seeds.push_back(static_cast<uint64_t>(seed));
    return seeds;
}

class SpoiltGestureSoakTest : public SoakDriver, public ::testing::WithParamInterface<uint64_t> {
protected:
    sim::SimConfig SynthConfig() const override { return PacedSynth(40); }

    // A knob of a module picked at random dragged in a few steps, each value
    // going out live.
    void Drag(std::mt19937& random)
    {
        CModuleInterface* module = Pick(random);
        ASSERT_NE(module, nullptr);
        uint8_t param = 0;
        CPnlKnobSliderABC* knob = KnobOf(*module, param);
        ASSERT_NE(knob, nullptr);
        const NSHarrowen::CPoint from = Middle(knob->GetFrame());
        const int direction = random() % 2 ? 1 : -1;
        const int steps = 3 + static_cast<int>(random() % 5);
        Tick(600);
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(NSHarrowen::CPoint(from.x, static_cast<int16_t>(from.y + direction * 3 * i)));
        Release(NSHarrowen::CPoint(from.x, static_cast<int16_t>(from.y + direction * 3 * steps)));
    }
};

TEST_P(SpoiltGestureSoakTest, NothingWaitsAndTheSynthesizerHoldsTheWindowsPatch)
{
    const uint64_t seed = GetParam();
    ASSERT_NO_FATAL_FAILURE(ShowSlot());
    std::mt19937 random(static_cast<uint32_t>(seed));
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(PlaceModule(random));
    ASSERT_TRUE(Settle()) << LinkState();
    ASSERT_EQ(soak::Listed(Differences()), "");

    synth_->Config().lossy = sim::SimLossRates{0, 1.0, seed};
    ASSERT_NO_FATAL_FAILURE(Drag(random));
    if (seed % 2 == 0)
        Tick(CLiveConfirmations::kStillMs + 100);
    synth_->Config().lossy.reset();

    ASSERT_TRUE(Settle()) << LinkState();
    ASSERT_NO_FATAL_FAILURE(ExpectLinked("the spoilt gesture"));
    EXPECT_EQ(soak::Listed(Differences()), "") << "seed " << seed << ", once nothing waits";
    Tick(60000);
    ASSERT_TRUE(Settle()) << LinkState();
    EXPECT_EQ(soak::Listed(Differences()), "") << "seed " << seed << ", a minute later";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpoiltGestureSoakTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<uint64_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

} // namespace

} // namespace editortest
