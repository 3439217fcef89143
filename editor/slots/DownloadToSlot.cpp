/*
 * Runs the slot dialog for a patch and acts on the choice: a cancelled or unfinished dialog does
 * nothing, a local choice replaces the patch with an empty one, and a synthesizer slot moves the
 * patch there.
 */
#include "editor/slots/DownloadToSlot.h"
#include "framework/alerts/FailureReport.h"

#include "editor/app/EditorDialogsInterface.h"
#include "editor/patches/PatchManager.h"
#include "editor/slots/SlotChoice.h"
#include "patch/document/Patch.h"
#include "platform/base/DroppedExceptions.h"
#include "synth/link/PortManager.h"

void DownloadPatchToSlot(CPatch& patch)
{
    try {
        CSlotChoice choice(patch.GetName(), false);
        GetEditorDialogs().RunSlotDialog(choice);
        if (choice.IsCancelled() || choice.GetResult() == CSlotChoice::kNotEnded)
            return;
        if (choice.IsLocal()) {
            GetPatchManager().ReplaceWithEmptyPatch(patch);
            return;
        }
        // The synthesizer may have gone or changed while the dialog ended.
        const CPortManager* ports = GetPortManager();
        // The port and slot are checked again after the dialog, so a port that lost its synth, or
        // a slot at or past its count, is silently dropped.
        if (ports && ports->HasSynth(choice.GetPort()) && choice.GetSlot() < ports->GetSlotCount(choice.GetPort()))
            GetPatchManager().MovePatchToSlot(choice.GetPort(), choice.GetSlot(), patch);
    } catch (...) {
        NSHarrowen::ReportFailure("download the patch to the slot");
    }
}
