/*
 * Tests CSysexMIDIInput, which assembles system exclusive messages from input buffers cut
 * anywhere, and CSysexRing, which queues whole messages until a reader takes them. Bytes outside
 * an F0...F7 pair are dropped, and a new F0 discards a message that is still open. Messages of
 * 8,192 bytes or more are dropped before Accept is asked, and refused messages are not queued. The
 * ring holds 65,536 bytes. Once a message does not fit, it refuses new ones until the reader has
 * emptied it or DrainRing runs. One test feeds from a worker thread while the main thread takes.
 */
#include "synth/protocol/RawSysex.h"
#include "synth/protocol/SysexMIDIInput.h"
#include "synth/protocol/SysexRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// F0, `dataLength` data bytes starting at `seed`, F7.
Bytes Message(uint32_t dataLength, uint8_t seed = 1)
{
    // Data bytes stay within 0..0x7F from the seed onward, so none can be taken for F0 or F7.
    Bytes message{0xF0};
    for (uint32_t i = 0; i < dataLength; ++i)
        message.push_back(static_cast<uint8_t>((seed + i) & 0x7F));
    message.push_back(0xF7);
    return message;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Records what it is offered; refuses messages whose second byte is 0x66.
class CTestInput : public CSysexMIDIInput {
public:
    // Every buffer enters through AddData, just as the MIDI input would deliver it.
    void Feed(const Bytes& buffer) { AddData(buffer.data(), static_cast<uint32_t>(buffer.size())); }
    void FeedInChunks(const Bytes& bytes, size_t chunk)
    {
        // The last chunk is clipped to the end of the bytes.
        for (size_t at = 0; at < bytes.size(); at += chunk)
            Feed(Bytes(bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + chunk))));
    }
    std::vector<Bytes> TakeAll()
    {
        std::vector<Bytes> messages;
        // TakeMessage gives null once the queue is empty, which ends the loop.
        while (auto message = TakeMessage())
            messages.emplace_back(message->GetBytes(), message->GetBytes() + message->GetLength());
        return messages;
    }
    int offered = 0;

protected:
    bool Accept(const uint8_t* bytes, uint32_t length) override
    {
        ++offered;
        // Checking length first keeps bytes[1] inside the message.
        return !(length > 1 && bytes[1] == 0x66);
    }
};

struct AssemblyCase {
    const char* name;
    std::vector<Bytes> buffers;
    std::vector<Bytes> messages;
};

class SysexAssembly : public testing::TestWithParam<AssemblyCase> { };

TEST_P(SysexAssembly, GivesTheWholeMessagesInOrder)
{
    CTestInput input;
    for (const Bytes& buffer : GetParam().buffers)
        input.Feed(buffer);
    EXPECT_EQ(input.TakeAll(), GetParam().messages);
}

const Bytes kA{0xF0, 0x7D, 0x4C, 0x06, 0x40, 0x11, 0x22, 0xF7};
const Bytes kB{0xF0, 0x01, 0xF7};
const Bytes kC{0xF0, 0x7D, 0x00, 0x06, 0x01, 0x03, 0x03, 0x00, 0x00, 0x00, 0xF7};

// Each case feeds its buffers in turn and names the messages expected from them. An F7 with no F0
// before it yields nothing, and a second F0 drops the open message.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysexAssembly,
    testing::Values(AssemblyCase{"StrayBytesBeforeStart", {{0x33, 0xF0, 0x01, 0xF7}}, {kB}},
                    AssemblyCase{"OnlyStrayBytes", {{0x33, 0x44}, {0xF7}}, {}},
                    AssemblyCase{"OverThreeBuffers",
                                 {{0xF0, 0x7D, 0x4C}, {0x06, 0x40, 0x11}, {0x22, 0xF7, 0x55, 0xF0, 0x01}, {0xF7}},
                                 {kA, kB}},
                    AssemblyCase{"EndAloneInTheNextBuffer", {{0xF0, 0x01}, {0xF7}}, {kB}},
                    AssemblyCase{"TwoInOneBuffer", {Join({kA, kB})}, {kA, kB}},
                    AssemblyCase{"ThreeInOneBufferWithGaps", {Join({kA, {0x12}, kB, kC})}, {kA, kB, kC}},
                    AssemblyCase{"ThreeAndAPartInOneBuffer",
                                 {Join({kB, kB, kB, {0xF0, 0x7D}}), {0x4C, 0x06, 0x40, 0x11, 0x22, 0xF7}},
                                 {kB, kB, kB, kA}},
                    AssemblyCase{"CutOffMessageGivesWayToTheNext", {{0xF0, 0x7D, 0x4C}, kB}, {kB}},
                    AssemblyCase{"RefusedMessagesAreNotQueued", {Join({{0xF0, 0x66, 0xF7}, kB})}, {kB}},
                    AssemblyCase{"EmptyBuffers", {{}, kB, {}}, {kB}}),
    [](const testing::TestParamInfo<AssemblyCase>& info) { return info.param.name; });

TEST(SysexInput, MessagesOf8192BytesOrMoreAreDropped)
{
    CTestInput input;
    // Message adds F0 and F7, so 8190 data bytes make 8,192 in all.
    const Bytes tooLong = Message(8190); // 8,192 bytes
    const Bytes longest = Message(8189); // 8,191 bytes
    // Chunks of 2,048 bytes split the messages across buffers. The 9,002-byte message runs on to
    // its F7 and is dropped, and kA then arrives on its own.
    input.FeedInChunks(Join({tooLong, kB, longest, Message(9000)}), 2048);
    input.Feed(kA);
    const auto messages = input.TakeAll();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], kB);
    EXPECT_EQ(messages[1], longest);
    EXPECT_EQ(messages[2], kA);
    // Only the three messages that were kept were offered, so the oversized ones never reached
    // Accept.
    EXPECT_EQ(input.offered, 3);
}

