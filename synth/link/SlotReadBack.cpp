/*
 * Reads a slot's patch back from the synthesizer once live edits to it have settled, and sends
 * only what differs from the document. CSlotReadBack keeps, per slot, whether live values went
 * since the last read and when the latest went, plus the one slot whose answer it awaits (asked_).
 * The expected order is NoteLive for each live value, Poll at idle steps, which sends at most one
 * request, then TakeAnswer with the reply. TakeAnswer builds the document's own dumps and lets
 * CCorrections turn the comparison into a packet of edits, which it sends with SendPatchEdit.
 */
#include "synth/link/SlotReadBack.h"

#include "platform/base/MainThread.h"

#include "synth/link/LiveConfirmations.h"
#include "synth/link/SlotPatchInterface.h"
#include "synth/link/Synth.h"
#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/MoleculeFields.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/molecules/PatchMolecules.h"

#include <cassert>
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

namespace {

// The first molecule of type Dump in packet order, or null when the packet has none.
template <class Dump> const Dump* FindDump(const CMoleculePacket& packet)
{
    for (const CMolecule* molecule : packet)
        if (const auto* dump = dynamic_cast<const Dump*>(molecule))
            return dump;
    return nullptr;
}

// Like FindDump, but only a dump of the given area matches.
template <class Dump> const Dump* FindAreaDump(const CMoleculePacket& packet, uint8_t area)
{
    for (const CMolecule* molecule : packet)
        if (const auto* dump = dynamic_cast<const Dump*>(molecule); dump && dump->GetArea() == area)
            return dump;
    return nullptr;
}

// Sort key for morph map entries; tuples compare member by member, so address decides first, then
// group, then range.
auto Key(const CMorphMapEntry& entry)
{
    return std::tuple(entry.address, entry.group, entry.range);
}

auto Key(const CCtrlMapEntry& entry)
{
    return std::tuple(entry.address, entry.controller);
}

// A map's entries in an order of their own: the two sides may list them
// in another.
template <class Entry> std::vector<Entry> Sorted(std::vector<Entry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return Key(a) < Key(b); });
    return entries;
}

// Equal when each group's value and keyboard assignment match and both sides hold the same
// entries, whatever order each lists them in.
bool SameMorphs(const CMMorphMapDump& a, const CMMorphMapDump& b)
{
    for (uint8_t group = 0; group < CMMorphMapDump::kGroupCount; ++group)
        if (a.GetGroupValue(group) != b.GetGroupValue(group) ||
            a.GetKeyboardAssignment(group) != b.GetKeyboardAssignment(group))
            return false;
    return Sorted(a.GetEntries()) == Sorted(b.GetEntries());
}

bool SameKnobs(const CMKnobMapDump& a, const CMKnobMapDump& b)
{
    for (uint8_t knob = 0; knob < CMKnobMapDump::kKnobCount; ++knob)
        if (a.GetAssignment(knob) != b.GetAssignment(knob))
            return false;
    return true;
}

// A cable is its two ends, whichever the dump names first.
bool SameEnds(const CCableDumpEntry& a, const CCableDumpEntry& b)
{
    // For example, a cable listed as (A, B) on one side and (B, A) on the other is the same cable.
    return (a.end1 == b.end1 && a.end2 == b.end2) || (a.end1 == b.end2 && a.end2 == b.end1);
}

const CCableDumpEntry* FindCable(const CMCableDump& dump, const CCableDumpEntry& cable)
{
    const auto& cables = dump.GetCables();
    const auto it = std::find_if(cables.begin(), cables.end(),
                                 [&](const CCableDumpEntry& other) { return SameEnds(other, cable); });
    // The pointer refers into the dump's own cable list.
    return it == cables.end() ? nullptr : &*it;
}

bool SameControllers(const CMCtrlMapDump& a, const CMCtrlMapDump& b)
{
    return Sorted(a.GetEntries()) == Sorted(b.GetEntries());
}

// A header as it travels: its flags go as one bit each.
CPatchHeader AsSent(CPatchHeader header)
{
    // Every nonzero flag becomes 1, so a morph flag held as 2 on one side and 1 on the other
    // compares equal.
    for (uint32_t group = 0; group < CPatchHeader::kMorphCount; ++group)
        header.SetMorph(group, header.GetMorph(group) != 0 ? 1 : 0);
    for (uint32_t colour = 0; colour < CPatchHeader::kCableColourCount; ++colour)
        header.SetCableVisible(colour, header.GetCableVisible(colour) != 0 ? 1 : 0);
    header.SetCommonRetrig(header.GetCommonRetrig() != 0 ? 1 : 0);
    header.SetRetrig(header.GetRetrig() != 0 ? 1 : 0);
    return header;
}

