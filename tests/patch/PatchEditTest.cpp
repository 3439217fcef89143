// Edits of a document as the panels and the patch window make them: sent
// to the linked synthesizer, applied, recorded for undo and replayed.
#include "patch/area/PatchBackground.h"
#include "tests/support/patch/UndoSteps.h"
#include "patch/edit/EditPair.h"
#include "patch/edit/UndoHistory.h"
#include "patch/maps/CtrlMap.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/protocol/ParamValueBlock.h"
#include "synth/protocol/ProtocolErrors.h"
#include "tests/support/patch/EditorServicesDouble.h"
#include "tests/support/patch/PatchTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Path = testsupport::CSynthLinkDouble::Path;

// Module type numbers handed to AddModules and the module molecules. The cable test connects a
// kMixer's input jacks 0 and 1 and its output jack 0, so it relies on that type having them.
constexpr uint8_t kOscA = 7;
constexpr uint8_t kMixer = 19;

// Every test works on the fixture's document `patch` and its doubles. `synth` records each packet
// sent with its path, slot and molecule ids. `editor` records alerts, windows and drags. `clock`
// only moves when a test advances it.
class PatchEditTest : public testsupport::PatchTestFixture {
protected:
    PatchEditTest()
    {
        // With no parts missing and the start requests marked as sent, RequestNextPart has nothing
        // of its own to ask for. synth.sent then holds only what the tests' edits send.
        patch.ClearMissingParts();
        patch.MarkStartRequestsSent();
    }

    void Link()
    {
        // Links to slot 2, the slot the first test expects on every sent packet and the titles
        // test shows as Slot C. Clearing synth.sent afterwards drops whatever the link itself
        // sent, so the counts start at zero.
        patch.LinkToSynth(&synth, 2, false);
        synth.sent.clear();
    }

    // The pair of a knob turned from one value to another.
    static std::unique_ptr<CEditPair> ValuePair(uint8_t from, uint8_t to, bool live = false)
    {
        // The live flag travels with the pair. ALivePairIsUndoneAndRedoneOnTheLivePath shows a
        // live pair's undo and redo going out on Path::Live, while an ordinary pair's go on
        // Path::Edit.
        auto pair = std::make_unique<CEditPair>(live);
        // Add takes the do molecule first and the undo molecule second. Both address parameter 0
        // of module 1 in area 1, the one Value() reads, so ValuePair(0, 5) sets it to 5 and its
        // undo sets it back to 0.
        pair->Add(std::make_unique<CMParamChange>(1, 1, 0, to), std::make_unique<CMParamChange>(1, 1, 0, from));
        return pair;
    }
    uint8_t Value() const { return patch.GetArea(1)->FindModule(1)->GetParamValue(0); }

    // The header dumps the synthesizer was sent.
    size_t HeaderDumpsSent() const
    {
        // A packet counts once if any of its ids is the header dump's, so the result counts sends,
        // not molecules.
        return std::count_if(synth.sent.begin(), synth.sent.end(), [](const auto& sent) {
            return std::find(sent.ids.begin(), sent.ids.end(), CMPatchHeaderDump::kId) != sent.ids.end();
        });
    }
    // Asks a patch for its parts after the voice-change delay, so that a
    // header send still waiting goes out.
    void StepPastTheHeaderDelay(CPatch& document)
    {
        // Advancing by the voice-change delay lets a header send that waits on it fall due at the
        // next request.
        clock.Advance(CPatch::kVoiceChangeDelayMs);
        // RequestNextPart returns true while it still sends something. The cap of ten calls stops
        // a document that keeps asking from looping the test forever.
        for (int i = 0; i < 10 && document.RequestNextPart(); ++i) { }
    }
};

