/*
 * Writes and reads the assignment molecules (knob, controller and morph assignments and removals)
 * and the dumps of the controller, knob and morph maps as bit fields of a molecule stream. Every
 * Write opens with WriteMoleculeHeader and every Read with ReadMoleculeId, then both sides handle
 * the same fields in the same order and widths, so a change to one side of a type needs the same
 * change to the other. ApplyToPatch hands each molecule to its own method of the patch interface,
 * and the dumps also hand themselves to the patch-file writer.
 */
#include "synth/molecules/AssignMolecules.h"

#include "synth/protocol/MIDIStream.h"
#include "synth/protocol/StoredBytes.h"
#include "synth/molecules/MoleculeFields.h"
#include "synth/molecules/PatchApplyInterface.h"
#include "synth/molecules/PatchFileWriterInterface.h"

#include <algorithm>

namespace {

// A map entry's parameter: 2 bits area, 7 bits module, 7 bits parameter.
void WriteMapAddress(CMIDIOutStream& stream, const ParamAddress& address)
{
    // A map address takes 16 bits with no byte alignment; ReadMapAddress reads the same three
    // fields in this order, and the entries of both map dumps rely on that width.
    stream.WriteBits(2, static_cast<uint32_t>(address.location));
    stream.WriteBits(7, address.module);
    stream.WriteBits(7, address.param);
}

ParamAddress ReadMapAddress(CMIDIInStream& stream)
{
    ParamAddress address;
    // The two area bits go through ToAreaIndex instead of being stored as read.
    address.location = ToAreaIndex(stream.ReadBits(2));
    address.module = stream.ReadBits(7);
    address.param = stream.ReadBits(7);
    return address;
}

} // namespace

// --- knob and controller assignments

void CMKnobAssign::Write(CMIDIOutStream& stream) const
{
    // Module and parameter take whole bytes; then a pad bit, the 2-bit area and the 5-bit knob
    // share one byte (1 + 2 + 5 = 8), so the knob field holds 0 to 31.
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    stream.WriteAlignedByte(address.module);
    stream.WriteAlignedByte(address.param);
    stream.WriteZeroBits(1);
    stream.WriteBits(2, static_cast<uint32_t>(address.location));
    stream.WriteBits(5, knob);
}

void CMKnobAssign::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    address.module = stream.ReadAlignedByte();
    address.param = stream.ReadAlignedByte();
    // Skips the pad bit Write sets to zero; the field order must match Write exactly.
    stream.SkipBits(1);
    address.location = ToAreaIndex(stream.ReadBits(2));
    knob = stream.ReadBits(5);
}

void CMKnobAssign::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyKnobAssign(*this);
}

void CMKnobDeassign::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    // Three pad bits plus the 5-bit knob fill the single byte after the header.
    stream.WriteZeroBits(3);
    stream.WriteBits(5, knob);
}

void CMKnobDeassign::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    stream.SkipBits(3);
    knob = stream.ReadBits(5);
}

void CMKnobDeassign::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyKnobDeassign(*this);
}

void CMCtrlAssign::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    // Unlike the knob assignment, the area here takes a whole byte ahead of module and parameter;
    // a pad bit and the 7-bit controller (0 to 127) then fill one byte.
    stream.WriteAlignedByte(static_cast<uint8_t>(address.location));
    stream.WriteAlignedByte(address.module);
    stream.WriteAlignedByte(address.param);
    stream.WriteZeroBits(1);
    stream.WriteBits(7, controller);
}

void CMCtrlAssign::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    // ReadAreaByte reads the whole area byte and maps it through ToAreaIndex.
    address.location = ReadAreaByte(stream);
    address.module = stream.ReadAlignedByte();
    address.param = stream.ReadAlignedByte();
    stream.SkipBits(1);
    controller = stream.ReadBits(7);
}

void CMCtrlAssign::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyCtrlAssign(*this);
}

void CMCtrlDeassign::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    // One pad bit and the 7-bit controller make one byte.
    stream.WriteZeroBits(1);
    stream.WriteBits(7, controller);
}

void CMCtrlDeassign::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    stream.SkipBits(1);
    controller = stream.ReadBits(7);
}

void CMCtrlDeassign::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyCtrlDeassign(*this);
}

// --- morph assignments

