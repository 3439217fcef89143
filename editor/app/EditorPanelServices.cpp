/*
 * Answers the panels' requests for the editor: the object installs itself as the panel services
 * when built, and each request is passed on to the active patch's view, the application's help,
 * the toolbar window or the installed editor dialogs.
 */
#include "editor/app/EditorPanelServices.h"

#include "editor/app/EditorDialogsInterface.h"
#include "editor/patches/PatchManager.h"
#include "editor/toolbar/TBWindow.h"
#include "editor/windows/PatchView.h"
#include "framework/alerts/AlertBox.h"
#include "framework/application/Application.h"
#include "patch/document/Patch.h"
#include "platform/input/InputState.h"

#include <exception>

CEditorPanelServices::CEditorPanelServices()
{
    SetPanelServices(this);
}

CEditorPanelServices::~CEditorPanelServices()
{
    // The slot is cleared only while it still holds this object, so destroying an older instance
    // leaves a newer one installed.
    if (HasPanelServices() && &GetPanelServices() == this)
        SetPanelServices(nullptr);
}

bool CEditorPanelServices::AskPanelName(const CPanel&, std::string& name)
{
    CPatch* patch = GetPatchManager().GetActivePatch();
    auto* view = patch ? dynamic_cast<CPatchView*>(patch->GetWindow()) : nullptr;
    // With no active patch, or a window that is not a patch view, the rename ends as if cancelled.
    if (!view)
        return false;
    // The rename is chosen from the panel's menu, so the pointer is on the panel.
    const platform::Point at = platform::GetCursorPos();
    return view->RunNameDialog("Panel name", name, CPatchView::kNameLength, NSHarrowen::CPoint(at.x, at.y));
}

void CEditorPanelServices::ShowHelpTopic(uint32_t topic)
{
    NSHarrowen::CApplication* app = NSHarrowen::GetApplication();
    if (!app)
        return;
    try {
        app->ShowHelpTopic(topic);
    } catch (const std::exception&) {
        // Any std::exception from the help becomes the help-file alert rather than leaving the
        // panel.
        NSHarrowen::RunAlert(500128005);
    }
}

uint8_t CEditorPanelServices::GetToolbarMorphGroup() const
{
    return GetToolbarWindow().GetSelectionByte();
}

int CEditorPanelServices::RunMidiControllerDialog(const CPatch& patch, uint8_t current, uint8_t& chosen)
{
    return GetEditorDialogs().RunMidiControl(patch, current, chosen);
}
