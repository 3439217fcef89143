// After the synthesizer is found: the state exchange, then each slot's
// session number and parts, delivered to the slot's document; what the
// synthesizer sends on its own, by its target and session number.
#include "LinkRig.h"

#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/molecules/PatchMolecules.h"
#include "synth/molecules/SynthMolecules.h"

using namespace linkrig;

namespace {

// Lets a packet's expected molecule types be written inline as a brace list.
MoleculeTypes T(std::initializer_list<std::type_index> types)
{
    return types;
}

// What a document loading from its slot receives, packet by packet.
std::vector<MoleculeTypes> SlotPatchAnswers()
{
    const MoleculeTypes module{typeid(CMModuleDump)};
    const MoleculeTypes cable{typeid(CMCableDump)};
    const MoleculeTypes param{typeid(CMModuleParamDump)};
    const MoleculeTypes name{typeid(CMModuleNameDump)};
    const MoleculeTypes custom{typeid(CMModuleCustomDataDump)};
    return {T({typeid(CMPatchHeaderDump), typeid(CMPatchNameDump)}),
            module,
            module,
            cable,
            cable,
            param,
            param,
            T({typeid(CMMorphMapDump)}),
            T({typeid(CMKnobMapDump)}),
            T({typeid(CMCtrlMapDump)}),
            name,
            name,
            custom,
            custom,
            T({typeid(CMCurrentNotesDump)})};
}

// Builds the prefix "slot A #10: " for slot 'A' with session number 10. Each returned line is one
// request packet, and the (1) area is always asked before (0).
std::vector<std::string> SlotPartLog(char slot, int number)
{
    const std::string s = std::string("slot ") + slot + " #" + std::to_string(number) + ": ";
    return {s + "PatchHeaderRequest PatchNameRequest",
            s + "ModuleRequest(1)",
            s + "ModuleRequest(0)",
            s + "CableRequest(1)",
            s + "CableRequest(0)",
            s + "ModuleParamRequest(1)",
            s + "ModuleParamRequest(0)",
            s + "MorphMapRequest",
            s + "KnobMapRequest",
            s + "CtrlMapRequest",
            s + "ModuleNameRequest(1)",
            s + "ModuleNameRequest(0)",
            s + "ModuleCustomDataRequest(1)",
            s + "ModuleCustomDataRequest(0)",
            s + "CurrentNotesRequest"};
}

} // namespace

TEST(LinkExchange, StateFirstThenEachSlotsNumberAndPartsFromSlotA)
{
    // The settings name replaces the model text on the port. The selection makes slots 1 and 2
    // active, and the panel focus on slot 2 becomes the manager's current slot. TakeOutput and
    // ClearLog drop what the simulator produced during setup, so the log starts with the ping.
    CLinkRig rig;
    rig.Synth().Settings().name = "Studio";
    rig.Synth().Selection() = {false, true, true, false};
    rig.Synth().PanelSlotFocus(2);
    rig.Synth().Slot(1).voices = 7;
    for (int slot = 0; slot < 4; ++slot)
        rig.Synth().Slot(slot).session = static_cast<uint8_t>(10 + slot);
    rig.Synth().TakeOutput();
    rig.Synth().ClearLog();
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());

    // The expected log is the ping, then one packet of four state requests on slot A. After that,
    // for each slot A to D, its session number request and then its fifteen part requests, which
    // carry numbers 10 to 13.
    std::vector<std::string> expected{"identify ping",
                                      "slot A: SynthDataRequest SlotSelectionRequest SlotFocusRequest "
                                      "NumberOfVoicesRequest"};
    for (int slot = 0; slot < 4; ++slot) {
        const char letter = static_cast<char>('A' + slot);
        expected.push_back(std::string("slot ") + letter + ": SessionNumberRequest");
        for (const std::string& line : SlotPartLog(letter, 10 + slot))
            expected.push_back(line);
    }
    EXPECT_EQ(rig.SynthLog(), expected);

    CSynth& synth = rig.SynthObject();
    EXPECT_TRUE(synth.HasSettings());
    EXPECT_EQ(synth.GetSynthName(), "Studio");
    EXPECT_EQ(rig.Port().GetDisplayName(), "Studio");
    EXPECT_FALSE(synth.IsSlotActive(0));
    EXPECT_TRUE(synth.IsSlotActive(1));
    EXPECT_TRUE(synth.IsSlotActive(2));
    uint8_t voices = 0;
    EXPECT_TRUE(synth.GetSlotVoiceCount(1, voices));
    EXPECT_EQ(voices, 7);
    // The first synthesizer found adopts its focus. Afterwards port 0 no longer reads 1, so a
    // later focus dump is not adopted again.
    EXPECT_EQ(rig.Manager().GetCurrentPort(), 0) << "the first synthesizer's focus is adopted";
    EXPECT_EQ(rig.Manager().GetCurrentSlot(), 2);
    EXPECT_NE(rig.Manager().GetPortChange(0), 1) << "the start is over: the focus is not adopted again";
    for (uint8_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(synth.GetSlotNumber(slot), 10 + slot);
        const CRecordingPatch* document = rig.patches.Find(0, slot);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->applied, SlotPatchAnswers()) << "slot " << int(slot);
    }
    // Only the document of the focused slot (2) is brought forward, once.
    EXPECT_EQ(rig.patches.Find(0, 2)->fronts, 1) << "the focused slot's document comes forward";
    // At connect one empty document is made per slot of port 0, and no document is made from the
    // synthesizer.
    EXPECT_EQ(rig.patches.calls, (std::vector<std::string>{"empty 0 0", "empty 0 1", "empty 0 2", "empty 0 3"}));
}

