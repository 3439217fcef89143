/*
 * Drives the simulator through the platform MIDI layer, the way a program would. CSimVirtualPort
 * is created under a device name, and the test finds the input and output devices with that name,
 * opens them, queues input buffers and sends a system-exclusive ping through the output. Advance
 * moves the simulator on; its replies come back through Returned::Callback, which copies each
 * filled input buffer under a lock and wakes any waiter. The lossy-cable fixture repeats the ping
 * many times, with loss rates and a seed in the config. It then counts the simulator's log entries
 * for lost and spoilt messages and compares them with what arrived.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "SimTestSupport.h"
#include "platform/midi/MidiDevices.h"
#include "platform/midi/MidiOutDevice.h"
#include "platform/midi/MidiInDevice.h"
#include "simulator/SimVirtualPort.h"

using namespace sim;
using namespace simtest;

namespace {

// The input buffers handed back to the program, as they came.
struct Returned {
    std::mutex lock;
    std::condition_variable ready;
    // One entry per buffer the device handed back, holding only its recorded bytes.
    std::vector<Bytes> buffers;
    // The recorded bytes summed over all returned buffers; WaitForBytes waits on this total.
    size_t bytes = 0;

    // Ignores every message except returned long data. For that message, instance is the Returned
    // passed to OpenMidiIn and param1 is the filled MidiBuffer, of which the first `recorded`
    // bytes are copied. The lock and the notify let a waiting thread see the update.
    static void Callback(platform::MidiInDevice&, uint32_t message, uintptr_t instance, uintptr_t param1, uintptr_t)
    {
        if (message != platform::kMidiInLongData)
            return;
        auto* self = reinterpret_cast<Returned*>(instance);
        const auto* buffer = reinterpret_cast<platform::MidiBuffer*>(param1);
        const std::lock_guard<std::mutex> guard(self->lock);
        self->buffers.emplace_back(buffer->data, buffer->data + buffer->recorded);
        self->bytes += buffer->recorded;
        self->ready.notify_all();
    }

    bool WaitForBytes(size_t n)
    {
        std::unique_lock<std::mutex> guard(lock);
        // Gives up after two seconds and returns false, so the caller's assertion fails instead of
        // hanging.
        return ready.wait_for(guard, std::chrono::seconds(2), [&] { return bytes >= n; });
    }
};

// Returns the index of the first device, out of count(Ask), whose caps query succeeds and whose
// name matches exactly, or -1 if none does. It is a template so that the same search serves the
// input and the output listings.
template <class CountF, class CapsF> int FindDevice(CountF count, CapsF caps, const std::string& name)
{
    for (unsigned id = 0, n = count(platform::MidiListing::Ask); id < n; ++id) {
        platform::MidiDeviceCaps c;
        if (caps(id, c) == platform::midierr::kOk && c.name == name)
            return static_cast<int>(id);
    }
    return -1;
}

} // namespace

TEST(SimVirtualPort, TheProgramReachesTheSimulatorThroughAMidiDevice)
{
    CSimulator synth(SimConfig{}, TestTypes());
    // Every piece the simulator returns is capped at 5 bytes, so the 12-byte reply comes back as
    // 5, 5 and 2.
    synth.Faults().bufferSizes = {5};
    // The port is created before the listings are searched, under the name the searches use.
    CSimVirtualPort port(synth, "Simulated Kandrel");

    const int inId = FindDevice(platform::MidiInDeviceCount, platform::MidiInDeviceCaps, "Simulated Kandrel");
    const int outId = FindDevice(platform::MidiOutDeviceCount, platform::MidiOutDeviceCaps, "Simulated Kandrel");
    ASSERT_GE(inId, 0);
    ASSERT_GE(outId, 0);

    Returned returned;
    // Eight buffers of 64 bytes each, more than the three pieces of the reply need.
    std::array<std::array<uint8_t, 64>, 8> memory{};
    std::array<platform::MidiBuffer, 8> buffers;
    Bytes ping{0xF0, 0x7D, 0x00, 0x06, 0x00, 0x03, 0x03, 0xF7};
    platform::MidiBuffer sent;
    sent.data = ping.data();
    sent.length = static_cast<uint32_t>(ping.size());
    {
        std::unique_ptr<platform::MidiInDevice> in;
        std::unique_ptr<platform::MidiOutDevice> out;
        ASSERT_EQ(platform::OpenMidiIn(static_cast<unsigned>(inId), Returned::Callback,
                                       reinterpret_cast<uintptr_t>(&returned), in),
                  platform::midierr::kOk);
        for (size_t i = 0; i < buffers.size(); ++i) {
            buffers[i].data = memory[i].data();
            buffers[i].length = static_cast<uint32_t>(memory[i].size());
            // Each buffer is prepared and queued before Start, so the device has room to record
            // the reply.
            in->Prepare(buffers[i]);
            in->AddBuffer(buffers[i]);
        }
        in->Start();
        ASSERT_EQ(platform::OpenMidiOut(static_cast<unsigned>(outId), out), platform::midierr::kOk);
        out->Prepare(sent);
        ASSERT_EQ(out->LongMessage(sent), platform::midierr::kOk);

        // This check runs straight after LongMessage with no wait, so the ping must already have
        // reached the simulator and been logged when the send returns.
        EXPECT_EQ(port.With([](CSimulator& s) { return s.Log().back().text; }), "identify ping");
        // One millisecond of simulated time is expected to release the whole 12-byte reply.
        EXPECT_EQ(port.Advance(1), 12u);
        ASSERT_TRUE(returned.WaitForBytes(12));
        in->Reset();
        out->Reset();
    }
    const std::lock_guard<std::mutex> guard(returned.lock);
    Bytes joined;
    // Stops once 12 bytes are joined, so buffers returned after the reply are not checked.
    for (size_t i = 0; i < returned.buffers.size() && joined.size() < 12; ++i) {
        EXPECT_EQ(returned.buffers[i].size(), i < 2 ? 5u : 2u) << "one input buffer per piece of the cut output";
        joined.insert(joined.end(), returned.buffers[i].begin(), returned.buffers[i].end());
    }
    // The joined pieces must equal the whole reply, so cutting it neither lost nor reordered any
    // byte.
    EXPECT_EQ(joined, (Bytes{0xF0, 0x7D, 0x00, 0x06, 0x01, 3, 3, 0, 0, 0, 0, 0xF7}));
}

namespace {

// A program on the simulator's MIDI device: it sends each message through
// the output and takes what comes back through the input, as the editor does.
class LossyCableTest : public ::testing::Test {
protected:
    static constexpr const char* kDevice = "Lossy Kandrel";
    const Bytes ping{0xF0, 0x7D, 0x00, 0x06, 0x00, 0x03, 0x03, 0xF7};
    const Bytes reply{0xF0, 0x7D, 0x00, 0x06, 0x01, 3, 3, 0, 0, 0, 0, 0xF7};

    struct Run {
        std::vector<Bytes> arrived; // per ping what came back (empty: nothing)
        // Counts of the simulator's log entries: In for messages from the program, Out for
        // messages the simulator sent, and pingsHeard for pings it took as identify pings.
        unsigned lostIn = 0, spoiltIn = 0, lostOut = 0, spoiltOut = 0, pingsHeard = 0;
    };

    // Pings the simulator `count` times over a cable of these rates.
    Run PingOver(const SimLossRates& rates, int count)
    {
        SimConfig config;
        config.lossy = rates;
        CSimulator synth(config, TestTypes());
        CSimVirtualPort port(synth, kDevice);
        const int inId = FindDevice(platform::MidiInDeviceCount, platform::MidiInDeviceCaps, kDevice);
        const int outId = FindDevice(platform::MidiOutDeviceCount, platform::MidiOutDeviceCaps, kDevice);
        Returned returned;
        std::array<uint8_t, 64> memory{};
        platform::MidiBuffer buffer;
        buffer.data = memory.data();
        buffer.length = static_cast<uint32_t>(memory.size());
        // A copy of the ping that sent points into; it stays alive through every send below.
        Bytes message = ping;
        platform::MidiBuffer sent;
        sent.data = message.data();
        sent.length = static_cast<uint32_t>(message.size());
        std::unique_ptr<platform::MidiInDevice> in;
        std::unique_ptr<platform::MidiOutDevice> out;
        Run run;
        // If the devices cannot be found or opened, the test fails and returns an empty Run, so
        // the callers' checks report wrong counts rather than touching devices that are not there.
        if (inId < 0 || outId < 0 ||
            platform::OpenMidiIn(static_cast<unsigned>(inId), Returned::Callback,
                                 reinterpret_cast<uintptr_t>(&returned), in) != platform::midierr::kOk ||
            platform::OpenMidiOut(static_cast<unsigned>(outId), out) != platform::midierr::kOk) {
            ADD_FAILURE() << "the simulator's device does not open";
            return run;
        }
        in->Prepare(buffer);
        in->Start();
        out->Prepare(sent);
        for (int i = 0; i < count; ++i) {
            // A single input buffer is reused. A ping that got no reply leaves it still queued,
            // and it is queued again only when the device has handed it back.
            if (!buffer.Has(platform::kMidiBufferQueued))
                in->AddBuffer(buffer);
            size_t before = 0;
            {
                const std::lock_guard<std::mutex> guard(returned.lock);
                // The buffer count before sending tells whether this ping brought a new buffer.
                before = returned.buffers.size();
            }
            EXPECT_EQ(out->LongMessage(sent), platform::midierr::kOk);
            port.Advance(1);
            out->Reset();
            const std::lock_guard<std::mutex> guard(returned.lock);
            // The count is read straight after Advance, without waiting, and a ping with no new
            // buffer is recorded as an empty reply.
            run.arrived.push_back(returned.buffers.size() > before ? returned.buffers.back() : Bytes());
        }
        in->Reset();
        // Scans the log once all the pings are sent. Each comparison adds 0 or 1 to its counter.
        port.With([&](CSimulator& s) {
            for (const SimLogEntry& e : s.Log()) {
                run.lostIn += e.text == "lost on the cable";
                run.spoiltIn += e.text == "spoilt on the cable";
                run.lostOut += e.text == "sent, lost on the cable";
                run.spoiltOut += e.text == "sent, spoilt on the cable";
                run.pingsHeard += e.text == "identify ping";
            }
            // With passes on the lambda's result; this 0 is discarded.
            return 0;
        });
        return run;
    }
};

TEST_F(LossyCableTest, LosesAndSpoilsBothWaysAtItsRates)
{
    constexpr int kPings = 5000;
    // A loss rate of 2 %, a spoil rate of 1 % and seed 53, the same rates that the bounds below
    // assume.
    const Run run = PingOver({0.02, 0.01, 53}, kPings);
    ASSERT_EQ(run.arrived.size(), static_cast<size_t>(kPings));
    // Within three standard deviations of 2 % and 1 % of 5,000.
    for (const unsigned lost : {run.lostIn, run.lostOut})
        EXPECT_TRUE(lost >= 70 && lost <= 130) << lost;
    // Spoiling has a mean of 50 and a standard deviation of about 7.0, giving 29 to 71. The loss
    // bounds above follow the same way from a mean of 100 and a deviation of about 9.9.
    for (const unsigned spoilt : {run.spoiltIn, run.spoiltOut})
        EXPECT_TRUE(spoilt >= 29 && spoilt <= 71) << spoilt;
    // Every ping arrives whole, is lost, or arrives spoilt (and is heard
    // when only its version bytes were spoilt).
    EXPECT_LE(run.pingsHeard, kPings - run.lostIn);
    // A spoilt ping may or may not be heard, so spoilt pings only widen the range between this
    // bound and the one above.
    EXPECT_GE(run.pingsHeard, kPings - run.lostIn - run.spoiltIn);
    unsigned missing = 0, spoilt = 0;
    for (const Bytes& arrived : run.arrived) {
        if (arrived.empty()) {
            ++missing;
            continue;
        }
        // A spoilt reply keeps its length and its ends; one byte between
        // them is another data byte.
        ASSERT_EQ(arrived.size(), reply.size());
        EXPECT_EQ(arrived.front(), 0xF0);
        EXPECT_EQ(arrived.back(), 0xF7);
        size_t differ = 0;
        for (size_t i = 1; i + 1 < arrived.size(); ++i) {
            // Every byte between the ends stays below 0x80, so spoiling never puts a status byte
            // inside the message.
            EXPECT_LT(arrived[i], 0x80);
            differ += arrived[i] != reply[i];
        }
        EXPECT_LE(differ, 1u);
        // differ is 0 or 1 here, so the sum counts spoilt replies.
        spoilt += differ;
    }
    // Every reply logged as spoilt on the way out arrives with exactly one changed byte.
    EXPECT_EQ(spoilt, run.spoiltOut);
    // A ping arrives empty when it was not heard or its reply was lost. With 4,880 heard and 95
    // replies lost, 120 + 95 = 215 arrive empty.
    EXPECT_EQ(missing, kPings - run.pingsHeard + run.lostOut);
}

TEST_F(LossyCableTest, TheSameSeedLosesAndSpoilsTheSameMessages)
{
    const Run first = PingOver({0.05, 0.05, 7}, 600);
    const Run again = PingOver({0.05, 0.05, 7}, 600);
    const Run other = PingOver({0.05, 0.05, 8}, 600);
    // The same seed must reproduce the same arrivals ping for ping, and another seed must not.
    EXPECT_EQ(first.arrived, again.arrived);
    EXPECT_NE(first.arrived, other.arrived);
    // Rules out a run in which nothing was lost or spoilt, which would make the equality above
    // trivial.
    EXPECT_GT(first.lostIn + first.lostOut + first.spoiltIn + first.spoiltOut, 0u);
}

TEST_F(LossyCableTest, WithoutLossEveryPingIsAnswered)
{
    // With both rates at zero, each of the 200 pings gets the full reply.
    const Run run = PingOver({0, 0, 7}, 200);
    for (const Bytes& arrived : run.arrived)
        EXPECT_EQ(arrived, reply);
}

} // namespace
