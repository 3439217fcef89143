// The editor's synthesizer-level messages against the simulated synthesizer:
// identify, state, session numbers, settings, selection, focus, notes, and
// what the synthesizer tells on its own (panel changes, value frames).

#include "tests/integration/EditorLink.h"
#include "tests/support/ParamValueMarks.h"

#include "synth/protocol/ParamValueBlock.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/SynthMolecules.h"

namespace {

using namespace linktest;

TEST(EditorLinkSynth, IdentifyPingIsAnsweredWithAReplyTheEditorRecognises)
{
    struct Case {
        sim::SimModel model;
        uint8_t modelByte;
    };
    // Each case pairs a simulated model with the byte its identify reply must carry at offset 10,
    // so the three models give 0, 1 and 2 in the order listed.
    for (const Case c :
         {Case{sim::SimModel::Kandrel, 0}, Case{sim::SimModel::KandrelR, 1}, Case{sim::SimModel::Pebix, 2}}) {
        sim::SimConfig config;
        config.model = c.model;
        CEditorLink link(config);
        const auto ping = MakeIdentifyFrame();
        link.Send(Bytes(ping.begin(), ping.end()));
        // Run drains what the simulated synthesizer sent back, and a single ping must give exactly
        // one message.
        const auto replies = link.Run();
        ASSERT_EQ(replies.size(), 1u);
        const Bytes& reply = replies[0];
        EXPECT_TRUE(IsIdentifyReply(reply));
        // The reply is recognised as an identify reply but must not pass as an editor frame, so it
        // is never taken for a packet.
        EXPECT_FALSE(IsEditorFrame(reply));
        ASSERT_EQ(reply.size(), 12u);
        EXPECT_EQ(reply[10], c.modelByte);
        // The version check of the port: major equal, minor / 10 equal.
        EXPECT_EQ(reply[5], kEditorVersion.major);
        EXPECT_EQ(reply[6] / 10, kEditorVersion.minor);
        EXPECT_NE(reply[7], 0x7F);
    }
}

TEST(EditorLinkSynth, StateRequestIsAnsweredWithSettingsSelectionFocusAndVoices)
{
    CEditorLink link;
    link.Synth().Settings().name = "Stage left";
    link.Synth().Settings().masterTune = -37;
    link.Synth().Settings().slots[0] = {5, true, {3, 2, 1, 0}};
    link.Synth().Settings().slots[1] = {9, false, {0, 1, 2, 3}};
    link.Synth().Selection() = {true, false, true, false};
    link.Synth().Slot(2).voices = 17;
    link.Synth().PanelSlotFocus(2);
    // PanelSlotFocus makes the synthesizer send an unsolicited focus message, as the panel test
    // below shows. This Run drains it, so the Ask below reads only the answer to its own requests.
    link.Run();

    const CMSynthDataRequest settings;
    const CMSlotSelectionRequest selection;
    const CMSlotFocusRequest focus;
    const CMNumberOfVoicesRequest voices;
    // Four requests travel in one packet to slot 0 with no session number. The answer holds one
    // dump per request in the same order, and the As indices 0 to 3 rely on that order.
    const auto answer = link.Ask({&settings, &selection, &focus, &voices}, 0, std::nullopt);
    ASSERT_EQ(answer->GetCount(), 4u);
    // Synthesizer-level packets carry target 1 and no session number, unlike the patch-level
    // packets later in this file, which carry target 2.
    EXPECT_EQ(answer->GetTarget(), 1u);
    EXPECT_TRUE(answer->HasNoNumber());

    const CSynthSettings& s = As<CMSynthDataDump>(*answer, 0).GetSettings();
    EXPECT_EQ(s.GetName(), "Stage left");
    EXPECT_EQ(s.GetMasterTune(), -37);
    // Clock rate and global sync were not set above, so these two checks read the values the
    // simulated synthesizer starts with.
    EXPECT_EQ(s.GetClockRate(), 128);
    EXPECT_EQ(s.GetGlobalSync(), 4);
    EXPECT_EQ(s.GetSlotActive(0), 1);
    EXPECT_EQ(s.GetSlotChannel(0), 5);
    // Slot 0 was given the values 3, 2, 1, 0, so entry 0 reads 3 and entry 3 reads 0.
    EXPECT_EQ(s.GetSlotValue(0, 0), 3);
    EXPECT_EQ(s.GetSlotValue(0, 3), 0);
    // Slot 1 was set inactive with false, which reads back as 0.
    EXPECT_EQ(s.GetSlotActive(1), 0);

    const CSlotSelection& sel = As<CMSlotSelectionDump>(*answer, 1).GetSelection();
    EXPECT_TRUE(sel.IsActive(0));
    EXPECT_FALSE(sel.IsActive(1));
    EXPECT_TRUE(sel.IsActive(2));
    EXPECT_FALSE(sel.IsActive(3));
    EXPECT_EQ(As<CMSlotFocusDump>(*answer, 2).GetSlot(), 2);
    // Slot 2's voice count was set directly in the model, with no panel action, and still comes
    // back through the dump.
    EXPECT_EQ(As<CMNumberOfVoicesDump>(*answer, 3).GetVoiceCounts().GetVoices(2), 17);
}

TEST(EditorLinkSynth, SettingsSentByTheEditorAreKeptAndReadBackAlike)
{
    CEditorLink link;
    CSynthSettings settings;
    // The name is exactly sixteen characters long, and it must come back whole.
    settings.SetName("Sixteen chars ok");
    settings.SetVelocityMin(12);
    settings.SetVelocityMax(100);
    settings.SetClockRate(200);
    settings.SetGlobalSync(32);
    settings.SetMasterTune(-100);
    settings.SetLocalOn(0);
    settings.SetKeyboardMode(1);
    settings.SetPedalPolarity(1);
    settings.SetKnobMode(0);
    settings.SetProgramChangeSend(0);
    // Slot 3 is the only slot changed, so a slot index shifted in transfer would show in the
    // channel check below.
    settings.SetSlotActive(3, 1);
    settings.SetSlotChannel(3, 15);
    settings.SetSlotValue(3, 1, 3);
    const CMSynthDataDump dump(settings);
    link.Exchange({&dump}, 0, std::nullopt);
    EXPECT_EQ(link.Synth().Settings().name, "Sixteen chars ok");
    EXPECT_EQ(link.Synth().Settings().masterTune, -100);
    EXPECT_EQ(link.Synth().Settings().slots[3].channel, 15);

    const CMSynthDataRequest request;
    const auto answer = link.Ask({&request}, 0, std::nullopt);
    ASSERT_EQ(answer->GetCount(), 1u);
    // Comparing whole settings objects catches any field lost or altered on the way in or out, not
    // only the three checked in the model above.
    EXPECT_TRUE(As<CMSynthDataDump>(*answer, 0).GetSettings() == settings);
}

TEST(EditorLinkSynth, SlotSelectionAndFocusSentByTheEditorAreTakenOver)
{
    sim::SimConfig config;
    config.model = sim::SimModel::Kandrel;
    CEditorLink link(config);
    CSlotSelection selection;
    // Slots 0, 1 and 3 are set and slot 2 stays inactive, which gives the array true, true, false,
    // true below.
    selection.SetActive(0, true);
    selection.SetActive(1, true);
    selection.SetActive(3, true);
    const CMSlotSelectionDump dump(selection);
    // Both dumps travel in one packet, and the model takes over both of them.
    const CMSlotFocusDump focus(3);
    link.Exchange({&dump, &focus}, 0, std::nullopt);
    EXPECT_EQ(link.Synth().Selection(), (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(link.Synth().FocusSlot(), 3);

    // A focus dump built without a slot means no focus. Asked back, the synthesizer answers with
    // kNoSlot.
    const CMSlotFocusDump none;
    link.Exchange({&none}, 0, std::nullopt);
    const CMSlotFocusRequest request;
    const auto answer = link.Ask({&request}, 0, std::nullopt);
    EXPECT_EQ(As<CMSlotFocusDump>(*answer, 0).GetSlot(), CSlotSelection::kNoSlot);
}

TEST(EditorLinkSynth, SessionNumberAnswersForTheSlotOfTheRequest)
{
    CEditorLink link;
    // Slots 1 and 2 get different numbers, so an answer taken from the wrong slot would fail.
    link.Synth().Slot(1).session = 42;
    link.Synth().Slot(2).session = 7;
    for (uint8_t slot : {1, 2}) {
        const CMSessionNumberRequest request;
        // The slot given to Ask addresses the request. The answer must carry the same slot and
        // that slot's session number.
        const auto answer = link.Ask({&request}, slot, std::nullopt);
        ASSERT_EQ(answer->GetCount(), 1u);
        EXPECT_EQ(answer->GetSlot(), slot);
        EXPECT_EQ(As<CMSessionNumberDump>(*answer, 0).number, link.Synth().Slot(slot).session);
    }
}

TEST(EditorLinkSynth, KeyboardNoteOnAndOffReachTheSynthesizer)
{
    CEditorLink link;
    const CMPlayNote on(CMPlayNote::kNoteOn, 61);
    link.Exchange({&on}, 0, std::nullopt);
    // SoundingNote gives the note the model is playing. It gives -1 once note-off for the same key
    // has arrived.
    EXPECT_EQ(link.Synth().SoundingNote(), 61);
    const CMPlayNote off(CMPlayNote::kNoteOff, 61);
    link.Exchange({&off}, 0, std::nullopt);
    EXPECT_EQ(link.Synth().SoundingNote(), -1);
}

// What the synthesizer says on its own arrives without flag 0x08 and reads
// as the molecules the editor handles.
TEST(EditorLinkSynth, PanelChangesArriveAsUnsolicitedMoleculesTheEditorReads)
{
    CEditorLink link;
    link.Synth().Slot(1).session = 9;
    // Runs one panel action, drains the link and expects exactly one message. When nothing comes,
    // it returns an empty packet instead of decoding a message that is not there.
    const auto only = [&link](auto change) {
        change();
        const auto messages = link.Run();
        EXPECT_EQ(messages.size(), 1u);
        if (messages.empty())
            return std::make_unique<CMoleculePacket>();
        // The flag tested is the one that answers carry, so an unsolicited frame must have it
        // clear.
        EXPECT_EQ(messages[0][2] & SysexFrame::kFlagLast, 0) << "unsolicited frames are not answers";
        return link.Decode(messages[0]);
    };

    auto packet = only([&] { link.Synth().PanelSelection({true, true, true, false}); });
    EXPECT_TRUE(As<CMSlotSelectionDump>(*packet, 0).GetSelection().IsActive(2));
    // Synthesizer-level changes carry target 1, like the answers above.
    EXPECT_EQ(packet->GetTarget(), 1u);

    packet = only([&] { link.Synth().PanelSlotFocus(1); });
    EXPECT_EQ(As<CMSlotFocusDump>(*packet, 0).GetSlot(), 1);

    packet = only([&] { link.Synth().PanelVoices({4, 8, 12, 16}); });
    EXPECT_EQ(As<CMNumberOfVoicesDump>(*packet, 0).GetVoiceCounts().GetVoices(3), 16);

    sim::SimSettings settings;
    settings.name = "Panel";
    packet = only([&] { link.Synth().PanelSettings(settings); });
    EXPECT_EQ(As<CMSynthDataDump>(*packet, 0).GetSettings().GetName(), "Panel");

    // A knob assignment is patch-level: it names slot 1, carries the session number 9 set above,
    // and carries target 2.
    packet = only([&] { link.Synth().PanelKnobAssign(1, 19, {2, 1, 3}); });
    const auto& knob = As<CMKnobAssign>(*packet, 0);
    EXPECT_EQ(knob.knob, 19);
    EXPECT_EQ(knob.address, (ParamAddress{2, 1, 3}));
    EXPECT_EQ(packet->GetSlot(), 1);
    EXPECT_EQ(packet->GetSessionNumber(), 9);
    EXPECT_FALSE(packet->HasNoNumber());
    EXPECT_EQ(packet->GetTarget(), 2u);

    packet = only([&] { link.Synth().PanelKnobDeassign(1, 19); });
    EXPECT_EQ(As<CMKnobDeassign>(*packet, 0).knob, 19);

    packet = only([&] { link.Synth().PanelCtrlAssign(1, 7, {2, 1, 2}); });
    EXPECT_EQ(As<CMCtrlAssign>(*packet, 0).controller, 7);
    EXPECT_EQ(As<CMCtrlAssign>(*packet, 0).address, (ParamAddress{2, 1, 2}));

    packet = only([&] { link.Synth().PanelCtrlDeassign(1, 7); });
    EXPECT_EQ(As<CMCtrlDeassign>(*packet, 0).controller, 7);

    packet = only([&] { link.Synth().PanelParamChange(1, {2, 1, 3}, 99); });
    EXPECT_EQ(As<CMParamChange>(*packet, 0).address, (ParamAddress{2, 1, 3}));
    EXPECT_EQ(As<CMParamChange>(*packet, 0).value, 99);
    EXPECT_EQ(packet->GetTarget(), 2u);

    // The ranges cover both ends, -128 and 127, as well as zero, so the sign must survive the
    // transfer.
    for (const int range : {-128, -20, 0, 127}) {
        packet = only([&] { link.Synth().PanelMorphChange(1, {2, 1, 3}, range); });
        EXPECT_EQ(As<CMMorphChange>(*packet, 0).range, range);
        EXPECT_EQ(As<CMMorphChange>(*packet, 0).address, (ParamAddress{1, 1, 3})) << "read as area 1";
    }

    packet = only([&] { link.Synth().PanelParamFocus(1, {true, {1, 3, 2}}); });
    EXPECT_TRUE(As<CMParamFocusDump>(*packet, 0).present);
    EXPECT_EQ(As<CMParamFocusDump>(*packet, 0).address, (ParamAddress{1, 3, 2}));
}

TEST(EditorLinkSynth, PanelPatchChangeGivesTheSlotANewSessionNumber)
{
    CEditorLink link;
    // The session number is taken before the change, to show that the panel patch change replaces
    // it.
    const uint8_t before = link.Synth().Slot(2).session;
    sim::SimPatch patch;
    patch.name = "From panel";
    link.Synth().PanelPatchChange(2, patch);
    const auto messages = link.Run();
    ASSERT_EQ(messages.size(), 1u);
    const auto packet = link.Decode(messages[0]);
    // The only message is a session patch release that names slot 2 and carries the slot's new
    // session number.
    const auto& release = As<CMSessionPatchRelease>(*packet, 0);
    EXPECT_EQ(release.slot, 2);
    EXPECT_EQ(release.number, link.Synth().Slot(2).session);
    EXPECT_NE(release.number, before);
    EXPECT_EQ(packet->GetTarget(), 1u);
}

TEST(EditorLinkSynth, ValueFramesFillTheSlotsValueBlock)
{
    CEditorLink link;
    auto& slot = link.Synth().Slot(1);
    for (uint16_t i = 0; i < 40; ++i) {
        // Each entry gets a distinct value, from 3 at entry 0 up to 39*409+3 = 15954 at entry 39,
        // and a state cycling 0, 1, 2, 3. A value stored at the wrong index would therefore not
        // match.
        slot.values[i] = static_cast<uint16_t>(i * 409 + 3);
        slot.states[i] = static_cast<uint8_t>(i % 4);
    }
    // The first frame kind starts at entries 0 and 20 and the second at 0, 5, ..., 35. That makes
    // two frames and eight frames, ten in all, and together they must cover all 40 values and
    // states.
    for (int first = 0; first < 40; first += 20)
        link.Synth().SendValueFrame(1, 0x39, first);
    for (int first = 0; first < 40; first += 5)
        link.Synth().SendValueFrame(1, 0x3A, first);
    const auto messages = link.Run();
    ASSERT_EQ(messages.size(), 10u);
    CParamValueBlock block;
    for (const Bytes& message : messages) {
        ASSERT_TRUE(IsEditorFrame(message));
        ASSERT_TRUE(IsValueFrame(message));
        ASSERT_TRUE(HasValidChecksum(message));
        // The low bits of byte 2 carry the slot, here 1.
        EXPECT_EQ(message[2] & SysexFrame::kSlotMask, 1);
        StoreValueFrame(message, block);
    }
    // All 40 entries must be marked changed, with none left out.
    EXPECT_EQ(testsupport::ChangedValues(block), 40u);
    for (uint32_t i = 0; i < 40; ++i) {
        EXPECT_EQ(block.TakeValue(i), slot.values[i]) << "entry " << i;
        EXPECT_EQ(block.TakeState(i), slot.states[i]) << "entry " << i;
    }
}

// The synthesizer's running stream of value frames: each is accepted and
// stores the entries it names with what the synthesizer measured then.
TEST(EditorLinkSynth, StreamOfValueFramesIsStoredFrameByFrame)
{
    CEditorLink link;
    link.Synth().StartValueFrames(2, 100);
    std::array<bool, 40> valueSeen{}, stateSeen{};
    // Thirty runs of 10 each. A run may yield at most one frame, and each frame is checked against
    // the slot as it stands right after that run.
    for (int step = 0; step < 30; ++step) {
        const auto messages = link.Run(10);
        ASSERT_LE(messages.size(), 1u);
        for (const Bytes& message : messages) {
            ASSERT_TRUE(IsValueFrame(message));
            ASSERT_TRUE(HasValidChecksum(message));
            EXPECT_EQ(message[2] & SysexFrame::kSlotMask, 2);
            // A fresh block is used for each frame, so only what this frame stored is compared.
            CParamValueBlock block;
            StoreValueFrame(message, block);
            const auto& slot = link.Synth().Slot(2);
            // Byte 6 holds the first entry a frame names. A values frame covers that entry and the
            // four after it, and a states frame covers twenty entries from there.
            const uint32_t first = message[6];
            for (uint32_t i = 0; i < 40; ++i) {
                if (message[5] == SysexFrame::kValuesFrameId && i >= first && i < first + 5) {
                    EXPECT_EQ(block.TakeValue(i), slot.values[i]) << "entry " << i;
                    valueSeen[i] = true;
                }
                if (message[5] == SysexFrame::kStatesFrameId && i >= first && i < first + 20) {
                    EXPECT_EQ(block.TakeState(i), slot.states[i]) << "entry " << i;
                    stateSeen[i] = true;
                }
            }
        }
    }
    // Over the thirty runs, the stream must have reached every entry of both kinds.
    for (uint32_t i = 0; i < 40; ++i) {
        EXPECT_TRUE(valueSeen[i]) << "entry " << i;
        EXPECT_TRUE(stateSeen[i]) << "entry " << i;
    }
}

TEST(EditorLinkSynth, FaultyValueFramesAreRefusedOrStoredOnlyAsFarAsTheyReach)
{
    struct Case {
        sim::SimValueFault fault;
        bool checksumGood;
    };
    // With a bad checksum, each frame fails the check and is not stored. Truncated frames and
    // frames indexing past the end keep valid checksums and are stored as far as they reach.
    for (const Case c : {Case{sim::SimValueFault::BadChecksum, false}, Case{sim::SimValueFault::Truncated, true},
                         Case{sim::SimValueFault::IndexBeyondEnd, true}}) {
        CEditorLink link;
        // Every value is 0x1234 and every state is 2, so any entry the block marks changed must
        // hold exactly these.
        link.Synth().Slot(0).values.fill(0x1234);
        link.Synth().Slot(0).states.fill(2);
        link.Synth().Faults().valueFault = c.fault;
        // These are the last starting points the complete set of frames in the earlier test used,
        // so each frame runs to the last of the 40 entries.
        link.Synth().SendValueFrame(0, 0x3A, 35);
        link.Synth().SendValueFrame(0, 0x39, 20);
        const auto messages = link.Run();
        ASSERT_EQ(messages.size(), 2u);
        CParamValueBlock block;
        for (const Bytes& message : messages) {
            EXPECT_EQ(HasValidChecksum(message), c.checksumGood);
            if (HasValidChecksum(message))
                StoreValueFrame(message, block);
        }
        // Only entries marked changed are checked. Entries a faulty frame never reached are not
        // read.
        for (uint32_t i = 0; i < 40; ++i) {
            if (block.IsValueChanged(i)) {
                EXPECT_EQ(block.TakeValue(i), 0x1234);
            }
            if (block.IsStateChanged(i)) {
                EXPECT_EQ(block.TakeState(i), 2);
            }
        }
    }
}

} // namespace
