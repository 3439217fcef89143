// Live editing as a person does it, faster than the synthesizer answers:
// knob drags, value keys, modules placed, moved and deleted (and their
// indices taken again at once), cables drawn, names typed, Undo and Redo,
// one after the other while earlier edits still wait for the link. On a
// cable that loses and spoils messages, once the link has caught up the
// synthesizer holds what the window shows; when the contact is lost, the
// window keeps every edit made.

#include "tests/integration/soak/SoakDriver.h"

#include "patch/edit/UndoHistory.h"

#include <functional>
#include <iostream>
#include <map>

using namespace NSHarrowen;
using namespace editorcommands;

namespace editortest {

namespace {

// A synthesizer that takes a moment to answer, on the MIDI wire's pace, so
// that edits made one after the other wait behind each other.
sim::SimConfig SlowSynth(uint32_t latencyMs)
{
    sim::SimConfig config;
    config.latencyMs = latencyMs;
    config.paceAtWireRate = true;
    return config;
}

struct CableCase {
    const char* name;
    double drop;
    double spoil;
    uint64_t seed;
};

void PrintTo(const CableCase& cable, std::ostream* out)
{
    *out << cable.name << ", seed " << cable.seed;
}

const CableCase kMedium{"medium cable", 0.03, 0.01, 0};
const CableCase kHarsh{"harsh cable", 0.10, 0.05, 0};

class LiveEditingTest : public SoakDriver, public ::testing::WithParamInterface<CableCase> {
protected:
    sim::SimConfig SynthConfig() const override
    {
        sim::SimConfig config = SlowSynth(40);
        config.lossy = sim::SimLossRates{GetParam().drop, GetParam().spoil, GetParam().seed};
        return config;
    }

    // The index a deleted module had is the next placed module's.
    bool DeleteAndPlace(std::mt19937& random)
    {
        const size_t count = Modules().size();
        if (!DeleteModule(random) || Modules().size() != count - 1)
            return false;
        return PlaceModule(random);
    }
    // A module placed, and its knob turned at once.
    bool PlaceAndTurn(std::mt19937& random)
    {
        if (!PlaceModule(random))
            return false;
        CModuleInterface* placed = nullptr;
        for (CModuleInterface* module : Modules())
            if (!placed || module->GetModuleIndex() > placed->GetModuleIndex())
                placed = module;
        return TurnKnobOf(placed, random);
    }

    // Edits of every kind, made one after the other without waiting for the
    // link; the kinds made are counted.
    void MakeEdits(std::mt19937& random, int count, std::map<std::string, int>& made)
    {
        using Edit = std::function<bool(std::mt19937&)>;
        const std::vector<std::pair<const char*, Edit>> kinds = {
            {"knob", [this](std::mt19937& r) { return TurnKnob(r); }},
            {"knob", [this](std::mt19937& r) { return TurnKnob(r); }},
            {"key", [this](std::mt19937& r) { return ValueKey(r); }},
            {"place", [this](std::mt19937& r) { return PlaceModule(r); }},
            {"place and turn", [this](std::mt19937& r) { return PlaceAndTurn(r); }},
            {"delete", [this](std::mt19937& r) { return DeleteModule(r); }},
            {"delete and place", [this](std::mt19937& r) { return DeleteAndPlace(r); }},
            {"move", [this](std::mt19937& r) { return MoveModule(r); }},
            {"cable", [this](std::mt19937& r) { return DrawCable(r); }},
            {"name", [this](std::mt19937& r) { return RenameByTitle(r); }},
            {"undo", [this](std::mt19937&) { return History(kUndo); }},
            {"redo", [this](std::mt19937&) { return History(kRedo); }},
            {"morph range", [this](std::mt19937& r) { return DragMorphRange(r); }},
            {"morph group", [this](std::mt19937& r) { return AssignMorph(r); }},
            {"controller", [this](std::mt19937& r) { return AssignController(r); }},
            {"knob assignment", [this](std::mt19937& r) { return Assign(r); }},
            {"patch settings", [this](std::mt19937& r) { return ChangeSettings(r); }},
            {"voices", [this](std::mt19937& r) { return ChangeVoices(r); }},
            {"cables shown", [this](std::mt19937& r) { return ToggleCableColour(r); }},
            {"notes", [this](std::mt19937& r) { return TypeNotes(r); }},
        };
        for (int edits = 0; edits < count && !HasFailure();) {
            const auto& [kind, edit] = kinds[random() % kinds.size()];
            if (edit(random)) {
                ++made[kind];
                ++edits;
            }
        }
    }

