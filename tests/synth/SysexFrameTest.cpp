/*
 * Tests building, packing and decoding system exclusive frames. A frame is F0, the manufacturer
 * id, a flag byte (0x40 plus slot, first, last, checksum and packed bits), 0x06, a number byte,
 * the payload, an optional 7-bit sum of all earlier bytes, and F7. Packing spreads 8-bit payload
 * bytes over 7-bit bytes so that no byte between F0 and F7 has its high bit set. Decoding turns a
 * frame back into a header and the raw payload. MakeSysexFrames cuts a long message into several
 * frames. A bit-at-a-time packer and a sum helper compute the expected bytes independently.
 */
#include "synth/protocol/ManufacturerId.h"
#include "synth/protocol/SysexFrame.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Sizes the buffer with SysexFrameCapacity, then trims it to the length that BuildSysexFrame
// reports having written.
Bytes Build(const Bytes& payload, bool packed, bool checksum, bool first, bool last, uint8_t slot, uint8_t number,
            bool noNumber)
{
    Bytes frame(SysexFrameCapacity(static_cast<uint32_t>(payload.size()), true, checksum));
    frame.resize(BuildSysexFrame(payload.data(), static_cast<uint32_t>(payload.size()), frame, packed, checksum, first,
                                 last, slot, number, noNumber));
    return frame;
}

// The buffer gets exactly DecodedSysexLength bytes, and the reported length must fill it with no
// slack.
Bytes Decode(const Bytes& frame)
{
    Bytes decoded(DecodedSysexLength(frame));
    uint32_t length = 0;
    EXPECT_TRUE(DecodeSysexFrame(frame, decoded, length));
    EXPECT_EQ(length, decoded.size());
    return decoded;
}

// The payload of a decoded frame: from byte 5 to one byte before its end.
Bytes PayloadOf(const Bytes& decoded)
{
    return Bytes(decoded.begin() + 5, decoded.end() - 1);
}

// An independent packer, one bit at a time, to check the real one against.
Bytes PackBitByBit(const Bytes& input)
{
    // Treats the input as one bit stream, most significant bit of each byte first, and emits 7
    // bits per output byte, padding the last group with zero bits. One byte 0x01 gives 0000000,
    // then 1 plus six zeros, which is 00 40.
    Bytes out;
    const size_t bits = input.size() * 8;
    // The condition rounds up to whole groups: 8 bits need groups 0 and 1.
    for (size_t group = 0; group * 7 < bits; ++group) {
        uint8_t byte = 0;
        for (size_t i = 0; i < 7; ++i) {
            const size_t bit = group * 7 + i;
            const bool set = bit < bits && ((input[bit / 8] >> (7 - bit % 8)) & 1);
            byte = static_cast<uint8_t>(byte << 1 | (set ? 1 : 0));
        }
        out.push_back(byte);
    }
    return out;
}

uint8_t SumOf(const Bytes& bytes, size_t count)
{
    // Keeps only the low seven bits of the sum of the first count bytes, for example 601 = 0x259
    // -> 0x59.
    return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.begin() + static_cast<long>(count), 0u) % 256 &
                                0x7F);
}

TEST(SysexFrame, ManufacturerIdIsASevenBitByte)
{
    // The id must be below 0x80 to travel as a data byte.
    EXPECT_EQ(kManufacturerId, 0x7D);
}

TEST(SysexFrame, IdentifyPingOfVersion303)
{
    const auto ping = MakeIdentifyFrame();
    EXPECT_EQ(Bytes(ping.begin(), ping.end()), (Bytes{0xF0, 0x7D, 0x00, 0x06, 0x00, 0x03, 0x03, 0xF7}));
    const auto other = MakeIdentifyFrame({3, 1, 2});
    // Byte 6 is derived from the three numbers given; for {3, 1, 2} it is 12.
    EXPECT_EQ(other[6], 12);
}

TEST(SysexFrame, LiveParameterChange)
{
    // Parameter change 0x40: area 1, module 5, parameter 3, value 100; slot
    // B, session 7. Flags 0x40 | slot 1 | first 0x04 | last 0x08 = 0x4D;
    // unpacked, no checksum.
    const Bytes payload{0x40, 0x01, 0x05, 0x03, 0x64};
    const Bytes frame = Build(payload, false, false, true, true, 1, 7, false);
    // Unpacked and without a checksum, the payload follows the number byte unchanged and F7
    // follows it directly.
    EXPECT_EQ(frame, (Bytes{0xF0, 0x7D, 0x4D, 0x06, 0x07, 0x40, 0x01, 0x05, 0x03, 0x64, 0xF7}));
    const Bytes decoded = Decode(frame);
    // Decoding reduces the flag byte to its slot bits, here 0x4D -> 0x01.
    EXPECT_EQ(decoded[2], 0x01);
    EXPECT_EQ(decoded[4], 0x07);
    EXPECT_EQ(PayloadOf(decoded), payload); // the F7 is the spare byte
}

