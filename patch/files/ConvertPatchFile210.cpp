/*
 * Turns a version 2.10 patch file into the dumps a 3.0 file fills, in two steps that must run in
 * order. Convert walks the section headings, reads key=value pairs through ReadKey210 and
 * ForEachKey, writes header, morph, voice and notes data straight into the dumps, and collects
 * modules, cables, controller and knob entries and module types in members. ResolveAssignments
 * runs last in Convert, because an assignment needs its module's type. ConvertMaps then reshapes
 * each collected module's parameters to the 3.0 layout and adds modules, parameters and cables to
 * area 1. Values out of range throw; a read that fails sets broken_ and ends the reading.
 */
#include "patch/files/ConvertPatchFile210.h"

#include "patch/files/detail/GuardedFileStep.h"

#include "framework/base/Exceptions.h"
#include "patch/files/PatchFileDumps.h"
#include "synth/protocol/ModuleTypeInfo.h"
#include "synth/files/SectionedTextFile.h"
#include "synth/files/XFileBase.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <string_view>

namespace {

// A P value above this makes the file corrupt.
constexpr uint8_t kMaxParamValue = 127;
// Cable colours read from the file are capped at this value, so any larger colour becomes this
// one.
constexpr uint32_t kNoCableColour = 6;
// Knob numbers above this are folded onto it in ResolveAssignments.
constexpr uint8_t kMaxKnob210 = 23;
// Controller numbers up to this one become controller assignments; the two keyboard numbers below
// become keyboard assignments, and every other number is dropped.
constexpr uint32_t kMaxController = 120;
constexpr uint32_t kKeyboardNoteController = 126;
constexpr uint32_t kKeyboardVelocityController = 127;

// A type and a parameter index, for the tables of the 3.0 conversion.
struct CTypeRule {
    uint8_t type;
    uint8_t first;
    uint8_t last;
};

// 2.10 parameters that held three positions became a two-way choice plus a
// new last parameter.
constexpr CTypeRule kTwoWaySplits[] = {
    {4, 1, 1},  {5, 1, 1},  {7, 4, 4},  {8, 3, 3},  {14, 2, 2}, {24, 2, 2},  {26, 2, 2},
    {51, 0, 0}, {79, 0, 0}, {80, 2, 2}, {88, 0, 0}, {92, 5, 5}, {107, 3, 3},
};

// Switches whose sense was reversed.
constexpr CTypeRule kInversions[] = {
    {9, 5, 5},    {10, 4, 4}, {11, 3, 3}, {12, 3, 3}, {13, 3, 3},
    {58, 15, 15}, {85, 4, 4}, {95, 6, 6}, {96, 3, 3}, {106, 18, 23},
};

// How many parameters a "B" bit set unfolds into, by type.
struct CBitSetRule {
    uint8_t type;
    uint8_t count;
};
// A B key of a type not listed here adds no parameters at all.
constexpr CBitSetRule kBitSets[] = {{15, 3}, {90, 3}, {17, 32}, {91, 1}, {106, 5}, {108, 2}};

// How far indices from 32 up move down, by type.
struct CIndexShift {
    uint8_t type;
    uint8_t shift;
};
constexpr CIndexShift kIndexShifts[] = {{15, 14}, {90, 14}, {91, 14}, {17, 28}, {106, 13}, {108, 15}};

// Linear search that returns the first entry for the type, or nullptr when the table has none,
// which callers read as "the rule does not apply".
template <class TRule> const TRule* FindRule(const auto& table, uint8_t type)
{
    const auto found =
        std::find_if(std::begin(table), std::end(table), [type](const TRule& r) { return r.type == type; });
    return found == std::end(table) ? nullptr : &*found;
}

// Throws a copy of failure, so reading can report Corrupt and ConvertMaps ConversionProblem
// through the same check.
void Require(bool accepted, const XFileBase& failure)
{
    if (!accepted)
        throw failure;
}

bool IsKeyBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

using HeaderSetter = void (*)(CSectionedTextFile&, CPatchHeader&);
struct CHeaderKey {
    std::string_view key;
    HeaderSetter set;
};
// Each setter reads its own value from the file. Sustain, and any key not listed, leave their
// value unread; the next ReadKey210 passes over it because it keeps only the last word before the
// '='.
constexpr CHeaderKey kHeaderKeys[] = {
    {"KbRangeMin", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetKbRangeMin(f.ReadLowByte()); }},
    {"KbRangeMax", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetKbRangeMax(f.ReadLowByte()); }},
    {"VelRangeMin", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetVelRangeMin(f.ReadLowByte()); }},
    {"VelRangeMax", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetVelRangeMax(f.ReadLowByte()); }},
    {"BendRange", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetBendRange(f.ReadLowByte()); }},
    {"PMTime", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetPMTime(f.ReadLowByte()); }},
    {"Voices", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetVoices(f.ReadLowByte()); }},
    {"PMMode", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetPMMode(f.ReadSigned() == 1 ? 1 : 0); }},
    {"OctShift", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetOctShift(f.ReadLowByte() - 2); }},
    {"Retrig", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetRetrig(f.ReadBool()); }},
    {"Sustain", [](CSectionedTextFile&, CPatchHeader&) {}},
    {"Cable0", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetCableVisible(0, f.ReadBool()); }},
    {"Cable1", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetCableVisible(1, f.ReadBool()); }},
    {"Cable2", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetCableVisible(2, f.ReadBool()); }},
    {"Cable3", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetCableVisible(3, f.ReadBool()); }},
    {"Morph0", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetMorph(0, f.ReadBool()); }},
    {"Morph1", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetMorph(1, f.ReadBool()); }},
    {"Morph2", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetMorph(2, f.ReadBool()); }},
    {"Morph3", [](CSectionedTextFile& f, CPatchHeader& h) { h.SetMorph(3, f.ReadBool()); }},
};

} // namespace