void CMMorphAssign::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    // Six pad bits, a bit set when removal is 0 (so a set bit means no removal) and a bit set only
    // for location 1 fill one byte; the range follows as a magnitude byte and a sign byte.
    stream.WriteZeroBits(6);
    stream.WriteBit(removal == 0);
    stream.WriteBit(address.location == 1);
    stream.WriteAlignedByte(address.module);
    stream.WriteAlignedByte(address.param);
    stream.WriteAlignedByte(group);
    WriteMorphRange(stream, range);
}

void CMMorphAssign::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyMorphAssign(*this);
}

void CMMorphKeyboardAssign::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    stream.WriteAlignedByte(group);
    stream.WriteAlignedByte(assignment);
}

void CMMorphKeyboardAssign::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyMorphKeyboardAssign(*this);
}

// --- controller map

bool CMCtrlMapDump::AddAssignment(ParamAddress address, uint8_t controller)
{
    // Refuses the entry once kMaxEntries are held and leaves the list unchanged; an address
    // already present is not looked for, so a repeat is appended as a second entry.
    if (entries_.size() >= kMaxEntries)
        return false;
    entries_.push_back({address, controller});
    return true;
}

void CMCtrlMapDump::Write(CMIDIOutStream& stream) const
{
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 0);
    // A 7-bit count, then per entry a 7-bit controller and a 16-bit address, 23 bits each with no
    // alignment: two entries take 7 + 46 = 53 bits after the header.
    stream.WriteBits(7, static_cast<uint32_t>(entries_.size()));
    for (const CCtrlMapEntry& entry : entries_) {
        stream.WriteBits(7, entry.controller);
        WriteMapAddress(stream, entry.address);
    }
}

void CMCtrlMapDump::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    // Entries are appended to those already held, so a dump is meant to be read into an empty one;
    // the 7-bit count is at most 127 and kMaxEntries is not applied here.
    const uint8_t count = stream.ReadBits(7);
    for (uint8_t i = 0; i < count; ++i) {
        CCtrlMapEntry entry;
        // A controller number above kNoController is read as kNoController.
        entry.controller = std::min(stream.ReadBits(7), kNoController);
        entry.address = ReadMapAddress(stream);
        entries_.push_back(entry);
    }
}

void CMCtrlMapDump::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyCtrlMapDump(*this);
}

void CMCtrlMapDump::WriteToPatchFile(CPatchFileWriterInterface& writer) const
{
    writer.WriteCtrlMapDumpSection(*this);
}

// --- knob map

void CMKnobMapDump::SetAssignment(uint8_t knob, ParamAddress address)
{
    // A knob index of kKnobCount or more is ignored.
    if (knob < kKnobCount)
        knobs_[knob] = address;
}

ParamAddress CMKnobMapDump::GetAssignment(uint8_t knob) const
{
    // When IsAssigned says no, the all-zero address is returned instead of what the array holds.
    return IsAssigned(knob) ? knobs_[knob] : ParamAddress{0, 0, 0};
}

int CMKnobMapDump::CountAssigned() const
{
    // Counts knobs with a nonzero module, the same test Write uses for its presence bit.
    return static_cast<int>(
        std::count_if(knobs_.begin(), knobs_.end(), [](const ParamAddress& a) { return a.module != 0; }));
}

void CMKnobMapDump::Write(CMIDIOutStream& stream) const
{
    // Each knob gets one presence bit, followed by its 16-bit address only when its module is
    // nonzero; with 3 knobs set the body is kKnobCount + 48 bits.
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 1);
    for (const ParamAddress& address : knobs_) {
        const bool assigned = address.module != 0;
        stream.WriteBit(assigned);
        if (assigned)
            WriteMapAddress(stream, address);
    }
}

void CMKnobMapDump::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    // Every knob is overwritten, so Read replaces the whole map; a clear presence bit gives the
    // all-zero address.
    for (ParamAddress& address : knobs_)
        address = stream.ReadBit() ? ReadMapAddress(stream) : ParamAddress{0, 0, 0};
}

void CMKnobMapDump::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyKnobMapDump(*this);
}

void CMKnobMapDump::WriteToPatchFile(CPatchFileWriterInterface& writer) const
{
    writer.WriteKnobMapDumpSection(*this);
}

// --- morph map

