/*
 * Keeps the editor dialogs in one program-wide installed-service slot: SetEditorDialogs puts them
 * in or takes them out, and GetEditorDialogs hands back whatever is installed.
 */
#include "editor/app/EditorDialogsInterface.h"

#include "framework/base/InstalledService.h"

namespace {
constinit NSHarrowen::TInstalledService<CEditorDialogsInterface>
    gDialogs("editor dialogs", "the program's main installs its CEditorDialogs before the editor starts");
}

void SetEditorDialogs(CEditorDialogsInterface* dialogs)
{
    gDialogs.Install(dialogs);
}

CEditorDialogsInterface& GetEditorDialogs()
{
    return gDialogs.Get();
}