// Indices below 32, and every index of a type without a shift rule, pass unchanged; for type 17,
// index 40 becomes 40 - 28 = 12.
uint8_t ConvertParamIndex210(uint8_t typeId, uint8_t index)
{
    const CIndexShift* const shift = FindRule<CIndexShift>(kIndexShifts, typeId);
    return index >= 32 && shift != nullptr ? static_cast<uint8_t>(index - shift->shift) : index;
}

// ---- reading

bool ConvertPatchFile210::ReadKey210(std::string& key)
{
    std::string text;
    // Returns false only when no '=' could be read; the key then keeps its old text.
    if (!file_.ReadThrough('=', text))
        return false;
    // The key is the last run of non-blank characters in the text before the '=': trailing blanks
    // are trimmed, then the start is found by walking back to the previous blank, so an unread
    // value and line break in front are dropped. For "7\r\nColumn " the key is "Column"; all-blank
    // text gives an empty key.
    size_t end = text.size();
    while (end > 0 && IsKeyBlank(text[end - 1]))
        --end;
    size_t start = end;
    while (start > 0 && !IsKeyBlank(text[start - 1]))
        --start;
    key.assign(text, start, end - start);
    return true;
}

template <class FHandleKey> void ConvertPatchFile210::ForEachKey(FHandleKey handle)
{
    std::string key;
    // Stops at the section's end, the file's end or the first failed read; a failure is recorded
    // in broken_ after the loop, though a handler returning false ends the walk without that
    // check.
    while (!file_.Failed() && !file_.AtSectionEnd() && !file_.AtEnd()) {
        if (!ReadKey210(key))
            break;
        if (!handle(key))
            return;
    }
    if (file_.Failed())
        broken_ = true;
}

// Parses the decimal digits after the first skip characters and accepts the key only when they run
// to its end and fit in 32 bits: with skip 1, "M12" gives 12, while "M", "M12a" and "M-1" are
// refused.
bool ConvertPatchFile210::KeyNumber(const std::string& key, size_t skip, uint32_t& number)
{
    if (key.size() <= skip)
        return false;
    const char* const end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data() + skip, end, number);
    return error == std::errc() && stop == end;
}

// A failed read does not throw: it marks the file broken and leaves the failure set, which ends
// the key loops and the section loop in Convert.
bool ConvertPatchFile210::Complete()
{
    if (!file_.Failed())
        return true;
    broken_ = true;
    return false;
}