bool SameHeaders(const CMPatchHeaderDump& a, const CMPatchHeaderDump& b)
{
    // Both headers are normalised before comparing, so flags that differ only in their nonzero
    // value are no difference.
    return AsSent(a.GetHeader()) == AsSent(b.GetHeader());
}

const CModuleDumpEntry* FindModule(const CMModuleDump& dump, uint8_t index)
{
    const auto& modules = dump.GetModules();
    const auto it = std::find_if(modules.begin(), modules.end(),
                                 [&](const CModuleDumpEntry& entry) { return entry.index == index; });
    return it == modules.end() ? nullptr : &*it;
}

// A module of the window that the synthesizer does not hold as it is: the
// corrections place it again.
bool PlacedAgain(const CMModuleDump& held, const CModuleDumpEntry& shown)
{
    // True when the synthesizer lacks a module at that index, or holds one of another type there.
    const CModuleDumpEntry* other = FindModule(held, shown.index);
    return other == nullptr || other->type != shown.type;
}

// A module's custom data in a dump: none when the dump does not list it.
std::vector<uint8_t> CustomDataOf(const CMModuleCustomDataDump* dump, uint8_t index)
{
    // A missing dump is taken as no custom data for any module.
    if (dump == nullptr)
        return {};
    const auto it = dump->GetData().find(index);
    return it == dump->GetData().end() ? std::vector<uint8_t>{} : it->second;
}

// What the synthesizer holds (its answer) against what the window shows
// (the document's dumps): the molecules that make the first the second.
class CCorrections {
public:
    // shown is not const because Take moves dumps out of it into the corrections packet.
    CCorrections(const CMoleculePacket& held, CMoleculePacket& shown) : held_(held), shown_(shown) { }

    void AddArea(uint8_t area);
    // A map (or the header) that differs at all goes whole: its dump
    // replaces the held one.
    template <class Dump> void AddMap(bool (*same)(const Dump&, const Dump&));
    void AddName(const std::string& shownName);
    CMoleculePacket& Packet() { return packet_; }

private:
    // Modules the window lacks go; one the synthesizer lacks, or holds of
    // another type, is placed again with the area's dumps.
    bool AddModules(const CMModuleDump& held, const CMModuleDump& shown);
    void AddValues(const CMModuleParamDump& held, const CMModuleParamDump& shown);
    void AddNames(const CMModuleNameDump& held, const CMModuleNameDump& shown);
    // After the modules are placed: each module of the window whose data
    // the synthesizer holds otherwise, or may not hold (placed again).
    void AddCustomData(const CMModuleDump& heldModules, const CMModuleDump& shownModules, uint8_t area);
    void AddCables(const CMCableDump& held, const CMCableDump& shown);
    void Take(const CMolecule* shownDump) { packet_.Append(shown_.Release(*shownDump)); }

    const CMoleculePacket& held_;
    CMoleculePacket& shown_;
    CMoleculePacket packet_;
};

void CCorrections::AddArea(uint8_t area)
{
    const auto* heldModules = FindAreaDump<CMModuleDump>(held_, area);
    const auto* shownModules = FindAreaDump<CMModuleDump>(shown_, area);
    const auto* heldValues = FindAreaDump<CMModuleParamDump>(held_, area);
    const auto* shownValues = FindAreaDump<CMModuleParamDump>(shown_, area);
    const auto* heldNames = FindAreaDump<CMModuleNameDump>(held_, area);
    const auto* shownNames = FindAreaDump<CMModuleNameDump>(shown_, area);
    // If either side lacks any of these six dumps, the whole area is skipped, cables included.
    if (!heldModules || !shownModules || !heldValues || !shownValues || !heldNames || !shownNames)
        return;
    // When any module must be placed again, the window's modules, values and names dumps go whole
    // instead of single edits; deletions and moves already appended stay in front of them.
    if (AddModules(*heldModules, *shownModules)) {
        Take(shownModules);
        Take(shownValues);
        Take(shownNames);
    } else {
        AddValues(*heldValues, *shownValues);
        AddNames(*heldNames, *shownNames);
    }
    // Custom data is compared in both cases, since placing modules again is not taken to carry it.
    AddCustomData(*heldModules, *shownModules, area);
    // After the modules: a cable needs both of its ends placed.
    const auto* heldCables = FindAreaDump<CMCableDump>(held_, area);
    const auto* shownCables = FindAreaDump<CMCableDump>(shown_, area);
    if (heldCables && shownCables)
        AddCables(*heldCables, *shownCables);
}