// An overflow refuses new messages until the reader has taken what was
// held; then the input hears again, without a reset of the open input.
TEST(SysexInput, RingOverflowEndsOnceTheReaderHasDrainedIt)
{
    CTestInput input;
    // 100 messages of 650 bytes fill 65,000 bytes, leaving 536 free, which is fewer than the 600
    // that follow.
    const Bytes chunk = Message(648); // 650 bytes
    for (int i = 0; i < 100; ++i)     // 65,000 bytes
        input.Feed(chunk);
    input.Feed(Message(598)); // 600 bytes: no room
    // kB would fit in the 536 bytes left but is refused because the ring is in overflow.
    input.Feed(kB);           // refused while in overflow
    EXPECT_EQ(input.TakeAll(), std::vector<Bytes>(100, chunk)) << "what came before the overflow is kept";

    // TakeAll emptied the ring, which ends the overflow, so kB is queued again.
    input.Feed(kB);
    EXPECT_EQ(input.TakeAll(), std::vector<Bytes>{kB});
}

TEST(SysexInput, DrainingDropsTheQueueAndEndsAnOverflow)
{
    CTestInput input;
    // The 101st message, at 65,650 bytes in all, overflows the ring.
    for (int i = 0; i < 101; ++i)
        input.Feed(Message(648));
    // DrainRing discards the queue and clears the overflow, so kB is taken straight afterwards.
    input.DrainRing();
    EXPECT_FALSE(input.HasMessage());
    input.Feed(kB);
    EXPECT_EQ(input.TakeAll(), std::vector<Bytes>{kB});
}

TEST(SysexRing, MessageAcrossTheEndIsTakenBackInOrder)
{
    CSysexRing ring;
    // Eight 8,000-byte messages, pushed and taken, move the write position to 64,000 while nothing
    // is held.
    const Bytes filler = Message(7998); // 8,000 bytes
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(ring.Push(filler));
    for (int i = 0; i < 8; ++i)
        ASSERT_NE(ring.Take(), nullptr);
    EXPECT_EQ(ring.GetHeldBytes(), 0u);

    // A 3,000-byte message written from 64,000 passes 65,536 and wraps to the start of the ring.
    const Bytes across = Message(2998, 9); // from 64,000 over 65,536
    const Bytes after = Message(10, 3);
    ASSERT_TRUE(ring.Push(across));
    ASSERT_TRUE(ring.Push(after));
    const auto first = ring.Take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Bytes(first->GetBytes(), first->GetBytes() + first->GetLength()), across);
    const auto second = ring.Take();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Bytes(second->GetBytes(), second->GetBytes() + second->GetLength()), after);
    EXPECT_FALSE(ring.HasMessage());
}

TEST(SysexRing, ExactlyFullIsNotOverflow)
{
    CSysexRing ring;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(ring.Push(Message(8190))); // 8 x 8,192 = 65,536
    EXPECT_FALSE(ring.IsOverflowed());
    // A full ring refuses even a 3-byte message, and that refusal sets the overflow.
    EXPECT_FALSE(ring.Push(kB));
    EXPECT_TRUE(ring.IsOverflowed());
}

// The MIDI input worker feeds buffers of arbitrary cut while the main thread
// drains the queue: every message arrives once, whole and in order.
TEST(SysexInput, WorkerFeedsWhileTheMainThreadTakes)
{
    CTestInput input;
    constexpr int kMessages = 3000;
    Bytes stream;
    for (int i = 0; i < kMessages; ++i) {
        // Lengths of 5 to 304 data bytes cut the stream in many places. Bytes 1 and 2 carry the
        // index, 6 bits each, which reaches 46 at most for i up to 2,999.
        Bytes message = Message(static_cast<uint32_t>(5 + i % 300), static_cast<uint8_t>(i));
        message[1] = static_cast<uint8_t>(i & 0x3F);
        message[2] = static_cast<uint8_t>(i >> 6);
        stream.insert(stream.end(), message.begin(), message.end());
    }
    std::atomic<bool> done{false};
    std::atomic<size_t> takenBytes{0};
    std::thread worker([&] {
        size_t at = 0;
        size_t cut = 1;
        while (at < stream.size()) {
            const size_t size = std::min(stream.size() - at, cut);
            input.Feed(Bytes(stream.begin() + long(at), stream.begin() + long(at + size)));
            at += size;
            // The cut walks through sizes from 1 to 2,048: 1, 8, 57, 400, 753...
            cut = cut * 7 % 2048 + 1; // buffers of every size up to 2,048
            // Like the wire, never more ahead of the reader than the ring holds.
            while (at - takenBytes.load() > 32768)
                std::this_thread::yield();
        }
        done = true;
    });
    int expected = 0;
    bool ok = true;
    while (expected < kMessages && ok) {
        auto message = input.TakeMessage();
        if (!message) {
            // Once the worker is done, the queue is checked again so that a message pushed just
            // before done was set is not missed.
            if (done && !input.HasMessage())
                break;
            std::this_thread::yield();
            continue;
        }
        // Rebuilds the index from its two 6-bit halves.
        const int index = message->GetBytes()[1] | message->GetBytes()[2] << 6;
        // A message must be 5 + i % 300 data bytes, plus F0 and F7.
        ok = index == expected && message->GetLength() == 5u + expected % 300 + 2;
        // Counting the bytes taken lets the worker stay at most 32,768 bytes ahead, half the ring.
        takenBytes += message->GetLength();
        ++expected;
    }
    worker.join();
    EXPECT_TRUE(ok) << "message " << expected - 1 << " out of order or cut";
    EXPECT_EQ(expected, kMessages);
}

} // namespace
