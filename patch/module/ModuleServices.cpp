/*
 * Keeps one global slot for the module services: SetModuleServices installs them,
 * HasModuleServices tells whether they are installed, and GetModuleServices returns them.
 */
#include "patch/module/ModuleServicesInterface.h"

#include "framework/base/InstalledService.h"

namespace {
constinit NSHarrowen::TInstalledService<const CModuleServicesInterface>
    gServices("module services", "CEditorApp::Init installs the module panels' CPanelModuleServices");
}

void SetModuleServices(const CModuleServicesInterface* services)
{
    gServices.Install(services);
}

bool HasModuleServices()
{
    return gServices.IsInstalled();
}

const CModuleServicesInterface& GetModuleServices()
{
    return gServices.Get();
}