bool CCorrections::AddModules(const CMModuleDump& held, const CMModuleDump& shown)
{
    const uint8_t area = shown.GetArea();
    // Held modules whose index the window lacks are deleted first.
    for (const CModuleDumpEntry& entry : held.GetModules())
        if (FindModule(shown, entry.index) == nullptr)
            packet_.Append(std::make_unique<CMModuleDelete>(area, entry.index));
    bool placeAgain = false;
    for (const CModuleDumpEntry& entry : shown.GetModules()) {
        // A module that must be placed again gets no move; the caller resends the area's dumps
        // instead.
        if (PlacedAgain(held, entry)) {
            placeAgain = true;
            continue;
        }
        const CModuleDumpEntry* other = FindModule(held, entry.index);
        // other is not null here, because PlacedAgain returned false for this index.
        if (other->column != entry.column || other->row != entry.row)
            packet_.Append(std::make_unique<CMModuleMove>(area, entry.index, entry.column, entry.row));
    }
    return placeAgain;
}

void CCorrections::AddValues(const CMModuleParamDump& held, const CMModuleParamDump& shown)
{
    // Only the window's values are checked: a parameter the synthesizer holds but the window lacks
    // is left as it is.
    for (const auto& [index, module] : shown.GetModules()) {
        const auto it = held.GetModules().find(index);
        for (const auto& [param, value] : module.values) {
            // For example, if the window has module 3, parameter 5 at 64 and the synthesizer holds
            // 60, or lacks the parameter, a change to 64 is appended.
            const bool same = it != held.GetModules().end() && it->second.values.contains(param) &&
                it->second.values.at(param) == value;
            if (!same)
                packet_.Append(std::make_unique<CMParamChange>(shown.GetArea(), index, param, value));
        }
    }
}

void CCorrections::AddNames(const CMModuleNameDump& held, const CMModuleNameDump& shown)
{
    // Names compare as whole entries; a held name the window does not show is never removed.
    for (const CModuleNameEntry& entry : shown.GetNames()) {
        const auto& names = held.GetNames();
        if (std::find(names.begin(), names.end(), entry) == names.end())
            packet_.Append(std::make_unique<CMModuleName>(shown.GetArea(), entry.index, entry.name));
    }
}

void CCorrections::AddCustomData(const CMModuleDump& heldModules, const CMModuleDump& shownModules, uint8_t area)
{
    const auto* held = FindAreaDump<CMModuleCustomDataDump>(held_, area);
    const auto* shown = FindAreaDump<CMModuleCustomDataDump>(shown_, area);
    // Without a held custom data dump, nothing is sent, even when the window has data.
    if (held == nullptr)
        return;
    for (const CModuleDumpEntry& entry : shownModules.GetModules()) {
        std::vector<uint8_t> data = CustomDataOf(shown, entry.index);
        // For a module placed again, its data goes whenever the window has any; otherwise only
        // when it differs, a module missing from either dump counting as empty data.
        if (PlacedAgain(heldModules, entry) ? !data.empty() : data != CustomDataOf(held, entry.index))
            packet_.Append(std::make_unique<CMCustomData>(area, entry.index, std::move(data)));
    }
}

void CCorrections::AddCables(const CMCableDump& held, const CMCableDump& shown)
{
    const uint8_t area = shown.GetArea();
    // Held cables whose ends match no window cable, in either order, are deleted before new ones
    // are connected.
    for (const CCableDumpEntry& cable : held.GetCables())
        if (FindCable(shown, cable) == nullptr)
            packet_.Append(std::make_unique<CMCableDelete>(area, cable.end1, cable.end2, 0));
    for (const CCableDumpEntry& cable : shown.GetCables()) {
        // A cable missing on the synthesizer is connected; one present with another colour is only
        // recoloured.
        const CCableDumpEntry* other = FindCable(held, cable);
        if (other == nullptr)
            packet_.Append(std::make_unique<CMCableConnect>(area, cable.end1, cable.end2, cable.colour, 0));
        else if (other->colour != cable.colour)
            packet_.Append(std::make_unique<CMCableRecolor>(area, cable.end1, cable.end2, cable.colour));
    }
}

template <class Dump> void CCorrections::AddMap(bool (*same)(const Dump&, const Dump&))
{
    // Each side's first dump of the type is compared; if either is missing, nothing is sent for
    // it.
    const Dump* held = FindDump<Dump>(held_);
    const Dump* shown = FindDump<Dump>(shown_);
    if (held != nullptr && shown != nullptr && !same(*held, *shown))
        Take(shown);
}

void CCorrections::AddName(const std::string& shownName)
{
    const auto* held = FindDump<CMPatchNameDump>(held_);
    // The name is cut to kText16 characters as it is sent, so a longer document name that the
    // synthesizer holds cut is no difference.
    const std::string sent = shownName.substr(0, kText16);
    if (held != nullptr && held->name != sent)
        packet_.Append(std::make_unique<CMPatchNameDump>(sent));
}

} // namespace

