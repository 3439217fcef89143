/*
 * Writes and reads the cable molecules: the connect, delete and recolour commands and the dump of
 * all cables of one area. The commands carry each end as two whole bytes through
 * WriteCableEndBytes (module, then jack number with the output flag at 0x40), while the dump packs
 * both ends into bit fields and gives a direction bit to the first end only. ApplyToPatch and
 * WriteToPatchFile pass each molecule on to the patch interface and the patch-file writer.
 */
#include "synth/molecules/CableMolecules.h"

#include "synth/protocol/MIDIStream.h"
#include "synth/protocol/StoredBytes.h"
#include "synth/molecules/MoleculeFields.h"
#include "synth/molecules/PatchApplyInterface.h"
#include "synth/molecules/PatchFileWriterInterface.h"

#include <utility>

void CMCableConnect::Write(CMIDIOutStream& stream) const
{
    // Three pad bits, the removal bit (set when removal is 0), the area bit (set only for area 1)
    // and the 3-bit colour fill one byte; each end then takes two bytes.
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    stream.WriteZeroBits(3);
    stream.WriteBit(removal == 0);
    stream.WriteBit(area == 1);
    stream.WriteBits(3, colour);
    WriteCableEndBytes(stream, end1);
    WriteCableEndBytes(stream, end2);
}

void CMCableConnect::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyCableConnect(*this);
}

void CMCableDelete::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    // Six pad bits, the removal bit and the area bit fill one byte; a deletion carries no colour.
    stream.WriteZeroBits(6);
    stream.WriteBit(removal == 0);
    stream.WriteBit(area == 1);
    WriteCableEndBytes(stream, end1);
    WriteCableEndBytes(stream, end2);
}

void CMCableDelete::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyCableDelete(*this);
}

void CMCableRecolor::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    // Four pad bits, the area bit and the 3-bit colour fill one byte; a recolour has no removal
    // bit.
    stream.WriteZeroBits(4);
    stream.WriteBit(area == 1);
    stream.WriteBits(3, colour);
    WriteCableEndBytes(stream, end1);
    WriteCableEndBytes(stream, end2);
}

void CMCableRecolor::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyCableRecolor(*this);
}

bool CMCableDump::AddCable(uint8_t colour, JackAddress end1, JackAddress end2)
{
    // Refuses the cable once kMaxCables are held; the ends are kept as given and only put in order
    // when written.
    if (cables_.size() >= kMaxCables)
        return false;
    cables_.push_back({colour, end1, end2});
    return true;
}

void CMCableDump::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 0);
    stream.WriteBit(area_ == 1);
    stream.WriteAlignedByte(static_cast<uint8_t>(cables_.size()));
    for (const CCableDumpEntry& cable : cables_) {
        JackAddress first = cable.end1;
        JackAddress second = cable.end2;
        // The dump has a direction bit for the first end only, so an output end goes first: the
        // ends swap when the second is an output and the first is not, and stay put when both or
        // neither are outputs. Each cable takes 3 + 7 + 6 + 1 + 7 + 6 = 30 bits.
        if (!first.IsOutput() && second.IsOutput())
            std::swap(first, second);
        stream.WriteBits(3, cable.colour);
        stream.WriteBits(7, first.module);
        stream.WriteBits(6, first.jack);
        stream.WriteBit(first.IsOutput());
        stream.WriteBits(7, second.module);
        stream.WriteBits(6, second.jack);
    }
}

void CMCableDump::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    area_ = stream.ReadBit() ? 1 : 0;
    // Cables are appended to those already held; kMaxCables is not applied to the count read.
    const uint8_t count = stream.ReadAlignedByte();
    for (uint8_t i = 0; i < count; ++i) {
        CCableDumpEntry cable;
        cable.colour = ClampCableColor(stream.ReadBits(3));
        cable.end1.module = stream.ReadBits(7);
        cable.end1.jack = stream.ReadBits(6);
        cable.end1.direction = stream.ReadBit() ? 1 : 0;
        cable.end2.module = stream.ReadBits(7);
        cable.end2.jack = stream.ReadBits(6);
        // The dump has no direction bit for the second end, so it is read as an input, matching
        // Write putting any output end first.
        cable.end2.direction = 0;
        cables_.push_back(cable);
    }
}

void CMCableDump::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyCableDump(*this);
}

void CMCableDump::WriteToPatchFile(CPatchFileWriterInterface& writer) const
{
    writer.WriteCableDumpSection(*this);
}

// --- readers of the commands (the editor only sends them; a simulated
// synthesizer reads them)

namespace {

JackAddress ReadCableEnd(CMIDIInStream& stream)
{
    JackAddress jack;
    jack.module = stream.ReadAlignedByte();
    const uint8_t jackByte = stream.ReadAlignedByte();
    // The low six bits are the jack and bit 0x40 the direction, the inverse of WriteJackByte: 0x45
    // reads as jack 5, direction 1.
    jack.jack = jackByte & 0x3F;
    jack.direction = (jackByte & 0x40) != 0 ? 1 : 0;
    return jack;
}

void ReadCableEnds(CMIDIInStream& stream, CMCableABC& cable)
{
    cable.end1 = ReadCableEnd(stream);
    cable.end2 = ReadCableEnd(stream);
}

} // namespace

void CMCableConnect::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    stream.SkipBits(3);
    // A set removal bit reads as removal 0, as Write encodes it.
    removal = stream.ReadBit() ? 0 : 1;
    area = stream.ReadBit() ? 1 : 0;
    colour = ClampCableColor(stream.ReadBits(3));
    ReadCableEnds(stream, *this);
}

void CMCableDelete::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    stream.SkipBits(6);
    removal = stream.ReadBit() ? 0 : 1;
    area = stream.ReadBit() ? 1 : 0;
    ReadCableEnds(stream, *this);
}

void CMCableRecolor::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    stream.SkipBits(4);
    area = stream.ReadBit() ? 1 : 0;
    colour = ClampCableColor(stream.ReadBits(3));
    ReadCableEnds(stream, *this);
}
