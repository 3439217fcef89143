/*
 * Turns molecules and live values into the bytes of one outgoing message, then into sysex frames.
 * Add appends each molecule's written bytes and records where each one ends. Frame passes the
 * bytes and those ends to MakeSysexFrames for an address. FrameLive builds a single checksum-free
 * frame for one live value.
 */
#include "synth/link/MoleculeFramer.h"

#include "synth/link/LiveValue.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/protocol/MIDIStream.h"
#include "synth/protocol/ProtocolErrors.h"

#include <array>

namespace {

// The most a queued message holds.
constexpr uint32_t kPacketBufferSize = 8192;

} // namespace

CFrameAddress CFrameAddress::Of(const CMoleculePacket& packet)
{
    // The address is taken from the packet's slot and session number, and from whether the packet
    // carries no number.
    return {packet.GetFrameSlot(), packet.GetSessionNumber(), packet.HasNoNumber()};
}

void CMoleculeFramer::Add(const CMoleculePacket& packet)
{
    // All sending runs on the main thread: one buffer serves every message.
    static std::array<uint8_t, kPacketBufferSize> buffer;
    for (const CMolecule* molecule : packet) {
        const auto room = static_cast<uint32_t>(kPacketBufferSize - bytes_.size());
        // Each stream gets only the room left in the message, so the message cannot grow past
        // kPacketBufferSize.
        CMIDIOutStream stream(room, buffer.data());
        molecule->Write(stream);
        // A header flag of 0 asks for packing; the request kind counts only for the first
        // molecule.
        Append({buffer.data(), stream.GetByteLength()}, stream.GetHeaderFlag() == 0,
               stream.GetHeaderKind() == CMIDIOutStream::kKindRequest);
    }
}

void CMoleculeFramer::Add(const CLiveValue& value)
{
    // Live values were written earlier, so the size bound is checked here instead of by a stream.
    if (bytes_.size() + value.GetBytes().size() > kPacketBufferSize)
        throw XMStreamOverflow();
    Append(value.GetBytes(), value.NeedsPacking(), false);
}

void CMoleculeFramer::Append(std::span<const uint8_t> bytes, bool packed, bool request)
{
    // The first molecule's kind tells whether the message asks for data.
    if (ends_.empty())
        expectsAnswer_ = request;
    // A single piece that asks for packing packs the whole message.
    packed_ = packed_ || packed;
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    // The running length is recorded after each piece: pieces of 10 and 6 bytes give ends 10 and
    // 16.
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
}

SysexFrames CMoleculeFramer::Frame(const CFrameAddress& address) const
{
    CSysexFrameSpec spec;
    spec.payload = bytes_.data();
    spec.length = static_cast<uint32_t>(bytes_.size());
    spec.slot = address.slot;
    spec.number = address.number;
    spec.noNumber = address.noNumber;
    spec.noChecksum = false;
    spec.expectsAnswer = expectsAnswer_;
    spec.packed = packed_;
    auto built = MakeSysexFrames(spec, ends_);
    return {std::make_move_iterator(built.begin()), std::make_move_iterator(built.end())};
}

std::unique_ptr<CSysexFrame> CMoleculeFramer::FrameLive(const CLiveValue& value, const CFrameAddress& address)
{
    CSysexFrameSpec spec;
    spec.payload = value.GetBytes().data();
    spec.length = static_cast<uint32_t>(value.GetBytes().size());
    spec.noChecksum = true;
    spec.first = true;
    spec.last = true;
    spec.slot = address.slot;
    spec.number = address.number;
    // The live frame always carries the address's number.
    spec.noNumber = false;
    return MakeRawSysexFrame(spec);
}