TEST_F(PatchEditTest, AnEditIsSentThenAppliedThenRecorded)
{
    AddModules(1, {{1, kOscA}});
    Link();
    // ExecuteEdit sends the do list as one packet on the edit path to the linked slot, applies it
    // and pushes the pair for undo; the checks below see each of the three.
    patch.ExecuteEdit(ValuePair(0, 5));
    ASSERT_EQ(synth.sent.size(), 1u);
    EXPECT_EQ(synth.sent[0].path, Path::Edit);
    EXPECT_EQ(synth.sent[0].slot, 2);
    EXPECT_EQ(synth.sent[0].ids, std::vector<uint8_t>{CMParamChange::kId});
    EXPECT_EQ(Value(), 5);
    EXPECT_TRUE(patch.CanUndo());

    // Undo sends the undo list as the second packet and reverts the value. Redo sends the do list
    // again as the third, hence the total of three.
    patch.Undo();
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(synth.sent.back().path, Path::Edit);
    EXPECT_TRUE(patch.CanRedo());
    patch.Redo();
    EXPECT_EQ(Value(), 5);
    EXPECT_EQ(synth.sent.size(), 3u);
}

TEST_F(PatchEditTest, FifteenEditsCanBeUndoneAndANewEditEndsRedo)
{
    AddModules(1, {{1, kOscA}});
    // Sixteen edits push sixteen pairs into a history of fifteen, so the pair of the first edit, 0
    // to 1, is dropped. No link is made here, yet the edits still apply and record.
    for (uint8_t value = 1; value <= 16; ++value) {
        patch.ExecuteEdit(ValuePair(value - 1, value));
    }
    EXPECT_EQ(testsupport::UndoSteps(patch), 15u);
    while (patch.CanUndo()) {
        patch.Undo();
    }
    EXPECT_EQ(Value(), 1); // the first edit fell out of the history
    // Redo replays the oldest kept pair, 1 to 2.
    patch.Redo();
    EXPECT_EQ(Value(), 2);
    // A new edit clears the redo entries that undoing left behind.
    patch.ExecuteEdit(ValuePair(2, 9));
    EXPECT_FALSE(patch.CanRedo());
}

TEST_F(PatchEditTest, ALivePairIsUndoneAndRedoneOnTheLivePath)
{
    AddModules(1, {{1, kOscA}});
    Link();
    // A knob turned with the mouse: sent live while it moved, pushed on release.
    for (uint8_t value = 1; value <= 3; ++value) {
        // Each step is sent live and applied at once without an undo entry, as a knob drag does
        // while the mouse moves.
        CMoleculePacket step;
        step.Append(std::make_unique<CMParamChange>(1, 1, 0, value));
        patch.SendAndApplyMoleculesLive(step);
    }
    // PushUndoEntry records the whole drag as one pair, 0 to 3, without sending anything, so
    // synth.sent still holds only the three steps.
    patch.PushUndoEntry(ValuePair(0, 3, true));
    EXPECT_EQ(synth.sent.size(), 3u);
    patch.Undo();
    EXPECT_EQ(synth.sent.back().path, Path::Live);
    EXPECT_EQ(Value(), 0);
    patch.Redo();
    EXPECT_EQ(synth.sent.back().path, Path::Live);
    EXPECT_EQ(Value(), 3);
}

TEST_F(PatchEditTest, AnEditThatCannotBeSentIsNeitherAppliedNorRecorded)
{
    AddModules(1, {{1, kOscA}});
    Link();
    const uint8_t before = Value();
    // overflowNext makes the double fail the next send. ExecuteEdit then leaves the value and the
    // undo list untouched and raises one kAlertCouldNotPerform.
    synth.overflowNext = true;
    patch.ExecuteEdit(ValuePair(before, before + 1));
    EXPECT_EQ(Value(), before);
    EXPECT_FALSE(patch.CanUndo());
    EXPECT_EQ(editor.alerts, std::vector<uint32_t>{CPatch::kAlertCouldNotPerform});
}

