/*
 * Converts patches between section text and SimPatch, and moves that text to and from files. The
 * text is split into [Name] ... [/Name] sections. Per-area sections begin with a line holding just
 * the area number; the others are found by name. Most out-of-range numbers are masked or replaced
 * by defaults. A missing or unknown header, a short header line or a parameter outside 0 to 127
 * throws XSimPatchFile instead. Text that IsPatchText210 accepts goes to ReadPatchText210. Writing
 * emits the sections in a fixed order with CRLF line ends, and files are written through an atomic
 * writer.
 */
#include "simulator/SimPatchFile.h"
#include "simulator/SimPatchFile210.h"

#include "platform/system/AtomicFileWriter.h"
#include "platform/system/File.h"
#include "platform/system/FileErrors.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace sim {

namespace {

struct Section {
    std::vector<std::string> lines;
};

using Sections = std::multimap<std::string, Section>;

// getline has already removed the LF; dropping one CR lets CRLF lines match the section markers.
std::string StripLine(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// A section opens on a line "[Name]" (name not empty, not starting with '/') only when none is
// open. It closes only at its matching "[/Name]", so bracketed lines inside belong to it. Lines
// outside any section are dropped. A multimap keeps repeated names, such as one ModuleDump per
// area. Its nodes do not move on insert, so `open` stays valid.
Sections SplitSections(const std::string& text)
{
    Sections sections;
    std::istringstream in(text);
    std::string line;
    Section* open = nullptr;
    std::string openName;
    while (std::getline(in, line)) {
        line = StripLine(line);
        if (open && line == "[/" + openName + "]") {
            open = nullptr;
            continue;
        }
        if (!open && line.size() > 2 && line.front() == '[' && line.back() == ']' && line[1] != '/') {
            openName = line.substr(1, line.size() - 2);
            open = &sections.emplace(openName, Section{})->second;
            continue;
        }
        if (open)
            open->lines.push_back(line);
    }
    return sections;
}

// Reads integers until the first token that is not one: "3 4 x 5" gives {3, 4}.
std::vector<long> Numbers(const std::string& line)
{
    std::istringstream in(line);
    std::vector<long> numbers;
    for (long n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

// The per-area section of that name whose first line is the area flag.
const Section* AreaSection(const Sections& sections, const std::string& name, int area)
{
    // The first line must be exactly the flag. Sections starting "1" and "0" give the second for
    // area 0, and a first line "0 7" matches neither.
    const auto [begin, end] = sections.equal_range(name);
    for (auto it = begin; it != end; ++it)
        if (!it->second.lines.empty() && Numbers(it->second.lines[0]) == std::vector<long>{area})
            return &it->second;
    return nullptr;
}

const Section* FirstSection(const Sections& sections, const std::string& name)
{
    // One section of that name, or null when there is none.
    const auto it = sections.find(name);
    return it == sections.end() ? nullptr : &it->second;
}

void ReadHeader(const Section& s, SimHeader& h)
{
    // rfind at 0 is a prefix test, so the version line need only start with the marker. The second
    // line must then hold at least 23 numbers.
    if (s.lines.size() < 2 || s.lines[0].rfind("Version=Vesk Kandrel patch 3.0", 0) != 0)
        throw XSimPatchFile("File format is not a known Kandrel file");
    const std::vector<long> n = Numbers(s.lines[1]);
    if (n.size() < 23)
        throw XSimPatchFile("File Corrupt");
    // Out-of-range values fall back to defaults rather than failing: a kbMin of 200 becomes 0.
    const auto range = [](long v) { return v >= 0 && v <= 127 ? static_cast<int>(v) : 0; };
    h.kbMin = range(n[0]);
    h.kbMax = range(n[1]);
    h.velMin = range(n[2]);
    h.velMax = range(n[3]);
    h.bendRange = n[4] >= 0 && n[4] <= 24 ? static_cast<int>(n[4]) : 0;
    h.pmTime = range(n[5]);
    h.pmMode = n[6] == 1;
    h.voices = n[7] >= 1 && n[7] <= 32 ? static_cast<int>(n[7]) : 1;
    // A negative split gives 600, and a value above 16383 is capped: 20000 gives 16383.
    h.split = n[8] >= 0 ? static_cast<int>(n[8] > 16383 ? 16383 : n[8]) : 600;
    // The file stores 0 to 4, offset by 2: 3 gives +1, and anything else gives 0. WritePatchText
    // adds the 2 back.
    h.octShift = n[9] >= 0 && n[9] <= 4 ? static_cast<int>(n[9]) - 2 : 0;
    h.retrig = n[10] != 0;
    h.commonRetrig = n[11] != 0;
    for (int i = 0; i < 4; ++i)
        h.morphs[i] = n[12 + i] != 0;
    for (int i = 0; i < 7; ++i)
        h.cables[i] = n[16 + i] != 0;
}

void ReadArea(const Sections& sections, int index, SimArea& area)
{
    if (const Section* s = AreaSection(sections, "ModuleDump", index))
        for (size_t i = 1; i < s->lines.size(); ++i)
            if (const auto n = Numbers(s->lines[i]); n.size() >= 4)
                area.modules[static_cast<int>(n[0] & 0xFF)] = SimModule{static_cast<int>(n[1] & 0xFF),
                                                                        static_cast<int>(n[2] & 0xFF),
                                                                        static_cast<int>(n[3] & 0xFF),
                                                                        {},
                                                                        {},
                                                                        {}};
    if (const Section* s = AreaSection(sections, "CableDump", index))
        for (size_t i = 1; i < s->lines.size(); ++i)
            if (const auto n = Numbers(s->lines[i]); n.size() >= 7) {
                SimCable c;
                // A colour outside 0 to 5 becomes 6.
                c.colour = n[0] >= 0 && n[0] < 6 ? static_cast<int>(n[0]) : 6;
                c.a = {static_cast<int>(n[1] & 0xFF), static_cast<int>(n[2] & 0xFF), n[3] != 0};
                c.b = {static_cast<int>(n[4] & 0xFF), static_cast<int>(n[5] & 0xFF), n[6] != 0};
                area.cables.push_back(c);
            }
    if (const Section* s = AreaSection(sections, "ParameterDump", index))
        for (size_t i = 1; i < s->lines.size(); ++i)
            if (const auto n = Numbers(s->lines[i]); n.size() >= 3) {
                // ParameterDump sets the type again, overriding ModuleDump's.
                SimModule& m = area.modules[static_cast<int>(n[0] & 0xFF)];
                m.type = static_cast<int>(n[1] & 0xFF);
                m.params.clear();
                // n[2] is the count, and reading stops at the count or the line's end, whichever
                // comes first. "4 12 3 10 20" gives module 4 type 12 with params {10, 20}.
                for (long k = 0; k < n[2] && 3 + static_cast<size_t>(k) < n.size(); ++k) {
                    if (n[3 + k] < 0 || n[3 + k] > 127)
                        throw XSimPatchFile("File Corrupt");
                    m.params.push_back(static_cast<int>(n[3 + k]));
                }
            }
    if (const Section* s = AreaSection(sections, "CustomDump", index))
        for (size_t i = 1; i < s->lines.size(); ++i)
            if (const auto n = Numbers(s->lines[i]); n.size() >= 2) {
                SimModule& m = area.modules[static_cast<int>(n[0] & 0xFF)];
                m.custom.clear();
                // The count works the same way as for parameters, and each byte is masked to 8
                // bits.
                for (long k = 0; k < n[1] && 2 + static_cast<size_t>(k) < n.size(); ++k)
                    m.custom.push_back(static_cast<uint8_t>(n[2 + k] & 0xFF));
            }
    if (const Section* s = AreaSection(sections, "NameDump", index))
        for (size_t i = 1; i < s->lines.size(); ++i) {
            const std::string& line = s->lines[i];
            // The name follows the first blank, capped at 16 characters: "7 Lead Osc" names module
            // 7 "Lead Osc". A line with no blank is skipped.
            const size_t blank = line.find(' ');
            if (blank == std::string::npos)
                continue;
            area.modules[std::stoi(line.substr(0, blank)) & 0xFF].name = line.substr(blank + 1, 16);
        }
}

void ReadMaps(const Sections& sections, SimPatch& p)
{
    if (const Section* s = FirstSection(sections, "CurrentNoteDump"); s && !s->lines.empty()) {
        const auto n = Numbers(s->lines[0]);
        // Fewer than 6 numbers leaves the notes as they were. Otherwise three numbers make the
        // first note, then whole triples follow, at most 32. A trailing partial triple is dropped.
        if (n.size() >= 6) {
            p.notes.first = {static_cast<int>(n[0] & 0x7F), static_cast<int>(n[1] & 0x7F),
                             static_cast<int>(n[2] & 0x7F)};
            p.notes.entries.clear();
            for (size_t k = 3; k + 2 < n.size() && p.notes.entries.size() < 32; k += 3)
                p.notes.entries.push_back({static_cast<int>(n[k] & 0x7F), static_cast<int>(n[k + 1] & 0x7F),
                                           static_cast<int>(n[k + 2] & 0x7F)});
        }
    }
    if (const Section* s = FirstSection(sections, "MorphMapDump"); s && !s->lines.empty()) {
        const auto v = Numbers(s->lines[0]);
        for (size_t i = 0; i < 4 && i < v.size(); ++i)
            p.morph.values[i] = static_cast<int>(v[i] & 0x7F);
        const auto a = s->lines.size() > 1 ? Numbers(s->lines[1]) : std::vector<long>{};
        // Five numbers per assignment: area (nonzero gives 1), module, param, group masked to 0 to
        // 3, and range read as a signed byte, so 200 gives -56.
        for (size_t k = 0; k + 4 < a.size(); k += 5)
            p.morph.assigns.push_back(
                {{static_cast<int>(a[k] != 0), static_cast<int>(a[k + 1] & 0xFF), static_cast<int>(a[k + 2] & 0xFF)},
                 static_cast<int>(a[k + 3] & 3),
                 static_cast<int>(static_cast<int8_t>(a[k + 4]))});
    }
    if (const Section* s = FirstSection(sections, "KeyboardAssignment"); s && !s->lines.empty()) {
        const auto v = Numbers(s->lines[0]);
        for (size_t i = 0; i < 4 && i < v.size(); ++i)
            p.morph.keyboard[i] = v[i] >= 0 && v[i] < 3 ? static_cast<int>(v[i]) : 0;
    }
    // A knob or controller area outside 0 to 2 becomes 1.
    const auto location = [](long v) { return v >= 0 && v <= 2 ? static_cast<int>(v) : 1; };
    if (const Section* s = FirstSection(sections, "KnobMapDump"))
        for (const std::string& line : s->lines)
            if (const auto n = Numbers(line); n.size() >= 4 && n[3] >= 0 && n[3] < kKnobCount)
                p.knobs[n[3]] = {true, {location(n[0]), static_cast<int>(n[1] & 0xFF), static_cast<int>(n[2] & 0xFF)}};
    if (const Section* s = FirstSection(sections, "CtrlMapDump"))
        for (const std::string& line : s->lines)
            if (const auto n = Numbers(line); n.size() >= 4 && n[3] >= 0 && n[3] <= 120)
                p.ctrls.push_back({static_cast<int>(n[3]),
                                   {location(n[0]), static_cast<int>(n[1] & 0xFF), static_cast<int>(n[2] & 0xFF)}});
}

// Each number is followed by a space, as in "1 2 3 \r\n"; Numbers reads the trailing blank back
// harmlessly.
void Line(std::ostringstream& out, std::initializer_list<long> numbers)
{
    for (long n : numbers)
        out << n << ' ';
    out << "\r\n";
}

void Begin(std::ostringstream& out, const char* name)
{
    out << '[' << name << "]\r\n";
}
void End(std::ostringstream& out, const char* name)
{
    out << "[/" << name << "]\r\n";
}

} // namespace

SimPatch ReadPatchText(const std::string& text, const std::string& name)
{
    if (IsPatchText210(text))
        return ReadPatchText210(text, name);
    const Sections sections = SplitSections(text);
    const Section* header = FirstSection(sections, "Header");
    // A text without a header gets the same message as an unknown version.
    if (!header)
        throw XSimPatchFile("File format is not a known Kandrel file");
    SimPatch p;
    p.name = name;
    ReadHeader(*header, p.header);
    ReadArea(sections, 1, p.areas[1]);
    ReadArea(sections, 0, p.areas[0]);
    ReadMaps(sections, p);
    // Each stored line gets a trailing CR: lines "a" and "b" give "a\rb\r", which WritePatchText
    // splits on CR again.
    if (const Section* s = FirstSection(sections, "Notes"))
        for (size_t i = 0; i < s->lines.size(); ++i)
            p.text += s->lines[i] + "\r";
    return p;
}

std::string WritePatchText(const SimPatch& p)
{
    std::ostringstream out;
    const SimHeader& h = p.header;
    Begin(out, "Header");
    out << "Version=Vesk Kandrel patch 3.0\r\n";
    // Same order as ReadHeader; octShift goes out with 2 added and the flags as 0 or 1.
    Line(out, {h.kbMin,          h.kbMax,          h.velMin,         h.velMax,
               h.bendRange,      h.pmTime,         h.pmMode ? 1 : 0, h.voices,
               h.split,          h.octShift + 2,   h.retrig ? 1 : 0, h.commonRetrig ? 1 : 0,
               h.morphs[0] != 0, h.morphs[1] != 0, h.morphs[2] != 0, h.morphs[3] != 0,
               h.cables[0] != 0, h.cables[1] != 0, h.cables[2] != 0, h.cables[3] != 0,
               h.cables[4] != 0, h.cables[5] != 0, h.cables[6] != 0});
    End(out, "Header");
    // Begin, the area flag line, the body, End: the layout AreaSection looks for.
    const auto perArea = [&](const char* name, int area, auto body) {
        Begin(out, name);
        Line(out, {area});
        body(p.areas[area]);
        End(out, name);
    };
    for (int area : {1, 0})
        perArea("ModuleDump", area, [&](const SimArea& a) {
            for (const auto& [index, m] : a.modules)
                Line(out, {index, m.type, m.column, m.row});
        });
    // Always one line: the first note's three numbers, then three per entry.
    Begin(out, "CurrentNoteDump");
    for (int v : p.notes.first)
        out << v << ' ';
    for (const SimNote& n : p.notes.entries)
        out << n[0] << ' ' << n[1] << ' ' << n[2] << ' ';
    out << "\r\n";
    End(out, "CurrentNoteDump");
    for (int area : {1, 0})
        perArea("CableDump", area, [&](const SimArea& a) {
            for (const SimCable& c : a.cables)
                Line(out, {c.colour, c.a.module, c.a.jack, c.a.output, c.b.module, c.b.jack, c.b.output});
        });
    for (int area : {1, 0})
        perArea("ParameterDump", area, [&](const SimArea& a) {
            for (const auto& [index, m] : a.modules) {
                // The count precedes the values so the reader knows how many follow.
                out << index << ' ' << m.type << ' ' << m.params.size() << ' ';
                for (int v : m.params)
                    out << v << ' ';
                out << "\r\n";
            }
        });
    // The groups' values are the patch's own, whether or not a morph uses them.
    if (!p.morph.assigns.empty() || p.morph.values != std::array<int, 4>{0, 0, 0, 0}) {
        Begin(out, "MorphMapDump");
        Line(out, {p.morph.values[0], p.morph.values[1], p.morph.values[2], p.morph.values[3]});
        // All assignments go on one line, five numbers each, matching the reader's step of 5.
        for (const SimMorphAssign& m : p.morph.assigns)
            out << m.ref.area << ' ' << m.ref.module << ' ' << m.ref.param << ' ' << m.group << ' ' << m.range << ' ';
        out << "\r\n";
        End(out, "MorphMapDump");
    }
    // Written only when some entry is nonzero.
    if (p.morph.keyboard != std::array<int, 4>{0, 0, 0, 0}) {
        Begin(out, "KeyboardAssignment");
        Line(out, {p.morph.keyboard[0], p.morph.keyboard[1], p.morph.keyboard[2], p.morph.keyboard[3]});
        End(out, "KeyboardAssignment");
    }
    bool anyKnob = false;
    for (const SimKnob& k : p.knobs)
        anyKnob = anyKnob || k.assigned;
    if (anyKnob) {
        Begin(out, "KnobMapDump");
        // The knob index goes last, where ReadMaps expects it.
        for (int knob = 0; knob < kKnobCount; ++knob)
            if (p.knobs[knob].assigned)
                Line(out, {p.knobs[knob].ref.area, p.knobs[knob].ref.module, p.knobs[knob].ref.param, knob});
        End(out, "KnobMapDump");
    }
    if (!p.ctrls.empty()) {
        Begin(out, "CtrlMapDump");
        for (const SimCtrl& c : p.ctrls)
            Line(out, {c.ref.area, c.ref.module, c.ref.param, c.controller});
        End(out, "CtrlMapDump");
    }
    for (int area : {1, 0})
        perArea("CustomDump", area, [&](const SimArea& a) {
            for (const auto& [index, m] : a.modules) {
                // A module without custom bytes gets no line.
                if (m.custom.empty())
                    continue;
                out << index << ' ' << m.custom.size() << ' ';
                for (uint8_t b : m.custom)
                    out << static_cast<int>(b) << ' ';
                out << "\r\n";
            }
        });
    for (int area : {1, 0})
        perArea("NameDump", area, [&](const SimArea& a) {
            for (const auto& [index, m] : a.modules)
                if (!m.name.empty())
                    out << index << ' ' << m.name << "\r\n";
        });
    // Notes are stored with CR between lines. One trailing CR is dropped so no extra blank line
    // appears. Empty notes give one blank line, which reads back as "\r" and writes out the same
    // way again.
    Begin(out, "Notes");
    std::string notes = p.text;
    if (!notes.empty() && notes.back() == '\r')
        notes.pop_back();
    std::istringstream lines(notes);
    for (std::string line; std::getline(lines, line, '\r');)
        out << line << "\r\n";
    if (notes.empty())
        out << "\r\n";
    End(out, "Notes");
    return out.str();
}

// Takes the stem, so the extension is not part of the name. Non-printable characters are skipped,
// and at most 16 are kept: "105 Bass.pch" gives "105 Bass".
std::string PatchNameFromFileName(const std::filesystem::path& path)
{
    std::string name;
    for (char c : path.stem().string())
        if (c >= 0x20 && c < 0x7F && name.size() < 16)
            name.push_back(c);
    return name;
}

std::string ReadRegularFile(const std::filesystem::path& path)
{
    std::string whyNot;
    // On failure the handle fills whyNot, which goes into the message after the path.
    platform::CFileHandle file = platform::CFileHandle::OpenForReading(path.string(), &whyNot);
    if (!file.IsOpen())
        throw XSimPatchFile("Can't Open file " + path.string() + ": " + whyNot);
    std::string text;
    char buffer[65536];
    for (;;) {
        // Reads straight from the descriptor in 64 KiB chunks until end of file. An EINTR retries
        // the read; any other error throws.
        const ssize_t got = read(file.Descriptor(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw XSimPatchFile("Can't Read file " + path.string() + ": " + platform::ErrorText(errno));
        if (got == 0)
            return text;
        text.append(buffer, static_cast<size_t>(got));
    }
}

SimPatch ReadPatchFile(const std::filesystem::path& path)
{
    // Errors from reading the file pass through unchanged. Parse errors are rewrapped so the
    // message names the file.
    const std::string text = ReadRegularFile(path);
    try {
        return ReadPatchText(text, PatchNameFromFileName(path));
    } catch (const XSimPatchFile& error) {
        throw XSimPatchFile("Can't Read file " + path.string() + ": " + error.what());
    }
}

// Through a temporary beside the file, put in place only once it is written
// whole: a disk that fills up on the way leaves the old file as it was. A
// refusal says what the name is (a named pipe, another user's link).
void WritePatchFile(const std::filesystem::path& path, const SimPatch& patch)
{
    // The text is built before the writer opens the file.
    const std::string text = WritePatchText(patch);
    platform::CAtomicFileWriter writer(path.string());
    if (writer.IsOpen() && writer.File().WriteFully(text.data(), text.size())) {
        if (writer.Commit())
            return;
    } else if (writer.IsOpen()) {
        throw XSimPatchFile("Can't Write file " + path.string() + ": " + platform::ErrorText(errno));
    }
    throw XSimPatchFile("Can't Write file " + path.string() + ": " + writer.GetCause());
}

} // namespace sim
