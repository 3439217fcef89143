/*
 * A single constinit slot holds the panel services for the whole program. The three functions
 * install, test and fetch it, so the editor must install its services before any panel calls
 * GetPanelServices.
 */
#include "panels/panel/PanelServicesInterface.h"

#include "framework/base/InstalledService.h"

namespace {
constinit NSHarrowen::TInstalledService<CPanelServicesInterface> gServices("panel services",
                                                                           "CEditorApp::Init installs them");
}

void SetPanelServices(CPanelServicesInterface* services)
{
    gServices.Install(services);
}

bool HasPanelServices()
{
    return gServices.IsInstalled();
}

CPanelServicesInterface& GetPanelServices()
{
    return gServices.Get();
}
