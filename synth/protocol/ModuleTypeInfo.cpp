#include "synth/protocol/ModuleTypeInfo.h"

#include "framework/base/InstalledService.h"

#include <iterator>

namespace {
constinit NSHarrowen::TInstalledService<const CModuleTypeInfoInterface>
    gModuleTypeInfo("module type information", "CEditorApp::Init installs the module catalogue");
} // namespace

void SetModuleTypeInfo(const CModuleTypeInfoInterface* info)
{
    gModuleTypeInfo.Install(info);
}

bool HasModuleTypeInfo()
{
    return gModuleTypeInfo.IsInstalled();
}

const CModuleTypeInfoInterface& GetModuleTypeInfo()
{
    return gModuleTypeInfo.Get();
}

uint8_t CableColourOfSignalKind(uint8_t kind)
{
    constexpr uint8_t kColours[] = {2, 0, 1, 3};
    return kind < std::size(kColours) ? kColours[kind] : 0;
}
