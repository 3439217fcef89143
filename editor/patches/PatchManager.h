#pragma once

#include "framework/base/Rect.h"
#include "platform/base/Hook.h"
#include "synth/link/SlotPatchManagerInterface.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace NSHarrowen {
class CFileSpec;
}
class CPatch;
class CPatchView;
class CPortManager;

// The list of open patch documents, in creation order: it creates every
// document, binds documents to synthesizer slots or keeps them local, opens
// patch files, knows the active patch and the patch windows' recency, asks
// the save questions of Close All and Quit, and deletes at idle the
// documents that no window shows and no slot holds. With "Auto upload" the
// slots of a synthesizer found on a port open in windows.
class CPatchManager final : public CSlotPatchManagerInterface {
public:
    static constexpr uint32_t kAlertCantLoad = 500128007;
    static constexpr uint32_t kAlertLoadProblems = 500128008;

    CPatchManager();
    ~CPatchManager() override;
    CPatchManager(const CPatchManager&) = delete;
    CPatchManager& operator=(const CPatchManager&) = delete;

    void SetPortManager(CPortManager* ports) { ports_.Install(ports); }

    CPatch* CreatePatch();
    void NewLocalPatch();
    void NewPatchInSlot(uint8_t port, uint8_t slot);
    void NewPatchFromSynth(uint8_t port, uint8_t slot) override;
    void NewEmptySlotPatch(CSynth& synth, uint8_t slot) override;
    void OpenLocalPatchFile(const NSHarrowen::CFileSpec& file);
    void OpenPatchFileInSlot(uint8_t port, uint8_t slot, const NSHarrowen::CFileSpec& file);
    void ShowSlotPatch(uint8_t port, uint8_t slot);
    void BringSlotPatchToFront(uint8_t port, uint8_t slot);
    void ReplaceWithEmptyPatch(CPatch& patch);
    // Sends the document whole to the slot, which it is linked to from now
    // on. A slot's document whose parts are still on their way from the
    // synthesizer moves once they are in (at an idle step).
    void MovePatchToSlot(uint8_t port, uint8_t slot, CPatch& patch);
    CPatch* FindPatchInSlot(uint8_t port, uint8_t slot) const;

    CPatch* GetActivePatch() const;
    uint16_t CountOpenWindows() const;
    uint16_t CountUnsaved() const;
    size_t GetCount() const { return patches_.size(); }
    // The documents in list order.
    const std::list<std::unique_ptr<CPatch>>& GetPatches() const { return patches_; }
    void ApplyToAllPatches(uint32_t cableStyle);
    void ActivateWindow(CPatchView& window);
    bool IsFirstWindowMaximized(bool& maximized) const;

    bool QuerySaveAll();
    void ClearAllDirty();
    bool CloseAll();
    bool SaveAll();
    void DeleteAll();
    // Each step deletes the documents no longer used (no window, no slot)
    // and closes the windows asked to close. Only those that may be so are
    // looked at: a document that lost its window (told here by the window
    // as it goes), one made without one, one asked to close.
    void Idle();
    void NoteWindowClosed(CPatch& patch);
    // The document's file changed (it was read or saved, under its name or
    // another): FindShownFile finds it under that file from now on.
    void NoteFile(const CPatch& patch);

    // The rectangle the next window opens at (recycling an old window's
    // place), taken once by the window.
    std::optional<NSHarrowen::CRect> TakeWindowPlace();

private:
    // A port with a synthesizer and a slot it has.
    bool HasSlot(uint8_t port, uint8_t slot) const;
    void AssignToSlot(CPatch& patch, bool openWindow, uint8_t port, uint8_t slot);
    void LinkToPort(CPatch& patch, uint8_t port, uint8_t slot, bool select);
    // The document shown in a window that was opened from (or saved to) this
    // file, under whatever name it was reached; null when none.
    CPatch* FindShownFile(const NSHarrowen::CFileSpec& file) const;
    // Reads the file into a new document; null when it cannot be loaded (the
    // alert was shown). `problems` receives the text of a partial load.
    CPatch* LoadFile(const NSHarrowen::CFileSpec& file, std::optional<std::string>& problems);
    // Runs a step that takes a port; a failure marks the port's link failed
    // (out of memory when it found none) and passes on.
    template <typename Step> void WithPort(uint8_t port, Step step);
    void ChooseActivePatch();
    // Opens the slots of the synthesizers found with "Auto upload" once
    // each has its settings, so that the slot it has chosen is known: that
    // slot's window comes last, in front (on another port than the current
    // one, slot A's), unless a patch was being worked on.
    void ShowFoundSlots();
    // The move asked for a document still loading, once its parts are in;
    // dropped when the document went or lost its link before.
    void MovePendingPatch();
    void CloseWindowsAsked();
    void DeleteUnused();
    void Forget(const CPatch& patch);

    platform::THook<CPortManager*> ports_;
    std::list<std::unique_ptr<CPatch>> patches_;
    CPatch* active_ = nullptr;
    // The windows brought to the front so far (CPatchView's activation number).
    uint64_t activations_ = 0;
    std::optional<NSHarrowen::CRect> windowPlace_;
    // Per port: its synthesizer's slots are to open in windows.
    std::array<bool, 4> slotsToShow_{};
    struct CPendingMove {
        CPatch* patch;
        uint8_t port;
        uint8_t slot;
    };
    std::optional<CPendingMove> pendingMove_;
    // The documents that may have no window, and those asked to close theirs.
    std::vector<CPatch*> windowless_;
    std::vector<CPatch*> closing_;
    // Each document's file by its path with every link resolved and by the
    // file's identity (another hard link), as they were when it was noted:
    // a file handed over is found without a look at every document's file.
    struct CFileKeys {
        std::string path;
        std::pair<uint64_t, uint64_t> identity{0, 0};
    };
    std::unordered_map<const CPatch*, CFileKeys> fileKeys_;
    std::unordered_map<std::string, const CPatch*> byPath_;
    std::map<std::pair<uint64_t, uint64_t>, const CPatch*> byIdentity_;
    void ForgetFile(const CPatch& patch);
    static CFileKeys KeysOf(const std::string& path);
    CPatch* ShownWithFile(const CPatch* candidate, const NSHarrowen::CFileSpec& file) const;
};

// The program's patch list while the editor runs: null takes it out, and
// asking for it while none is installed stops the program, naming it.
CPatchManager& GetPatchManager();
bool HasPatchManager();
void SetPatchManager(CPatchManager* manager);

// A slot number above 3 is taken as 3.
uint8_t ClampSlotNumber(uint8_t slot);
