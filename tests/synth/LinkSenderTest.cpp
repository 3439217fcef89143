// The send queues as the synthesizer sees them: the frames that arrive at
// its MIDI input, their flags, numbers, cuts and order.
#include "LinkRig.h"

#include "synth/link/LiveConfirmations.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/molecules/PatchMolecules.h"
#include "synth/molecules/SynthMolecules.h"
#include "synth/protocol/MIDIStream.h"
#include "synth/protocol/ProtocolErrors.h"
#include "synth/protocol/SysexFrame.h"

using namespace linkrig;

namespace {

// Keeps bits 0x04 to 0x40 of header byte 2, which these tests read as first frame (0x04), last
// frame (0x08), checksum (0x10), packed (0x20) and the 0x40 bit every frame here carries. The low
// two bits hold the slot and are compared on their own with & 0x03.
constexpr uint8_t kFlagsMask = 0x7C;

// A connected synthesizer with every slot loaded, nothing under way, and a
// cleared log.
class LinkSender : public ::testing::Test {
protected:
    // Builds the rig from a single simulator config whose only field changed from its defaults is
    // the latency in milliseconds.
    explicit LinkSender(uint32_t latencyMs = 0) : rig({Config(latencyMs)}) { }

    static sim::SimConfig Config(uint32_t latencyMs)
    {
        sim::SimConfig config;
        config.latencyMs = latencyMs;
        return config;
    }

    // Slot 2's session number is set in the simulator before the port opens, so the editor learns
    // 21, which LiveEditsGoOutOneMoleculeAFrame expects in byte 4. The rig settles, waits out the
    // flash scan and settles again so no start-up traffic is left. The log is then cleared and the
    // received frames are read once and dropped, so each test's SynthLog and SynthReceived hold
    // only what that test sent.
    void SetUp() override
    {
        rig.Synth().Slot(2).session = 21;
        rig.patches.loadFromSynth = false;
        rig.OpenPort(0, 0);
        ASSERT_TRUE(rig.Settle());
        ASSERT_TRUE(rig.StepUntil([&] { return rig.FlashScanEnded(); }));
        ASSERT_TRUE(rig.Settle());
        rig.Synth().ClearLog();
        rig.SynthReceived();
    }

    CSynth& Synth() { return rig.SynthObject(); }

    // Steps until the port awaits no answer and the synthesizer object waits for no reply, that is
    // until every queued frame that expects an answer has had one. The test fails if StepUntil
    // gives up first.
    void Finish()
    {
        ASSERT_TRUE(rig.StepUntil([&] { return !rig.Port().Awaited().IsAwaiting() && !Synth().IsWaitingForReply(); }));
    }

    CLinkRig rig;
};

// A 300 ms latency keeps an awaited answer in flight across several calls, so tests can queue
// packets behind it and watch their order once Finish lets the answers in.
class LinkSenderSlow : public LinkSender {
protected:
    LinkSenderSlow() : LinkSender(300) { }
};

// Patch name dumps (header flag 1: no packing) whose bytes add up to
// more than two frames.
std::unique_ptr<CMoleculePacket> NameDumps(int count, uint8_t slot, uint32_t& bytes)
{
    auto packet = std::make_unique<CMoleculePacket>();
    bytes = 0;
    for (int i = 0; i < count; ++i) {
        auto dump = std::make_unique<CMPatchNameDump>("Name " + std::to_string(i));
        // Each dump is written once into a 64-byte scratch stream only to measure it; the summed
        // lengths are what the tests compare with the 166-byte frame payload.
        std::array<uint8_t, 64> buffer{};
        CMIDIOutStream out(static_cast<uint32_t>(buffer.size()), buffer.data());
        dump->Write(out);
        bytes += out.GetByteLength();
        packet->Append(std::move(dump));
    }
    // The slot is set on the finished packet; callers pass 1 and then expect 1 in the low two bits
    // of every frame's byte 2.
    packet->SetSlot(slot);
    return packet;
}

} // namespace

TEST_F(LinkSender, LiveEditsGoOutOneMoleculeAFrame)
{
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMParamChange>(1, 1, 0, 64));
    packet.Append(std::make_unique<CMParamChange>(1, 1, 1, 65));
    packet.SetSlot(2);
    // Two parameter changes of slot 2 are sent live, and each goes in a frame of its own. So both
    // frames carry the first and the last flag: 0x40 | 0x04 | 0x08 | 2 = 0x4E.
    Synth().SendLiveEdit(packet);
    const auto frames = rig.SynthReceived();
    ASSERT_EQ(frames.size(), 2u);
    for (const Bytes& frame : frames) {
        EXPECT_EQ(frame[2], 0x40 | 0x04 | 0x08 | 2) << "first and last, no checksum, unpacked";
        EXPECT_EQ(frame[4], 21) << "the slot's session number";
    }
    // A live edit expects no answer, so nothing is left awaited.
    EXPECT_FALSE(rig.Port().Awaited().IsAwaiting());
}

