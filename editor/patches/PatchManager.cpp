/*
 * Owns every patch document in creation order and ties documents to synthesizer slots through the
 * installed port manager, to windows through CPatchView and to files through two lookup maps.
 * Documents that may have no window sit in windowless_, and those whose slot a newer document took
 * over sit in closing_. Idle runs the deferred work in a fixed order: it opens the slots of
 * synthesizers found, runs a pending move, picks a new active patch if needed, deletes documents
 * that are no longer used, and then closes the windows asked to close. Every step that touches a
 * port runs inside WithPort, so a failure marks that port's link failed before it passes on.
 */
#include "editor/patches/PatchManager.h"
#include "framework/alerts/FailureReport.h"

#include "framework/base/InstalledService.h"

#include "editor/prefs/Preferences.h"
#include "editor/windows/PatchView.h"
#include "editor/windows/SaveQuestion.h"
#include "framework/files/FileSpec.h"
#include "framework/alerts/AlertBox.h"
#include "framework/resources/ResourceText.h"
#include "framework/windows/ABCWindow.h"
#include "patch/document/Patch.h"
#include "platform/base/DroppedExceptions.h"
#include "synth/files/XFileBase.h"
#include "synth/protocol/ProtocolErrors.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/link/SynthPort.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The program-wide instance behind GetPatchManager, HasPatchManager and SetPatchManager.
constinit NSHarrowen::TInstalledService<CPatchManager> gPatchManager("patch manager", "CEditorApp::Init installs it");

// An alert about a file: its full path ("^0") and what it says of it ("^1").
void RunFileAlert(uint32_t alertId, const NSHarrowen::CFileSpec& file, const std::string& text)
{
    NSHarrowen::RunAlertTextWithArgs(NSHarrowen::GetResourceAlert(alertId), {file.GetFullPath(), text});
}

CPatchView* ViewOf(const CPatch& patch)
{
    // Null when the document has no window, or when its window is not a CPatchView.
    return dynamic_cast<CPatchView*>(patch.GetWindow());
}

bool PortOf(const CPatch& patch, uint8_t& port)
{
    // The port index is meaningful only when this returns true, because an unlinked document has
    // no port.
    return patch.IsLinked() && patch.GetPortIndex(port);
}

} // namespace

CPatchManager& GetPatchManager()
{
    return gPatchManager.Get();
}

bool HasPatchManager()
{
    return gPatchManager.IsInstalled();
}
void SetPatchManager(CPatchManager* manager)
{
    gPatchManager.Install(manager);
}

uint8_t ClampSlotNumber(uint8_t slot)
{
    // For example, slot 5 becomes 3 and slot 2 stays 2, so FindPatchInSlot and
    // BringSlotPatchToFront match any slot above 3 as slot 3.
    return slot > 3 ? 3 : slot;
}

CPatchManager::CPatchManager() = default;

CPatchManager::~CPatchManager()
{
    DeleteAll();
}

CPatch* CPatchManager::CreatePatch()
{
    // The document stays owned by patches_, and callers get a raw pointer to it.
    patches_.push_back(std::make_unique<CPatch>());
    // A new document starts without a window, so DeleteUnused examines it until a window opens.
    windowless_.push_back(patches_.back().get());
    return patches_.back().get();
}

bool CPatchManager::HasSlot(uint8_t port, uint8_t slot) const
{
    // False when no port manager is installed, when the port has no synthesizer, or when the slot
    // is at or past the port's slot count.
    return ports_ && ports_->HasSynth(port) && slot < ports_->GetSlotCount(port);
}

template <typename Step> void CPatchManager::WithPort(uint8_t port, Step step)
{
    try {
        step();
    } catch (const std::bad_alloc&) {
        // An allocation failure is reported to the port as out of memory instead of being passed
        // to the link's Fail.
        if (ports_)
            ports_->ReportOutOfMemory(port);
        // Both handlers rethrow, so the caller still sees the failure. An exception not derived
        // from std::exception passes through without marking the port.
        throw;
    } catch (const std::exception& error) {
        if (CSynthPort* link = ports_ ? ports_->GetPort(port) : nullptr)
            link->Fail(CSynthPort::kSynthException, error.what());
        throw;
    }
}

