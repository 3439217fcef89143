#include "MidiTestSupport.h"

#include "framework/base/Exceptions.h"
#include "framework/midi/MIDIInput.h"
#include "framework/midi/MIDIWait.h"
#include "framework/midi/MIDIWorker.h"
#include "framework/midi/MMEMIDIInput.h"
#include "tests/support/OtherUser.h"

#include <atomic>
#include <chrono>
#include <sys/resource.h>

using namespace NSHarrowen;
using namespace miditest;

namespace {

constexpr size_t kAllBuffers = CMMEMIDIInput::kBufferCount;

struct InputFixture : ::testing::Test {
    platform::VirtualMidiDevice first{{.name = "First Synth"}};
    platform::VirtualMidiDevice second{{.name = "Second Synth"}};
    Registries registries;

    std::unique_ptr<CMIDIInput> Open(const std::string& name, CMIDIInputParser& receiver)
    {
        return registries.Input(name).CreatePort(receiver);
    }
};

} // namespace

TEST_F(InputFixture, OpenInputKeepsAllBuffersWithTheDevice)
{
    RecordingReceiver receiver;
    auto input = Open("First Synth", receiver);
    EXPECT_TRUE(first.IsInputStarted());
    EXPECT_EQ(first.InputBuffersQueued(), kAllBuffers);

    input.reset();
    EXPECT_FALSE(first.IsInputOpen());
}

TEST_F(InputFixture, MessageOverSeveralBuffersArrivesInOrderOnTheWorker)
{
    RecordingReceiver receiver;
    auto input = Open("First Synth", receiver);
    const std::vector<uint8_t> message = Sysex(5000);

    EXPECT_EQ(first.Send(message, CMMEMIDIInput::kBufferSize), 5000u);

    ASSERT_TRUE(receiver.WaitForBytes(5000));
    EXPECT_EQ(receiver.Bytes(), message);
    EXPECT_EQ(receiver.Counts(), (std::vector<uint32_t>{2048, 2048, 904}));
    const pid_t worker = receiver.Tasks().front();
    for (const pid_t task : receiver.Tasks())
        EXPECT_EQ(task, worker);
    for (const CMIDIInput* from : receiver.Inputs())
        EXPECT_EQ(from, input.get()) << "each buffer names the input it came from";
    EXPECT_NE(worker, OwnTaskId());
}

