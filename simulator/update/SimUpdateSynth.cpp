/*
 * Plays a synthesizer in its update state receiving a new operating system: an identify request, a
 * dump header, data packets, an end message, then a verdict. Receive gathers SysEx messages and
 * passes each through the lossy cable. Handle then sends it by kind to the handlers, which record
 * problems in errors_. Answers go through Answer, where fault flags can add foreign or oversized
 * messages or split them, and wait in output_ with a due time in milliseconds until TakeDue hands
 * them out. Each header resets the per-dump state, so errors and checks cover only the latest
 * dump.
 */
#include "simulator/update/SimUpdateSynth.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace sim {

namespace {

constexpr uint8_t kIdentify = 0x00;
constexpr uint8_t kHeader = 0x70;
constexpr uint8_t kPacket = 0x71;
constexpr uint8_t kEnd = 0x73;
constexpr uint8_t kFail = 0x7E;
constexpr uint8_t kAck = 0x7F;
constexpr size_t kHeaderSize = 19;
constexpr size_t kPacketSize = 134;
constexpr size_t kEndSize = 11;
constexpr size_t kPacketPayload = 112;
// A byte's time on the MIDI wire: ten bits at 31,250 baud.
constexpr uint64_t kWireUsPerByte = 320;

std::string Milliseconds(uint64_t us)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", static_cast<double>(us) / 1000.0);
    return text;
}

Bytes VerdictMessage(uint8_t kind)
{
    return {0xF0, kManufacturerId, 0x00, kFamily, kind, 0xF7};
}

Bytes OtherMakerMessage()
{
    return {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
}

Bytes OversizedMessage()
{
    Bytes message(600, 0x11);
    message.front() = 0xF0;
    message[1] = kManufacturerId;
    message.back() = 0xF7;
    return message;
}

} // namespace

// Rebuilds a 32-bit word from five 7-bit bytes: the first byte holds the low bit of each of the
// four bytes that follow, and the word is assembled with the most significant byte first. For
// example, {0x01,0,0,0,0x10} gives bytes 1, 0, 0, 0x20, which is 0x01000020.
uint32_t UnpackUpdateWord(const uint8_t* packed)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint32_t>(packed[1 + i] << 1 | (packed[0] >> i & 1));
    return value;
}

void CSimUpdateSynth::Receive(const uint8_t* data, size_t size, uint64_t nowMs, std::optional<uint64_t> arrivalUs)
{
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = data[i];
        // Unlike the main simulator, real-time and other status bytes are neither skipped nor
        // treated as ending a message. Bytes outside a message are ignored.
        if (byte == 0xF0) {
            if (inMessage_)
                Error("a message began before the last one ended");
            gathering_.assign(1, byte);
            inMessage_ = true;
        } else if (inMessage_) {
            gathering_.push_back(byte);
            if (byte == 0xF7) {
                inMessage_ = false;
                cable_.Follow(config_.lossy);
                Bytes arrived = gathering_;
                if (cable_.ToSynth(arrived) != CSimLossyCable::Fate::Dropped)
                    Handle(arrived, nowMs, arrivalUs.value_or(nowMs * 1000));
            }
        }
    }
}

std::vector<SimUpdateOutput> CSimUpdateSynth::TakeDue(uint64_t nowMs)
{
    std::vector<SimUpdateOutput> due;
    // stable_partition keeps the order within the due outputs and within the waiting ones.
    const auto split = std::stable_partition(output_.begin(), output_.end(),
                                             [&](const SimUpdateOutput& o) { return o.dueMs <= nowMs; });
    due.assign(output_.begin(), split);
    output_.erase(output_.begin(), split);
    return due;
}

void CSimUpdateSynth::Error(std::string text)
{
    errors_.push_back(std::move(text));
}

void CSimUpdateSynth::Handle(const Bytes& m, uint64_t nowMs, uint64_t arrivalUs)
{
    if (m.size() < 6 || m[1] != kManufacturerId || m[2] != 0x7F) {
        Error("a message the synthesizer does not know");
        return;
    }
    switch (m[4]) {
    case kIdentify:
        // A request of the wrong size is recorded but still answered.
        if (m.size() != 8)
            Error("identify request of " + std::to_string(m.size()) + " bytes");
        HandleIdentify(nowMs);
        break;
    case kHeader:
        HandleHeader(m, nowMs);
        break;
    case kPacket:
        HandlePacket(m, nowMs, arrivalUs);
        break;
    case kEnd:
        HandleEnd(m, nowMs);
        break;
    default:
        Error("a message of unknown kind");
        break;
    }
}

void CSimUpdateSynth::Answer(Bytes message, uint64_t dueMs, bool split)
{
    cable_.Follow(config_.lossy);
    if (cable_.FromSynth(message) == CSimLossyCable::Fate::Dropped)
        return;
    Bytes first;
    if (faults_.otherMaker)
        output_.push_back({dueMs, OtherMakerMessage()});
    if (faults_.oversizedFirst)
        first = OversizedMessage();
    // Replaces any oversized prefix, so when both flags are set only the foreign message leads the
    // first buffer.
    if (faults_.twoInOneBlock)
        first = OtherMakerMessage();
    if (split) {
        // A 13-byte reply splits into 6 and 7 bytes; any prefix stays in front of the first half.
        const size_t half = message.size() / 2;
        first.insert(first.end(), message.begin(), message.begin() + static_cast<std::ptrdiff_t>(half));
        output_.push_back({dueMs, first});
        output_.push_back({dueMs, Bytes(message.begin() + static_cast<std::ptrdiff_t>(half), message.end())});
        return;
    }
    first.insert(first.end(), message.begin(), message.end());
    output_.push_back({dueMs, first});
}