TEST_F(PatchEditTest, AnUndoOrRedoThatCannotBeSentLeavesBothListsAsTheyWere)
{
    AddModules(1, {{1, kOscA}});
    Link();
    const uint8_t before = Value();
    patch.ExecuteEdit(ValuePair(before, before + 1));
    ASSERT_EQ(testsupport::UndoSteps(patch), 1u);

    // A failed undo send keeps the entry on the undo list and the value at before + 1. The next
    // Undo, with sending working again, goes through.
    synth.overflowNext = true;
    patch.Undo();
    EXPECT_EQ(Value(), before + 1);
    EXPECT_EQ(testsupport::UndoSteps(patch), 1u);
    EXPECT_EQ(testsupport::RedoSteps(patch), 0u);

    patch.Undo();
    EXPECT_EQ(Value(), before);
    ASSERT_EQ(testsupport::RedoSteps(patch), 1u);
    // A failed redo send likewise keeps the entry on the redo list. The two failures give two
    // alerts, and the following Redo succeeds.
    synth.overflowNext = true;
    patch.Redo();
    EXPECT_EQ(Value(), before);
    EXPECT_EQ(testsupport::UndoSteps(patch), 0u);
    EXPECT_EQ(testsupport::RedoSteps(patch), 1u);
    EXPECT_EQ(editor.alerts, (std::vector<uint32_t>{CPatch::kAlertCouldNotPerform, CPatch::kAlertCouldNotPerform}));

    patch.Redo();
    EXPECT_EQ(Value(), before + 1);
}

TEST_F(PatchEditTest, EmptyPairsAreNeverSentOrRecorded)
{
    Link();
    // A pair with nothing in it is dropped before any send.
    patch.ExecuteEdit(std::make_unique<CEditPair>());
    EXPECT_TRUE(synth.sent.empty());
    // A pair whose undo list is empty could never be replayed.
    auto noUndo = std::make_unique<CEditPair>();
    noUndo->AddDo(std::make_unique<CMModuleNew>(1, 1, kOscA, 0, 0, "Osc"));
    // This pair's do list is sent, the one packet counted below, but with no undo list it is not
    // recorded.
    patch.ExecuteEdit(std::move(noUndo));
    // An empty pair pushed directly is not recorded either, so CanUndo stays false.
    patch.PushUndoEntry(std::make_unique<CEditPair>());
    EXPECT_FALSE(patch.CanUndo());
    EXPECT_EQ(synth.sent.size(), 1u);
}

TEST_F(PatchEditTest, ACableEditThatWouldMakeALoopIsRefusedBeforeSending)
{
    AddModules(1, {{1, kMixer}, {2, kMixer}});
    Link();
    // A JackAddress reads module, jack, then 1 for an output or 0 for an input. This line joins
    // module 1's output 0 to module 2's input 0; the next joins module 2's inputs 0 and 1 to each
    // other.
    ASSERT_TRUE(patch.ConnectCable(1, JackAddress{1, 0, 1}, JackAddress{2, 0, 0}));
    ASSERT_TRUE(patch.ConnectCable(1, JackAddress{2, 0, 0}, JackAddress{2, 1, 0}));
    EXPECT_EQ(synth.sent.size(), 2u);
    // 1's output and 2's second input are joined through 2's first input.
    EXPECT_FALSE(patch.ConnectCable(1, JackAddress{1, 0, 1}, JackAddress{2, 1, 0}));
    // A cable from a jack to itself is refused as well.
    EXPECT_FALSE(patch.ConnectCable(1, JackAddress{1, 0, 1}, JackAddress{1, 0, 1}));
    // Neither refused cable was sent or recorded, so two sends and two undo steps remain. Undoing
    // both leaves area 1 with no cables.
    EXPECT_EQ(synth.sent.size(), 2u);
    EXPECT_EQ(testsupport::UndoSteps(patch), 2u);
    patch.Undo();
    patch.Undo();
    EXPECT_EQ(patch.GetArea(1)->GetStore().GetCableCount(), 0u);
}

