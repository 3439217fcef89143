/*
 * Compares the patch a window shows with the one the synthesizer's slot holds, and collects one
 * readable line per difference. SlotDifferences walks the two areas. Modules are matched by index:
 * those on both sides go through CompareModule field by field, and those on one side only are
 * listed with their type and values. Cables are checked in both directions by CompareCables. The
 * header, knob and controller records are then compared whole and the morphs last, so the lines
 * come out in that order.
 */
#include "SlotDifferences.h"

#include <algorithm>
#include <sstream>

namespace soak {

namespace {

// Indexed by the area number SlotDifferences loops over, 0 then 1, alongside window.areas and
// synth.areas.
const char* const kAreaNames[] = {"common", "poly"};

std::string Describe(const sim::SimCable& c)
{
    std::ostringstream text;
    // Gives, for example, "colour 2 3.0 out - 4.1 in": each end as module.jack with its direction.
    text << "colour " << c.colour << ' ' << c.a.module << '.' << c.a.jack << (c.a.output ? " out" : " in") << " - "
         << c.b.module << '.' << c.b.jack << (c.b.output ? " out" : " in");
    return text.str();
}

// Space-separated; an empty vector gives an empty string, and {1, 2, 3} gives "1 2 3".
std::string Values(const std::vector<int>& values)
{
    std::ostringstream text;
    for (size_t i = 0; i < values.size(); ++i)
        text << (i ? " " : "") << values[i];
    return text.str();
}

void CompareModule(const std::string& where, const sim::SimModule& w, const sim::SimModule& s,
                   std::vector<std::string>& out)
{
    std::ostringstream line;
    if (w.type != s.type)
        out.push_back(where + ": type " + std::to_string(w.type) + " in the window, " + std::to_string(s.type) +
                      " in the synthesizer");
    if (w.column != s.column || w.row != s.row) {
        line << where << ": at " << w.column << ',' << w.row << " in the window, " << s.column << ',' << s.row
             << " in the synthesizer";
        out.push_back(line.str());
    }
    if (w.name != s.name)
        out.push_back(where + ": named \"" + w.name + "\" in the window, \"" + s.name + "\" in the synthesizer");
    // Walks the longer list, and a parameter missing on one side reads -1. A window module with
    // params {5, 6, 7} against {5, 6} reports "parameter 2 is 7 in the window, -1 in the
    // synthesizer".
    const size_t count = std::max(w.params.size(), s.params.size());
    for (size_t p = 0; p < count; ++p) {
        const int a = p < w.params.size() ? w.params[p] : -1;
        const int b = p < s.params.size() ? s.params[p] : -1;
        if (a != b)
            out.push_back(where + ": parameter " + std::to_string(p) + " is " + std::to_string(a) + " in the window, " +
                          std::to_string(b) + " in the synthesizer");
    }
    if (w.custom != s.custom)
        out.push_back(where + ": other custom values");
}

void CompareCables(const std::string& area, const std::vector<sim::SimCable>& mine,
                   const std::vector<sim::SimCable>& theirs, const char* missingFrom, std::vector<std::string>& out)
{
    // A cable counts as present once any cable in theirs has its colour and joins the same two
    // jacks, as Joins decides. The call is made twice with the sides swapped so that each side's
    // extras are reported.
    for (const sim::SimCable& c : mine)
        if (std::none_of(theirs.begin(), theirs.end(),
                         [&](const sim::SimCable& d) { return d.colour == c.colour && d.Joins(c.a, c.b); }))
            out.push_back(area + ": cable " + Describe(c) + " not in the " + missingFrom);
}

std::string Describe(const sim::SimMorphAssign& a)
{
    std::ostringstream text;
    text << "morph " << a.group << " on area " << a.ref.area << " module " << a.ref.module << " parameter "
         << a.ref.param << " range " << a.range;
    return text.str();
}

void CompareMorphs(const sim::SimMorphMap& w, const sim::SimMorphMap& s, std::vector<std::string>& out)
{
    // Index i runs over w's arrays and also reads s.values and s.keyboard, so s's arrays need at
    // least as many entries as w's.
    for (size_t i = 0; i < w.values.size(); ++i)
        if (w.values[i] != s.values[i] || w.keyboard[i] != s.keyboard[i])
            out.push_back("morph " + std::to_string(i) + ": value " + std::to_string(w.values[i]) + ", keyboard " +
                          std::to_string(w.keyboard[i]) + " in the window, " + std::to_string(s.values[i]) + ", " +
                          std::to_string(s.keyboard[i]) + " in the synthesizer");
    // Assignments are matched with operator==, so each one absent from the other map gives one
    // line naming the side it is on.
    const auto only = [&](const sim::SimMorphMap& a, const sim::SimMorphMap& b, const char* where) {
        for (const sim::SimMorphAssign& m : a.assigns)
            if (std::find(b.assigns.begin(), b.assigns.end(), m) == b.assigns.end())
                out.push_back(Describe(m) + ": only in the " + where);
    };
    only(w, s, "window");
    only(s, w, "synthesizer");
}

} // namespace

std::vector<std::string> SlotDifferences(const sim::SimPatch& window, const sim::SimPatch& synth)
{
    std::vector<std::string> out;
    for (int area = 0; area < 2; ++area) {
        const std::string name = kAreaNames[area];
        const sim::SimArea& w = window.areas[area];
        const sim::SimArea& s = synth.areas[area];
        // The first pass covers window modules, whether or not they are also in the synthesizer;
        // the pass below adds those only in the synthesizer.
        for (const auto& [index, m] : w.modules) {
            const std::string where = name + " module " + std::to_string(index) + " \"" + m.name + "\"";
            const auto found = s.modules.find(index);
            if (found == s.modules.end())
                out.push_back(where + " (type " + std::to_string(m.type) + ", values " + Values(m.params) +
                              "): only in the window");
            else
                CompareModule(where, m, found->second, out);
        }
        for (const auto& [index, m] : s.modules)
            if (!w.modules.count(index))
                out.push_back(name + " module " + std::to_string(index) + " \"" + m.name + "\" (type " +
                              std::to_string(m.type) + ", values " + Values(m.params) + "): only in the synthesizer");
        CompareCables(name, w.cables, s.cables, "synthesizer", out);
        CompareCables(name, s.cables, w.cables, "window", out);
    }
    // Whole-record comparisons give one line each, without naming the field that differs.
    if (!(window.header == synth.header))
        out.push_back("the patch settings differ");
    if (window.knobs != synth.knobs)
        out.push_back("the knob assignments differ");
    if (window.ctrls != synth.ctrls)
        out.push_back("the controller assignments differ");
    CompareMorphs(window.morph, synth.morph, out);
    // Empty when the patches agree on everything compared here.
    return out;
}

} // namespace soak