void CSimUpdateSynth::HandleIdentify(uint64_t nowMs)
{
    ++identifyCount_;
    if (faults_.silent)
        return;
    Bytes reply{0xF0,
                kManufacturerId,
                0x00,
                config_.replyFamily,
                faults_.replyKind,
                config_.version[0],
                config_.version[1],
                static_cast<uint8_t>(config_.updateMode ? 0x7F : 0x00),
                0x00,
                0x00,
                config_.modelByte,
                config_.version[2]};
    // Lengths other than 13 keep the first bytes and end with F7.
    const size_t body = config_.replyLength > 0 ? config_.replyLength - 1 : 0;
    // The body is built as 12 bytes. For replyLength 11 it is cut to 10, dropping the model byte
    // and the last version byte, and with F7 it is 11 bytes. For 13 one zero is added.
    reply.resize(body, 0x00);
    reply.push_back(0xF7);
    Answer(std::move(reply), nowMs, faults_.splitReply);
}

// A header begins a new dump: what is found is found in that dump alone.
void CSimUpdateSynth::HandleHeader(const Bytes& m, uint64_t nowMs)
{
    errors_.clear();
    shortestGapUs_ = 0;
    if (m.size() != kHeaderSize) {
        Error("dump header of " + std::to_string(m.size()) + " bytes");
        return;
    }
    // Bytes 5 to 16 are summed, and the low 7 bits must equal byte 17.
    const unsigned sum = std::accumulate(m.begin() + 5, m.begin() + 17, 0u);
    if ((sum & 0x7F) != m[17])
        Error("dump header checksum");
    if (UnpackUpdateWord(&m[5]) != 0x00300020)
        Error("dump header word");
    // The header is accepted even with a bad checksum or word; the errors stay recorded.
    headerReceived_ = true;
    announcedLength_ = UnpackUpdateWord(&m[10]);
    announcedVersion_ = {m[15], m[16]};
    payload_.clear();
    packetCount_ = 0;
    endReceived_ = false;
    verdict_ = SimVerdict::None;
}

// A packet must not begin before the one before has left the wire and the
// flash has had its silence.
void CSimUpdateSynth::CheckGap(uint64_t arrivalUs)
{
    if (packetCount_ > 0) {
        // A packet that arrives earlier than the one before counts as a gap of zero.
        const uint64_t gap = arrivalUs >= lastPacketUs_ ? arrivalUs - lastPacketUs_ : 0;
        // The shortest gap starts at the second packet, the first one that has a gap.
        if (packetCount_ == 1 || gap < shortestGapUs_)
            shortestGapUs_ = gap;
        // The packet's own wire time, 134 × 320 = 42880 µs, plus the flash silence. With 10 ms of
        // silence, packets must be 52.88 ms apart.
        const uint64_t needed = kPacketSize * kWireUsPerByte + uint64_t{config_.flashSilenceMs} * 1000;
        if (gap < needed)
            Error("packet " + std::to_string(packetCount_) + " came " + Milliseconds(gap) +
                  " after the one before, which needs " + Milliseconds(needed));
    }
    lastPacketUs_ = arrivalUs;
}

void CSimUpdateSynth::HandlePacket(const Bytes& m, uint64_t nowMs, uint64_t arrivalUs)
{
    // A packet before any header is recorded but still taken in; with no announced length it then
    // has no room.
    if (!headerReceived_)
        Error("a data packet before the header");
    if (m.size() != kPacketSize) {
        Error("data packet of " + std::to_string(m.size()) + " bytes");
        return;
    }
    CheckGap(arrivalUs);
    Bytes data;
    // Sixteen groups of eight bytes, each one byte of low bits followed by seven bytes, give 112
    // data bytes.
    for (size_t group = 0; group < 16; ++group) {
        const uint8_t* g = &m[5 + group * 8];
        for (int i = 0; i < 7; ++i)
            data.push_back(static_cast<uint8_t>(g[1 + i] << 1 | (g[0] >> i & 1)));
    }
    // The last packet is cut to what the announced length still allows. For 250 bytes, the packets
    // add 112, 112 and then 26.
    const size_t room = announcedLength_ > payload_.size() ? announcedLength_ - payload_.size() : 0;
    if (room == 0)
        Error("a data packet after the announced length");
    payload_.insert(payload_.end(), data.begin(),
                    data.begin() + static_cast<std::ptrdiff_t>(std::min(room, kPacketPayload)));
    // packetCount_ is still this packet's zero-based index here, so a value of 0 acknowledges
    // right after the first packet.
    if (packetCount_ == faults_.earlyAckAfterPacket)
        Answer(VerdictMessage(kAck), nowMs);
    ++packetCount_;
}

void CSimUpdateSynth::HandleEnd(const Bytes& m, uint64_t nowMs)
{
    if (m.size() != kEndSize) {
        Error("dump end of " + std::to_string(m.size()) + " bytes");
        return;
    }
    endReceived_ = true;
    // The sum of every payload byte, modulo 2^32, must match the word the end message carries.
    const uint32_t sum = std::accumulate(payload_.begin(), payload_.end(), uint32_t{0});
    bool good = headerReceived_ && payload_.size() == announcedLength_;
    if (!good)
        Error("the dump ended after " + std::to_string(payload_.size()) + " of " + std::to_string(announcedLength_) +
              " bytes");
    if (UnpackUpdateWord(&m[5]) != sum) {
        Error("payload sum");
        good = false;
    }
    // With this flag the verdict stays None and no answer is sent.
    if (faults_.noVerdict)
        return;
    const bool acknowledged = good && !faults_.refuse;
    verdict_ = acknowledged ? SimVerdict::Acknowledged : SimVerdict::Refused;
    Answer(VerdictMessage(acknowledged ? kAck : kFail), nowMs + faults_.verdictDelayMs);
}

} // namespace sim