void CPatchManager::LinkToPort(CPatch& patch, uint8_t port, uint8_t slot, bool select)
{
    // Callers check HasSlot first, because this uses the port manager and its synthesizer without
    // testing them.
    patch.LinkToSynth(ports_->GetSynth(port), slot, select);
}

void CPatchManager::NewLocalPatch()
{
    // Every failure is caught here and reported to the user, so a menu command never throws out of
    // this method.
    try {
        CPatch* patch = CreatePatch();
        patch->ClearMissingParts();
        patch->MarkStartRequestsSent();
        patch->OpenWindow(0);
        NSHarrowen::UpdateAllWindows();
    } catch (...) {
        // A new empty patch that cannot be made is not there; the user is
        // told why.
        NSHarrowen::ReportFailure("make a new patch");
    }
}

void CPatchManager::NewPatchInSlot(uint8_t port, uint8_t slot)
{
    if (!HasSlot(port, slot))
        return;
    WithPort(port, [&] {
        CPatch* patch = CreatePatch();
        patch->ClearMissingParts();
        patch->MarkStartRequestsSent();
        // The assignment comes before the link, so that FindPatchInSlot still finds the slot's
        // previous document and can unlink or recycle it.
        AssignToSlot(*patch, true, port, slot);
        LinkToPort(*patch, port, slot, true);
    });
}

void CPatchManager::NewPatchFromSynth(uint8_t port, uint8_t slot)
{
    if (!HasSlot(port, slot))
        return;
    // With "Auto upload" off, the slot's document is made without a window; the slot keeps it
    // alive until it is shown.
    const bool openWindow = GetPreferences().autoUpload;
    WithPort(port, [&] {
        CPatch* patch = CreatePatch();
        AssignToSlot(*patch, openWindow, port, slot);
        // Linked without selecting, so the current slot does not change.
        LinkToPort(*patch, port, slot, false);
    });
}

void CPatchManager::NewEmptySlotPatch(CSynth& synth, uint8_t slot)
{
    CPatch* patch = CreatePatch();
    patch->LinkToSynth(&synth, slot, false);
    // The windows open at an idle step: the synthesizer object is still
    // being made.
    const uint8_t port = synth.GetPortIndex();
    // A port index outside the four flags is ignored. The flag is handled by ShowFoundSlots at the
    // next idle step.
    if (GetPreferences().autoUpload && port < slotsToShow_.size())
        slotsToShow_[port] = true;
}

void CPatchManager::ShowFoundSlots()
{
    for (uint8_t port = 0; port < slotsToShow_.size(); ++port) {
        if (!slotsToShow_[port])
            continue;
        // The port has gone, so its request is dropped.
        if (!ports_ || ports_->GetPort(port) == nullptr) {
            slotsToShow_[port] = false;
            continue;
        }
        // The synthesizer is not ready yet, so the flag stays set and the next idle step tries
        // again.
        if (!ports_->HasSynth(port) || !ports_->GetSynth(port)->HasSettings())
            continue;
        slotsToShow_[port] = false;
        const uint8_t current = ports_->GetCurrentSlotOf(port);
        // With four slots and slot 2 current, slots 0, 1 and 3 open first and slot 2 opens last,
        // in front. With no current slot, slot 0 comes last.
        const uint8_t front = current == CPortManager::kNone ? 0 : current;
        // A patch being worked on stays in front.
        CPatch* const working = GetActivePatch();
        // Each port catches its own failure, so the other ports are still handled on this step.
        try {
            for (uint8_t slot = 0; slot < ports_->GetSlotCount(port); ++slot)
                if (slot != front)
                    ShowSlotPatch(port, slot);
            ShowSlotPatch(port, front);
            if (working)
                working->BringWindowToFront();
        } catch (const std::exception&) {
            // The port has marked its link failed and reports it itself.
            platform::RecordDroppedException("opening the slots of a synthesizer found");
        }
    }
}