TEST_F(InputFixture, DeliveredBuffersGoBackToTheDevice)
{
    RecordingReceiver receiver;
    auto input = Open("First Synth", receiver);
    // More bytes than the 32 buffers hold at once, in small pieces.
    const std::vector<uint8_t> message = Sysex(4000);
    size_t sent = 0;
    while (sent < message.size()) {
        const size_t piece = std::min<size_t>(100, message.size() - sent);
        if (first.Send(message.data() + sent, piece, 100) == piece)
            sent += piece;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(receiver.WaitForBytes(4000));
    EXPECT_EQ(receiver.Bytes(), message);
    EXPECT_TRUE(WaitForMIDI([&] { return first.InputBuffersQueued() == kAllBuffers; }, 2000));
}

TEST_F(InputFixture, SwitchedOffReceiverGetsNothingButTheBuffersGoBack)
{
    RecordingReceiver receiver;
    receiver.SetAcceptsLongData(false);
    auto input = Open("First Synth", receiver);
    first.Send(Sysex(300), 100);
    EXPECT_TRUE(first.SendLongError());
    EXPECT_TRUE(WaitForMIDI([&] { return first.InputBuffersQueued() == kAllBuffers; }, 2000));
    EXPECT_TRUE(receiver.Bytes().empty());

    // A buffer handed back as an error is not delivered even when switched on.
    receiver.SetAcceptsLongData(true);
    EXPECT_TRUE(first.SendLongError());
    first.Send(Sysex(5));
    ASSERT_TRUE(receiver.WaitForBytes(5));
    EXPECT_EQ(receiver.Counts(), (std::vector<uint32_t>{5}));
}

// The worker is watched as the process's thread list shows it: the thread
// the data comes on, and whether the process still has it.
TEST_F(InputFixture, InputsShareOneWorkerThatTheLastCloseStops)
{
    const size_t tasksBefore = CountTasksAtRest();
    RecordingReceiver receiverA;
    RecordingReceiver receiverB;
    auto inputA = Open("First Synth", receiverA);
    auto inputB = Open("Second Synth", receiverB);
    EXPECT_EQ(CountTasks(), tasksBefore + 1) << "one worker for both inputs";

    first.Send(Sysex(10));
    second.Send(Sysex(20));
    ASSERT_TRUE(receiverA.WaitForBytes(10));
    ASSERT_TRUE(receiverB.WaitForBytes(20));
    const pid_t worker = receiverA.Tasks().front();
    EXPECT_NE(worker, OwnTaskId());
    EXPECT_EQ(receiverB.Tasks().front(), worker);

    inputA.reset();
    second.Send(Sysex(7));
    ASSERT_TRUE(receiverB.WaitForBytes(27));
    EXPECT_EQ(receiverB.Tasks().back(), worker) << "the worker outlives the first close";

    inputB.reset();
    EXPECT_TRUE(WaitForMIDI([&] { return !HasTask(worker); }, 1000)) << "the last close stops the worker";
    EXPECT_EQ(CountTasks(), tasksBefore);

    // A new input starts a new worker.
    auto again = Open("First Synth", receiverA);
    first.Send(Sysex(5));
    ASSERT_TRUE(receiverA.WaitForBytes(15));
    EXPECT_NE(receiverA.Tasks().back(), worker);
    EXPECT_TRUE(HasTask(receiverA.Tasks().back()));
}

TEST_F(InputFixture, ClosingDuringTrafficReturnsWithAllBuffersBackAndDeliversNoMore)
{
    // A close that waited for the bound instead of the buffers coming back
    // takes the whole slack of time the waiting thread was not held up.
    RecordingReceiver receiver;
    auto input = Open("First Synth", receiver);
    std::atomic<bool> stop{false};
    std::thread traffic([&] {
        const std::vector<uint8_t> message = Sysex(700);
        while (!stop)
            first.Send(message, 64);
    });
    ASSERT_TRUE(receiver.WaitForBytes(10000));

    // Traffic flows (the receiver has its bytes): the close meets buffers
    // full, on the worker's queue and at the device at once.
    const auto start = std::chrono::steady_clock::now();
    input.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    const size_t deliveredAtClose = receiver.Bytes().size();

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    traffic.join();
    EXPECT_EQ(receiver.Bytes().size(), deliveredAtClose);
    // All 32 came back through the worker: no wait for the bound.
    EXPECT_LT(took, std::chrono::milliseconds(kMIDIWaitSlackMs));
    EXPECT_FALSE(first.IsInputOpen());
    const pid_t worker = receiver.Tasks().front();
    EXPECT_TRUE(WaitForMIDI([&] { return !HasTask(worker); }, 1000));
}

TEST_F(InputFixture, ClosingAHungDeviceGivesUpAfterTheBound)
{
    RecordingReceiver receiver;
    auto input = Open("First Synth", receiver);
    first.Send(Sysex(3));
    ASSERT_TRUE(receiver.WaitForBytes(3));
    const pid_t worker = receiver.Tasks().front();
    first.StallInput(true);
    const auto start = std::chrono::steady_clock::now();
    input.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(kMIDIWaitSlackMs));
    EXPECT_LT(took, std::chrono::milliseconds(kMIDIWaitSlackMs + 1000));
    EXPECT_FALSE(first.IsInputOpen());
    EXPECT_TRUE(WaitForMIDI([&] { return !HasTask(worker); }, 1000));

    // The device works again for the next input.
    first.StallInput(false);
    auto again = Open("First Synth", receiver);
    first.Send(Sysex(12));
    EXPECT_TRUE(receiver.WaitForBytes(15));
}