TEST_F(LinkSender, AQueuedPacketIsCutIntoFramesOf166Bytes)
{
    uint32_t bytes = 0;
    auto packet = NameDumps(40, 1, bytes);
    // 40 names land between two and three frames of payload (333 to 497 bytes), so the packet must
    // be cut into exactly three frames.
    ASSERT_GT(bytes, 2 * 166u);
    ASSERT_LT(bytes, 3 * 166u);
    Synth().SendEditDump(*packet);
    Finish();
    const auto frames = rig.SynthReceived();
    ASSERT_EQ(frames.size(), 3u);
    // Full frames take 166 bytes and the last one takes the rest. With 400 bytes, for example, the
    // last carries 68 and is 5 + 68 + 2 = 75 bytes long.
    const std::array<uint32_t, 3> payloads{166, 166, bytes - 332};
    // Only the first frame has the first flag and only the last has the last flag; the middle one
    // has neither.
    const std::array<uint8_t, 3> flags{0x04, 0x00, 0x08};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i].size(), 5 + payloads[i] + 2) << "header, payload, checksum, F7";
        EXPECT_EQ(frames[i][2] & kFlagsMask, 0x40 | 0x10 | flags[i]) << "checksum on, unpacked, frame " << i;
        EXPECT_EQ(frames[i][2] & 0x03, 1);
        // Byte 4 carries the session number the editor holds for slot 1.
        EXPECT_EQ(frames[i][4], rig.SynthObject().GetSlotNumber(1));
    }
}

TEST_F(LinkSender, OneMoleculeThatNeedsPackingPacksEveryFrame)
{
    uint32_t bytes = 0;
    auto packet = NameDumps(40, 1, bytes);
    // A header dump is the one molecule here that needs packing, yet the packed bit 0x20 is
    // expected on all three frames, not just on the one it falls into.
    packet->Append(std::make_unique<CMPatchHeaderDump>(CPatchHeader{}));
    Synth().SendEditDump(*packet);
    Finish();
    const auto frames = rig.SynthReceived();
    ASSERT_EQ(frames.size(), 3u);
    for (const Bytes& frame : frames)
        EXPECT_NE(frame[2] & 0x20, 0) << "packed";
}

// Without a session number byte 4 counts the molecules: 0x40 | 1.
TEST_F(LinkSender, APacketWithoutNumberCountsItsMolecules)
{
    Synth().RequestSessionNumber(3);
    Finish();
    const auto frames = rig.SynthReceived();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][4], 0x41);
    // The low two bits of byte 2 carry slot 3, which the simulator logs as slot D with no number.
    EXPECT_EQ(frames[0][2] & 0x03, 3);
    EXPECT_EQ(rig.SynthLog(), std::vector<std::string>{"slot D: SessionNumberRequest"});
}

TEST_F(LinkSender, EmptyPacketsAreIgnored)
{
    CMoleculePacket empty;
    // SendRequest and SendDump get the packet with its default slot. The slot is set to 0 only for
    // the two edit calls, so IsSlotBusy(0) checks that an empty edit does not mark its slot busy.
    Synth().SendRequest(empty);
    Synth().SendDump(empty);
    empty.SetSlot(0);
    Synth().SendPatchEdit(empty);
    Synth().SendLiveEdit(empty);
    EXPECT_FALSE(Synth().IsWaitingForReply()) << "no frame, so no answer to wait for";
    EXPECT_FALSE(Synth().IsSlotBusy(0));
    EXPECT_TRUE(rig.SynthReceived().empty());
}

// A packet that does not fit the message buffer is refused whole.
TEST_F(LinkSender, APacketTooLongForItsBufferQueuesNothing)
{
    uint32_t bytes = 0;
    auto packet = NameDumps(900, 1, bytes);
    // 900 names pass 8192 bytes, so both the edit dump and the request are refused with
    // XMStreamOverflow and no frame is queued.
    ASSERT_GT(bytes, 8192u);
    EXPECT_THROW(Synth().SendEditDump(*packet), XMStreamOverflow);
    EXPECT_THROW(Synth().SendRequest(*packet), XMStreamOverflow);
    EXPECT_FALSE(Synth().IsWaitingForReply());
    rig.Steps(3);
    EXPECT_TRUE(rig.SynthReceived().empty());
    // The refusal leaves the link connected.
    EXPECT_EQ(rig.Port().GetStatus(), CSynthPort::kConnected);
}

