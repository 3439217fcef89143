// What goes wrong on the cable: corrupted, lost and refused answers, and what
// the link does about them.
#include "LinkRig.h"

#include "synth/link/AnswerTimer.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/PatchMolecules.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/protocol/SysexFrame.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <new>
#include <numeric>
#include <set>

using namespace linkrig;

namespace {

const std::string kAlertEnd = "Open the MIDI dialog and enable the port again.[OK]";

sim::SimAnswerFaultEntry Corrupt()
{
    return {sim::SimAnswerFault::Corrupt};
}

int CountLines(const std::vector<std::string>& log, const std::string& text)
{
    return static_cast<int>(std::count(log.begin(), log.end(), text));
}

// An answer frame (flag 0x08) whose checksum is wrong.
Bytes CorruptedAnswer()
{
    Bytes frame = SynthMessage(CMParamChange(1, 1, 0, 9), 0, 1);
    frame[2] |= SysexFrame::kFlagLast;
    frame[frame.size() - 2] ^= 0x01;
    return frame;
}

// A message of the synthesizer with a good checksum whose molecule id the
// editor does not know.
Bytes UnreadableMessage()
{
    Bytes frame = SynthMessage(CMParamChange(1, 1, 0, 9), 0, 1);
    frame[SysexFrame::kHeaderLength] = 0x7D;
    uint32_t sum = 0;
    for (size_t i = 0; i + 2 < frame.size(); ++i)
        sum += frame[i];
    frame[frame.size() - 2] = static_cast<uint8_t>(sum & 0x7F);
    return frame;
}

int CountPings(CLinkRig& rig)
{
    return CountLines(rig.SynthLog(), "identify ping");
}

// A port connected and settled, its slots' documents complete.
std::unique_ptr<CLinkRig> SettledRig(const sim::SimConfig& config = {})
{
    auto rig = std::make_unique<CLinkRig>(std::vector<sim::SimConfig>{config});
    rig->patches.loadFromSynth = false;
    rig->OpenPort(0, 0);
    EXPECT_TRUE(rig->Settle());
    return rig;
}

// Where in the synthesizer's log the first line with `text` stands, from
// `from` on.
size_t Logged(const std::vector<std::string>& log, const std::string& text, size_t from = 0)
{
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].find(text) != std::string::npos)
            return i;
    return log.size();
}

} // namespace

// The state request is on the dump queue: each corrupted answer sends its
// frame in flight again at once, however many come in a row, and the first
// good one goes on.
TEST(LinkFault, CorruptedAnswersAreAskedAgainAtOnceUntilAGoodOneComes)
{
    for (const unsigned corrupted : {3u, 6u}) {
        CLinkRig rig;
        for (unsigned n = 1; n <= corrupted; ++n)
            rig.Synth().Faults().AtAnswer(n, Corrupt());
        rig.OpenPort(0, 0);
        ASSERT_TRUE(rig.Settle()) << corrupted;
        EXPECT_TRUE(rig.application.alerts.empty()) << corrupted;
        EXPECT_TRUE(rig.SynthObject().HasSettings());
        EXPECT_EQ(CountLines(rig.SynthLog(), "repeated frame: answered again"), static_cast<int>(corrupted));
    }
}

// A lost answer of a dump frame is asked again once the wait the link has
// learnt runs out: a fraction of a second on this link, at least the
// floor, with no ping meanwhile. The repeat's answer goes on; a ping goes
// before the next frame, since the lost answer might only have been late.
TEST(LinkFault, ALostAnswerIsAskedAgainAtTheLinksPace)
{
    CLinkRig rig;
    rig.Synth().Faults().AtAnswer(2, {sim::SimAnswerFault::Drop});
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.StepUntil([&] { return CountLines(rig.SynthLog(), "slot A: SessionNumberRequest") == 1; }));
    const uint64_t sent = rig.Clock().Now();
    ASSERT_TRUE(rig.Port().Awaited().IsAwaiting());
    ASSERT_TRUE(rig.StepUntil([&] { return CountLines(rig.SynthLog(), "repeated frame: answered again") == 1; }));
    const uint64_t repeated = rig.Clock().Now();
    EXPECT_GE(repeated - sent, CAnswerTimer::kFloorMs);
    EXPECT_LT(repeated - sent, 1000u);
    auto log = rig.SynthLog();
    EXPECT_EQ(Logged(log, "identify ping", Logged(log, "SessionNumberRequest")), log.size())
        << "no ping while the answer was awaited";
    ASSERT_TRUE(rig.Settle());
    log = rig.SynthLog();
    const size_t again = Logged(log, "repeated frame: answered again");
    ASSERT_LT(again + 1, log.size());
    EXPECT_EQ(log[again + 1], "identify ping");
    EXPECT_TRUE(rig.application.alerts.empty());
}