void CPatchManager::AssignToSlot(CPatch& patch, bool openWindow, uint8_t port, uint8_t slot)
{
    // The previous holder is looked up only when the port manager says the slot holds a document.
    CPatch* old = ports_->SlotHasPatch(port, slot) ? FindPatchInSlot(port, slot) : nullptr;
    if (old && old != &patch)
        old->UnlinkFromSynth();
    const bool recycle = GetPreferences().recycleWindows;
    CPatchView* oldView = old ? ViewOf(*old) : nullptr;
    // The old window is reused only when the preference is on and its document has nothing
    // unsaved. Otherwise the old window stays open and the new document opens normally.
    if (oldView && recycle && !old->NeedsSaving()) {
        if (openWindow) {
            // The place is set only for the duration of OpenWindow, where the new window takes it
            // through TakeWindowPlace. It is reset afterwards in case the window did not take it.
            windowPlace_ = oldView->GetWindowRectInFrame();
            patch.OpenWindow(0);
            windowPlace_.reset();
            // The old window is not closed now but at the next idle step, through
            // CloseWindowsAsked.
            old->MarkSlotTakenOver();
            closing_.push_back(old);
        }
        // When no window is to open, nothing is recycled and the old window stays as it is.
        return;
    }
    if (openWindow)
        patch.OpenWindow(0);
}

CPatch* CPatchManager::FindShownFile(const NSHarrowen::CFileSpec& file) const
{
    // The same file, also through a link or another spelling of its path:
    // looked up by its keys, each candidate checked against the file itself.
    const CFileKeys keys = KeysOf(file.GetFullPath());
    // The resolved path is tried first, so a symbolic link or another spelling of the path is
    // found. The device and inode identity is tried second, so another hard link is found.
    const auto byPath = byPath_.find(keys.path);
    if (CPatch* shown = ShownWithFile(byPath == byPath_.end() ? nullptr : byPath->second, file))
        return shown;
    const auto byIdentity = byIdentity_.find(keys.identity);
    return ShownWithFile(byIdentity == byIdentity_.end() ? nullptr : byIdentity->second, file);
}

CPatch* CPatchManager::ShownWithFile(const CPatch* candidate, const NSHarrowen::CFileSpec& file) const
{
    if (!candidate)
        return nullptr;
    const CPatchView* view = ViewOf(*candidate);
    std::error_code unreadable;
    // A window being deleted does not count. If equivalent fails (for example, either file is
    // missing), the error code makes it report false instead of throwing.
    if (!view || view->IsMarkedForDeletion() || !candidate->GetFile() ||
        !std::filesystem::equivalent(candidate->GetFile()->GetFullPath(), file.GetFullPath(), unreadable))
        return nullptr;
    // The document is returned through its view, which gives a non-const pointer.
    return &view->GetPatch();
}

CPatchManager::CFileKeys CPatchManager::KeysOf(const std::string& path)
{
    CFileKeys keys;
    std::error_code unresolved;
    keys.path = std::filesystem::weakly_canonical(path, unresolved).string();
    // A path that cannot be resolved is kept as given.
    if (unresolved)
        keys.path = path;
    struct stat status { };
    // When stat fails, the identity stays {0, 0}.
    if (::stat(path.c_str(), &status) == 0)
        keys.identity = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
    return keys;
}

void CPatchManager::NoteFile(const CPatch& patch)
{
    // Keys from an earlier file are dropped first, so a document without a file ends up in no map.
    ForgetFile(patch);
    if (!patch.GetFile())
        return;
    const CFileKeys keys = KeysOf(patch.GetFile()->GetFullPath());
    // A later document noted under the same path replaces the earlier entry. ForgetFile accounts
    // for this by erasing only entries that still point to its own document.
    byPath_[keys.path] = &patch;
    // The {0, 0} identity of a file that could not be examined is never stored, so such files
    // cannot match each other.
    if (keys.identity != std::pair<uint64_t, uint64_t>{0, 0})
        byIdentity_[keys.identity] = &patch;
    fileKeys_[&patch] = keys;
}

void CPatchManager::ForgetFile(const CPatch& patch)
{
    const auto it = fileKeys_.find(&patch);
    if (it == fileKeys_.end())
        return;
    // The entry may now belong to another document noted later under the same key, and that one
    // must stay.
    if (const auto path = byPath_.find(it->second.path); path != byPath_.end() && path->second == &patch)
        byPath_.erase(path);
    if (const auto id = byIdentity_.find(it->second.identity); id != byIdentity_.end() && id->second == &patch)
        byIdentity_.erase(id);
    fileKeys_.erase(it);
}

