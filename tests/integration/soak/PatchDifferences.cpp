/*
 * Lists the parts where two patches, both held in the synthesizer's form, disagree, as one
 * readable line per difference. PatchDifferences walks the name, the header (through a table of
 * member pointers), each area's modules and cables, the knob and controller assignments, the
 * morphs, the current notes and the notes text. Each helper appends to one shared vector in that
 * order, so the list always reads in that order. Every line is built by Both, with the window's
 * value first. Listed joins the lines for a failure's message.
 */
#include "tests/integration/soak/PatchDifferences.h"

#include <algorithm>
#include <sstream>

namespace soak {

namespace {

using Out = std::vector<std::string>;

// Indexed by area number (0 common, 1 poly). CompareArea indexes it directly, so only 0 and 1 are
// valid.
const char* const kAreaNames[] = {"common area", "poly area"};

struct HeaderField {
    const char* name;
    // A pointer to an int member of SimHeader lets CompareHeader loop over the table. A field
    // added to kHeaderFields is compared and named with no further code, but only int fields fit.
    int sim::SimHeader::*field;
};

const HeaderField kHeaderFields[] = {
    {"keyboard range low", &sim::SimHeader::kbMin},
    {"keyboard range high", &sim::SimHeader::kbMax},
    {"velocity range low", &sim::SimHeader::velMin},
    {"velocity range high", &sim::SimHeader::velMax},
    {"bend range", &sim::SimHeader::bendRange},
    {"portamento time", &sim::SimHeader::pmTime},
    {"portamento mode", &sim::SimHeader::pmMode},
    {"pedal mode", &sim::SimHeader::pedalMode},
    {"voices", &sim::SimHeader::voices},
    {"split", &sim::SimHeader::split},
    {"octave shift", &sim::SimHeader::octShift},
    {"common retrigger", &sim::SimHeader::commonRetrig},
    {"retrigger", &sim::SimHeader::retrig},
};

// Streams both values with operator<<, so bools print as 1 or 0. For example, Both("bend range",
// 2, 12) gives "bend range: 2 in the window, 12 in the synthesizer".
template <class T> std::string Both(const std::string& what, const T& window, const T& synth)
{
    std::ostringstream line;
    line << what << ": " << window << " in the window, " << synth << " in the synthesizer";
    return line.str();
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Single spaces between values and none at either end; an empty list gives an empty string.
std::string Values(const std::vector<int>& values)
{
    std::ostringstream text;
    for (size_t i = 0; i < values.size(); ++i)
        text << (i ? " " : "") << values[i];
    return text.str();
}

// Area 2 reads as the morph knobs and 0 as common; every other value reads as poly.
std::string Address(const sim::SimParamRef& ref)
{
    std::ostringstream text;
    text << (ref.area == 2       ? "morph knobs"
                 : ref.area == 0 ? "common"
                                 : "poly")
         << " module " << ref.module << " parameter " << ref.param;
    return text.str();
}

void CompareHeader(const sim::SimHeader& w, const sim::SimHeader& s, Out& out)
{
    for (const HeaderField& f : kHeaderFields)
        if (w.*f.field != s.*f.field)
            out.push_back(Both(std::string("patch settings, ") + f.name, w.*f.field, s.*f.field));
    // Cable colours and morph groups are compared only as on or off, so nonzero values such as 1
    // and 3 count as equal. The synthesizer's side is indexed with the window's indices, so both
    // sequences are taken to have the same length.
    for (size_t i = 0; i < w.cables.size(); ++i)
        if ((w.cables[i] != 0) != (s.cables[i] != 0))
            out.push_back(Both("patch settings, cables of colour " + std::to_string(i) + " shown", w.cables[i] != 0,
                               s.cables[i] != 0));
    for (size_t i = 0; i < w.morphs.size(); ++i)
        if ((w.morphs[i] != 0) != (s.morphs[i] != 0))
            out.push_back(Both("patch settings, morph group " + std::to_string(i + 1) + " on", w.morphs[i] != 0,
                               s.morphs[i] != 0));
}

void CompareModule(const std::string& where, const sim::SimModule& w, const sim::SimModule& s, Out& out)
{
    if (w.type != s.type)
        out.push_back(Both(where + ", type", w.type, s.type));
    if (w.column != s.column || w.row != s.row)
        out.push_back(Both(where + ", place", std::to_string(w.column) + "," + std::to_string(w.row),
                           std::to_string(s.column) + "," + std::to_string(s.row)));
    if (w.name != s.name)
        out.push_back(Both(where + ", name", Quoted(w.name), Quoted(s.name)));
    // The walk runs to the longer parameter list, and a missing entry reads as -1. A parameter 5
    // held only by the window reports "parameter 5: 40 in the window, -1 in the synthesizer".
    for (size_t p = 0; p < std::max(w.params.size(), s.params.size()); ++p) {
        const int a = p < w.params.size() ? w.params[p] : -1;
        const int b = p < s.params.size() ? s.params[p] : -1;
        if (a != b)
            out.push_back(Both(where + ", parameter " + std::to_string(p), a, b));
    }
    // Custom data is compared as a whole and reported without its values.
    if (w.custom != s.custom)
        out.push_back(where + ": other custom data");
}

std::string Describe(const sim::SimCable& c)
{
    std::ostringstream text;
    text << "cable of colour " << c.colour << " from " << c.a.module << "." << c.a.jack << (c.a.output ? " out" : " in")
         << " to " << c.b.module << "." << c.b.jack << (c.b.output ? " out" : " in");
    return text.str();
}

void CompareArea(int index, const sim::SimArea& w, const sim::SimArea& s, Out& out)
{
    const std::string area = kAreaNames[index];
    // Modules are matched by number, not by position. One on both sides is compared field by
    // field; one on one side only gets a single line with its type and values.
    for (const auto& [number, m] : w.modules) {
        const std::string where = area + " module " + std::to_string(number) + " " + Quoted(m.name);
        const auto found = s.modules.find(number);
        if (found == s.modules.end())
            out.push_back(where + " (type " + std::to_string(m.type) + ", values " + Values(m.params) +
                          "): only in the window");
        else
            CompareModule(where, m, found->second, out);
    }
    for (const auto& [number, m] : s.modules)
        if (!w.modules.count(number))
            out.push_back(area + " module " + std::to_string(number) + " " + Quoted(m.name) + " (type " +
                          std::to_string(m.type) + ", values " + Values(m.params) + "): only in the synthesizer");
    // A cable counts as shared when the other side has one of the same colour that Joins the same
    // two ends. Only presence is checked, so a cable listed twice on one side and once on the
    // other reports nothing.
    const auto only = [&](const std::vector<sim::SimCable>& mine, const std::vector<sim::SimCable>& theirs,
                          const char* where) {
        for (const sim::SimCable& c : mine)
            if (std::none_of(theirs.begin(), theirs.end(),
                             [&](const sim::SimCable& d) { return d.colour == c.colour && d.Joins(c.a, c.b); }))
                out.push_back(area + ", " + Describe(c) + ": only in the " + where);
    };
    only(w.cables, s.cables, "window");
    only(s.cables, w.cables, "synthesizer");
}

void CompareAssignments(const sim::SimPatch& w, const sim::SimPatch& s, Out& out)
{
    // Whole SimKnob values are compared, but only the assignment is shown: the address when
    // assigned, "unassigned" otherwise.
    const auto knob = [](const sim::SimKnob& k) { return k.assigned ? Address(k.ref) : std::string("unassigned"); };
    for (size_t i = 0; i < w.knobs.size(); ++i)
        if (w.knobs[i] != s.knobs[i])
            out.push_back(Both("knob " + std::to_string(i), knob(w.knobs[i]), knob(s.knobs[i])));
    // Controllers are compared as membership by ==, so their order on either side does not matter.
    const auto only = [&](const sim::SimPatch& mine, const sim::SimPatch& theirs, const char* where) {
        for (const sim::SimCtrl& c : mine.ctrls)
            if (std::find(theirs.ctrls.begin(), theirs.ctrls.end(), c) == theirs.ctrls.end())
                out.push_back("controller " + std::to_string(c.controller) + " on " + Address(c.ref) +
                              ": only in the " + where);
    };
    only(w, s, "window");
    only(s, w, "synthesizer");
}

void CompareMorphs(const sim::SimMorphMap& w, const sim::SimMorphMap& s, Out& out)
{
    // Each group's value and keyboard assignment are compared separately; group numbers print
    // counting from 1.
    for (size_t i = 0; i < w.values.size(); ++i) {
        const std::string group = "morph group " + std::to_string(i + 1);
        if (w.values[i] != s.values[i])
            out.push_back(Both(group + ", value", w.values[i], s.values[i]));
        if (w.keyboard[i] != s.keyboard[i])
            out.push_back(Both(group + ", keyboard", w.keyboard[i], s.keyboard[i]));
    }
    const auto only = [&](const sim::SimMorphMap& mine, const sim::SimMorphMap& theirs, const char* where) {
        for (const sim::SimMorphAssign& m : mine.assigns)
            if (std::find(theirs.assigns.begin(), theirs.assigns.end(), m) == theirs.assigns.end())
                out.push_back("morph of group " + std::to_string(m.group + 1) + " on " + Address(m.ref) + ", range " +
                              std::to_string(m.range) + ": only in the " + where);
    };
    only(w, s, "window");
    only(s, w, "synthesizer");
}

std::string NoteText(const sim::SimNotes& notes)
{
    std::ostringstream text;
    // The first note's three values, a "/", then every entry's three values.
    text << notes.first[0] << " " << notes.first[1] << " " << notes.first[2] << " /";
    for (const sim::SimNote& n : notes.entries)
        text << " " << n[0] << " " << n[1] << " " << n[2];
    return text.str();
}

// The notes as the lines a file keeps (a last line break is no line).
std::string Lines(std::string text)
{
    // Strips every trailing '\r', so "a\r\r" compares equal to "a". Only carriage returns are
    // stripped, not '\n'.
    while (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

} // namespace

std::vector<std::string> PatchDifferences(const sim::SimPatch& window, const sim::SimPatch& synth)
{
    Out out;
    if (window.name != synth.name)
        out.push_back(Both("patch name", Quoted(window.name), Quoted(synth.name)));
    CompareHeader(window.header, synth.header, out);
    // The poly area (1) is compared before the common area (0), so poly differences come first in
    // the list.
    for (int area : {1, 0})
        CompareArea(area, window.areas[area], synth.areas[area], out);
    CompareAssignments(window, synth, out);
    CompareMorphs(window.morph, synth.morph, out);
    if (window.notes != synth.notes)
        out.push_back(Both("current notes", NoteText(window.notes), NoteText(synth.notes)));
    // Compared after trimming, and shown trimmed in quotes, so a trailing line break never makes a
    // difference line.
    if (Lines(window.text) != Lines(synth.text))
        out.push_back(Both("notes", Quoted(Lines(window.text)), Quoted(Lines(synth.text))));
    return out;
}

std::string Listed(const std::vector<std::string>& differences)
{
    std::string text;
    // Each line is preceded by a newline and two spaces, so no differences give an empty string,
    // which the tests compare with "".
    for (const std::string& d : differences)
        text += "\n  " + d;
    return text;
}

} // namespace soak