// Answers that stay away: what is awaited is sent again and again at the
// link's pace, and the contact counts as lost 20 s after its first sending.
TEST(LinkFault, AnswersThatStayAwayLoseTheContactAfterTwentySeconds)
{
    CLinkRig rig;
    rig.patches.loadFromSynth = false;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    for (unsigned n = 1; n <= 400; ++n)
        rig.Synth().Faults().AtAnswer(rig.Synth().AnswerCount() + n, {sim::SimAnswerFault::Drop});
    rig.Synth().Faults().identify = sim::SimIdentifyFault::NoReply;
    rig.SynthObject().SendSynthSettings(rig.SynthObject().GetSettings());
    const uint64_t sent = rig.Clock().Now();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Manager().GetPort(0) == nullptr; }, 30000 / CLinkRig::kStepMs));
    const uint64_t took = rig.Clock().Now() - sent;
    EXPECT_GT(took, static_cast<uint64_t>(CSynthPort::kContactLostMs));
    EXPECT_LT(took, static_cast<uint64_t>(CSynthPort::kContactLostMs) + 1000);
    EXPECT_GE(CountLines(rig.SynthLog(), "repeated frame: answered again"), 8);
    EXPECT_EQ(rig.application.alerts, std::vector<std::string>{"[STOP]Port 1: Lost contact.\r" + kAlertEnd});
}

// A frame's answer that comes so late that the frame went again draws a
// second answer: a ping goes before the next frame, and answers that
// arrive before its reply are taken for nothing, so the next frame's
// answer is its own.
TEST(LinkFault, AnAnswerLateEnoughForARepeatIsNotTakenForTheNextFramesAnswer)
{
    const auto rig = SettledRig();
    rig->Synth().Faults().AtAnswer(rig->Synth().AnswerCount() + 1, {sim::SimAnswerFault::Delay, 1500});
    rig->Synth().ClearLog();
    CMoleculePacket edit;
    edit.Append(std::make_unique<CMModuleNew>(1, 5, 7, 2, 3, "Osc A"));
    edit.SetSlot(0);
    rig->SynthObject().SendPatchEdit(edit);
    CMoleculePacket request;
    request.Append(std::make_unique<CMPatchNameRequest>());
    request.SetSlot(0);
    rig->SynthObject().SendEditDump(request);
    CRecordingPatch& document = *rig->patches.Find(0, 0);
    const size_t applied = document.applied.size();
    ASSERT_TRUE(rig->Settle());
    const auto log = rig->SynthLog();
    EXPECT_GE(CountLines(log, "repeated frame: answered again"), 1);
    EXPECT_LT(Logged(log, "identify ping", Logged(log, "repeated frame")), Logged(log, "PatchNameRequest"));
    ASSERT_EQ(document.applied.size(), applied + 1);
    EXPECT_EQ(document.applied.back(), MoleculeTypes{typeid(CMPatchNameDump)});
    EXPECT_TRUE(rig->application.alerts.empty());
}

// With nothing awaited a bad frame asks for the contact: a ping goes out at
// once, and its reply keeps the link.
TEST(LinkFault, ABadFrameWithNothingAwaitedAsksForTheContact)
{
    const auto rig = SettledRig();
    ASSERT_FALSE(rig->Port().Awaited().IsAwaiting());
    const int pings = CountPings(*rig);
    rig->Inject(CorruptedAnswer());
    rig->Step();
    EXPECT_EQ(CountPings(*rig), pings + 1);
    rig->Steps(3);
    EXPECT_TRUE(rig->Manager().HasSynth(0));
    EXPECT_FALSE(rig->Port().Awaited().IsAwaiting());
    EXPECT_EQ(CountPings(*rig), pings + 1) << "the ping's reply ends the repeats";
    EXPECT_TRUE(rig->application.alerts.empty());
}