TEST(SysexFrame, RequestWithChecksumAndMoleculeCount)
{
    // Two requests (0x20 header, 0x28 name), no session number: byte 4 =
    // 0x40 | 2. Flags 0x40 | 0x04 | 0x08 | 0x10 = 0x5C. Sum F0+7D+5C+06+42+
    // 20+28 = 601 = 0x259 -> 0x59 & 0x7F = 0x59.
    CSysexFrameSpec spec;
    const Bytes payload{0x20, 0x28};
    spec.payload = payload.data();
    spec.length = 2;
    spec.count = 2;
    spec.first = spec.last = true;
    spec.expectsAnswer = true;
    const auto frame = MakeRawSysexFrame(spec);
    const Bytes bytes(frame->GetBytes(), frame->GetBytes() + frame->GetLength());
    // Without packing the capacity is exact: 5 header bytes, 2 payload bytes, the sum and F7 make
    // 9.
    EXPECT_EQ(bytes, (Bytes{0xF0, 0x7D, 0x5C, 0x06, 0x42, 0x20, 0x28, 0x59, 0xF7}));
    EXPECT_EQ(frame->GetCapacity(), 9u);
    EXPECT_EQ(PayloadOf(Decode(bytes)), payload);
}

TEST(SysexFrame, NumberByteCarriesCountOrSessionNumber)
{
    const Bytes payload{0x20};
    // With noNumber the byte is 0x40 with the count in its low bits (3 -> 0x43), while a session
    // number is written without 0x40.
    EXPECT_EQ(Build(payload, false, false, true, true, 0, 3, true)[4], 0x43);
    EXPECT_EQ(Build(payload, false, false, true, true, 0, 5, false)[4], 0x05);
    EXPECT_EQ(Build(payload, false, false, true, true, 7, 0x45, false)[4], 0x05); // never 0x40 in a number
    // Only the low two bits of slot 7, which make 3, reach the flag byte.
    EXPECT_EQ(Build(payload, false, false, true, true, 7, 0, false)[2] & 0x03, 3);
}

TEST(SysexFrame, PackedWithChecksum)
{
    // FF 00 80 as a bit stream: 1111111|1 000000|00 10000|000 pad 0000
    // -> 7F 40 10 00. Slot C, session 5. Flags 0x40 | 2 | 0x04 | 0x08 |
    // 0x10 | 0x20 = 0x7E. Sum F0+7D+7E+06+05+7F+40+10+00 = 709 = 0x2C5 -> 0x45.
    const Bytes payload{0xFF, 0x00, 0x80};
    const Bytes frame = Build(payload, true, true, true, true, 2, 5, false);
    EXPECT_EQ(frame, (Bytes{0xF0, 0x7D, 0x7E, 0x06, 0x05, 0x7F, 0x40, 0x10, 0x00, 0x45, 0xF7}));
    // 5 header bytes, 4 packed bytes, the sum and F7 make 11.
    EXPECT_EQ(SysexFrameCapacity(3, true, true), 11u);
    // The flag byte decodes to slot 2, and the four packed bytes give back FF 00 80.
    EXPECT_EQ(Decode(frame), (Bytes{0xF0, 0x7D, 0x02, 0x06, 0x05, 0xFF, 0x00, 0x80, 0x00}));
}

TEST(SysexFrame, HighBytesArePackedWhateverTheRequest)
{
    const Bytes payload{0x4D, 0x81, 0x02, 0xFF};
    CSysexFrameSpec spec;
    spec.payload = payload.data();
    spec.length = 4;
    spec.packed = false;
    const auto frame = MakeRawSysexFrame(spec);
    const Bytes bytes(frame->GetBytes(), frame->GetBytes() + frame->GetLength());
    // A payload byte of 0x80 or more cannot travel in a 7-bit data byte, so the frame is packed
    // and flagged anyway.
    EXPECT_EQ(bytes[2] & SysexFrame::kFlagPacked, SysexFrame::kFlagPacked);
    // Every byte between F0 and F7 must have its high bit clear.
    for (size_t i = 1; i + 1 < bytes.size(); ++i)
        EXPECT_LT(bytes[i], 0x80) << "byte " << i;
    EXPECT_EQ(PayloadOf(Decode(bytes)), payload);
}