TEST_F(LinkSenderSlow, DumpsGoBeforeRequestsOnceTheAwaitedAnswerIsIn)
{
    Synth().SendSynthSettings(Synth().GetSettings());
    // The settings dump is sent first and awaits its answer, so the request and the dump queued
    // next are held behind it.
    ASSERT_TRUE(rig.Port().Awaited().IsAwaiting());
    CMoleculePacket voices;
    voices.Append(std::make_unique<CMNumberOfVoicesRequest>());
    Synth().SendRequest(voices);
    CMoleculePacket selection;
    selection.Append(std::make_unique<CMSlotSelectionRequest>());
    // This dump is queued after the request, yet the log shows it going first once the answer is
    // in: dumps pass requests in the queue.
    Synth().SendDump(selection);
    EXPECT_EQ(rig.SynthLog().size(), 1u) << "one frame awaits its answer";
    Finish();
    const auto log = rig.SynthLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("SynthDataDump"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("SlotSelectionRequest"), std::string::npos) << log[1];
    EXPECT_NE(log[2].find("NumberOfVoicesRequest"), std::string::npos) << log[2];
}

TEST_F(LinkSenderSlow, ASelectionWaitsForTheAnswerInFlight)
{
    Synth().SendSynthSettings(Synth().GetSettings());
    CSlotSelection selection(4);
    selection.SetActive(3, true);
    // With the settings dump awaiting its answer the selection is held too, so only one frame is
    // logged.
    Synth().SetActiveSlots(selection);
    EXPECT_EQ(rig.SynthLog().size(), 1u);
    Finish();
    // The selection reaches the simulator within 40 steps after the queue drains; only slot 3 is
    // then active.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Synth().Selection()[3]; }, 40));
    EXPECT_TRUE(Synth().IsSlotActive(3));
    EXPECT_FALSE(Synth().IsSlotActive(0));
}

// A packet of live values of one slot.
void SendLive(CSynth& synth, uint8_t slot, std::initializer_list<std::array<uint8_t, 3>> values)
{
    CMoleculePacket packet;
    // Each triple is module, parameter and value; the first CMParamChange argument is 1 in every
    // packet these tests build.
    for (const auto& [module, param, value] : values)
        packet.Append(std::make_unique<CMParamChange>(1, module, param, value));
    packet.SetSlot(slot);
    synth.SendLiveEdit(packet);
}

void SendEdit(CSynth& synth, uint8_t slot, uint8_t module)
{
    CMoleculePacket packet;
    // The log prints this molecule as ModuleNew(7,1,module,...), which the tests match by prefix.
    packet.Append(std::make_unique<CMModuleNew>(1, module, 7, 0, module, "Osc"));
    packet.SetSlot(slot);
    synth.SendPatchEdit(packet);
}