// Replies to a connected port's contact ping lost on the cable: the ping is
// asked again at the link's pace; replies back within 20 s of the last
// answer (a ping's wait, 2 s, before the ping) keep the link, and only 20 s
// without one end the contact, however the repeats went.
TEST(LinkFault, ALostPingReplyIsAskedAgainUntilTheContactCountsAsLost)
{
    for (const uint64_t silentMs : {3000u, 16000u, 19000u, 21000u}) {
        const auto rig = SettledRig();
        rig->Synth().Faults().identify = sim::SimIdentifyFault::NoReply;
        const int pings = CountPings(*rig);
        ASSERT_TRUE(rig->StepUntil([&] { return CountPings(*rig) > pings; })) << silentMs;
        rig->Steps(static_cast<int>(silentMs / CLinkRig::kStepMs));
        EXPECT_GE(CountPings(*rig), pings + 3) << silentMs;
        rig->Synth().Faults().identify = sim::SimIdentifyFault::None;
        rig->Steps(5000 / CLinkRig::kStepMs);
        const bool held = silentMs + CSynthPort::kPingAfterMs < static_cast<uint64_t>(CSynthPort::kContactLostMs);
        EXPECT_EQ(rig->Manager().HasSynth(0), held) << silentMs;
        if (held) {
            EXPECT_TRUE(rig->application.alerts.empty());
        } else {
            EXPECT_EQ(rig->application.alerts, std::vector<std::string>{"[STOP]Port 1: Lost contact.\r" + kAlertEnd});
        }
    }
}

// A reply whose version bytes were spoilt on the cable is not taken for a
// new system: the next reply, with the version the port knows, keeps the
// link.
TEST(LinkFault, ASpoiltPingReplyDoesNotEndInNewFound)
{
    const auto rig = SettledRig();
    rig->Synth().Faults().identify = sim::SimIdentifyFault::NoReply;
    const int pings = CountPings(*rig);
    ASSERT_TRUE(rig->StepUntil([&] { return CountPings(*rig) > pings; }));
    rig->Synth().Faults().identify = sim::SimIdentifyFault::None;
    rig->Inject(Bytes{0xF0, 0x7D, 0x00, 0x06, 0x01, 3, 0x13, 0, 0, 0, 0, 0xF7});
    rig->Steps(200);
    EXPECT_TRUE(rig->Manager().HasSynth(0));
    EXPECT_EQ(rig->Port().GetStatus(), CSynthPort::kConnected) << "not a new system found";
    EXPECT_EQ(rig->Port().GetModelName(), "Kandrel");
    EXPECT_TRUE(rig->application.alerts.empty());
}

// A reply cut short or lengthened on the cable is spoilt: no answer. It is
// asked again, before the link is made and while it holds, however many
// come in a row; the first good reply connects, and the link holds.
TEST(LinkFault, MisshapenIdentifyRepliesAreAskedAgainUntilAGoodOne)
{
    for (const int misshapen : {1, 3, 12}) {
        SCOPED_TRACE(misshapen);
        {
            SCOPED_TRACE("the first replies");
            CLinkRig rig({sim::SimConfig{}});
            rig.Synth().Faults().identify = sim::SimIdentifyFault::Short;
            rig.OpenPort(0, 0);
            ASSERT_TRUE(rig.StepUntil([&] { return CountPings(rig) >= misshapen; }));
            rig.Synth().Faults().identify = sim::SimIdentifyFault::None;
            ASSERT_TRUE(rig.Settle()) << rig.application.alerts.size() << " alerts";
            EXPECT_EQ(CountPings(rig), misshapen + 1) << "each misshapen reply asked again at once";
            EXPECT_EQ(rig.Port().GetStatus(), CSynthPort::kConnected);
            EXPECT_EQ(rig.Port().GetModelName(), "Kandrel");
            EXPECT_TRUE(rig.application.alerts.empty());
        }
        {
            SCOPED_TRACE("a contact ping's replies");
            const auto rig = SettledRig();
            rig->Synth().Faults().identify = sim::SimIdentifyFault::Short;
            const int pings = CountPings(*rig);
            ASSERT_TRUE(rig->StepUntil([&] { return CountPings(*rig) >= pings + misshapen; }));
            rig->Synth().Faults().identify = sim::SimIdentifyFault::None;
            rig->Steps(200);
            EXPECT_TRUE(rig->Manager().HasSynth(0));
            EXPECT_EQ(rig->Port().GetStatus(), CSynthPort::kConnected);
            EXPECT_TRUE(rig->application.alerts.empty());
        }
    }
}

