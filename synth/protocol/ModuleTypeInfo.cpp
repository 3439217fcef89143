/*
 * Keeps the process-wide module type information in one installable slot and maps jack signal
 * kinds to the colours of new cables.
 */
#include "synth/protocol/ModuleTypeInfo.h"

#include "framework/base/InstalledService.h"

#include <iterator>

namespace {
constinit NSHarrowen::TInstalledService<const CModuleTypeInfoInterface>
    gModuleTypeInfo("module type information", "CEditorApp::Init installs the module catalogue");
} // namespace

const CModuleTypeInfoInterface* SetModuleTypeInfo(const CModuleTypeInfoInterface* info)
{
    return gModuleTypeInfo.Install(info);
}

const CModuleTypeInfoInterface& GetModuleTypeInfo()
{
    return gModuleTypeInfo.Get();
}

uint8_t CableColourOfSignalKind(uint8_t kind)
{
    constexpr uint8_t kColours[] = {2, 0, 1, 3};
    // The table is indexed by signal kind; a kind outside the four known ones gets colour 0, the
    // colour audio also gets.
    return kind < std::size(kColours) ? kColours[kind] : 0;
}
