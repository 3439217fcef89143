#pragma once

// Patches near the size limits of the link: as much as the synthesizer's
// flash holds in a location, and more than one message of the editor takes.

#include "simulator/SimCatalogueTypes.h"
#include "simulator/SimCodec.h"
#include "simulator/SimPatch.h"
#include "synth/protocol/ModuleTypeInfo.h"
#include "tests/patch/PatchFileFixtures.h"

#include <cstddef>
#include <string>

namespace linktest {

// Both areas full of the type with the most parameters, with `cables`
// cables (at most 502), the areas taking them in turn: each module's first
// output to the next module's first input, then to the second input of the
// one after it. Needs the installed module type facts.
inline sim::SimPatch FilledPatch(const std::string& name, size_t cables)
{
    const CModuleTypeInfoInterface& info = GetModuleTypeInfo();
    const uint8_t widest = patchfixtures::WidestType();
    sim::SimPatch patch;
    patch.name = name;
    for (sim::SimArea& area : patch.areas) {
        for (int index = 1; index <= 127; ++index) {
            sim::SimModule& module = area.modules[index];
            module = {widest, index % 8, index, "Module name " + std::to_string(index), {}, {}};
            module.params.assign(info.GetParamCount(widest), 1);
            module.custom.assign(info.GetCustomValueCount(widest), 1);
        }
    }
    for (size_t k = 0; k < cables; ++k) {
        const int from = static_cast<int>(k / 2) % 126 + 1, second = static_cast<int>(k / 2) / 126;
        patch.areas[k % 2].cables.push_back({1, {from, 0, true}, {from + 1 + second, second, false}});
    }
    return patch;
}

// The bytes of a patch's whole dump.
inline size_t DumpBytes(const sim::SimPatch& patch)
{
    sim::CSimBitWriter out;
    sim::WritePatchDump(out, patch, sim::CatalogueTypes());
    return out.Bytes().size();
}

// The cables of the largest filled patch a location holds.
inline size_t CablesOfTheLargestHeld(size_t memory)
{
    size_t cables = 0;
    while (cables < 502 && DumpBytes(FilledPatch("", cables + 1)) <= memory)
        ++cables;
    return cables;
}

} // namespace linktest