// A synthesizer that only ever answers misshapen replies is one that does
// not answer: the port ends as silence ends it, after the same time, before
// the link is made ("Still looking...", the port open) and while it holds
// ("Lost contact").
TEST(LinkFault, OnlyMisshapenRepliesEndAsSilenceDoes)
{
    struct Outcome {
        int steps = 0;
        bool portOpen = false;
        std::string status;
        std::vector<std::string> alerts;
    };
    const auto looking = [](sim::SimIdentifyFault fault) {
        CLinkRig rig({sim::SimConfig{}});
        rig.Synth().Faults().identify = fault;
        rig.OpenPort(0, 0);
        Outcome outcome;
        while (rig.Manager().GetPort(0) != nullptr && rig.Port().GetStatus() == CSynthPort::kLooking &&
               outcome.steps < 400) {
            rig.Step();
            ++outcome.steps;
        }
        outcome.portOpen = rig.Manager().GetPort(0) != nullptr;
        outcome.status = outcome.portOpen ? rig.Port().GetDisplayName() : "";
        outcome.alerts = rig.application.alerts;
        return outcome;
    };
    const auto connected = [](sim::SimIdentifyFault fault) {
        const auto rig = SettledRig();
        rig->Synth().Faults().identify = fault;
        Outcome outcome;
        while (rig->Manager().GetPort(0) != nullptr && outcome.steps < 1000) {
            rig->Step();
            ++outcome.steps;
        }
        outcome.alerts = rig->application.alerts;
        return outcome;
    };
    for (const auto& [what, run] : {std::pair{"looking", std::function<Outcome(sim::SimIdentifyFault)>(looking)},
                                    std::pair{"connected", std::function<Outcome(sim::SimIdentifyFault)>(connected)}}) {
        SCOPED_TRACE(what);
        const Outcome silent = run(sim::SimIdentifyFault::NoReply);
        const Outcome misshapen = run(sim::SimIdentifyFault::Short);
        EXPECT_EQ(misshapen.steps, silent.steps);
        EXPECT_EQ(misshapen.portOpen, silent.portOpen);
        EXPECT_EQ(misshapen.status, silent.status);
        EXPECT_EQ(misshapen.alerts, silent.alerts);
    }
    EXPECT_EQ(looking(sim::SimIdentifyFault::Short).status, "Still looking...");
    EXPECT_EQ(connected(sim::SimIdentifyFault::Short).alerts,
              std::vector<std::string>{"[STOP]Port 1: Lost contact.\r" + kAlertEnd});
}