TEST(SysexFrame, EmptyAcknowledgement)
{
    // No payload, count 0: F0 7D 5C 06 40, sum 527 = 0x20F -> 0x0F. Packed
    // the same (flags 0x7C, sum 559 = 0x22F -> 0x2F) and its capacity does
    // not wrap.
    EXPECT_EQ(Build({}, false, true, true, true, 0, 0, true), (Bytes{0xF0, 0x7D, 0x5C, 0x06, 0x40, 0x0F, 0xF7}));
    // An empty payload packs to no bytes, so only the flag byte and the sum differ from the
    // unpacked frame.
    const Bytes packed = Build({}, true, true, true, true, 0, 0, true);
    EXPECT_EQ(packed, (Bytes{0xF0, 0x7D, 0x7C, 0x06, 0x40, 0x2F, 0xF7}));
    // With no payload, the header, sum and F7 make 7 bytes, or 6 without the sum.
    EXPECT_EQ(SysexFrameCapacity(0, true, true), 7u);
    EXPECT_EQ(SysexFrameCapacity(0, true, false), 6u);
    EXPECT_TRUE(PayloadOf(Decode(packed)).empty());
}

TEST(SysexFrame, DecodeRefusesAShortOutput)
{
    const Bytes frame = Build(Bytes(20, 0x11), true, true, true, true, 0, 0, true);
    // One byte short of DecodedSysexLength must fail and leave the caller's length at 99.
    Bytes tooSmall(DecodedSysexLength(frame) - 1);
    uint32_t length = 99;
    EXPECT_FALSE(DecodeSysexFrame(frame, tooSmall, length));
    EXPECT_EQ(length, 99u);
}

TEST(SysexPacking, KnownLengthsAndBitPositions)
{
    Bytes out(16);
    const uint8_t one = 0x01;
    // One byte is 8 bits and needs two 7-bit bytes. Seven bytes are 56 bits, exactly 8 bytes, and
    // eight bytes are 64 bits, which round up to 10.
    EXPECT_EQ(PackSysexBits(&one, 1, out.data()), 2u);
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1], 0x40); // the low bit of the input in bit 6
    const Bytes seven(7, 0xFF);
    EXPECT_EQ(PackSysexBits(seven.data(), 7, out.data()), 8u);
    const Bytes eight(8, 0xFF);
    EXPECT_EQ(PackSysexBits(eight.data(), 8, out.data()), 10u);
    Bytes back(8);
    EXPECT_EQ(UnpackSysexBits(out.data(), 10, back.data()), 8u);
    EXPECT_EQ(back, eight);
    // Eight packed bytes hold 56 bits, which unpack to 7 whole bytes. From 10 packed bytes, the 6
    // padding bits are dropped.
    EXPECT_EQ(UnpackSysexBits(out.data(), 8, back.data()), 7u);
    // A length of zero writes nothing and returns 0, even with a null input.
    EXPECT_EQ(PackSysexBits(nullptr, 0, out.data()), 0u);
}

TEST(SysexPacking, RoundTripsEveryLengthUpTo300)
{
    for (uint32_t length = 0; length <= 300; ++length) {
        Bytes input(length);
        for (uint32_t i = 0; i < length; ++i)
            input[i] = static_cast<uint8_t>(i * 37 + length);
        // The extra byte, preset to 0xEE, catches any write past the packed length.
        Bytes packed(PackedSysexLength(length) + 1, 0xEE);
        const uint32_t packedLength = PackSysexBits(input.data(), length, packed.data());
        // (length * 8 + 6) / 7 rounds the bit count up to whole 7-bit bytes: 3 bytes give 30 / 7 =
        // 4.
        ASSERT_EQ(packedLength, (length * 8 + 6) / 7);
        ASSERT_EQ(packed[packedLength], 0xEE) << "wrote past its length";
        packed.resize(packedLength);
        ASSERT_EQ(packed, PackBitByBit(input)) << length;
        Bytes unpacked(length + 1, 0xEE);
        ASSERT_EQ(UnpackSysexBits(packed.data(), packedLength, unpacked.data()), length);
        unpacked.resize(length);
        ASSERT_EQ(unpacked, input) << length;
    }
}

// 180 bytes of three 60-byte molecules: the first frame takes 166 bytes and
// the ends of molecules one and two; the third runs over into the second
// frame, which ends it.
class SysexFramesOfALongMessage : public testing::TestWithParam<bool> { };