CPatch* CPatchManager::LoadFile(const NSHarrowen::CFileSpec& file, std::optional<std::string>& problems)
{
    // Created before reading. On failure the document keeps no window and no slot, and
    // DeleteUnused frees it.
    CPatch* patch = CreatePatch();
    try {
        patch->Open(file);
    } catch (const XFileBase& error) {
        // Only a file of which a part was taken opens: one refused whole,
        // or broken off before its first module, must not open empty under
        // its name for a Save to put an empty patch over it.
        if (!error.WasRaisedAfterApplying() || patch->IsEmpty()) {
            RunFileAlert(kAlertCantLoad, file, error.GetText());
            return nullptr;
        }
        // A partial load still returns the document. The caller shows the problems once the window
        // is open.
        problems = error.GetText();
    } catch (...) {
        RunFileAlert(kAlertCantLoad, file, CurrentErrorText());
        return nullptr;
    }
    // The failed document has no window and no slot: the next idle step
    // deletes it.
    return patch;
}

void CPatchManager::OpenLocalPatchFile(const NSHarrowen::CFileSpec& file)
{
    // A second window of one file would let two versions of it overwrite
    // each other: the open one comes to the front.
    if (CPatch* shown = FindShownFile(file)) {
        shown->BringWindowToFront();
        return;
    }
    std::optional<std::string> problems;
    CPatch* patch = LoadFile(file, problems);
    if (!patch)
        return;
    // The file is noted before the window opens, so a second open of the same file finds this
    // window.
    NoteFile(*patch);
    patch->OpenWindow(0);
    if (problems)
        RunFileAlert(kAlertLoadProblems, file, *problems);
}

void CPatchManager::OpenPatchFileInSlot(uint8_t port, uint8_t slot, const NSHarrowen::CFileSpec& file)
{
    if (!HasSlot(port, slot))
        return;
    // Loading into a slot is asked for even when the file is open in another
    // window: the synthesizer is to play it. Only the slot's own window of
    // that file comes to the front instead.
    if (CPatch* shown = FindShownFile(file); shown && shown == FindPatchInSlot(port, slot)) {
        shown->BringWindowToFront();
        return;
    }
    std::optional<std::string> problems;
    // Declared outside the step, so the problems alert runs after WithPort. If the step throws, no
    // alert is shown and the exception propagates.
    CPatch* patch = nullptr;
    WithPort(port, [&] {
        patch = LoadFile(file, problems);
        if (!patch)
            return;
        NoteFile(*patch);
        AssignToSlot(*patch, true, port, slot);
        LinkToPort(*patch, port, slot, true);
    });
    if (patch && problems)
        RunFileAlert(kAlertLoadProblems, file, *problems);
}

void CPatchManager::ShowSlotPatch(uint8_t port, uint8_t slot)
{
    if (!HasSlot(port, slot))
        return;
    WithPort(port, [&] {
        // An empty slot opens nothing.
        if (CPatch* patch = FindPatchInSlot(port, slot))
            patch->OpenWindow(0); // to the front, or a new window
    });
}

void CPatchManager::BringSlotPatchToFront(uint8_t port, uint8_t slot)
{
    // Unlike FindPatchInSlot, this does not stop at the first match: every document matching the
    // port and clamped slot comes to the front.
    for (const auto& patch : patches_) {
        uint8_t patchPort = 0;
        if (PortOf(*patch, patchPort) && patchPort == port && ClampSlotNumber(patch->GetSlot()) == slot)
            patch->BringWindowToFront();
    }
}

void CPatchManager::ReplaceWithEmptyPatch(CPatch& patch)
{
    uint8_t port = 0;
    if (!PortOf(patch, port))
        return;
    CSynthLinkInterface* synth = patch.GetSynth();
    const uint8_t slot = patch.GetSlot();
    patch.UnlinkFromSynth();
    // The slot keeps a new empty document without a window, and the old document becomes local.
    CreatePatch()->LinkToSynth(synth, slot, false);
}

