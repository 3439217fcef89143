/*
 * Opens the editor's modal dialogs and shows or hides the browser window. Each Run method builds
 * its dialog with new and hands it to CModalRun, either centred or at the rectangle the dialog
 * reports for itself. Dialogs that need the port manager, or a synthesizer on a given port, return
 * without opening when that is absent. Results come back through reference arguments or through
 * flags and pointers passed to the dialog.
 */
#include "dialogs/common/EditorDialogs.h"

#include "dialogs/about/DialogAbout.h"
#include "dialogs/banks/DialogPatchDownload.h"
#include "dialogs/banks/DialogPatchUpload.h"
#include "dialogs/browser/Browser.h"
#include "editor/floaters/WindowTogglerEx.h"
#include "dialogs/midi/DialogMIDI.h"
#include "dialogs/midicontrol/DialogMIDIControl.h"
#include "dialogs/name/NameDialog.h"
#include "dialogs/options/DialogOptions.h"
#include "dialogs/patchsettings/DialogPatchSettings.h"
#include "dialogs/savesynth/DialogSavePatchInSynth.h"
#include "dialogs/slot/DialogSlot.h"
#include "dialogs/synthsettings/DialogSynthSettings.h"
#include "editor/prefs/Preferences.h"
#include "editor/toolbar/TBWindow.h"
#include "platform/windows/Window.h"
#include "synth/link/PortManager.h"

namespace {

void RunCentred(NSHarrowen::CModalDialog* dialog)
{
    NSHarrowen::CModalRun(dialog).RunCentred();
}

// Opens a dialog where it placed itself (its template's place, or as last
// shown) and runs it.
void RunInPlace(NSHarrowen::CModalDialog* dialog)
{
    NSHarrowen::CModalRun run(dialog);
    run.Run(dialog->GetWindowRectInFrame());
}

// A name box never covers the menu bar: asked for at the toolbar's name
// field, it lies over the field itself.
NSHarrowen::CPoint KeepBelowMenuBar(NSHarrowen::CPoint position)
{
    const int top = platform::GetWindowRect(GetToolbarWindow().GetHandle()).top;
    const NSHarrowen::CRect place = CNameDialog::PlaceFor(position);
    // Moves the point down by as much as the box's place would rise above the toolbar window's
    // top: with a toolbar top of 40 and a place top of 25, the point moves 15 pixels down. A point
    // already low enough stays as it is.
    if (place.top < top)
        position.y = static_cast<int16_t>(position.y + (top - place.top));
    return position;
}

} // namespace

void CEditorDialogs::RunAbout()
{
    RunCentred(new CDialogAbout());
}

bool CEditorDialogs::RunNameDialog(NSHarrowen::CABCWindow* owner, const std::string& caption, std::string& name,
                                   uint8_t maxLength, NSHarrowen::CPoint position)
{
    bool accepted = false;
    position = KeepBelowMenuBar(position);
    // The dialog reports acceptance through &accepted, and the run uses the place of the corrected
    // position, so the shown box matches the check above.
    NSHarrowen::CModalRun(new CNameDialog(owner, caption, name, maxLength, position, &accepted))
        .Run(CNameDialog::PlaceFor(position));
    return accepted;
}

void CEditorDialogs::RunSlotDialog(CSlotChoice& choice)
{
    RunCentred(new CDialogSlot(choice));
}

void CEditorDialogs::RunMidiSetup()
{
    CPortManager* ports = GetPortManager();
    if (!ports)
        return;
    RunCentred(new CDialogMIDI(*ports));
}

void CEditorDialogs::RunPatchSettings(NSHarrowen::CABCWindow* owner, CPatch& patch)
{
    RunInPlace(new CDialogPatchSettings(owner, patch));
}

void CEditorDialogs::RunSaveInSynth(const std::string& patchName, uint8_t port, uint8_t slot)
{
    CPortManager* ports = GetPortManager();
    // Saving needs a synthesizer on the given port; otherwise nothing opens.
    if (!ports || !ports->HasSynth(port))
        return;
    RunCentred(new CDialogSavePatchInSynth(*ports, patchName, port, slot));
}

void CEditorDialogs::RunBankDownload(uint8_t port)
{
    RunCentred(new CDialogPatchDownload(port));
}

void CEditorDialogs::RunBankUpload(uint8_t port)
{
    RunCentred(new CDialogPatchUpload(port));
}

void CEditorDialogs::RunOptions()
{
    // Placed where its template puts it (centred), as it was last shown.
    RunInPlace(new CDialogOptions(GetPreferences()));
}

int CEditorDialogs::RunMidiControl(const CPatch& patch, uint8_t current, uint8_t& chosen)
{
    int result = CDialogMIDIControl::kResultCancel;
    CMidiCtrlByte controller(current);
    auto* dialog = new CDialogMIDIControl();
    // The run exists before FillAssignments, and result starts as cancel, so closing without a
    // choice returns kResultCancel. In that case chosen is still the current controller unless the
    // dialog wrote to it.
    NSHarrowen::CModalRun run(dialog);
    dialog->FillAssignments(patch, &controller, &result);
    run.Run(dialog->GetWindowRectInFrame());
    chosen = controller.Get();
    return result;
}

void CEditorDialogs::RunSynthSettings(uint8_t port)
{
    CPortManager* ports = GetPortManager();
    if (!ports || !ports->HasSynth(port))
        return;
    RunCentred(new CDialogSynthSettings(*ports, port));
}

void CEditorDialogs::ToggleBrowser()
{
    if (CWindowTogglerEx<CBrowser>::IsShown())
        CWindowTogglerEx<CBrowser>::Hide();
    else
        CWindowTogglerEx<CBrowser>::Open();
}

bool CEditorDialogs::IsBrowserShown() const
{
    return CWindowTogglerEx<CBrowser>::IsShown();
}

void CEditorDialogs::CloseBrowser()
{
    // When Get returns null nothing happens, since deleting a null pointer does nothing.
    delete CWindowTogglerEx<CBrowser>::Get();
}
