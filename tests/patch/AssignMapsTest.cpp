/*
 * Tests of a patch's controller, knob and morph assignment maps, with three Clip modules in area
 * 1. Edits are built with MakeAssignMolecules or MakeDeassignMolecules into a CEditPair, run
 * through ExecuteEdit, and checked across Undo and Redo. Dumps go through ApplyForError, which
 * drops bad entries and gives one error text, with "" meaning none. The tests also cover requests
 * for maps that are still missing, and the refusal of single assignments whose values no dump
 * field can hold.
 */
#include "tests/support/patch/PatchTestFixture.h"

#include "patch/edit/EditPair.h"
#include "patch/maps/CtrlMap.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "synth/molecules/AssignMolecules.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr uint8_t kClip = 61; // three parameters, all morphable

// The area defaults to 1, where the fixture's modules sit; the tests give ParamAddress literals
// for any other area.
ParamAddress P(uint8_t module, uint8_t param, int32_t area = 1)
{
    return ParamAddress{area, module, param};
}

class AssignMapsTest : public testsupport::PatchTestFixture {
protected:
    // Modules 1 to 3 hold every parameter the tests address unless a test adds more modules to the
    // same area.
    AssignMapsTest() { AddModules(1, {{1, kClip}, {2, kClip}, {3, kClip}}); }

    // Builds an edit the way a control's assignment menu does and executes it.
    void Edit(const std::function<void(CEditPair&)>& build)
    {
        auto pair = std::make_unique<CEditPair>();
        build(*pair);
        patch.ExecuteEdit(std::move(pair));
    }

    // The value starts as kNone, and the tests read kNone from CtrlOf, KnobOf or MorphOf as
    // "unassigned".
    uint8_t CtrlOf(const ParamAddress& key) const
    {
        uint8_t value = CCtrlMap::kNone;
        patch.GetCtrlMap().FindByParam(key, value);
        return value;
    }
    uint8_t KnobOf(const ParamAddress& key) const
    {
        uint8_t value = CKnobMap::kNone;
        patch.GetKnobMap().FindByParam(key, value);
        return value;
    }
    std::pair<uint8_t, int32_t> MorphOf(const ParamAddress& key) const
    {
        uint8_t group = CMorphMap::kNoGroup;
        int32_t range = 0;
        patch.GetMorphMap().FindByParam(key, group, range);
        return {group, range};
    }
};

} // namespace

TEST_F(AssignMapsTest, AssigningATakenControllerMovesItAndUndoGivesItBack)
{
    Edit([&](CEditPair& p) { patch.GetCtrlMap().MakeAssignMolecules(p, P(1, 0), 7); });
    Edit([&](CEditPair& p) { patch.GetCtrlMap().MakeAssignMolecules(p, P(2, 1), 9); });
    // P(2,1) takes 7 from P(1,0) and gives up its own 9.
    Edit([&](CEditPair& p) { patch.GetCtrlMap().MakeAssignMolecules(p, P(2, 1), 7); });
    EXPECT_EQ(CtrlOf(P(2, 1)), 7);
    EXPECT_EQ(CtrlOf(P(1, 0)), CCtrlMap::kNone);
    EXPECT_FALSE(patch.GetCtrlMap().FindByCtrl(9));

    patch.Undo();
    EXPECT_EQ(CtrlOf(P(1, 0)), 7);
    EXPECT_EQ(CtrlOf(P(2, 1)), 9);
    patch.Redo();
    EXPECT_EQ(CtrlOf(P(2, 1)), 7);
    // After Redo the map holds only P(2,1) on 7, so the count is 1.
    EXPECT_EQ(patch.GetCtrlMap().GetCount(), 1u);
}

