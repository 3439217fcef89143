/*
 * Keeps the molecule builders in an array indexed by id and reaches the application's one registry
 * through an installed-service slot that SetMoleculeRegistry fills and GetMoleculeRegistry reads.
 */
#include "synth/molecules/MoleculeRegistry.h"

#include "framework/base/InstalledService.h"

namespace {
constinit NSHarrowen::TInstalledService<CMoleculeRegistry> g_registry("molecule registry",
                                                                      "CEditorApp::Init installs it");
}

void CMoleculeRegistry::Register(std::unique_ptr<CMoleculeBuilder> builder)
{
    if (!builder)
        return;
    const uint8_t id = builder->Id();
    if (id >= kSize)
        return;
    // The registry owns every builder, so a replaced one is deleted.
    builders_[id] = std::move(builder);
}

const CMoleculeBuilder* CMoleculeRegistry::Find(uint8_t id) const
{
    // Ids of kSize or more give null without touching the array, so Create and GetFlag accept any
    // byte.
    return id < kSize ? builders_[id].get() : nullptr;
}

std::unique_ptr<CMolecule> CMoleculeRegistry::Create(uint8_t id) const
{
    const CMoleculeBuilder* builder = Find(id);
    return builder ? builder->Create() : nullptr;
}

uint32_t CMoleculeRegistry::GetFlag(uint8_t id) const
{
    const CMoleculeBuilder* builder = Find(id);
    return builder ? builder->GetTarget() : 0;
}

void CMoleculeRegistry::Clear()
{
    // Resetting each slot deletes its builder; the destructor calls this too.
    for (auto& builder : builders_)
        builder.reset();
}

void SetMoleculeRegistry(CMoleculeRegistry* registry)
{
    g_registry.Install(registry);
}

CMoleculeRegistry& GetMoleculeRegistry()
{
    return g_registry.Get();
}