void ConvertPatchFile210::Convert(CPatchFileDumps& dumps, std::string& notes)
{
    GuardedFileStep(XFileBase::Corrupt(), [&] {
        ReadHeader(dumps);
        std::string line;
        // Each line compared below is a section heading; headings not listed are passed over, and
        // a failed read ends the walk, leaving the rest of the file unread.
        while (!file_.Failed() && file_.ReadLastLineOfSection(line)) {
            uint32_t number = 0;
            if (line.size() > 1 && std::string_view(line).substr(1).starts_with("Module ")) {
                // The digits start after the first character and "Module "; from_chars stops at
                // the closing bracket, so "[Module 12]" gives 12, and only a line without a
                // leading digit there is refused.
                const std::string_view digits = std::string_view(line).substr(8);
                const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
                Require(error == std::errc(), XFileBase::Corrupt());
                ReadModuleSection(number, dumps);
            } else if (line == "[Controllers]") {
                ReadAssignments(controllers_);
            } else if (line == "[Morphs]") {
                ReadMorphs(dumps);
            } else if (line == "[Knobs]") {
                ReadAssignments(knobs_);
            } else if (line == "[Voices]") {
                ReadVoices(dumps);
            } else if (line == "[Notes]") {
                ReadNotes(notes);
            }
        }
        // Runs after the loop because an assignment may name a module whose section comes later.
        ResolveAssignments(dumps);
    });
}

void ConvertPatchFile210::ReadHeader(CPatchFileDumps& dumps)
{
    CPatchHeader& header = dumps.header->GetHeader();
    ForEachKey([&](const std::string& key) {
        // A key given twice is set twice, the later value winning.
        for (const CHeaderKey& entry : kHeaderKeys) {
            if (entry.key == key)
                entry.set(file_, header);
        }
        return true;
    });
    // The 2.10 header has no keys for these two, so they get fixed values.
    header.SetCommonRetrig(0);
    header.SetSplitPosition(4000);
}

void ConvertPatchFile210::ReadModuleSection(uint32_t number, CPatchFileDumps& dumps)
{
    // Module numbers outside 1..127 throw before anything of the section is kept.
    Require(number >= 1 && number <= 127, XFileBase::Corrupt());
    CModule210 module;
    module.index = static_cast<uint8_t>(number);
    std::string key;
    std::string name;
    // The first four values by their order only: type, name, column, row.
    ReadKey210(key);
    module.type = file_.ReadLowByte();
    ReadKey210(key);
    name = file_.ReadRestOfLine();
    ReadKey210(key);
    module.column = file_.ReadLowByte();
    ReadKey210(key);
    module.row = file_.ReadLowByte();
    // A failed read among the first four values drops the whole module, with its type entry and
    // its name.
    if (!Complete())
        return;
    // The morph module is accepted without being a known type and gets no name; its parameters
    // become morph group values in ConvertMaps.
    const bool morphModule = module.type == kMorphModuleType;
    Require(morphModule || GetModuleTypeInfo().HasType(module.type), XFileBase::Corrupt());
    // A module whose index is not below kTypeTableSize gets no entry in types_.
    if (module.index < kTypeTableSize)
        types_[module.index] = module.type;
    if (!morphModule)
        Require(dumps.names[1]->AddName(module.index, name), XFileBase::Corrupt());

    const CBitSetRule* const bitSet = FindRule<CBitSetRule>(kBitSets, module.type);
    ForEachKey([&](const std::string& key) {
        // P values are appended in file order, so the n-th P key becomes parameter n whatever
        // number its key carries.
        if (key.starts_with('P')) {
            const int32_t value = file_.ReadSigned();
            if (Complete()) {
                Require(value >= 0 && value <= kMaxParamValue, XFileBase::Corrupt());
                module.params.push_back(static_cast<uint8_t>(value));
            }
        } else if (key.starts_with('B')) {
            // Unfolds the low bits, lowest first, into as many parameters as the type's rule
            // gives: for type 15 (three bits) the value 5 appends 1, 0, 1.
            const uint32_t bits = file_.ReadUnsigned();
            for (uint8_t i = 0; Complete() && bitSet != nullptr && i < bitSet->count; ++i)
                module.params.push_back((bits >> i) & 1);
        } else if (uint32_t jack = 0; key.starts_with('I') && KeyNumber(key, 2, jack) && jack <= 0xFF) {
            CCable210 cable{0, module.index, static_cast<uint8_t>(jack), 0, 0};
            const int32_t source = file_.ReadSigned();
            std::string next;
            ReadKey210(next);
            cable.sourceJack = file_.ReadLowByte();
            ReadKey210(next);
            // A colour of 9, for example, becomes 6.
            cable.colour = static_cast<uint8_t>(std::min(file_.ReadUnsigned(), kNoCableColour));
            if (Complete()) {
                // The source module must lie in 1..127; a failed read drops the cable instead.
                Require(source >= 1 && source <= 127, XFileBase::Corrupt());
                cable.sourceModule = static_cast<uint8_t>(source);
                cables_.push_back(cable);
            }
        }
        return true;
    });
    // The module is kept even when a later key failed, with the parameters read up to there.
    modules_.push_back(std::move(module));
}

