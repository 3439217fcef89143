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
    // A regular expression, not plain text: EXPECT_DEATH searches the dying program's error output
    // for it, and the doubled backslash makes the opening parenthesis match itself.
    const char* message;
    // A captureless lambda converted to a plain function pointer; it calls the getter and drops
    // the result.
    void (*ask)();
};

// Each getter is paired with the start of its message, which names the service and, in
// parentheses, its installer.
const Service kServices[] = {
    {"No editor services installed \\(CEditorApp::Init", [] { GetEditorServices(); }},
    {"No panel services installed \\(CEditorApp::Init", [] { GetPanelServices(); }},
    {"No module services installed \\(CEditorApp::Init", [] { GetModuleServices(); }},
    {"No editor dialogs installed \\(the program's main", [] { GetEditorDialogs(); }},
    {"No module type information installed \\(CEditorApp::Init", [] { GetModuleTypeInfo(); }},
    {"No molecule registry installed \\(CEditorApp::Init", [] { GetMoleculeRegistry(); }},
    {"No patch manager installed \\(CEditorApp::Init", [] { GetPatchManager(); }},
    {"No preferences installed \\(CEditorApp::Init", [] { GetPreferences(); }},
    {"No toolbar window installed \\(CEditorApp::Init", [] { GetToolbarWindow(); }},
    {"No module clipboard installed \\(CEditorApp::Init", [] { GetModuleClipboard(); }},
    {"No image source installed \\(the application object", [] { NSHarrowen::GetImageSource(); }},
};

} // namespace

TEST(InstalledServicesDeathTest, EachAskedForWithoutItsInstallerStopsTheProgramNamingItAndItsInstaller)
{
    for (const Service& service : kServices) {
        // Labels any failure with this entry's pattern, since one test checks every service.
        SCOPED_TRACE(service.message);
        // Runs the getter in a child process; it passes only if that child dies and its output
        // matches. EXPECT lets the remaining entries still run after a failure.
        EXPECT_DEATH(service.ask(), service.message);
    }
}