bool CMMorphMapDump::AddAssignment(ParamAddress address, uint8_t group, int32_t range)
{
    // Refuses the entry when the list is full or the group is kGroupCount or more; the range is
    // kept as int8_t, the width of the signed 8-bit field Write sends.
    if (entries_.size() >= kMaxEntries || group >= kGroupCount)
        return false;
    entries_.push_back({address, group, static_cast<int8_t>(range)});
    return true;
}

void CMMorphMapDump::SetKeyboardAssignment(uint8_t group, uint8_t assignment)
{
    // A group out of range is ignored; the value is stored after KeyboardAssignFromFile, which
    // Write applies again when sending.
    if (group < kGroupCount)
        keyboard_[group] = KeyboardAssignFromFile(assignment);
}

uint8_t CMMorphMapDump::GetKeyboardAssignment(uint8_t group) const
{
    return group < kGroupCount ? keyboard_[group] : 0;
}

void CMMorphMapDump::SetGroupValue(uint8_t group, uint8_t value)
{
    // Clamped so the value fits the 7-bit field Write sends: 200 is kept as 127. An out-of-range
    // group is ignored.
    if (group < kGroupCount)
        values_[group] = std::min<uint8_t>(value, 127);
}

uint8_t CMMorphMapDump::GetGroupValue(uint8_t group) const
{
    return group < kGroupCount ? values_[group] : 0;
}

void CMMorphMapDump::Write(CMIDIOutStream& stream) const
{
    // One 7-bit value per group, one 2-bit keyboard assignment per group, a 5-bit entry count,
    // then 25 bits per entry (location 1, module 7, parameter 7, group 2, signed range 8): three
    // entries take 75 bits after the count.
    stream.WriteMoleculeHeader(kId, CMIDIOutStream::kKindPlain, 0);
    for (const uint8_t value : values_)
        stream.WriteBits(7, value);
    for (const uint8_t assignment : keyboard_)
        stream.WriteBits(2, KeyboardAssignFromFile(assignment));
    stream.WriteBits(5, static_cast<uint32_t>(entries_.size()));
    for (const CMorphMapEntry& entry : entries_) {
        // Only location 1 sets the bit, so an entry's location travels as 0 or 1.
        stream.WriteBit(entry.address.location == 1);
        stream.WriteBits(7, entry.address.module);
        stream.WriteBits(7, entry.address.param);
        stream.WriteBits(2, entry.group);
        stream.WriteSignedBits(8, entry.range);
    }
}

void CMMorphMapDump::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    for (uint8_t& value : values_)
        value = stream.ReadBits(7);
    for (uint8_t& assignment : keyboard_)
        assignment = KeyboardAssignFromFile(stream.ReadBits(2));
    // The 5-bit count is at most 31; entries are appended to those already held and kMaxEntries is
    // not applied.
    const uint8_t count = stream.ReadBits(5);
    for (uint8_t i = 0; i < count; ++i) {
        CMorphMapEntry entry;
        entry.address.location = stream.ReadBit() ? 1 : 0;
        entry.address.module = stream.ReadBits(7);
        entry.address.param = stream.ReadBits(7);
        entry.group = stream.ReadBits(2);
        entry.range = stream.ReadSignedBits(8);
        entries_.push_back(entry);
    }
}

void CMMorphMapDump::ApplyToPatch(CPatchApplyInterface& patch) const
{
    patch.ApplyMorphMapDump(*this);
}

void CMMorphMapDump::WriteToPatchFile(CPatchFileWriterInterface& writer) const
{
    writer.WriteMorphMapDumpSection(*this);
}

// --- readers of the morph commands (the editor only sends them; a
// simulated synthesizer reads them)

void CMMorphAssign::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    stream.SkipBits(6);
    // A set removal bit reads as removal 0, the inverse of how Write encodes it.
    removal = stream.ReadBit() ? 0 : 1;
    address.location = stream.ReadBit() ? 1 : 0;
    address.module = stream.ReadAlignedByte();
    address.param = stream.ReadAlignedByte();
    group = stream.ReadAlignedByte();
    range = ReadMorphRange(stream);
}

void CMMorphKeyboardAssign::Read(CMIDIInStream& stream)
{
    stream.ReadMoleculeId();
    group = stream.ReadAlignedByte();
    assignment = stream.ReadAlignedByte();
}