TEST_F(PatchEditTest, DeletingASelectionRemovesAssignmentsAndCablesFirstAndUndoRestoresAll)
{
    // Module 3 stays outside the selection, and the second cable runs from module 2 to it.
    // Deleting modules 1 and 2 must therefore also remove a cable that ends at a kept module.
    AddModules(1, {{1, kOscA}, {2, kMixer}, {3, kMixer}});
    auto cables = std::make_unique<CMCableDump>(1);
    cables->AddCable(0, JackAddress{1, 0, 1}, JackAddress{2, 0, 0});
    cables->AddCable(0, JackAddress{2, 0, 1}, JackAddress{3, 0, 0});
    Apply(std::move(cables));
    // Three parameters of module 1, one per map: a knob, a controller and a morph assignment, each
    // to go with the module.
    const ParamAddress knobbed{1, 1, 0};
    const ParamAddress controlled{1, 1, 1};
    const ParamAddress morphed{1, 1, 2};
    Apply(std::make_unique<CMKnobAssign>(knobbed, 4));
    Apply(std::make_unique<CMCtrlAssign>(controlled, 7));
    Apply(std::make_unique<CMMorphAssign>(morphed, 1, 10, 0));
    Apply(std::make_unique<CMModuleName>(1, 1, "Lead Osc"));
    patch.ClearSelection();
    patch.SelectModule(*patch.GetArea(1)->FindModule(1));
    patch.SelectModule(*patch.GetArea(1)->FindModule(2));
    // The setup comes before Link, so synth.sent holds none of it.
    Link();

    // DeleteSelection sends one packet with the map removals first and the module deletion last.
    // The molecules between ids[2] and the last are not checked one by one.
    patch.DeleteSelection();
    ASSERT_EQ(synth.sent.size(), 1u);
    const std::vector<uint8_t>& ids = synth.sent[0].ids;
    ASSERT_GE(ids.size(), 5u);
    EXPECT_EQ(ids[0], CMKnobDeassign::kId);
    EXPECT_EQ(ids[1], CMCtrlDeassign::kId);
    EXPECT_EQ(ids[2], CMMorphAssign::kId);
    EXPECT_EQ(ids.back(), CMModuleDelete::kId);
    // Only module 3 remains, and both cables are gone, including the one that ended at module 3.
    EXPECT_EQ(patch.GetArea(1)->GetModules().GetCount(), 1u);
    EXPECT_EQ(patch.GetArea(1)->GetStore().GetCableCount(), 0u);
    uint8_t knob = 0;
    // FindByParam returns false once the parameter's knob assignment is gone.
    EXPECT_FALSE(patch.GetKnobMap().FindByParam(knobbed, knob));

    // One Undo restores the whole deletion: modules, both cables, the name set by CMModuleName,
    // and all three assignments with their knob, controller and range.
    patch.Undo();
    EXPECT_EQ(patch.GetArea(1)->GetModules().GetCount(), 3u);
    EXPECT_EQ(patch.GetArea(1)->GetStore().GetCableCount(), 2u);
    EXPECT_EQ(patch.GetArea(1)->FindModule(1)->GetName(), "Lead Osc");
    EXPECT_TRUE(patch.GetKnobMap().FindByParam(knobbed, knob));
    EXPECT_EQ(knob, 4);
    uint8_t controller = 0;
    EXPECT_TRUE(patch.GetCtrlMap().FindByParam(controlled, controller));
    uint8_t group = 0;
    int32_t range = 0;
    EXPECT_TRUE(patch.GetMorphMap().FindByParam(morphed, group, range));
    EXPECT_EQ(range, 10);
}

TEST_F(PatchEditTest, AVoiceCountChangeLeavesNoEarlierThan600Milliseconds)
{
    Link();
    CPatchHeader received;
    received.SetVoices(4);
    // The received header sets voices to 4, the starting point for the edit below. The clear drops
    // whatever applying it sent.
    Apply(std::make_unique<CMPatchHeaderDump>(received));
    synth.sent.clear();

    CPatchHeader edited = received;
    edited.SetVoices(6);
    // Changing voices from 4 to 6 sends nothing at once, because the header waits for the
    // voice-change delay.
    patch.SetPatchHeader(edited);
    EXPECT_TRUE(synth.sent.empty());
    // At 599 ms RequestNextPart still has nothing to send. One ms later it sends the header dump
    // as the only molecule of one packet.
    clock.Advance(599);
    EXPECT_FALSE(patch.RequestNextPart());
    clock.Advance(1);
    EXPECT_TRUE(patch.RequestNextPart());
    ASSERT_EQ(synth.sent.size(), 1u);
    EXPECT_EQ(synth.sent[0].ids, std::vector<uint8_t>{CMPatchHeaderDump::kId});
    // Stepping a further delay shows the pending send was cleared once it went out.
    StepPastTheHeaderDelay(patch);
    EXPECT_EQ(HeaderDumpsSent(), 1u) << "the header went out once";

    // Another setting with the same voices goes out at once.
    edited.SetBendRange(5);
    // No clock advance is needed here: the count reaches 2 right after SetPatchHeader.
    patch.SetPatchHeader(edited);
    EXPECT_EQ(HeaderDumpsSent(), 2u);
}