// Live values of a slot whose edit awaits its answer wait behind it, the
// last value of each parameter; another slot's go at once. With nothing
// of their slot behind them they then go live; with an edit behind them,
// answered, before it.
TEST_F(LinkSenderSlow, ASlotsLiveValuesMadeWhileItsEditsWaitFollowThem)
{
    // The edit of slot 0 awaits its answer under the 300 ms latency, so slot 0's live values are
    // held behind it.
    SendEdit(Synth(), 0, 5);
    SendLive(Synth(), 0, {{5, 0, 10}, {5, 1, 30}});
    // A second value for module 5 parameter 0 replaces the held 10 with 20; only the last value of
    // each parameter is kept.
    SendLive(Synth(), 0, {{5, 0, 20}});
    SendLive(Synth(), 1, {{1, 0, 40}});
    // Log lines name a slot by its letter and by the session number the editor holds for it.
    const std::string a = "slot A #" + std::to_string(Synth().GetSlotNumber(0)) + ": ";
    const std::string b = "slot B #" + std::to_string(Synth().GetSlotNumber(1)) + ": ";
    auto log = rig.SynthLog();
    ASSERT_EQ(log.size(), 2u);
    // rfind from position 0 tests that the line starts with the prefix, so the module's remaining
    // fields are not checked.
    EXPECT_EQ(log[0].rfind(a + "ModuleNew(7,1,5,", 0), 0u) << log[0];
    EXPECT_EQ(log[1], "live " + b + "ParamChange(1,1,0,40)");
    // since is filled in by GetWaitingEdits; its value is not checked here.
    uint64_t since = 0;
    EXPECT_EQ(Synth().GetWaitingEdits(0, since), 3u) << "the module and two parameters";
    // Slot 1's value went out at once, so nothing of slot 1 waits.
    EXPECT_EQ(Synth().GetWaitingEdits(1, since), 0u);
    Finish();
    log = rig.SynthLog();
    ASSERT_EQ(log.size(), 4u);
    // Once the edit is answered, the held values go live in parameter order, 0 then 1, carrying
    // the replacing value 20 and not 10.
    EXPECT_EQ(log[2], "live " + a + "ParamChange(1,5,0,20)");
    EXPECT_EQ(log[3], "live " + a + "ParamChange(1,5,1,30)");
    EXPECT_EQ(Synth().GetWaitingEdits(0, since), 0u);

    // Their confirmations once they are still.
    rig.Steps(CLiveConfirmations::kStillMs / CLinkRig::kStepMs + 1);
    // Integer division rounds down, so the extra step makes the wait at least kStillMs long.
    // Finish then lets any answer settle before the log is cleared for the second part.
    Finish();
    rig.Synth().ClearLog();
    SendEdit(Synth(), 0, 6);
    // This live value is queued between two edits of slot 0. Instead of going live, it is sent
    // without the live prefix, after the first edit and before the second.
    SendLive(Synth(), 0, {{6, 0, 50}});
    SendEdit(Synth(), 0, 7);
    Finish();
    log = rig.SynthLog();
    // At least three lines are required, since further frames may follow the three checked.
    ASSERT_GE(log.size(), 3u);
    EXPECT_NE(log[0].find("ModuleNew(7,1,6,"), std::string::npos) << log[0];
    EXPECT_EQ(log[1], a + "ParamChange(1,6,0,50)");
    EXPECT_NE(log[2].find("ModuleNew(7,1,7,"), std::string::npos) << log[2];
}

// A document bound to a slot with select is sent whole, to that slot.
TEST_F(LinkSender, AFreshSlotGetsItsDocumentInItsOwnSlot)
{
    CRecordingPatch document(rig.patches, "Fresh Pad");
    // Linking with select true makes the slot busy and releases the document that held slot 1
    // before, all before any step.
    document.Link(Synth(), 1, true);
    EXPECT_TRUE(Synth().IsSlotBusy(1));
    EXPECT_EQ(Synth().GetSlotPatch(1), &document);
    EXPECT_EQ(rig.patches.documents[1]->synth, nullptr) << "the slot's previous document is released";
    EXPECT_TRUE(rig.Manager().IsCurrentPort(0));
    EXPECT_EQ(rig.Manager().GetCurrentSlot(), 1) << "selecting makes the slot current";
    ASSERT_TRUE(rig.Settle());
    const auto log = rig.SynthLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "slot A: SlotFocusDump(0,1)") << "the synthesizer is told the editor's current slot";
    // Header, name and bubble destination travel together in one frame to slot B.
    EXPECT_EQ(log[1],
              "slot B: PatchHeaderDump PatchNameDump(\"Fresh Pad\") "
              "DumpBubbleDestination(0,0,0,\"Fresh Pad\")");
    EXPECT_EQ(log[2], "slot B: SessionNumberRequest") << "then the slot's new number";
    EXPECT_EQ(rig.Synth().Slot(1).patch.name, "Fresh Pad");
    EXPECT_EQ(rig.Synth().Slot(0).patch.name, "No name") << "slot A keeps its patch";
    EXPECT_FALSE(Synth().IsSlotBusy(1));
    // The editor's slot number now matches the session number the simulator gave the slot.
    EXPECT_EQ(Synth().GetSlotNumber(1), rig.Synth().Slot(1).session);
}

TEST_F(LinkSender, TheKeyboardNotePlaysAndIsReleased)
{
    Synth().PlayNote(64);
    EXPECT_TRUE(Synth().IsNoteActive());
    // Two steps let the note reach the simulator.
    rig.Steps(2);
    EXPECT_EQ(rig.Synth().SoundingNote(), 64);
    Synth().PlayNote(67); // ignored while 64 sounds
    rig.Steps(2);
    EXPECT_EQ(rig.Synth().SoundingNote(), 64);
    Synth().ReleaseNote();
    Synth().PlayNote(67); // accepted: 64 is being released
    rig.Steps(4);
    EXPECT_EQ(rig.Synth().SoundingNote(), 67);
    Synth().ReleaseNote();
    rig.Steps(2);
    // -1 reports that no note sounds.
    EXPECT_EQ(rig.Synth().SoundingNote(), -1);
    EXPECT_FALSE(Synth().IsNoteActive());
}