void ConvertPatchFile210::ReadAssignments(std::vector<CAssignment210>& assignments)
{
    ForEachKey([&](const std::string& key) {
        CAssignment210 entry;
        // Only keys of the form M<number> start an entry, the number being the controller or knob;
        // the value after it is the module and the next value, by order, the parameter.
        if (!key.starts_with('M') || !KeyNumber(key, 1, entry.number))
            return true;
        entry.module = file_.ReadLowByte();
        std::string next;
        ReadKey210(next);
        entry.param = file_.ReadLowByte();
        // An entry with a failed read is dropped.
        if (Complete())
            assignments.push_back(entry);
        return true;
    });
}

void ConvertPatchFile210::ReadMorphs(CPatchFileDumps& dumps)
{
    ForEachKey([&](const std::string& key) {
        // Unlike ReadAssignments, the digits after M are not parsed.
        if (!key.starts_with('M'))
            return true;
        std::string next;
        const uint8_t module = file_.ReadLowByte();
        ReadKey210(next);
        const uint8_t param = file_.ReadLowByte();
        ReadKey210(next);
        const int32_t group = file_.ReadSigned();
        ReadKey210(next);
        // A negative group is passed over like one past the last, and a failed read drops the
        // entry.
        const int32_t range = file_.ReadSigned();
        // Group 4 and above: not assigned.
        if (Complete() && group >= 0 && group < CMMorphMapDump::kGroupCount)
            Require(dumps.morphs->AddAssignment(ParamAddress{1, module, param}, static_cast<uint8_t>(group), range),
                    XFileBase::Corrupt());
        return true;
    });
}

void ConvertPatchFile210::ReadVoices(CPatchFileDumps& dumps)
{
    CMCurrentNotesDump& notes = *dumps.notes;
    uint32_t values = 0;
    ForEachKey([&](const std::string&) {
        const uint32_t packed = file_.ReadUnsigned();
        if (!Complete())
            return true;
        // The packed value holds one byte per field, lowest first: 0x00403C gives 0x3C, 0x40 and
        // 0x00.
        const CNoteEntry entry{static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
                               static_cast<uint8_t>((packed >> 16) & 0xFF)};
        // The first value is the first entry; the dump's table holds 32 more.
        if (values == 0)
            notes.SetFirstEntry(entry);
        else if (values <= CMCurrentNotesDump::kMaxEntries)
            notes.SetEntry(static_cast<uint8_t>(values - 1), entry);
        ++values;
        return true;
    });
    // The count leaves out the first value and is held to 1..kMaxEntries: five values give 4,
    // while none or one still give 1.
    const uint32_t count = std::clamp<uint32_t>(values > 0 ? values - 1 : 0, 1, CMCurrentNotesDump::kMaxEntries);
    notes.SetCount(static_cast<uint8_t>(count));
}

void ConvertPatchFile210::ReadNotes(std::string& notes)
{
    std::string key;
    // Without a Count key the section is skipped; Complete only records a failed read.
    if (!ReadKey210(key) || key != "Count") {
        Complete();
        return;
    }
    const int32_t count = file_.ReadSigned();
    // A negative count reads nothing; each line takes one key and then the rest of its line,
    // followed by a CR, so the notes end with a CR.
    for (int32_t i = 0; i < count && Complete(); ++i) {
        if (!ReadKey210(key))
            break;
        notes += file_.ReadRestOfLine();
        notes += '\r';
    }
    Complete();
}