void CPatchManager::MovePatchToSlot(uint8_t port, uint8_t slot, CPatch& patch)
{
    if (!HasSlot(port, slot))
        return;
    WithPort(port, [&] {
        uint8_t oldPort = 0;
        if (PortOf(patch, oldPort)) {
            // Only a whole patch can go: the move waits for the rest.
            if (patch.HasMissingParts()) {
                // Any earlier pending move is replaced, because only one move can wait.
                pendingMove_ = CPendingMove{&patch, port, slot};
                return;
            }
            const uint8_t oldSlot = patch.GetSlot();
            CSynthLinkInterface* oldSynth = patch.GetSynth();
            patch.UnlinkFromSynth();
            // The slot left behind gets an empty document, unless the move is back to the same
            // port and slot.
            if (oldPort != port || oldSlot != slot)
                CreatePatch()->LinkToSynth(oldSynth, oldSlot, false);
        }
        // The slot's current holder loses its link. If it has no window, it is deleted at a later
        // idle step.
        if (CPatch* holder = FindPatchInSlot(port, slot); holder && holder != &patch)
            holder->UnlinkFromSynth();
        LinkToPort(patch, port, slot, true);
    });
}

CPatch* CPatchManager::FindPatchInSlot(uint8_t port, uint8_t slot) const
{
    for (const auto& patch : patches_) {
        uint8_t patchPort = 0;
        if (PortOf(*patch, patchPort) && patchPort == port && ClampSlotNumber(patch->GetSlot()) == slot)
            return patch.get();
    }
    return nullptr;
}

CPatch* CPatchManager::GetActivePatch() const
{
    // The active document counts only while it has a window.
    return active_ && active_->HasWindow() ? active_ : nullptr;
}

uint16_t CPatchManager::CountOpenWindows() const
{
    uint16_t count = 0;
    for (const auto& patch : patches_)
        count += patch->HasWindow() ? 1 : 0;
    return count;
}

uint16_t CPatchManager::CountUnsaved() const
{
    uint16_t count = 0;
    for (const auto& patch : patches_)
        count += patch->NeedsSaving() ? 1 : 0;
    return count;
}

void CPatchManager::ApplyToAllPatches(uint32_t cableStyle)
{
    for (const auto& patch : patches_)
        patch->SetCableStyle(cableStyle);
}

void CPatchManager::ActivateWindow(CPatchView& window)
{
    // A number of its own, not a renumbering of every window behind it.
    window.SetActivationNumber(++activations_);
    active_ = &window.GetPatch();
    // The synthesizer commands (settings, banks, the keyboard) act on the
    // patch in front: its port and slot become the current slot.
    uint8_t port = 4;
    if (ports_ && active_->GetPortIndex(port))
        ports_->SelectSlot(port, active_->GetSlot());
}

bool CPatchManager::IsFirstWindowMaximized(bool& maximized) const
{
    // Uses the first document in list order that has a window, not the window in front.
    for (const auto& patch : patches_)
        if (const CPatchView* view = ViewOf(*patch)) {
            maximized = view->IsMaximized();
            return true;
        }
    return false;
}

bool CPatchManager::QuerySaveAll()
{
    // For example, with three unsaved documents, answering No to the first leaves 2, so the second
    // question still offers the choice for all. The third question is asked with 1 left and does
    // not offer it.
    uint16_t left = CountUnsaved();
    for (const auto& patch : patches_) {
        if (!patch->NeedsSaving())
            continue;
        if (CPatchView* view = ViewOf(*patch))
            view->BringToFront();
        switch (AskSaveChanges(patch->GetTitle(), left > 1)) {
        case kSaveYes:
            // A failed save stops the questions and the whole close.
            if (!patch->Save())
                return false;
            --left;
            break;
        case kSaveNo:
            --left;
            break;
        case kSaveNoAll:
            // The remaining documents are left unsaved, and the close goes on.
            return true;
        case kSaveCancel:
        case kSaveAlreadyAsking:
            return false;
        default:
            break;
        }
    }
    return true;
}

void CPatchManager::ClearAllDirty()
{
    for (const auto& patch : patches_)
        patch->ClearDirty();
}

bool CPatchManager::CloseAll()
{
    if (!QuerySaveAll())
        return false;
    // The answers stand: documents the user chose not to save are no longer marked as unsaved when
    // their windows close.
    ClearAllDirty();
    for (const auto& patch : patches_)
        if (patch->HasWindow())
            patch->CloseWindow();
    return true;
}

bool CPatchManager::SaveAll()
{
    // Stops at the first save that fails. Documents without a window are not saved.
    for (const auto& patch : patches_)
        if (patch->HasWindow() && !patch->Save())
            return false;
    return true;
}