// An identify reply carries no checksum. The first one arriving with a byte
// spoilt on the cable is asked again, and the port ends on the synthesizer's
// true identity, its link up (a spoilt model byte makes the link again with
// the right model), without an alert. One that reads as a synthesizer the
// editor cannot link with is not shown: it is asked again at once.
TEST(LinkFault, AFirstIdentifyReplySpoiltOnTheCableIsAskedAgain)
{
    struct Case {
        const char* what;
        sim::SimModel model;
        Bytes spoilt; // the version bytes and, for a 12-byte reply, the model
        std::string shownFirst;
    };
    const std::vector<Case> cases{
        {"a version byte the status does not show", sim::SimModel::Kandrel, {3, 3, 0, 0x25, 0}, "Kandrel V3.03"},
        {"the minor version", sim::SimModel::Kandrel, {3, 7, 0, 0, 0}, "Kandrel V3.07"},
        {"the major version", sim::SimModel::Kandrel, {5, 3, 0, 0, 0}, "Looking..."},
        {"the update mark", sim::SimModel::Kandrel, {3, 3, 0x7F, 0, 0}, "Looking..."},
        {"an unknown model", sim::SimModel::Kandrel, {3, 3, 0, 0, 0, 5}, "Looking..."},
        {"the model", sim::SimModel::KandrelR, {3, 3, 0, 0, 0, 2}, "Pebix V3.03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::SimConfig config;
        config.model = c.model;
        CLinkRig rig({config});
        rig.Synth().Faults().identify = sim::SimIdentifyFault::NoReply;
        rig.OpenPort(0, 0);
        rig.Step();
        Bytes reply{0xF0, 0x7D, 0x00, 0x06, 0x01};
        reply.insert(reply.end(), c.spoilt.begin(), c.spoilt.end());
        reply.push_back(0xF7);
        rig.Inject(reply);
        rig.Synth().Faults().identify = sim::SimIdentifyFault::None;
        rig.Step();
        EXPECT_EQ(rig.Port().GetDisplayName(), c.shownFirst);
        rig.Steps(400); // 20 s: contact pings after each 2 s of silence
        ASSERT_NE(rig.Manager().GetPort(0), nullptr);
        EXPECT_TRUE(rig.application.alerts.empty());
        EXPECT_EQ(rig.Port().GetStatus(), CSynthPort::kConnected);
        EXPECT_EQ(rig.Port().GetModelName(), c.model == sim::SimModel::Kandrel ? "Kandrel" : "Kandrel R");
        ASSERT_TRUE(rig.Port().HasSynth());
        EXPECT_EQ(rig.SynthObject().GetSlotCount(), 4);
    }
}

// The same on the simulator's bad cable: the seed whose first identify
// reply arrives spoilt keeps its link.
TEST(LinkFault, ALinkMadeOnASpoiltIdentifyReplyHolds)
{
    sim::SimConfig config;
    config.lossy = sim::SimLossRates{0.03, 0.01, 108};
    CLinkRig rig({config});
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    const std::vector<sim::SimLogEntry>& log = rig.Synth().Log();
    const auto spoilt = std::find_if(log.begin(), log.end(),
                                     [](const sim::SimLogEntry& e) { return e.text == "sent, spoilt on the cable"; });
    ASSERT_NE(spoilt, log.end());
    ASSERT_EQ(spoilt->bytes.size(), 12u);
    ASSERT_EQ(spoilt->bytes[4], 0x01) << "the first message spoilt is the identify reply";
    rig.Steps(600);
    EXPECT_TRUE(rig.Manager().HasSynth(0));
    EXPECT_TRUE(rig.application.alerts.empty()) << rig.application.alerts.front();
    EXPECT_EQ(rig.Port().GetStatus(), CSynthPort::kConnected);
    EXPECT_EQ(rig.Port().GetModelName(), "Kandrel");
}

// When the synthesizer's log saw each identify ping, in ms.
std::vector<uint64_t> PingTimes(CLinkRig& rig)
{
    std::vector<uint64_t> times;
    for (const sim::SimLogEntry& entry : rig.Synth().Log())
        if (entry.text == "identify ping")
            times.push_back(entry.timeUs / 1000);
    return times;
}

// Looking for a synthesizer, a ping whose reply is lost goes again at the
// link's pace, as any message: each lost reply costs a fraction of a
// second, and the synthesizer is found within the attempt's 5 s, never
// shown as "Still looking...". One that answers no ping of a whole attempt
// reads "Still looking..." and from then on gets one ping an attempt, not a
// stream of them.
TEST(LinkFault, APingLostWhileLookingIsAskedAgainAtTheLinksPace)
{
    for (const int lost : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(lost) + " replies lost");
        CLinkRig rig({sim::SimConfig{}});
        rig.patches.loadFromSynth = false;
        rig.Synth().Faults().identify = sim::SimIdentifyFault::NoReply;
        rig.OpenPort(0, 0);
        ASSERT_TRUE(rig.StepUntil([&] { return CountPings(rig) >= lost; }));
        rig.Synth().Faults().identify = sim::SimIdentifyFault::None;
        ASSERT_TRUE(rig.StepUntil([&] {
            EXPECT_NE(rig.Port().GetStatus(), CSynthPort::kStillLooking);
            return rig.Port().GetStatus() == CSynthPort::kConnected;
        }));
        const std::vector<uint64_t> times = PingTimes(rig);
        ASSERT_EQ(times.size(), static_cast<size_t>(lost + 1));
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_LT(times[i] - times[i - 1], 1000u) << "ping " << i;
    }

    CLinkRig rig({sim::SimConfig{}});
    rig.Synth().Faults().identify = sim::SimIdentifyFault::NoReply;
    rig.OpenPort(0, 0);
    rig.Steps(60000 / CLinkRig::kStepMs);
    EXPECT_EQ(rig.Port().GetDisplayName(), "Still looking...");
    const std::vector<uint64_t> times = PingTimes(rig);
    ASSERT_FALSE(times.empty());
    const auto within = [&](uint64_t from, uint64_t to) {
        return std::count_if(times.begin(), times.end(),
                             [&](uint64_t t) { return t >= times.front() + from && t < times.front() + to; });
    };
    EXPECT_GE(within(0, CSynthPort::kAnswerTimeoutMs), 4) << "no quick repeats in the first attempt";
    EXPECT_LE(within(20000, 60000), 40000 / CSynthPort::kAnswerTimeoutMs + 1) << "more than one ping an attempt";
}