TEST_F(AssignMapsTest, DisableOnlyRemovesThePresentAssignment)
{
    Edit([&](CEditPair& p) { patch.GetKnobMap().MakeAssignMolecules(p, P(1, 2), 3); });
    Edit([&](CEditPair& p) { patch.GetKnobMap().MakeAssignMolecules(p, P(2, 0), 19); });
    // The pair is built but not executed, so its do packet can be inspected: a single
    // CMKnobDeassign, which leaves knob 19 on P(2,0) alone.
    CEditPair pair;
    patch.GetKnobMap().MakeAssignMolecules(pair, P(1, 2), CKnobMap::kNone);
    ASSERT_EQ(pair.GetDo().GetCount(), 1u);
    EXPECT_NE(dynamic_cast<const CMKnobDeassign*>(&pair.GetDo().At(0)), nullptr);

    Edit([&](CEditPair& p) { patch.GetKnobMap().MakeAssignMolecules(p, P(1, 2), CKnobMap::kNone); });
    EXPECT_EQ(KnobOf(P(1, 2)), CKnobMap::kNone);
    EXPECT_EQ(KnobOf(P(2, 0)), 19);
    patch.Undo();
    EXPECT_EQ(KnobOf(P(1, 2)), 3);

    // A controller's "none" likewise builds nothing for an unassigned parameter.
    CEditPair none;
    // P(3,0) has no controller, so asking for kNone adds no molecules at all.
    patch.GetCtrlMap().MakeAssignMolecules(none, P(3, 0), CCtrlMap::kNone);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(AssignMapsTest, MorphReassignmentKeepsTheRangeAndTakesTheSecondParameterAlong)
{
    Edit([&](CEditPair& p) { patch.GetMorphMap().MakeAssignMolecules(p, P(1, 0), 1, 10); });
    // P(1,0) moves to group 2 but keeps its range of 10; the 50 goes only to the second parameter,
    // P(1,1).
    Edit([&](CEditPair& p) { patch.GetMorphMap().MakeAssignMolecules(p, P(1, 0), 2, 50, P(1, 1)); });
    EXPECT_EQ(MorphOf(P(1, 0)), std::make_pair(uint8_t{2}, int32_t{10}));
    EXPECT_EQ(MorphOf(P(1, 1)), std::make_pair(uint8_t{2}, int32_t{50}));

    // kNoGroup with the second parameter removes both entries, which leaves the map empty.
    Edit([&](CEditPair& p) { patch.GetMorphMap().MakeAssignMolecules(p, P(1, 0), CMorphMap::kNoGroup, 0, P(1, 1)); });
    EXPECT_TRUE(patch.GetMorphMap().GetEntries().empty());
    patch.Undo();
    // Two undos return to the state after the first edit: P(1,0) in group 1 with range 10, and
    // P(1,1) unassigned.
    patch.Undo();
    EXPECT_EQ(MorphOf(P(1, 0)), std::make_pair(uint8_t{1}, int32_t{10}));
    EXPECT_EQ(MorphOf(P(1, 1)).first, CMorphMap::kNoGroup);
}

TEST_F(AssignMapsTest, AKeyboardAssignmentBelongsToOneGroup)
{
    Edit([&](CEditPair& p) { patch.GetMorphMap().MakeKeyboardAssignMolecules(p, 0, 1); });
    // Both calls give the value 1 at different first arguments; the second clears index 0, so at
    // most one index holds 1.
    Edit([&](CEditPair& p) { patch.GetMorphMap().MakeKeyboardAssignMolecules(p, 2, 1); });
    EXPECT_EQ(patch.GetMorphMap().GetKeyboardAssign(0), 0u);
    EXPECT_EQ(patch.GetMorphMap().GetKeyboardAssign(2), 1u);
    patch.Undo();
    EXPECT_EQ(patch.GetMorphMap().GetKeyboardAssign(0), 1u);
    EXPECT_EQ(patch.GetMorphMap().GetKeyboardAssign(2), 0u);
}

TEST_F(AssignMapsTest, DeassigningAModuleRemovesEveryKindAndUndoRestoresThem)
{
    Edit([&](CEditPair& p) { patch.GetKnobMap().MakeAssignMolecules(p, P(2, 0), 4); });
    Edit([&](CEditPair& p) { patch.GetCtrlMap().MakeAssignMolecules(p, P(2, 1), 12); });
    Edit([&](CEditPair& p) { patch.GetMorphMap().MakeAssignMolecules(p, P(2, 2), 3, -20); });
    Edit([&](CEditPair& p) { patch.GetCtrlMap().MakeAssignMolecules(p, P(3, 1), 13); });

    auto pair = std::make_unique<CEditPair>();
    // All three maps add their removals for area 1, module 2 to one pair, so a single Undo brings
    // every kind back.
    patch.GetKnobMap().MakeDeassignMolecules(*pair, 1, 2);
    patch.GetCtrlMap().MakeDeassignMolecules(*pair, 1, 2);
    patch.GetMorphMap().MakeDeassignMolecules(*pair, 1, 2);
    // Every CMMorphAssign in both packets is expected to carry a removal of 1.
    for (const CMoleculePacket* packet : {&pair->GetDo(), &pair->GetUndo()})
        for (CMolecule* m : *packet)
            if (const auto* morph = dynamic_cast<const CMMorphAssign*>(m)) {
                EXPECT_EQ(morph->removal, 1u);
            }
    patch.ExecuteEdit(std::move(pair));
    EXPECT_EQ(KnobOf(P(2, 0)), CKnobMap::kNone);
    EXPECT_EQ(CtrlOf(P(2, 1)), CCtrlMap::kNone);
    EXPECT_EQ(MorphOf(P(2, 2)).first, CMorphMap::kNoGroup);
    EXPECT_EQ(CtrlOf(P(3, 1)), 13); // another module keeps its own

    patch.Undo();
    EXPECT_EQ(KnobOf(P(2, 0)), 4);
    EXPECT_EQ(CtrlOf(P(2, 1)), 12);
    EXPECT_EQ(MorphOf(P(2, 2)), std::make_pair(uint8_t{3}, int32_t{-20}));
}

TEST_F(AssignMapsTest, ControllerMapDumpsAreCorrectedAndReportedOnce)
{
    struct Case {
        std::vector<std::pair<ParamAddress, uint8_t>> entries;
        std::vector<std::pair<ParamAddress, uint8_t>> kept;
        std::string error;
    };
    // For each case, entries is the dump offered, kept is the whole controller map afterwards in
    // its own order, and error is the single text expected.
    const Case cases[] = {
        {{{P(1, 0), 7}, {P(2, 0), 11}}, {{P(1, 0), 7}, {P(2, 0), 11}}, ""},
        // Sustain (64) cannot be assigned: the rest stays.
        {{{P(1, 0), 7}, {P(2, 0), 64}}, {{P(1, 0), 7}}, "Ctrl assignment problem"},
        // A shared controller stays with the first parameter; an absent
        // module's entry goes.
        {{{P(1, 0), 7}, {P(2, 0), 7}, {P(9, 0), 8}}, {{P(1, 0), 7}}, "Ctrl assignment problem"},
        // Every kind of fault at once: all are taken out, one error.
        {{{P(1, 0), 7}, {P(2, 0), 7}, {P(3, 0), 64}, {P(3, 1), 8}},
         {{P(1, 0), 7}, {P(3, 1), 8}},
         "Ctrl assignment problem"},
        // The morph container's group knobs exist.
        {{{ParamAddress{2, 1, 3}, 20}, {ParamAddress{2, 1, 4}, 21}},
         {{ParamAddress{2, 1, 3}, 20}},
         "Ctrl assignment problem"},
    };
    for (const Case& c : cases) {
        auto dump = std::make_unique<CMCtrlMapDump>();
        for (const auto& [key, controller] : c.entries)
            dump->AddAssignment(key, controller);
        EXPECT_EQ(ApplyForError(std::move(dump)), c.error);
        // Even a dump with faults leaves the map no longer missing, so it is not requested again.
        EXPECT_FALSE(patch.GetCtrlMap().IsMissing());
        std::vector<std::pair<ParamAddress, uint8_t>> kept(patch.GetCtrlMap().GetEntries().begin(),
                                                           patch.GetCtrlMap().GetEntries().end());
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(AssignMapsTest, KnobMapDumpsLoseKnobsOfAbsentParameters)
{
    auto dump = std::make_unique<CMKnobMapDump>();
    dump->SetAssignment(0, P(1, 0));
    dump->SetAssignment(19, P(2, 1));
    // P(1,7) is dropped, so two knobs remain and the whole dump gives one error.
    dump->SetAssignment(5, P(1, 7)); // Clip has three parameters
    EXPECT_EQ(ApplyForError(std::move(dump)), "Knob assignment problem");
    EXPECT_EQ(KnobOf(P(1, 0)), 0);
    EXPECT_EQ(KnobOf(P(2, 1)), 19);
    EXPECT_EQ(patch.GetKnobMap().GetCount(), 2u);

    // One parameter on two knobs keeps neither.
    auto twice = std::make_unique<CMKnobMapDump>();
    // Knobs 1 and 2 both name P(3,0), so both are dropped while knob 3 on P(3,1) stays.
    twice->SetAssignment(1, P(3, 0));
    twice->SetAssignment(2, P(3, 0));
    twice->SetAssignment(3, P(3, 1));
    EXPECT_EQ(ApplyForError(std::move(twice)), "Knob assignment problem");
    EXPECT_EQ(KnobOf(P(3, 1)), 3);
}

TEST_F(AssignMapsTest, MorphMapDumpsKeepThe25HighestKeysAndOneKeyboardOwner)
{
    // Nine Clips with three parameters each give the 27 keys below, two more than the map keeps.
    AddModules(1, {{4, kClip}, {5, kClip}, {6, kClip}, {7, kClip}, {8, kClip}, {9, kClip}});
    auto dump = std::make_unique<CMMorphMapDump>();
    std::vector<ParamAddress> keys;
    for (uint8_t module = 1; module <= 9; ++module)
        for (uint8_t param = 0; param < 3; ++param)
            keys.push_back(P(module, param));
    ASSERT_EQ(keys.size(), 27u);
    for (const ParamAddress& key : keys)
        dump->AddAssignment(key, 1, 5);
    dump->SetKeyboardAssignment(0, 1);
    dump->SetKeyboardAssignment(3, 1);
    // All 27 keys share group 1 and range 5. Keeping 25 drops keys[0] and keys[1], so the first
    // entry left is keys[2]. Of the two keyboard entries set to 1, only index 0 keeps it.
    EXPECT_EQ(ApplyForError(std::move(dump)), "Morph assignment problem");

    const CMorphMap& map = patch.GetMorphMap();
    ASSERT_EQ(map.GetEntries().size(), 25u);
    EXPECT_EQ(map.GetEntries().begin()->first, keys[2]);
    EXPECT_EQ(map.GetKeyboardAssign(0), 1u);
    EXPECT_EQ(map.GetKeyboardAssign(3), 0u);

    // The map as a dump again, in key order.
    const std::unique_ptr<CMMorphMapDump> again = map.MakeDump();
    const std::vector<CMorphMapEntry>& entries = again->GetEntries();
    ASSERT_EQ(entries.size(), 25u);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], (CMorphMapEntry{keys[i + 2], 1, 5})) << i;
}

TEST_F(AssignMapsTest, AMissingMapIsRequestedUntilItsDumpArrives)
{
    // The host double records a letter for the kind of the first molecule in each packet sent.
    struct Host final : CMapHostInterface {
        bool HasParam(const ParamAddress&) const override { return true; }
        bool CanMorph(const ParamAddress&) const override { return true; }
        void SendOnly(CMoleculePacket& packet) override
        {
            const CMolecule& m = packet.At(0);
            sent += dynamic_cast<const CMCtrlMapRequest*>(&m) ? "c"
                : dynamic_cast<const CMKnobMapRequest*>(&m)   ? "k"
                : dynamic_cast<const CMMorphMapRequest*>(&m)  ? "m"
                                                              : "?";
        }
        std::string sent;
    } host;
    CKnobMap knobs;
    CCtrlMap ctrls;
    CMorphMap morphs;
    // Fresh maps start missing, so each one sends its request and returns true.
    EXPECT_TRUE(ctrls.RequestIfMissing(host));
    EXPECT_TRUE(knobs.RequestIfMissing(host));
    EXPECT_TRUE(morphs.RequestIfMissing(host));
    EXPECT_EQ(host.sent, "ckm");
    // Once a dump arrives, even an empty one, the knob map stops being missing and sends nothing
    // more.
    knobs.ReplaceFrom(CMKnobMapDump());
    EXPECT_FALSE(knobs.RequestIfMissing(host));
    EXPECT_EQ(host.sent.size(), 3u);
}

TEST_F(AssignMapsTest, AssignmentsNoDumpCouldHoldAreRefusedSoThePatchStaysSavable)
{
    // Fields of these messages are wider than their ranges: a knob takes 5
    // bits, a controller 7, a morph group a byte.
    Apply(std::make_unique<CMKnobAssign>(P(1, 0), 30));
    Apply(std::make_unique<CMKnobAssign>(P(1, 1), CKnobMap::kNone));
    Apply(std::make_unique<CMCtrlAssign>(P(1, 2), 64));
    Apply(std::make_unique<CMCtrlAssign>(P(2, 0), 125));
    Apply(std::make_unique<CMMorphAssign>(P(2, 1), 7, 10, 0));
    EXPECT_EQ(patch.GetKnobMap().GetCount(), 0u);
    EXPECT_EQ(patch.GetCtrlMap().GetCount(), 0u);
    EXPECT_TRUE(patch.GetMorphMap().GetEntries().empty());

    // Values inside the fields' ranges are kept, and BuildPatchDump is expected not to throw with
    // them in place.
    Apply(std::make_unique<CMKnobAssign>(P(1, 0), 22));
    Apply(std::make_unique<CMCtrlAssign>(P(1, 2), 1));
    Apply(std::make_unique<CMMorphAssign>(P(2, 1), 3, 10, 0));
    CMoleculePacket dumps;
    EXPECT_NO_THROW(patch.BuildPatchDump(dumps));
    EXPECT_EQ(KnobOf(P(1, 0)), 22);
    EXPECT_EQ(CtrlOf(P(1, 2)), 1);
    EXPECT_EQ(MorphOf(P(2, 1)).first, 3);
}