TEST_F(PatchEditTest, AHeaderDumpRepeatingTheEditedHeaderClearsThePendingSend)
{
    Link();
    CPatchHeader received;
    Apply(std::make_unique<CMPatchHeaderDump>(received));
    CPatchHeader edited = received;
    edited.SetVoices(received.GetVoices() + 2);
    patch.SetPatchHeader(edited);
    // The synthesizer reports back exactly the edited header before the delay ends, which cancels
    // the send SetPatchHeader left waiting.
    Apply(std::make_unique<CMPatchHeaderDump>(edited));
    StepPastTheHeaderDelay(patch);
    EXPECT_EQ(HeaderDumpsSent(), 0u) << "the synthesizer holds the edited header already";
}

TEST_F(PatchEditTest, HeaderEditsWaitForTheFirstHeaderAndIgnoreTheReceivedOne)
{
    CPatch slotPatch;
    // A fresh document linked to slot 0 that has received no header yet.
    slotPatch.LinkToSynth(&synth, 0, false);
    CPatchHeader header;
    header.SetVoices(8);
    slotPatch.SetPatchHeader(header); // before any header arrived
    // The edit is ignored, not queued: the voices stay as they were and no header dump goes out
    // after the delay.
    EXPECT_NE(slotPatch.GetPatchHeader().GetVoices(), 8);
    StepPastTheHeaderDelay(slotPatch);
    EXPECT_EQ(HeaderDumpsSent(), 0u);
    synth.sent.clear();
    // Setting the header the document already holds sends nothing.
    patch.SetPatchHeader(patch.GetPatchHeader()); // what the slot holds
    EXPECT_TRUE(synth.sent.empty());
}

TEST_F(PatchEditTest, TheFocusMovesByAFocusDumpOnTheLivePath)
{
    AddModules(1, {{1, kOscA}});
    Link();
    // The focus starts at {2, 1, 0} with help id 80, the same address that deletion falls back to
    // below.
    EXPECT_EQ(patch.GetParamFocus(), (ParamAddress{2, 1, 0}));
    EXPECT_EQ(patch.GetFocusHelpId(), 80u);
    // A focus change goes out as one live packet and records no undo step. Setting the same focus
    // again sends nothing.
    patch.SetParamFocus(ParamAddress{1, 1, 3});
    ASSERT_EQ(synth.sent.size(), 1u);
    EXPECT_EQ(synth.sent[0].path, Path::Live);
    EXPECT_EQ(patch.GetParamFocus(), (ParamAddress{1, 1, 3}));
    patch.SetParamFocus(ParamAddress{1, 1, 3});
    EXPECT_EQ(synth.sent.size(), 1u);
    EXPECT_FALSE(patch.CanUndo());
    // Deleting the focused module gives the focus back to the morph knob.
    Apply(std::make_unique<CMModuleDelete>(1, 1));
    EXPECT_EQ(patch.GetParamFocus(), (ParamAddress{2, 1, 0}));
    // With the editor double's morphEntries off, deleting the focused module leaves the focus at
    // {1, 0, 0} and HasFocus reports false.
    editor.morphEntries = false;
    AddModules(1, {{2, kOscA}});
    // A focus dump from the synthesizer moves the focus to module 2, so that deleting it triggers
    // the fallback.
    Apply(std::make_unique<CMParamFocusDump>(ParamAddress{1, 2, 0}));
    Apply(std::make_unique<CMModuleDelete>(1, 2));
    EXPECT_EQ(patch.GetParamFocus(), (ParamAddress{1, 0, 0}));
    EXPECT_FALSE(patch.HasFocus());
}

