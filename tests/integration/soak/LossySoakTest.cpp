// The editor against the simulated synthesizer on a bad cable: 2 % of the
// messages lost and 1 % spoilt, both ways, from a fixed seed, on the
// in-process MIDI and the virtual clock. Thousands of edits of every kind
// go in as a person makes them (knob drags, keys, module drags, menu
// commands, name boxes, morph ranges, Patch Settings, the notes floater), with a slot load and a bank of ten patches stored
// into the flash on the way. The link must never fail, every gesture must
// leave the synthesizer holding the value it ended on, and at the end the
// synthesizer's patch must be the editor's. On a harsher cable the contact
// may be lost: then the window keeps every edit made.

#include "tests/integration/soak/SoakDriver.h"

#include "patch/edit/UndoHistory.h"
#include "synth/flash/BankTransfer.h"
#include "synth/protocol/FlashMemory.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <iostream>
#include <random>
#include <sstream>

using namespace NSHarrowen;
using namespace editorcommands;

namespace editortest {

namespace {

class LossySoakTest : public SoakDriver {
protected:
    sim::SimConfig SynthConfig() const override
    {
        sim::SimConfig config;
        config.lossy = sim::SimLossRates{0.02, 0.01, 20261211};
        return config;
    }
};

TEST_F(LossySoakTest, TwoThousandEditsOnABadCableLeaveTheSynthesizerHoldingTheEditorsPatch)
{
    // A patch of the flash loaded into the slot first.
    sim::SimPatch stored;
    stored.name = "Soak Start";
    synth_->Flash().Store(0, 7, stored);
    Ports().GetSynth(0)->GetFlashMemory().LoadToSlot(slot_, CFlashAddress{0, 7});
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(ShowSlot());
    EXPECT_EQ(patch->GetName(), "Soak Start");
    ASSERT_NO_FATAL_FAILURE(ExpectLinked("the slot load"));
    std::mt19937 random(53);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(PlaceModule(random));

    using Edit = std::function<bool(std::mt19937&)>;
    const std::vector<std::pair<const char*, Edit>> kinds = {
        {"knob", [this](std::mt19937& r) { return TurnKnob(r); }},
        {"knob", [this](std::mt19937& r) { return TurnKnob(r); }},
        {"key", [this](std::mt19937& r) { return ValueKey(r); }},
        {"module", [this](std::mt19937& r) { return PlaceModule(r); }},
        {"delete", [this](std::mt19937& r) { return DeleteModule(r); }},
        {"move", [this](std::mt19937& r) { return MoveModule(r); }},
        {"cable", [this](std::mt19937& r) { return Connect(r); }},
        {"cable", [this](std::mt19937& r) { return Connect(r); }},
        {"name", [this](std::mt19937& r) { return Rename(r); }},
        {"assign", [this](std::mt19937& r) { return Assign(r); }},
        {"undo", [this](std::mt19937& r) { return UndoOrRedo(r); }},
        {"morph range", [this](std::mt19937& r) { return DragMorphRange(r); }},
        {"morph group", [this](std::mt19937& r) { return AssignMorph(r); }},
        {"controller", [this](std::mt19937& r) { return AssignController(r); }},
        {"settings", [this](std::mt19937& r) { return ChangeSettings(r); }},
        {"notes", [this](std::mt19937& r) { return TypeNotes(r); }},
    };
    std::map<std::string, int> made;
    int& edits = edits_;
    while (edits < 2000 && !HasFailure()) {
        const auto& [kind, edit] = kinds[random() % kinds.size()];
        if (edit(random)) {
            ++made[kind];
            ++edits;
        }
    }
    ASSERT_FALSE(HasFailure());

    // Ten patches into a bank of the flash, from a folder of patch files.
    const std::filesystem::path bank = folder.Path() / "bank";
    std::filesystem::create_directories(bank);
    for (int i = 1; i <= 10; ++i) {
        sim::SimPatch p;
        p.name = "Soak " + std::to_string(i);
        sim::WritePatchFile(bank / (std::string(i < 10 ? "0" : "") + std::to_string(i) + " Soak.pch"), p);
    }
    CBankTransfer& transfer = Ports().GetSynth(0)->GetBankTransfer();
    ASSERT_TRUE(transfer.DownloadFromFolder(CDirSpec(bank.string()), 2, nullptr));
    ASSERT_TRUE(StepUntil([&] { return !transfer.IsRunning(); }, 30000));
    EXPECT_EQ(transfer.GetResult(), CBankTransfer::kResultFinished);
    std::vector<std::string> names;
    for (int location = 0; location < sim::kLocations; ++location)
        if (const sim::SimPatch* p = synth_->Flash().At(2, location))
            names.push_back(p->name);
    EXPECT_EQ(names.size(), 10u);
    ASSERT_NO_FATAL_FAILURE(Settled("the bank transfer"));

    EXPECT_EQ(soak::Listed(Differences()), "");

    unsigned repeats = 0;
    for (const sim::SimLogEntry& e : synth_->Log())
        repeats += e.text == "repeated frame: answered again";
    const sim::CSimCable& cable = synth_->Cable();
    std::cout << "soak: " << edits << " edits (";
    for (const auto& [kind, count] : made)
        std::cout << kind << " " << count << " ";
    std::cout << "), " << gestures_ << " gestures, " << repeats << " frames repeated, cable lost "
              << cable.In()->Dropped() + cable.Out()->Dropped() << " and spoilt "
              << cable.In()->Spoilt() + cable.Out()->Spoilt() << " messages, 0 link failures" << std::endl;
}

// A harsher cable still (10 % of the messages lost and 5 % spoilt), then
// the cable pulled: the edit under way is repeated until the contact is
// lost, and the owner goes on meanwhile, so edits of every kind pile up
// behind it, more than the undo history holds. When the contact is lost the
// window keeps every edit and its undo history as the edits left it.
class HarshCableTest : public LossySoakTest {
protected:
    // The slots load first on a good cable.
    sim::SimConfig SynthConfig() const override { return {}; }
};

TEST_F(HarshCableTest, EditsQueuedWhenTheContactIsLostAreAllKept)
{
    ASSERT_NO_FATAL_FAILURE(ShowSlot());
    synth_->Config().lossy = sim::SimLossRates{0.1, 0.05, 3};
    std::mt19937 random(3);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(PlaceModule(random));
    for (int i = 0; i < 20; ++i)
        Connect(random);
    ASSERT_FALSE(HasFailure());
    // More edits than the history holds: it is full, and no fuller.
    ASSERT_EQ(UndoableSteps(), CUndoHistory::kDepth);
    ASSERT_EQ(soak::Listed(Differences()), "");

    // From here nothing passes: the next edit is repeated until the contact
    // is lost, and every edit after it waits.
    synth_->Config().lossy = sim::SimLossRates{1.0, 0.0, 3};
    queueing_ = true;
    using Edit = std::function<bool()>;
    const Edit place = [&] { return PlaceModule(random); };
    const Edit move = [&] { return MoveModule(random); };
    const Edit remove = [&] { return DeleteModule(random); };
    const Edit cable = [&] { return Connect(random); };
    const Edit name = [&] { return Rename(random); };
    const Edit undo = [&] { return History(kUndo); };
    const Edit redo = [&] { return History(kRedo); };
    const std::vector<Edit> backlog = {
        place, place, move,  cable,  name,  place, remove, cable, move, undo,  undo,  redo,   place,
        name,  move,  cable, remove, place, undo,  redo,   move,  name, cable, place, remove, move,
        undo,  place, cable, name,   move,  place, undo,   undo,  redo, cable, move,  place,  name,
    };
    int queued = 0;
    for (const Edit& edit : backlog)
        queued += edit() ? 1 : 0;
    ASSERT_FALSE(HasFailure());
    ASSERT_GE(queued, 30);
    ASSERT_TRUE(Ports().HasSynth(0)) << "the contact was lost before the backlog was made";
    // Counted through the Edit menu before the patch is read: the count's
    // steps queue behind the rest, and a name given to a module the count
    // takes away and brings back is not brought back (a name is no undo
    // step).
    const size_t undoSteps = UndoableSteps();
    const size_t redoSteps = RedoableSteps();
    const sim::SimPatch made = Written();

    ASSERT_TRUE(StepUntil([&] { return !Ports().HasSynth(0); }));
    EXPECT_FALSE(patch->IsLinked());
    EXPECT_TRUE(patch->IsDirty());
    EXPECT_EQ(soak::Listed(soak::PatchDifferences(Written(), made)), "") << "an edit was taken back";
    EXPECT_EQ(UndoableSteps(), undoSteps);
    EXPECT_EQ(RedoableSteps(), redoSteps);
}

} // namespace

} // namespace editortest