TEST(LinkExchange, TheFlashScanFollowsTheSlots)
{
    CLinkRig rig;
    // Slot documents stay empty, so the flash scan starts without waiting for patch parts.
    rig.patches.loadFromSynth = false;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    ASSERT_TRUE(rig.StepUntil([&] { return rig.FlashScanEnded(); }));
    const auto log = rig.SynthLog();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) { return line.find("FlashDataRequest") != std::string::npos; }),
              log.end());
}

TEST(LinkExchange, PanelChangesOfTheSynthesizerReachTheSlotsDocument)
{
    CLinkRig rig;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    CRecordingPatch& document = *rig.patches.Find(0, 1);
    const size_t before = document.applied.size();
    // The panel change is made on the simulator's side and reaches the editor like any unprompted
    // message. Two steps deliver it as one CMParamChange packet.
    rig.SimPort().With([](sim::CSimulator& s) {
        s.PanelParamChange(1, {1, 1, 0}, 5);
        return 0;
    });
    rig.Steps(2);
    ASSERT_EQ(document.applied.size(), before + 1);
    EXPECT_EQ(document.applied.back(), T({typeid(CMParamChange)}));
}

// Target-2 packets: matched with the slot by session number.
TEST(LinkExchange, PatchPacketsAreMatchedBySessionNumber)
{
    CLinkRig rig;
    rig.Synth().Slot(0).session = 5;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    CRecordingPatch& document = *rig.patches.Find(0, 0);
    const size_t before = document.applied.size();
    const CMParamChange change(1, 1, 0, 9);

    // Without a session number, the packet cannot be matched to a slot. It is dropped, and the
    // four connect-time documents remain the only ones made.
    rig.Inject(SynthMessage(change, 0, std::nullopt));
    rig.Step();
    EXPECT_EQ(document.applied.size(), before) << "without a number there is nothing to compare";
    EXPECT_EQ(rig.patches.calls.size(), 4u);

    // Session number 5 matches slot 0's number, so the document applies the packet.
    rig.Inject(SynthMessage(change, 0, 5));
    rig.Step();
    EXPECT_EQ(document.applied.size(), before + 1);

    // Number 6 differs. The packet is not applied, a new document is made from the synthesizer for
    // slot 0, the old one is released and the slot's number becomes 6.
    rig.Inject(SynthMessage(change, 0, 6));
    rig.Step();
    EXPECT_EQ(document.applied.size(), before + 1);
    EXPECT_EQ(rig.patches.calls.back(), "from synth 0 0") << "another number: the slot holds another patch";
    EXPECT_EQ(document.synth, nullptr) << "the old document is released";
    EXPECT_EQ(rig.SynthObject().GetSlotNumber(0), 6);
    CRecordingPatch* replacement = rig.patches.Find(0, 0);
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, &document);
}

TEST(LinkExchange, APatchChangeOnTheSynthesizerLoadsANewDocument)
{
    CLinkRig rig;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    // Setting a value first gives the block a change, so the HasChanges check below proves the
    // patch change cleared it.
    rig.Port().GetSlotParamBlock(3).SetValue(4, 100);
    rig.SimPort().With([](sim::CSimulator& s) {
        s.PanelPatchChange(3, sim::SimPatch{});
        return 0;
    });
    rig.Steps(2);
    EXPECT_EQ(rig.patches.calls.back(), "from synth 0 3");
    EXPECT_FALSE(rig.Port().GetSlotParamBlock(3).HasChanges()) << "the slot's values are cleared";
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.patches.Find(0, 3)->applied, SlotPatchAnswers()) << "the new document loads every part";
}

TEST(LinkExchange, APacketForASlotWhoseNumberIsStaleIsDropped)
{
    CLinkRig rig;
    rig.Synth().Slot(0).session = 5;
    rig.OpenPort(0, 0);
    // After two steps the port is connected, but slot A's session number has not been asked yet.
    rig.Steps(2); // connected, the state request under way
    CRecordingPatch& document = *rig.patches.Find(0, 0);
    ASSERT_EQ(document.applied.size(), 0u);
    // The number matches the simulator's, but the editor does not know it yet, so the packet is
    // dropped and no new document is made.
    rig.Inject(SynthMessage(CMParamChange(1, 1, 0, 9), 0, 5));
    rig.Step();
    EXPECT_EQ(document.applied.size(), 0u) << "the slot's number has not been asked yet";
    EXPECT_EQ(rig.patches.calls.size(), 4u);
}

TEST(LinkExchange, ASmallModelHasOneSlotAndIgnoresTheOthers)
{
    sim::SimConfig config;
    config.model = sim::SimModel::Pebix;
    CLinkRig rig({config});
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.patches.documents.size(), 1u);
    const size_t before = rig.patches.Find(0, 0)->applied.size();
    for (uint8_t slot = 1; slot < 4; ++slot) {
        // Slots 1 to 3 do not exist on a one-slot model. Neither a numbered param change nor an
        // unnumbered release for them reaches a document, makes a new one or fails the port.
        rig.Inject(SynthMessage(CMParamChange(1, 1, 0, 9), slot, 0));
        rig.Inject(SynthMessage(CMSessionPatchRelease(slot, 9), slot, std::nullopt));
    }
    rig.Steps(2);
    EXPECT_EQ(rig.patches.Find(0, 0)->applied.size(), before);
    EXPECT_EQ(rig.patches.calls.size(), 1u);
    EXPECT_EQ(rig.Port().GetStatus(), CSynthPort::kConnected);
}