TEST_F(PatchEditTest, TitlesNamesAndTheLink)
{
    CPatch fresh;
    // Before its parts arrive a document is named Unknown. Once none are missing, an unset name
    // reads No name.
    EXPECT_EQ(fresh.GetName(), "Unknown");
    fresh.ClearMissingParts();
    EXPECT_EQ(fresh.GetName(), "No name");
    fresh.SetName("Lead");
    fresh.SetDirty();
    // The title is the name, plus an asterisk while dirty.
    EXPECT_EQ(fresh.GetTitle(), "Lead*");
    fresh.SetName("Bass 1");
    synth.port = 1;
    fresh.LinkToSynth(&synth, 2, false);
    // Linked, the title adds the port and slot: port 1 shows as Port 2 and slot 2 as Slot C.
    EXPECT_EQ(fresh.GetTitle(), "Bass 1*<-->Port 2, Slot C");
    synth.synthName = "Kandrel";
    fresh.UpdateTitle();
    // After UpdateTitle, the synthesizer's name replaces the port.
    EXPECT_EQ(fresh.GetTitle(), "Bass 1*<-->Kandrel, Slot C");
    fresh.UnlinkFromSynth();
    // Unlinking releases slot 2, the slot the document held, and leaves it with kNoSlot.
    EXPECT_EQ(synth.released, std::vector<uint8_t>{2});
    EXPECT_EQ(fresh.GetSlot(), CPatch::kNoSlot);
    // Slot 9 is not taken, so the document stays without a slot.
    fresh.LinkToSynth(&synth, 9, false);
    EXPECT_EQ(fresh.GetSlot(), CPatch::kNoSlot);
}

TEST_F(PatchEditTest, ASlotPatchAsksForItsPartsInOrder)
{
    CPatch slotPatch;
    slotPatch.LinkToSynth(&synth, 1, false);
    synth.sent.clear();
    std::vector<std::vector<uint8_t>> asked;
    // next clears synth.sent, asks for one part and keeps the ids of the first packet sent, so
    // each entry of `asked` is one request.
    const auto next = [&] {
        synth.sent.clear();
        if (!slotPatch.RequestNextPart()) {
            return false;
        }
        asked.push_back(synth.sent.at(0).ids);
        return true;
    };
    // answer feeds one dump back as if the synthesizer had sent it.
    const auto answer = [&](std::unique_ptr<CMolecule> molecule) {
        CMoleculePacket packet;
        packet.Append(std::move(molecule));
        slotPatch.ApplyMoleculeList(packet);
    };
    // The first request asks for two things in one packet, answered below by the header and name
    // dumps.
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), (std::vector<uint8_t>{0x20, 0x28}));
    answer(std::make_unique<CMPatchHeaderDump>());
    answer(std::make_unique<CMPatchNameDump>("Strings"));
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x4B}); // area 1's modules
    auto modules = std::make_unique<CMModuleDump>(1);
    modules->AddModule(1, kOscA, 0, 0);
    answer(std::move(modules));
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x4B}); // area 0's
    answer(std::make_unique<CMModuleDump>(0));
    // The fourth request is the first cable request and is answered for area 1 (asked.size() ==
    // 4); the fifth is answered for area 0. This is the same area order as the module requests.
    for (const uint8_t expected : {0x53, 0x53}) {
        ASSERT_TRUE(next());
        EXPECT_EQ(asked.back(), std::vector<uint8_t>{expected});
        answer(std::make_unique<CMCableDump>(asked.size() == 4 ? 1 : 0));
    }
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x4C});
    auto values = std::make_unique<CMModuleParamDump>(1);
    values->AddModule(1, kOscA);
    // A dump that fails its count still answers the request.
    EXPECT_THROW(answer(std::move(values)), XTorvanBase);
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x66});
    answer(std::make_unique<CMMorphMapDump>());
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x63});
    answer(std::make_unique<CMKnobMapDump>());
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x61});
    answer(std::make_unique<CMCtrlMapDump>());
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x4E});
    answer(std::make_unique<CMModuleNameDump>(1));
    for (const uint8_t area : {1, 0}) {
        ASSERT_TRUE(next());
        EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x4F});
        answer(std::make_unique<CMModuleCustomDataDump>(area));
    }
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x68});
    answer(std::make_unique<CMCurrentNotesDump>());
    // With the current notes in, nothing is missing, yet two more requests follow before
    // RequestNextPart returns false.
    EXPECT_FALSE(slotPatch.HasMissingParts());
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x70});
    ASSERT_TRUE(next());
    EXPECT_EQ(asked.back(), std::vector<uint8_t>{0x2E});
    EXPECT_FALSE(next());
    // The name comes from the name dump, and loading the parts leaves the document clean.
    EXPECT_EQ(slotPatch.GetName(), "Strings");
    EXPECT_FALSE(slotPatch.IsDirty());
}

} // namespace