// Connects on a harsh cable, many seeds: what the cable loses or spoils of
// the identify exchange is asked again, at the link's pace, and only
// silence ends an attempt. Every port links within its first attempt and
// holds its link for 10 s more, having shown only that it looks and its
// link, and no alert. Among the seeds are first replies spoilt into another
// version or model (133, 134, 188) and one whose spoilt reply was followed
// by a lost one (828).
TEST(LinkFault, EveryConnectOnAHarshCableEndsLinked)
{
    std::vector<uint64_t> seeds(200);
    std::iota(seeds.begin(), seeds.end(), 1);
    seeds.push_back(828);
    constexpr int kStepsToLink = 30000 / static_cast<int>(CLinkRig::kStepMs);
    constexpr int kStepsLinked = 10000 / static_cast<int>(CLinkRig::kStepMs);
    uint64_t slowest = 0;
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        sim::SimConfig config;
        config.lossy = sim::SimLossRates{0.10, 0.05, seed};
        CLinkRig rig({config});
        rig.patches.loadFromSynth = false;
        rig.OpenPort(0, 0);
        std::set<int32_t> shown;
        int linkedAt = -1;
        for (int step = 0; rig.Manager().GetPort(0) != nullptr; ++step) {
            if (step == kStepsToLink || (linkedAt >= 0 && step == linkedAt + kStepsLinked))
                break;
            rig.Step();
            if (rig.Manager().GetPort(0) == nullptr)
                break;
            shown.insert(rig.Port().GetStatus());
            if (linkedAt < 0 && rig.Port().GetStatus() == CSynthPort::kConnected)
                linkedAt = step;
        }
        ASSERT_NE(rig.Manager().GetPort(0), nullptr) << rig.application.alerts.front();
        EXPECT_TRUE(rig.application.alerts.empty());
        EXPECT_EQ(rig.Port().GetStatus(), CSynthPort::kConnected);
        for (const int32_t status : shown)
            EXPECT_TRUE(status == CSynthPort::kLooking || status == CSynthPort::kConnected)
                << CSynthPort::MakeStatusText(status, CSynthPort::kModelKandrel, std::array<uint8_t, 5>{3, 3});
        slowest = std::max(slowest, static_cast<uint64_t>(linkedAt + 1) * CLinkRig::kStepMs);
    }
    std::cout << seeds.size() << " connects on a harsh cable: the slowest linked after " << slowest << " ms"
              << std::endl;
}

// A peer that really is another model is still reported on that cable,
// once two replies in a row said so; it never links.
TEST(LinkFault, APeerOfAnotherModelIsReportedOnAHarshCable)
{
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        sim::SimConfig config;
        config.lossy = sim::SimLossRates{0.10, 0.05, seed};
        CLinkRig rig({config});
        rig.Synth().Faults().identify = sim::SimIdentifyFault::UnknownModel;
        rig.OpenPort(0, 0);
        bool linked = false;
        EXPECT_TRUE(rig.StepUntil(
            [&] {
                linked = linked || rig.Port().HasSynth();
                return rig.Port().GetStatus() == CSynthPort::kUnsupportedModel;
            },
            30000 / CLinkRig::kStepMs));
        EXPECT_FALSE(linked);
        EXPECT_EQ(rig.Port().GetDisplayName(), "Unsupported model");
    }
}

// A spoilt message of the synthesizer's own (no answer flag) while a frame
// awaits its answer: the frame is not repeated, which would draw a second
// answer taken for the next frame's; its answer ends the wait.
TEST(LinkFault, ASpoiltMessageOfTheSynthesizersOwnRepeatsNothing)
{
    sim::SimConfig config;
    config.latencyMs = 400;
    const auto rig = SettledRig(config);
    CSynth& synth = rig->SynthObject();
    synth.SendSynthSettings(synth.GetSettings());
    ASSERT_TRUE(rig->Port().Awaited().IsAwaiting());
    Bytes spoilt = SynthMessage(CMParamChange(1, 1, 0, 9), 0, 1);
    spoilt[spoilt.size() - 2] ^= 0x01;
    rig->Inject(spoilt);
    ASSERT_TRUE(rig->StepUntil([&] { return !rig->Port().Awaited().IsAwaiting(); }, 20));
    EXPECT_EQ(CountLines(rig->SynthLog(), "repeated frame: answered again"), 0);
    EXPECT_TRUE(rig->Manager().HasSynth(0));
}