TEST_F(InputFixture, FailedOpenLeavesNothingOpenAndTheWorkerStopped)
{
    const size_t tasksBefore = CountTasksAtRest();
    RecordingReceiver receiver;
    first.FailOpen(platform::midierr::kAllocated);
    try {
        Open("First Synth", receiver);
        FAIL() << "the open should fail";
    } catch (const XFailedOpeningMIDIPort& failure) {
        EXPECT_EQ(failure.GetText(), platform::MidiErrorText(platform::midierr::kAllocated));
        // Its log line names the device and says why.
        EXPECT_EQ(std::string(failure.what()),
                  "MIDI device \"First Synth\" could not be opened: " +
                      platform::MidiErrorText(platform::midierr::kAllocated));
    }
    EXPECT_TRUE(WaitForMIDI([&] { return CountTasks() == tasksBefore; }, 1000)) << "no worker left running";
    {
        platform::LockGuard guard(GetMIDILock());
        EXPECT_TRUE(CMIDIInput::OpenInputs().empty());
    }

    // An input already running keeps the worker through a failed open, and
    // its close, the worker's last, stops it.
    first.FailOpen(platform::midierr::kOk);
    auto running = Open("First Synth", receiver);
    RecordingReceiver other;
    second.FailOpen(platform::midierr::kNoDevice);
    EXPECT_THROW(Open("Second Synth", other), XFailedOpeningMIDIPort);
    first.Send(Sysex(4));
    ASSERT_TRUE(receiver.WaitForBytes(4));
    const pid_t worker = receiver.Tasks().front();
    running.reset();
    EXPECT_TRUE(WaitForMIDI([&] { return !HasTask(worker); }, 1000)) << "the failed open took no user";
}

// The system has no thread left to give (the user's limit of processes is
// reached): the open fails and takes no user of the worker; once threads
// can be had again the next open starts it. Run in a child that is another
// user, as the limit binds no superuser; its answer is the first check that
// failed.
TEST_F(InputFixture, AWorkerThatCannotStartTakesNoUser)
{
    if (testsupport::CannotActAsAnotherUser())
        return;
    enum EAnswer { kPassed, kOpened, kFailureText, kUserTaken, kWorkerRuns, kDeviceOpen, kNoLimit, kNotReopened };
    const int answer = testsupport::RunAsOtherUser([this] {
        const size_t tasksBefore = CountTasksAtRest();
        rlimit limit{};
        getrlimit(RLIMIT_NPROC, &limit);
        const rlimit none{0, limit.rlim_max};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            return int(kNoLimit);
        RecordingReceiver receiver;
        try {
            Open("First Synth", receiver);
            return int(kOpened);
        } catch (const XFailedOpeningMIDIPort& failure) {
            if (std::string(failure.what()) !=
                "MIDI device \"First Synth\" could not be opened: The thread that "
                "receives MIDI could not start.")
                return int(kFailureText);
        }
        if (CountTasks() != tasksBefore)
            return int(kWorkerRuns);
        if (first.IsInputOpen())
            return int(kDeviceOpen);
        setrlimit(RLIMIT_NPROC, &limit);
        auto input = Open("First Synth", receiver);
        first.Send(Sysex(6));
        if (!receiver.WaitForBytes(6))
            return int(kNotReopened);
        const pid_t worker = receiver.Tasks().front();
        input.reset();
        // A user the failed open took would keep the worker past this close.
        return int(WaitForMIDI([&] { return !HasTask(worker); }, 1000) ? kPassed : kUserTaken);
    });
    EXPECT_EQ(answer, kPassed);
}

TEST_F(InputFixture, DataBeforeTheInputStartsIsNotTaken)
{
    RecordingReceiver receiver;
    EXPECT_EQ(first.Send(Sysex(10)), 0u); // nothing open
    auto input = Open("First Synth", receiver);
    EXPECT_EQ(first.Send(Sysex(10)), 10u);
    EXPECT_TRUE(receiver.WaitForBytes(10));
}