namespace {

TEST_F(PatchEditTest, ATwentySixthMorphAssignmentDoesNotHappen)
{
    AddModules(1, {{1, kOscA}, {2, kOscA}, {3, kOscA}});
    // Three kOscA modules must give at least 26 parameters, one for each assignment. n picks
    // module 1 + n / params and parameter n % params, so with ten parameters n = 12 lands on
    // module 2, parameter 2.
    const uint8_t params = patch.GetArea(1)->FindModule(1)->GetParamCount();
    ASSERT_GE(params * 3, 26);
    for (uint8_t n = 0; n < 26; ++n) {
        Apply(std::make_unique<CMMorphAssign>(ParamAddress{1, uint8_t(1 + n / params), uint8_t(n % params)}, 0, 5, 0));
    }
    // The map stops at 25 entries, so the 26th assign is dropped.
    EXPECT_EQ(patch.GetMorphMap().GetEntries().size(), 25u);
    // Moving an assigned parameter to another group still works when full.
    Apply(std::make_unique<CMMorphAssign>(ParamAddress{1, 1, 0}, 2, 5, 0));
    uint8_t group = 0;
    int32_t range = 0;
    ASSERT_TRUE(patch.GetMorphMap().FindByParam(ParamAddress{1, 1, 0}, group, range));
    EXPECT_EQ(group, 2);
}

} // namespace

namespace {

TEST_F(PatchEditTest, TheActivePatchShowsTheValuesOfItsSlotsBlock)
{
    // Display kind 2 is set for kOscA before the modules are made.
    services.SetDisplayKind(kOscA, 2);
    AddModules(1, {{1, kOscA}});
    AddModules(0, {{1, kOscA}});
    Link();
    // The synth double's block for slot 2, the linked slot, given two changed values.
    CParamValueBlock& block = synth.blocks[2];
    block.SetValue(0, 300);
    block.SetValue(1, 400);
    patch.ShowModuleValues(); // not the current slot: nothing
    EXPECT_TRUE(block.HasChanges());
    synth.current = 2;
    // With slot 2 current, ShowModuleValues takes the changes and the block has none left. Value 0
    // goes to area 1's module and value 1 to area 0's.
    patch.ShowModuleValues();
    EXPECT_FALSE(block.HasChanges());
    const auto values = [&](int area) {
        return dynamic_cast<testsupport::CModuleDouble&>(*patch.GetArea(area)->FindModule(1)).GetMeterValues();
    };
    EXPECT_EQ(values(1), std::vector<uint16_t>{300});
    EXPECT_EQ(values(0), std::vector<uint16_t>{400});
}

TEST_F(PatchEditTest, DraggingTheSelectionGoesToTheModuleDragView)
{
    // With nothing selected, the drag never reaches the editor.
    patch.DragSelection();
    EXPECT_EQ(editor.selectionDrags, 0);
    AddModules(1, {{1, kOscA}});
    patch.SelectModule(*patch.GetArea(1)->FindModule(1));
    patch.DragSelection();
    EXPECT_EQ(editor.selectionDrags, 1);
    // CancelModes cancels the running drag through the editor.
    patch.CancelModes();
    EXPECT_EQ(editor.dragCancels, 1);
}

} // namespace

