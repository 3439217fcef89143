// The services a higher layer installs for the code below it: asked for
// while none is installed, each stops the program and names itself, so that
// nothing runs on without it and says nothing.
#include "editor/app/EditorDialogsInterface.h"
#include "editor/clipboard/Clipboard.h"
#include "editor/patches/PatchManager.h"
#include "editor/prefs/Preferences.h"
#include "editor/toolbar/TBWindow.h"
#include "framework/images/ImageCache.h"
#include "panels/panel/PanelServicesInterface.h"
#include "patch/document/EditorServicesInterface.h"
#include "patch/module/ModuleServicesInterface.h"
#include "synth/molecules/MoleculeRegistry.h"
#include "synth/protocol/ModuleTypeInfo.h"

#include <gtest/gtest.h>

namespace {

struct Service {
    const char* message;
    bool (*installed)();
    void (*ask)();
};

const Service kServices[] = {
    {"No editor services installed \\(CEditorApp::Init", HasEditorServices, [] { GetEditorServices(); }},
    {"No panel services installed \\(CEditorApp::Init", HasPanelServices, [] { GetPanelServices(); }},
    {"No module services installed \\(CEditorApp::Init", HasModuleServices, [] { GetModuleServices(); }},
    {"No editor dialogs installed \\(the program's main", HasEditorDialogs, [] { GetEditorDialogs(); }},
    {"No module type information installed \\(CEditorApp::Init", HasModuleTypeInfo, [] { GetModuleTypeInfo(); }},
    {"No molecule registry installed \\(CEditorApp::Init", HasMoleculeRegistry, [] { GetMoleculeRegistry(); }},
    {"No patch manager installed \\(CEditorApp::Init", HasPatchManager, [] { GetPatchManager(); }},
    {"No preferences installed \\(CEditorApp::Init", HasPreferences, [] { GetPreferences(); }},
    {"No toolbar window installed \\(CEditorApp::Init", HasToolbarWindow, [] { GetToolbarWindow(); }},
    {"No module clipboard installed \\(CEditorApp::Init", HasModuleClipboard, [] { GetModuleClipboard(); }},
    {"No image source installed \\(the application object", NSHarrowen::HasImageSource,
     [] { NSHarrowen::GetImageSource(); }},
};

} // namespace

TEST(InstalledServicesDeathTest, EachAskedForWithoutItsInstallerStopsTheProgramNamingItAndItsInstaller)
{
    for (const Service& service : kServices) {
        SCOPED_TRACE(service.message);
        ASSERT_FALSE(service.installed());
        EXPECT_DEATH(service.ask(), service.message);
    }
}
