/*
 * Fills a molecule packet with a test patch: a patch header dump, then, for area 1 and then area
 * 0, a module dump, a cable dump, a parameter dump and a name dump. Area 1 gets 45 modules and
 * area 0 gets 15. Module types are taken in turn from the first 60 type ids that exist and have
 * parameters. Each module is chained to the one before it by a cable.
 */
#pragma once

#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/molecules/PatchMolecules.h"
#include "synth/protocol/ModuleTypeInfo.h"
#include "synth/protocol/PatchHeader.h"

#include <memory>
#include <string>
#include <vector>

// A full patch: 60 modules of real types over both areas, every value at
// its maximum, a cable from each module, every module named.
inline void AppendWholePatch(CMoleculePacket& packet)
{
    const CModuleTypeInfoInterface& types = GetModuleTypeInfo();
    std::vector<uint8_t> typeIds;
    // Ids from 1 to 127 are scanned in order. If fewer than 60 qualify, the modulo below reuses
    // them.
    for (uint8_t id = 1; id < 128 && typeIds.size() < 60; ++id) {
        if (types.HasType(id) && types.GetParamCount(id) > 0)
            typeIds.push_back(id);
    }
    packet.Append(std::make_unique<CMPatchHeaderDump>(CPatchHeader{}));
    for (uint8_t area : {1, 0}) {
        auto modules = std::make_unique<CMModuleDump>(area);
        auto params = std::make_unique<CMModuleParamDump>(area);
        auto cables = std::make_unique<CMCableDump>(area);
        auto names = std::make_unique<CMModuleNameDump>(area);
        const size_t count = area == 1 ? 45 : 15;
        for (size_t i = 0; i < count; ++i) {
            // Area 1 starts at offset 45 and area 0 at offset 0. With 60 types, area 1's modules
            // use types 45 to 59 and then wrap to 0 to 29, while area 0 uses types 0 to 14.
            const uint8_t type = typeIds[(i + area * 45) % typeIds.size()];
            const auto index = static_cast<uint8_t>(i + 1);
            // The last two arguments run 0 to 3 and rise by one every four modules. For example,
            // i=5 gives 1 and 1.
            modules->AddModule(index, type, static_cast<uint8_t>(i % 4), static_cast<uint8_t>(i / 4));
            for (uint8_t p = 0; p < types.GetParamCount(type); ++p)
                params->SetParameter(index, type, p, types.GetParamMax(type, p));
            // Every module but the first gets one cable, giving 44 cables in area 1 and 14 in area
            // 0.
            if (i > 0)
                cables->AddCable(static_cast<uint8_t>(i % 7), {index, 0, 0}, {static_cast<uint8_t>(index - 1), 0, 1});
            names->AddName(index, "Module " + std::to_string(index));
        }
        // The dumps are appended in this order (modules, cables, parameters, names), not the order
        // they were built in.
        packet.Append(std::move(modules));
        packet.Append(std::move(cables));
        packet.Append(std::move(params));
        packet.Append(std::move(names));
    }
}