namespace {

TEST_F(PatchEditTest, OnlyStructuralChangesMakeTheDocumentDirty)
{
    AddModules(1, {{1, kOscA}, {2, kMixer}});
    patch.ClearMissingParts();
    const struct {
        const char* what;
        std::function<std::unique_ptr<CMolecule>()> molecule;
        bool dirty;
    } cases[] = {
        {"value", [] { return std::make_unique<CMParamChange>(1, 1, 0, 3); }, false},
        {"morph range", [] { return std::make_unique<CMMorphChange>(1, 1, 0, 9); }, false},
        {"focus",
         [] {
             return std::make_unique<CMParamFocusDump>(ParamAddress{1, 1, 0});
         },
         false},
        {"notes", [] { return std::make_unique<CMCurrentNotesDump>(); }, false},
        {"move", [] { return std::make_unique<CMModuleMove>(1, 1, 3, 3); }, true},
        {"name", [] { return std::make_unique<CMModuleName>(1, 1, "Lead"); }, true},
        {"cable",
         [] {
             return std::make_unique<CMCableConnect>(1, JackAddress{1, 0, 1}, JackAddress{2, 0, 0}, 0, 0);
         },
         true},
        {"knob",
         [] {
             return std::make_unique<CMKnobAssign>(ParamAddress{1, 1, 0}, 2);
         },
         true},
        {"patch name", [] { return std::make_unique<CMPatchNameDump>("Renamed"); }, true},
    };
    for (const auto& c : cases) {
        // Each case starts clean, so IsDirty reflects that one molecule alone. Values, morph
        // ranges, focus and notes leave it clean; moves, names, cables, knob assignments and the
        // patch name mark it dirty.
        patch.ClearDirty();
        Apply(c.molecule());
        EXPECT_EQ(patch.IsDirty(), c.dirty) << c.what;
    }
    // The last case renamed the patch and left it dirty, hence Renamed*.
    EXPECT_EQ(patch.GetTitle(), "Renamed*");
}

} // namespace

namespace {

TEST_F(PatchEditTest, TheDocumentsWindowOpensOnceIsRefreshedAndFollowsTheSplit)
{
    // With openWindows set, the editor double makes windows and keeps them in editor.windows.
    editor.openWindows = true;
    patch.SetDirty();
    patch.OpenWindow(0);
    ASSERT_TRUE(patch.HasWindow());
    EXPECT_FALSE(patch.IsDirty()); // a new window starts clean
    // A second OpenWindow makes no new window and brings the existing one to the front once.
    patch.OpenWindow(0);
    ASSERT_EQ(editor.windows.size(), 1u);
    const testsupport::CPatchWindowDouble& window = *editor.windows[0];
    EXPECT_EQ(window.fronts, 1);

    const int refreshes = window.refreshes;
    // Adding modules refreshes the open window.
    AddModules(1, {{1, kOscA}});
    EXPECT_GT(window.refreshes, refreshes);
    CPatchHeader header = patch.GetPatchHeader();
    header.SetSplitPosition(header.GetSplitPosition() + 40);
    // A header dump that moves the split makes the window relayout once; CancelModes then resets
    // its splitter.
    Apply(std::make_unique<CMPatchHeaderDump>(header));
    EXPECT_EQ(window.relayouts, 1);
    patch.CancelModes();
    EXPECT_EQ(window.splitterResets, 1);

    patch.SetDirty();
    // Closing the window clears the dirty mark and leaves the document unused.
    patch.OnWindowClosed();
    EXPECT_FALSE(patch.HasWindow());
    EXPECT_FALSE(patch.IsDirty());
    EXPECT_TRUE(patch.IsUnused());
}

} // namespace