// An out-of-range slot is ignored; each call moves the slot's due time later, since IsDue measures
// from the latest live value.
void CSlotReadBack::NoteLive(uint8_t slot, uint64_t nowMs)
{
    if (slot >= slots_.size())
        return;
    slots_[slot].liveSince = true;
    slots_[slot].lastLiveMs = nowMs;
}

bool CSlotReadBack::IsPending(const CSynth& synth, uint8_t slot) const
{
    if (slot >= slots_.size())
        return false;
    // asked_ == slot is true only while this slot's answer is awaited.
    return asked_ == slot || (slots_[slot].liveSince && synth.SlotHasPatch(slot));
}

// The caller must pass a slot below slots_.size(); there is no range check. With lastLiveMs 1000,
// the slot is due once nowMs - 1000 reaches kStillMs.
bool CSlotReadBack::IsDue(const CSynth& synth, uint8_t slot, uint64_t nowMs) const
{
    // Once the gesture's confirmation had its time, with nothing of the
    // link under way and the slot's document whole.
    const CSlotState& state = slots_[slot];
    return state.liveSince && nowMs - state.lastLiveMs >= CLiveConfirmations::kStillMs && synth.SlotHasPatch(slot) &&
        !synth.IsSlotLoading(slot);
}

bool CSlotReadBack::Poll(CSynth& synth, uint64_t nowMs)
{
    assert(platform::IsMainThread());
    // Only one read-back is outstanding at a time, and none starts while the synthesizer awaits
    // any other reply; asked_ tests as set even for slot 0.
    if (asked_ || synth.IsWaitingForReply())
        return false;
    // Slots are tried in order and the first due one is asked; later due slots wait for later
    // calls.
    for (uint8_t slot = 0; slot < slots_.size(); ++slot) {
        if (!IsDue(synth, slot, nowMs))
            continue;
        CMoleculePacket packet;
        // Area 1 first, then area 0, the order TakeAnswer also uses.
        for (const uint8_t area : {1, 0}) {
            packet.Append(std::make_unique<CMModuleRequest>(area));
            packet.Append(std::make_unique<CMModuleParamRequest>(area));
            packet.Append(std::make_unique<CMModuleNameRequest>(area));
            packet.Append(std::make_unique<CMModuleCustomDataRequest>(area));
            packet.Append(std::make_unique<CMCableRequest>(area));
        }
        packet.Append(std::make_unique<CMMorphMapRequest>());
        packet.Append(std::make_unique<CMKnobMapRequest>());
        packet.Append(std::make_unique<CMCtrlMapRequest>());
        packet.Append(std::make_unique<CMPatchHeaderRequest>());
        packet.Append(std::make_unique<CMPatchNameRequest>());
        packet.SetSlot(slot);
        // Live values that go while the answer is awaited are read next time.
        slots_[slot].liveSince = false;
        // Set before sending so that TakeAnswer recognises the reply.
        asked_ = slot;
        synth.SendEditDump(packet);
        return true;
    }
    return false;
}

bool CSlotReadBack::TakeAnswer(CSynth& synth, const CMoleculePacket& answer)
{
    // False hands an answer back to the caller when no read-back is awaited.
    if (!asked_)
        return false;
    const uint8_t slot = *asked_;
    // Cleared before the checks, so even a mismatched answer ends the wait and Poll may ask again.
    asked_.reset();
    // Another patch in the slot (its number changed) is taken as usual.
    if (answer.GetSlot() != slot || answer.HasNoNumber() || answer.GetSessionNumber() != synth.GetSlotNumber(slot))
        return false;
    CSlotPatchInterface* patch = synth.GetSlotPatch(slot);
    // The answer is still consumed (true), but nothing is corrected while the slot has no document
    // or is loading.
    if (patch == nullptr || synth.IsSlotLoading(slot))
        return true;
    CMoleculePacket shown;
    // The document's full patch, as it would be sent to a fresh slot, stands for what the window
    // shows.
    patch->BuildPatchDump(shown);
    CCorrections corrections(answer, shown);
    for (const uint8_t area : {1, 0})
        corrections.AddArea(area);
    corrections.AddMap<CMMorphMapDump>(SameMorphs);
    corrections.AddMap<CMKnobMapDump>(SameKnobs);
    corrections.AddMap<CMCtrlMapDump>(SameControllers);
    corrections.AddMap<CMPatchHeaderDump>(SameHeaders);
    corrections.AddName(patch->GetName());
    // When both sides already agree, nothing is sent.
    if (!corrections.Packet().IsEmpty()) {
        corrections.Packet().SetSlot(slot);
        synth.SendPatchEdit(corrections.Packet());
    }
    return true;
}
