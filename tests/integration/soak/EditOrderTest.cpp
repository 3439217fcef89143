// The order in which edits reach the synthesizer: one slow to answer, on a
// clean cable, gets each slot's edits in the order they were made, whatever
// path each takes (live values, edits that await their answer).

#include "tests/integration/soak/SoakDriver.h"

using namespace NSHarrowen;

namespace editortest {

namespace {

// A synthesizer slow to answer (1.5 s once its slots are loaded) on a clean
// cable: edits reach it in the order they were made, whatever path each
// takes.
class SlowSynthTest : public SoakDriver {
protected:
    // On the MIDI wire's pace; the slots load at once.
    sim::SimConfig SynthConfig() const override
    {
        sim::SimConfig config;
        config.paceAtWireRate = true;
        return config;
    }
    void SlowDown() { synth_->Config().latencyMs = 1500; }

    // Where in the synthesizer's log the first line with `text` stands.
    size_t Logged(const std::string& text, size_t from = 0)
    {
        const auto& log = synth_->Log();
        for (size_t i = from; i < log.size(); ++i)
            if (log[i].text.find(text) != std::string::npos)
                return i;
        return log.size();
    }
    CModuleInterface* Newest()
    {
        CModuleInterface* newest = nullptr;
        for (CModuleInterface* module : Modules())
            if (!newest || module->GetModuleIndex() > newest->GetModuleIndex())
                newest = module;
        return newest;
    }
    bool ThroughAndHeld()
    {
        return StepUntil([&] { return Settle() && Differences().empty(); }, 2000);
    }
};

// A knob of one module turned, a module placed 0.7 s later and its knob
// turned at once: the values of the new module follow its placement.
TEST_F(SlowSynthTest, ANewModulesKnobValuesFollowItsPlacement)
{
    ASSERT_NO_FATAL_FAILURE(ShowSlot(false));
    std::mt19937 random(7);
    ASSERT_TRUE(PlaceModule(random));
    ASSERT_TRUE(Settle());
    SlowDown();
    queueing_ = true;
    ASSERT_TRUE(TurnKnobOf(Newest(), random));
    Tick(700);
    ASSERT_NE(Place(kSmooth, kPoly, CPoint(276, 207)), nullptr);
    CModuleInterface* placed = Newest();
    const std::string index = std::to_string(placed->GetModuleIndex());
    ASSERT_TRUE(TurnKnobOf(placed, random));
    ASSERT_TRUE(ThroughAndHeld()) << LinkState();
    const size_t created = Logged("ModuleNew(" + std::to_string(kSmooth) + ",1," + index + ",");
    ASSERT_LT(created, synth_->Log().size());
    EXPECT_EQ(Logged("ParamChange(1," + index + ","), Logged("ParamChange(1," + index + ",", created))
        << "a value of module " << index << " reached the synthesizer before the module";
}

// A module deleted, another placed at once (it takes the deleted one's
// index) and its knob turned: nothing of the new module reaches the
// synthesizer while it still holds the deleted one.
TEST_F(SlowSynthTest, AnIndexTakenAgainNamesTheNewModuleOnlyOnceTheOldIsGone)
{
    ASSERT_NO_FATAL_FAILURE(ShowSlot(false));
    std::mt19937 random(8);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PlaceModule(random));
    ASSERT_TRUE(Settle());
    SlowDown();
    queueing_ = true;
    CModuleInterface* doomed = Newest();
    const std::string index = std::to_string(doomed->GetModuleIndex());
    patch->ClearSelection();
    Press(OnPanel(*doomed));
    Release(OnPanel(*doomed));
    Key(platform::kVKDelete);
    ASSERT_NE(Place(kConstant, kPoly, CPoint(532, 335)), nullptr);
    ASSERT_EQ(std::to_string(Newest()->GetModuleIndex()), index);
    ASSERT_TRUE(TurnKnobOf(Newest(), random));
    ASSERT_TRUE(ThroughAndHeld()) << LinkState();
    const size_t deleted = Logged("ModuleDelete(1," + index + ")");
    const size_t created = Logged("ModuleNew(" + std::to_string(kConstant) + ",1," + index + ",", deleted);
    ASSERT_LT(created, synth_->Log().size());
    EXPECT_GT(Logged("ParamChange(1," + index + ","), created)
        << "a value for the new module " << index << " reached the synthesizer before it";
}

// Edits of the slot that wait longer than a second: the window's caption
// counts them until they are through, and only then.
TEST_F(SlowSynthTest, TheCaptionCountsEditsThatWaitLongerThanASecond)
{
    ASSERT_NO_FATAL_FAILURE(ShowSlot(false));
    std::mt19937 random(9);
    ASSERT_TRUE(PlaceModule(random));
    ASSERT_TRUE(Settle());
    const std::string title = view->GetTitle();
    SlowDown();
    queueing_ = true;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PlaceModule(random));
    Tick(100);
    EXPECT_EQ(view->GetTitle(), title) << "counted before a second passed";
    Tick(1000);
    Tick(100);
    const std::string waiting = view->GetTitle();
    const size_t at = waiting.find(" (edits waiting: ");
    ASSERT_NE(at, std::string::npos) << waiting;
    EXPECT_EQ(waiting.substr(0, at), title);
    const int count = std::stoi(waiting.substr(at + 17));
    EXPECT_EQ(count, 3) << waiting;
    ASSERT_TRUE(TurnKnobOf(Newest(), random));
    bool counted = true;
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::string shown = view->GetTitle();
            counted = counted && (shown == title || shown.find(" (edits waiting: ") != std::string::npos);
            return shown == title;
        },
        3000))
        << view->GetTitle();
    EXPECT_TRUE(counted);
    EXPECT_EQ(Held().areas[kPoly].modules.size() + Held().areas[kCommon].modules.size(), Modules().size())
        << "the count went before the edits were through";
    ASSERT_TRUE(ThroughAndHeld()) << LinkState();
    EXPECT_EQ(view->GetTitle().find("edits waiting"), std::string::npos) << view->GetTitle();
}

} // namespace

} // namespace editortest