// An edit frame whose answer is lost is sent again once the wait runs out;
// the synthesizer answers the repeat without taking the edit twice, and the
// link goes on after a ping.
TEST(LinkFault, AnEditWhoseAnswerIsLostIsSentAgainAndTakenOnce)
{
    CLinkRig rig;
    rig.patches.loadFromSynth = false;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    rig.Synth().Faults().AtAnswer(rig.Synth().AnswerCount() + 1, {sim::SimAnswerFault::Drop});
    rig.Synth().ClearLog();
    rig.SynthReceived();
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMModuleNew>(1, 5, 7, 2, 3, "Osc A"));
    packet.SetSlot(0);
    rig.SynthObject().SendPatchEdit(packet);
    ASSERT_TRUE(rig.Port().Awaited().IsAwaiting());
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.Port().Awaited().IsAwaiting(); }, 1000 / 50));
    const auto identify = MakeIdentifyFrame();
    const auto sent = rig.SynthReceived();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Bytes(identify.begin(), identify.end())), 1);
    const auto log = rig.SynthLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("ModuleNew") != std::string::npos; }),
              1);
    EXPECT_EQ(CountLines(log, "repeated frame: answered again"), 1);
    EXPECT_EQ(rig.Synth().Slot(0).patch.areas[1].modules.count(5), 1u);
    rig.Steps(200);
    EXPECT_TRUE(rig.application.alerts.empty());
    EXPECT_TRUE(rig.Manager().HasSynth(0));
}

// What ends the link and what the alert says: the synthesizer's error
// report with its text (none for a code without one), a frame the editor
// cannot read with the status text alone.
TEST(LinkFault, AFailureOfTheReceivePathGivesItsStatusAndText)
{
    struct Case {
        const char* name;
        std::function<void(CLinkRig&)> cause;
        std::string alert;
    };
    const Case cases[] = {
        {"error code with a text",
         [](CLinkRig& rig) {
             rig.Synth().Faults().AtAnswer(1, {sim::SimAnswerFault::Error, 0, 5});
         },
         "[STOP]Port 1: Synth exception.\rStream execute error. Synth may be corrupted. Please turn it off and on.\r"},
        {"error code without a text",
         [](CLinkRig& rig) {
             rig.Synth().Faults().AtAnswer(1, {sim::SimAnswerFault::Error, 0, 9});
         },
         "[STOP]Port 1: Synth exception.\r"},
        {"frame that cannot be read",
         [](CLinkRig& rig) {
             rig.Steps(2);
             rig.Inject(UnreadableMessage());
         },
         "[STOP]Port 1: Synth exception.\rUnregistered molecule.\r"},
    };
    for (const Case& c : cases) {
        CLinkRig rig;
        rig.OpenPort(0, 0);
        c.cause(rig);
        ASSERT_TRUE(rig.StepUntil([&] { return rig.Manager().GetPort(0) == nullptr; }, 10)) << c.name;
        EXPECT_EQ(rig.application.alerts, std::vector<std::string>{c.alert + kAlertEnd}) << c.name;
    }
}

// Live edits are not held back by an answer awaited.
TEST(LinkFault, LiveFramesPassWhileARequestAwaitsItsAnswer)
{
    sim::SimConfig config;
    config.latencyMs = 400;
    CLinkRig rig({config});
    rig.patches.loadFromSynth = false;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    CSynth& synth = rig.SynthObject();
    synth.SendSynthSettings(synth.GetSettings());
    ASSERT_TRUE(rig.Port().Awaited().IsAwaiting());
    rig.Synth().ClearLog();
    CMoleculePacket packet;
    packet.Append(std::make_unique<CMParamChange>(1, 1, 0, 64));
    packet.SetSlot(2);
    synth.SendLiveEdit(packet);
    const auto log = rig.SynthLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("ParamChange"), std::string::npos) << log[0];
    EXPECT_TRUE(rig.Port().Awaited().IsAwaiting());
}

