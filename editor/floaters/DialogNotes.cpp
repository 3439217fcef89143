/*
 * Keeps the notes floater's edit view and the active patch's notes in step. UpdateState reloads
 * the view when the active patch or its notes changed. ReceiveNotifications writes the user's
 * edits back to the patch being shown.
 */
#include "editor/floaters/DialogNotes.h"

#include "editor/patches/PatchManager.h"
#include "editor/views/EditTextView.h"
#include "framework/drawing/Canvas.h"
#include "patch/document/Patch.h"

using namespace NSHarrowen;

CRect CDialogNotes::GetDefaultRect()
{
    const CRect screen = GetScreenRect();
    // For a screen 1024 pixels wide with its top at 0, this gives left 724, top 200, right 1024
    // and bottom 550.
    return CRect(screen.right - 300, screen.top + 200, screen.right, screen.top + 550);
}

CDialogNotes::CDialogNotes() : CFloaterWindow("Notes Floater", true, 1)
{
    text_ = new CEditTextView(GetRootView());
    // The view stays disabled until UpdateState finds an active patch to show.
    text_->SetEnabled(false);
}

CDialogNotes::~CDialogNotes() = default;

void CDialogNotes::ReceiveNotifications()
{
    CFloaterWindow::ReceiveNotifications();
    CPatch* active = GetPatchManager().GetActivePatch();
    // Only the patch whose notes are shown takes the text.
    if (active && active == patch_ && text_->TestAndClearChanged()) {
        // Recording the text here keeps the next UpdateState from taking the stored notes as a
        // change made elsewhere.
        shownNotes_ = text_->GetText();
        active->SetNotes(shownNotes_);
    }
}

void CDialogNotes::UpdateState()
{
    CPatch* active = GetPatchManager().GetActivePatch();
    if (active != patch_ || (active && active->GetNotes() != shownNotes_))
        Show(active);
    CFloaterWindow::UpdateState();
}

void CDialogNotes::Show(CPatch* patch)
{
    shownNotes_ = patch ? patch->GetNotes() : std::string();
    text_->SetEnabled(patch != nullptr);
    text_->SetText(shownNotes_);
    // What the view held for the other patch is not an edit of this one.
    text_->TestAndClearChanged();
    patch_ = patch;
}

void CDialogNotes::LayoutRootView()
{
    CFloaterWindow::LayoutRootView();
    text_->SetFrame(GetClientRect());
}
