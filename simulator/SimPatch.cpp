/*
 * Edits a patch held in memory: reading and setting parameter values, removing modules and cables,
 * adding cables and morph assignments. Areas 0 and 1 hold modules and cables, each keyed by module
 * index. A reference with area 2 and module 1 addresses the four morph values instead.
 * DeleteModule also clears knobs, controller and morph assignments that point at the removed
 * module, so no reference outlives it.
 */
#include "simulator/SimPatch.h"

#include <algorithm>

namespace sim {

SimModule* SimPatch::FindModule(int area, int index)
{
    if (area < 0 || area > 1)
        return nullptr;
    const auto it = areas[area].modules.find(index);
    return it == areas[area].modules.end() ? nullptr : &it->second;
}

int SimPatch::ParamValue(const SimParamRef& ref) const
{
    // Area 2 holds the morph group values: only module 1 with param 0 to 3 reads one. Anything
    // else gets -1, as an unknown module or an out-of-range param does below.
    if (ref.area == 2)
        return ref.module == 1 && ref.param >= 0 && ref.param < 4 ? morph.values[ref.param] : -1;
    if (ref.area < 0 || ref.area > 1)
        return -1;
    const auto it = areas[ref.area].modules.find(ref.module);
    if (it == areas[ref.area].modules.end() || ref.param < 0 || ref.param >= static_cast<int>(it->second.params.size()))
        return -1;
    return it->second.params[ref.param];
}

bool SimPatch::SetParamValue(const SimParamRef& ref, int value)
{
    // The clamp comes before any check, so 200 stores 127 and -5 stores 0.
    value = std::clamp(value, 0, 127);
    if (ref.area == 2) {
        if (ref.module != 1 || ref.param < 0 || ref.param >= 4)
            return false;
        morph.values[ref.param] = value;
        return true;
    }
    // A module has the parameters of its type and no others: a value for one
    // beyond them (a live frame spoilt on the cable has no checksum) is
    // ignored, as the synthesizer ignores it.
    SimModule* module = FindModule(ref.area, ref.module);
    if (!module || ref.param < 0 || ref.param >= static_cast<int>(module->params.size()))
        return false;
    module->params[ref.param] = value;
    return true;
}

void SimPatch::DeleteModule(int area, int index)
{
    if (area < 0 || area > 1)
        return;
    areas[area].modules.erase(index);
    auto& cables = areas[area].cables;
    // A cable with either end on the module goes with it.
    std::erase_if(cables, [&](const SimCable& c) { return c.a.module == index || c.b.module == index; });
    const auto refersTo = [&](const SimParamRef& r) { return r.area == area && r.module == index; };
    for (SimKnob& knob : knobs)
        if (knob.assigned && refersTo(knob.ref))
            knob = SimKnob{};
    std::erase_if(ctrls, [&](const SimCtrl& c) { return refersTo(c.ref); });
    std::erase_if(morph.assigns, [&](const SimMorphAssign& m) { return refersTo(m.ref); });
}

void SimPatch::DeleteCable(int area, const SimJack& x, const SimJack& y)
{
    if (area < 0 || area > 1)
        return;
    std::erase_if(areas[area].cables, [&](const SimCable& c) { return c.Joins(x, y); });
}

void SimPatch::AddCable(int area, SimCable cable)
{
    if (area < 0 || area > 1)
        return;
    // When only one end is an output, that end is kept in a.
    if (cable.b.output && !cable.a.output)
        std::swap(cable.a, cable.b);
    // Any cable joining the same two jacks is removed first, so adding it again replaces it
    // instead of duplicating it.
    DeleteCable(area, cable.a, cable.b);
    areas[area].cables.push_back(cable);
}

void SimPatch::SetMorph(const SimParamRef& ref, int group, int range)
{
    // Each parameter has at most one assignment, so the old one goes. A group outside 0 to 3 only
    // removes it.
    std::erase_if(morph.assigns, [&](const SimMorphAssign& m) { return m.ref == ref; });
    if (group >= 0 && group < 4)
        morph.assigns.push_back({ref, group, range});
}

} // namespace sim