TEST_P(SysexFramesOfALongMessage, CutAt166Bytes)
{
    const bool packed = GetParam();
    Bytes payload(180);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i & 0x7F);
    // These are the offsets where each molecule ends in the payload. A frame's number byte counts
    // the ends it holds: 60 and 120 in the first (0x42), 180 in the second (0x41).
    const std::vector<uint32_t> ends{60, 120, 180};
    CSysexFrameSpec spec;
    spec.payload = payload.data();
    spec.length = 180;
    spec.slot = 1;
    spec.packed = packed;
    const auto frames = MakeSysexFrames(spec, ends);
    ASSERT_EQ(frames.size(), 2u);

    const Bytes first(frames[0]->GetBytes(), frames[0]->GetBytes() + frames[0]->GetLength());
    const Bytes second(frames[1]->GetBytes(), frames[1]->GetBytes() + frames[1]->GetLength());
    const uint8_t packedFlag = packed ? 0x20 : 0;
    // 0x40 | slot 1 | first 0x04 | checksum 0x10; then last 0x08.
    EXPECT_EQ(first[2], 0x55 | packedFlag);
    EXPECT_EQ(second[2], 0x59 | packedFlag);
    EXPECT_EQ(first[4], 0x42);
    EXPECT_EQ(second[4], 0x41);

    // Builds the expected frame from a header and a payload range, packed by the reference packer
    // when needed, followed by the sum over everything before it and F7.
    auto expected = [&](const Bytes& header, size_t from, size_t to) {
        Bytes frame = header;
        const Bytes chunk(payload.begin() + static_cast<long>(from), payload.begin() + static_cast<long>(to));
        const Bytes body = packed ? PackBitByBit(chunk) : chunk;
        frame.insert(frame.end(), body.begin(), body.end());
        frame.push_back(SumOf(frame, frame.size()));
        frame.push_back(0xF7);
        return frame;
    };
    // Each frame packs its own chunk, so the second frame's bits start afresh at payload byte 166.
    EXPECT_EQ(first, expected({0xF0, 0x7D, uint8_t(0x55 | packedFlag), 0x06, 0x42}, 0, 166));
    EXPECT_EQ(second, expected({0xF0, 0x7D, uint8_t(0x59 | packedFlag), 0x06, 0x41}, 166, 180));
    // Packed, 166 bytes are 1,328 bits, and (1328 + 6) / 7 = 190 bytes.
    EXPECT_EQ(first.size(), packed ? 5u + 190 + 2 : 5u + 166 + 2);

    // Decoding each frame and joining the payloads must give the 180 original bytes back.
    Bytes joined = PayloadOf(Decode(first));
    const Bytes rest = PayloadOf(Decode(second));
    joined.insert(joined.end(), rest.begin(), rest.end());
    EXPECT_EQ(joined, payload);
}

INSTANTIATE_TEST_SUITE_P(PackedAndUnpacked, SysexFramesOfALongMessage, testing::Bool());

TEST(SysexFrames, CountStopsAt63MoleculesPerFrame)
{
    Bytes payload(70, 0x26); // seventy one-byte molecules
    std::vector<uint32_t> ends(70);
    std::iota(ends.begin(), ends.end(), 1u);
    CSysexFrameSpec spec;
    spec.payload = payload.data();
    spec.length = 70;
    auto frames = MakeSysexFrames(spec, ends);
    ASSERT_EQ(frames.size(), 2u);
    // The count stops at 63, so the first frame closes after 63 one-byte molecules: 5 + 63 + 2
    // bytes.
    EXPECT_EQ(frames[0]->GetBytes()[4], 0x40 | 63);
    EXPECT_EQ(frames[0]->GetLength(), 5u + 63 + 2);
    EXPECT_EQ(frames[1]->GetBytes()[4], 0x40 | 7);
    // Bits 0x0C hold first and last: the second frame is last but not first.
    EXPECT_EQ(frames[1]->GetBytes()[2] & 0x0C, 0x08);

    spec.noNumber = false; // with a session number nothing is counted
    spec.number = 9;
    frames = MakeSysexFrames(spec, ends);
    // A session number leaves no room for a count, so all 70 molecules fit into one frame.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetBytes()[4], 9);
}

TEST(SysexFrames, AnEmptyMessageIsOneFrame)
{
    CSysexFrameSpec spec;
    const auto frames = MakeSysexFrames(spec, {});
    ASSERT_EQ(frames.size(), 1u);
    // An empty spec still yields one frame, marked both first and last.
    EXPECT_EQ(frames[0]->GetBytes()[2] & 0x0C, 0x0C);
}

} // namespace