void CPatchManager::DeleteAll()
{
    // Cleared first, so nothing keeps pointing at documents about to be freed.
    active_ = nullptr;
    pendingMove_.reset();
    // Windows go first: they tell their document when they close.
    for (const auto& patch : patches_)
        delete ViewOf(*patch);
    // The documents are freed only after every window is gone.
    patches_.clear();
    windowless_.clear();
    closing_.clear();
    fileKeys_.clear();
    byPath_.clear();
    byIdentity_.clear();
}

void CPatchManager::ChooseActivePatch()
{
    active_ = nullptr;
    const CPatchView* best = nullptr;
    for (const auto& patch : patches_)
        if (const CPatchView* view = ViewOf(*patch); view && !view->IsMarkedForDeletion() &&
            (!best || view->GetActivationNumber() > best->GetActivationNumber())) {
            best = view;
            active_ = patch.get();
        }
    // With no window left, every window is redrawn.
    if (!active_)
        NSHarrowen::UpdateAllWindows();
}

void CPatchManager::MovePendingPatch()
{
    if (!pendingMove_)
        return;
    // A copy, because the optional is reset before the move runs.
    const CPendingMove move = *pendingMove_;
    // A document that lost its link while loading stays local: the port
    // reports the lost contact.
    if (!move.patch->IsLinked()) {
        pendingMove_.reset();
        return;
    }
    // Still loading, so the move waits for a later idle step.
    if (move.patch->HasMissingParts())
        return;
    // Reset before the move, so that a move that waits again can store a new entry.
    pendingMove_.reset();
    try {
        MovePatchToSlot(move.port, move.slot, *move.patch);
    } catch (const std::exception&) {
        // The port has marked its link failed and reports it itself.
        platform::RecordDroppedException("a patch moved to a slot once loaded");
    }
}

void CPatchManager::Idle()
{
    ShowFoundSlots();
    MovePendingPatch();
    // A new active document is picked before DeleteUnused runs, so the one about to be deleted is
    // not left active.
    if (active_ && (active_->IsUnused() || !ViewOf(*active_) || ViewOf(*active_)->IsMarkedForDeletion()))
        ChooseActivePatch();
    DeleteUnused();
    // Windows closed here leave their documents to DeleteUnused at a later step.
    CloseWindowsAsked();
}

void CPatchManager::NoteWindowClosed(CPatch& patch)
{
    // A document is listed at most once.
    if (std::find(windowless_.begin(), windowless_.end(), &patch) == windowless_.end())
        windowless_.push_back(&patch);
}

void CPatchManager::DeleteUnused()
{
    // A document with a window leaves the list: its window tells when it goes.
    std::vector<CPatch*> unused;
    std::erase_if(windowless_, [&](CPatch* patch) {
        if (patch->IsUnused())
            unused.push_back(patch);
        // Documents with a window leave the list until NoteWindowClosed adds them back. Unused
        // ones are removed here and freed below. Documents that have no window but are still held
        // by a slot stay listed.
        return patch->HasWindow() || patch->IsUnused();
    });
    for (CPatch* patch : unused) {
        // Every other pointer to the document is dropped before it is freed.
        Forget(*patch);
        patches_.remove_if([&](const std::unique_ptr<CPatch>& p) { return p.get() == patch; });
    }
}

void CPatchManager::CloseWindowsAsked()
{
    // The list is emptied before the loop, so closing a window cannot change the list being
    // walked. Only documents still marked as taken over are closed.
    for (CPatch* patch : std::exchange(closing_, {}))
        if (patch->TakeSlotTakenOver())
            patch->CloseWindow();
}

void CPatchManager::Forget(const CPatch& patch)
{
    if (active_ == &patch)
        active_ = nullptr;
    if (pendingMove_ && pendingMove_->patch == &patch)
        pendingMove_.reset();
    std::erase(closing_, &patch);
    ForgetFile(patch);
}

std::optional<NSHarrowen::CRect> CPatchManager::TakeWindowPlace()
{
    // Taken once: a second call returns nothing until AssignToSlot sets a place again.
    std::optional<NSHarrowen::CRect> place = windowPlace_;
    windowPlace_.reset();
    return place;
}