// A request (a dialog's, the flash scan's) that runs out of memory while it
// is framed leaves the sender as it was; the port's next idle step fails it.
TEST(LinkFault, ARequestThatRunsOutOfMemoryFailsThePortAtItsNextStep)
{
    // A molecule whose writing finds no memory, as a framing that grows
    // its buffers may.
    struct CMNoMemory : CMolecule {
        void Write(CMIDIOutStream&) const override { throw std::bad_alloc(); }
    };
    CLinkRig rig;
    rig.patches.loadFromSynth = false;
    rig.OpenPort(0, 0);
    ASSERT_TRUE(rig.Settle());
    CMoleculePacket request;
    request.Append(std::make_unique<CMNoMemory>());
    EXPECT_NO_THROW(rig.SynthObject().SendRequest(request));
    EXPECT_TRUE(rig.Manager().HasSynth(0)) << "failed at the next step, not in the sender's";
    rig.Step();
    EXPECT_EQ(rig.Manager().GetPort(0), nullptr);
    EXPECT_EQ(rig.application.alerts, std::vector<std::string>{"[STOP]Port 1: Out of memory.\r" + kAlertEnd});
}

// A part the slot's document refuses leaves the port up: the document keeps
// what it took and asks for the rest, and the user sees one alert naming
// the port and slot and what was refused, made safe to stand in the script.
TEST(LinkFault, APartTheSlotsDocumentRefusesLeavesThePortUp)
{
    CLinkRig rig;
    rig.OpenPort(0, 0);
    rig.Steps(2);
    CRecordingPatch& document = *rig.patches.Find(0, 0);
    document.applyError = "Module [Osc^1] doesn't exist";
    ASSERT_TRUE(rig.StepUntil([&] { return !document.applied.empty(); }, 100));
    ASSERT_TRUE(rig.Settle());
    EXPECT_TRUE(rig.Manager().HasSynth(0));
    EXPECT_EQ(rig.application.alerts,
              std::vector<std::string>{"[WARN]Port 1, slot A: the synthesizer's patch was not taken in full.\r"
                                       "Module (Osc~1) doesn't exist.[OK]"});
    EXPECT_TRUE(document.parts.empty()) << "every part was still asked for";
    EXPECT_EQ(document.applied.size(), document.asked.size()) << "and applied";
}

// The MIDI output refusing a ping (the device went away) loses the contact,
// with the system's reason, instead of leaving the idle step by an exception.
TEST(LinkFault, APingTheOutputRefusesFailsThePort)
{
    CLinkRig rig;
    rig.Synth().Faults().identify = sim::SimIdentifyFault::UpdateMode; // stays, pinging every 2 s
    rig.OpenPort(0, 0);
    rig.Steps(3);
    ASSERT_EQ(rig.Port().GetStatus(), CSynthPort::kUpdateMode);
    rig.SimPort().Device().FailSend(platform::midierr::kNoDevice);
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Manager().GetPort(0) == nullptr; }, 60));
    EXPECT_EQ(
        rig.application.alerts,
        std::vector<std::string>{"[STOP]Port 1: Lost contact.\rThe MIDI device is no longer present.\r" + kAlertEnd});
}

// A handler of a port's step that shows an alert runs the idle step from
// the alert's loop, here for 30 s while that port's synthesizer has gone
// silent. The port is not stepped again beneath its own step (where it
// would fail and be deleted under its handler), while the other port keeps
// its contact; the silent one is lost, and the user told, once its step
// has ended.
TEST(LinkFault, APortIsNotSteppedBeneathItsOwnStep)
{
    CLinkRig rig({sim::SimConfig{}, sim::SimConfig{}});
    rig.OpenPort(0, 0);
    rig.OpenPort(1, 1);
    ASSERT_TRUE(rig.Settle(0));
    ASSERT_TRUE(rig.Settle(1));
    CRecordingPatch& document = *rig.patches.Find(0, 0);
    int alertSteps = 0;
    document.duringApply = [&] {
        rig.Synth(0).Faults().identify = sim::SimIdentifyFault::NoReply;
        rig.SynthLog(1);
        for (; alertSteps < 600; ++alertSteps)
            rig.Step();
        EXPECT_TRUE(rig.application.alerts.empty());
        EXPECT_TRUE(rig.Manager().HasSynth(1));
        EXPECT_GE(CountLines(rig.SynthLog(1), "identify ping"), 10) << "the other port's pings went on";
    };
    rig.Inject(SynthMessage(CMParamChange(1, 1, 0, 9), 0, rig.SynthObject(0).GetSlotNumber(0)));
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Manager().GetPort(0) == nullptr; }, 600));
    EXPECT_EQ(alertSteps, 600);
    EXPECT_EQ(rig.application.alerts, std::vector<std::string>{"[STOP]Port 1: Lost contact.\r" + kAlertEnd});
    EXPECT_TRUE(rig.Manager().HasSynth(1));
}
