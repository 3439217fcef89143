/*
 * Keeps the editor services in one file-scoped installed-service slot, constant-initialized so it
 * exists before any static code calls it; the three functions only forward to it.
 */
#include "patch/document/EditorServicesInterface.h"

#include "framework/base/InstalledService.h"

namespace {
constinit NSHarrowen::TInstalledService<CEditorServicesInterface> gServices("editor services",
                                                                            "CEditorApp::Init installs them");
}

void SetEditorServices(CEditorServicesInterface* services)
{
    gServices.Install(services);
}

bool HasEditorServices()
{
    return gServices.IsInstalled();
}

CEditorServicesInterface& GetEditorServices()
{
    return gServices.Get();
}
