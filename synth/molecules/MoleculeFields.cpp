/*
 * Helpers shared by the molecule readers and writers: the bit width of a parameter value, a
 * module-type lookup that throws, and the byte encodings of jack ends, morph ranges and area
 * bytes.
 */
#include "synth/molecules/MoleculeFields.h"

#include "synth/protocol/MIDIStream.h"
#include "synth/protocol/ModuleTypeInfo.h"
#include "synth/protocol/StoredBytes.h"

#include <algorithm>
#include <cstdlib>

uint32_t ParamValueWidth(uint8_t maxValue)
{
    // Gives the smallest width that holds maxValue, from 1 to 7: 0 or 1 gives 1, 5 gives 3, and
    // 127 and 255 both give 7.
    uint32_t bits = 1;
    while (bits < 7 && (maxValue >> bits) != 0)
        ++bits;
    return bits;
}

const CModuleTypeInfoInterface& RequireModuleType(uint8_t typeId)
{
    const CModuleTypeInfoInterface& info = GetModuleTypeInfo();
    if (!info.HasType(typeId))
        throw XMUnknownModuleType();
    return info;
}

void WriteJackByte(CMIDIOutStream& stream, const JackAddress& jack)
{
    stream.WriteAlignedByte(static_cast<uint8_t>((jack.jack & 0x3F) | (jack.IsOutput() ? 0x40 : 0)));
}

void WriteCableEndBytes(CMIDIOutStream& stream, const JackAddress& jack)
{
    stream.WriteAlignedByte(jack.module);
    WriteJackByte(stream, jack);
}

void WriteMorphRange(CMIDIOutStream& stream, int32_t range)
{
    // The magnitude is capped at 255, then a sign byte of 1 marks a negative: -300 goes as 255 and
    // 1 and reads back as -255.
    stream.WriteAlignedByte(static_cast<uint8_t>(std::min(std::abs(range), 255)));
    stream.WriteAlignedByte(range < 0 ? 1 : 0);
}

int32_t ReadMorphRange(CMIDIInStream& stream)
{
    const int32_t magnitude = stream.ReadAlignedByte();
    return stream.ReadAlignedByte() != 0 ? -magnitude : magnitude;
}

uint8_t ReadAreaByte(CMIDIInStream& stream)
{
    return ToAreaIndex(stream.ReadAlignedByte());
}