void ConvertPatchFile210::ResolveAssignments(CPatchFileDumps& dumps)
{
    // Each entry's module type is known only once every module section is read.
    const auto address = [this](const CAssignment210& entry) {
        const uint8_t type = TypeOf(entry.module);
        const uint8_t param = ConvertParamIndex210(type, entry.param);
        // Assignments to the morph module go to location 2, module 1; all others to location 1
        // with the module's own index.
        return type == kMorphModuleType ? ParamAddress{2, 1, param} : ParamAddress{1, entry.module, param};
    };
    for (const CAssignment210& entry : controllers_) {
        // A controller assignment the dump refuses makes the file corrupt.
        if (entry.number <= kMaxController) {
            Require(dumps.controllers->AddAssignment(address(entry), static_cast<uint8_t>(entry.number)),
                    XFileBase::Corrupt());
        } else if (entry.number == kKeyboardNoteController || entry.number == kKeyboardVelocityController) {
            // The entry's parameter is taken as the morph group; the note controller sets it to 2,
            // the velocity controller to 1.
            dumps.morphs->SetKeyboardAssignment(entry.param, entry.number == kKeyboardNoteController ? 2 : 1);
        }
    }
    for (const CAssignment210& entry : knobs_) {
        // Knob numbers are capped, so knob 30 is assigned to knob 23.
        const uint8_t knob = static_cast<uint8_t>(std::min<uint32_t>(entry.number, kMaxKnob210));
        dumps.knobs->SetAssignment(knob, address(entry));
    }
}

// ---- the 3.0 shape

void ConvertPatchFile210::ConvertMaps(CPatchFileDumps& dumps)
{
    // Errors here throw ConversionProblem rather than Corrupt. Each module's params are changed in
    // place, so this runs once, after Convert.
    const XFileBase failure = XFileBase::ConversionProblem();
    GuardedFileStep(failure, [&] {
        for (CModule210& module : modules_) {
            // Rows are doubled and held to 255 (row 3 gives 6, row 200 gives 255); the morph
            // module gets no module entry.
            if (module.type != kMorphModuleType)
                Require(dumps.modules[1]->AddModule(module.index, module.type, module.column,
                                                    static_cast<uint8_t>(std::min(module.row * 2, 255))),
                        failure);
            std::vector<uint8_t>& params = module.params;
            // Modules without parameters keep only their module entry.
            if (params.empty())
                continue;
            if (module.type == kMorphModuleType) {
                // Only the first kGroupCount values count, as the morph group values; any further
                // ones are dropped.
                Require(params.size() >= CMMorphMapDump::kGroupCount, failure);
                for (uint8_t group = 0; group < CMMorphMapDump::kGroupCount; ++group)
                    dumps.morphs->SetGroupValue(group, params[group]);
                continue;
            }
            if (const CTypeRule* split = FindRule<CTypeRule>(kTwoWaySplits, module.type)) {
                // A three-position value is split: 0 stays 0 and appends 1, any other value drops
                // by one and appends 0, so 2 becomes 1 with 0 appended.
                Require(params.size() > split->first, failure);
                const bool wasZero = params[split->first] == 0;
                if (!wasZero)
                    --params[split->first];
                params.push_back(wasZero ? 1 : 0);
            }
            if (const CTypeRule* inversion = FindRule<CTypeRule>(kInversions, module.type)) {
                Require(params.size() > inversion->last, failure);
                // Each index in first..last flips: 0 becomes 1 and any other value 0; for type 106
                // that is indices 18 to 23.
                for (uint8_t k = inversion->first; k <= inversion->last; ++k)
                    params[k] = params[k] == 0 ? 1 : 0;
            }
            // Parameter indices are sent as bytes, so more than 127 parameters are refused.
            Require(params.size() <= 127, failure);
            for (size_t i = 0; i < params.size(); ++i)
                Require(dumps.params[1]->SetParameter(module.index, module.type, static_cast<uint8_t>(i), params[i]),
                        failure);
        }
        for (const CCable210& cable : cables_) {
            JackAddress source{cable.sourceModule, cable.sourceJack, 0};
            // Source jacks from 64 up count as the other direction: 70 becomes jack 6 with
            // direction 1. The destination always has direction 0.
            if (source.jack >= 64) {
                source.jack -= 64;
                source.direction = 1;
            }
            Require(dumps.cables[1]->AddCable(cable.colour, JackAddress{cable.module, cable.jack, 0}, source), failure);
        }
    });
}