    // Every edit through, and the last live values confirmed.
    bool CaughtUp()
    {
        return Settle() && StepUntil([&] {
                   Tick(1000);
                   return Settle() && !Ports().GetSynth(0)->IsWaitingForReply();
               });
    }
};

TEST_P(LiveEditingTest, OnceTheEditsAreThroughTheSynthesizerHoldsTheWindowsPatch)
{
    ASSERT_NO_FATAL_FAILURE(ShowSlot());
    std::mt19937 random(static_cast<uint32_t>(GetParam().seed));
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(PlaceModule(random));
    queueing_ = true;
    std::map<std::string, int> made;
    for (int round = 0; round < 3; ++round) {
        MakeEdits(random, 60, made);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(CaughtUp()) << LinkState();
        ASSERT_NO_FATAL_FAILURE(ExpectLinked("round " + std::to_string(round)));
        EXPECT_EQ(soak::Listed(Differences()), "") << "round " << round;
    }
    const sim::CSimCable& cable = synth_->Cable();
    std::cout << GetParam().name << ", seed " << GetParam().seed << ": ";
    for (const auto& [kind, count] : made)
        std::cout << kind << " " << count << ", ";
    std::cout << "cable lost " << cable.In()->Dropped() + cable.Out()->Dropped() << " and spoilt "
              << cable.In()->Spoilt() + cable.Out()->Spoilt() << " messages" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(
    Cables, LiveEditingTest,
    ::testing::Values(CableCase{"medium cable", 0.03, 0.01, 11}, CableCase{"medium cable", 0.03, 0.01, 12},
                      CableCase{"medium cable", 0.03, 0.01, 13}, CableCase{"harsh cable", 0.10, 0.05, 3},
                      CableCase{"harsh cable", 0.10, 0.05, 4}, CableCase{"harsh cable", 0.10, 0.05, 5}),
    [](const ::testing::TestParamInfo<CableCase>& info) {
        return std::string(info.param.drop < 0.05 ? "Medium" : "Harsh") + "Seed" + std::to_string(info.param.seed);
    });

// Many seeds on each cable, a short script each: every kind of edit (both
// areas, morphs and their ranges, knob and controller assignments, the
// patch settings, the notes) made without waiting for the link, then the
// whole patch compared once the link has caught up.
class ManySeedsTest : public LiveEditingTest {
public:
    static constexpr int kSeeds = 100;
    static std::vector<CableCase> Cases()
    {
        std::vector<CableCase> cases;
        for (const CableCase& cable : {kMedium, kHarsh})
            for (int seed = 1; seed <= kSeeds; ++seed)
                cases.push_back(CableCase{cable.name, cable.drop, cable.spoil, static_cast<uint64_t>(seed)});
        return cases;
    }
};

TEST_P(ManySeedsTest, TheSynthesizerHoldsTheWindowsWholePatch)
{
    ASSERT_NO_FATAL_FAILURE(ShowSlot());
    std::mt19937 random(static_cast<uint32_t>(GetParam().seed));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(PlaceModule(random));
    queueing_ = true;
    std::map<std::string, int> made;
    MakeEdits(random, 30, made);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(CaughtUp()) << LinkState();
    ASSERT_NO_FATAL_FAILURE(ExpectLinked("the edits"));
    std::string kinds;
    for (const auto& [kind, count] : made)
        kinds += kind + " " + std::to_string(count) + ", ";
    EXPECT_EQ(soak::Listed(Differences()), "")
        << GetParam().name << ", seed " << GetParam().seed << " (" << kinds << ")";
}

INSTANTIATE_TEST_SUITE_P(Cables, ManySeedsTest, ::testing::ValuesIn(ManySeedsTest::Cases()),
                         [](const ::testing::TestParamInfo<CableCase>& info) {
                             return std::string(info.param.drop < 0.05 ? "Medium" : "Harsh") + "Seed" +
                                 std::to_string(info.param.seed);
                         });

} // namespace

} // namespace editortest
