#pragma once

#include "framework/windows/DocumentWindow.h"
#include "patch/document/EditorServicesInterface.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

class CPatch;
class CScrollViewContainer;

// The document window of one patch: the poly voice area above the common
// voice area, each in its scroll container, split by a bar at the patch
// header's split position. It keeps its title and the split in step with
// the patch, answers the patch's File, Edit and Patch commands and its
// keyboard commands, and asks whether unsaved changes are to be saved
// before it closes. The patch owns the areas; the window only shows them.
class CPatchView final : public NSHarrowen::CDocumentWindow, public CPatchWindowInterface {
public:
    static constexpr int16_t kDefaultWidth = 600;
    static constexpr int16_t kDefaultHeight = 650;
    // The smallest content that stays usable: a column of modules beside the
    // scroll bar, and the splitter with a few rows of each area.
    static constexpr int16_t kSmallestWidth = 272;
    static constexpr int16_t kSmallestHeight = 120;
    static constexpr int16_t kSplitterHeight = 11;
    static constexpr int16_t kInitialSplit = 400;

    class CSplitterView;
    class CDirectionButton;

    // Opens at the rectangle, else at the framework's default place.
    CPatchView(CPatch& patch, const std::optional<NSHarrowen::CRect>& place);
    ~CPatchView() override;

    CPatch& GetPatch() const { return patch_; }
    // When the window last came to the front: the later, the greater; 0
    // while it never did.
    uint64_t GetActivationNumber() const { return activation_; }
    void SetActivationNumber(uint64_t activation) { activation_ = activation; }
    CSplitterView& GetSplitter() const { return *splitter_; }
    CScrollViewContainer& GetContainer(int32_t area) const { return area == 1 ? *upper_ : *lower_; }

    // The name prompts: the patch name (sent when it changed), and the
    // shared run of the name box at a screen point; false when the user
    // cancelled or a name box of this window is open already.
    static constexpr uint8_t kNameLength = 16;
    void AskPatchName(NSHarrowen::CPoint position);
    bool RunNameDialog(const std::string& caption, std::string& name, uint8_t maxLength, NSHarrowen::CPoint position);
    // The patch settings dialog of this window, run modally.
    void RunPatchSettings();
    // Stores the linked patch's slot into the flash of its synthesizer.
    void RunSaveInSynth();

    // CPatchWindowInterface.
    void BringToFront() override;
    void Close() override;
    void Refresh() override;
    void NotifySplitter() override;
    void RelayoutAreas() override { LayoutRootView(); }

    // The focused parameter's help; under the pointer, the control's (or
    // the module's) help, whatever has the focus.
    uint32_t GetHelpContext() const override;
    uint32_t GetHelpContextAt(NSHarrowen::CPoint where) override;
    void HandleMouseEvent(const NSHarrowen::CEvent& event) override;
    void ReceiveNotifications() override;
    void UpdateState() override;
    // The patch's title, with the count of the slot's waiting edits once
    // they waited long.
    void UpdateCaption();
    void UpdateDisplay() override;
    void HandleKeyEvent(const NSHarrowen::CKeyEvent& event) override;
    void DoCommand(const NSHarrowen::CKeyEvent& event) override;
    void UpdateMenus(NSHarrowen::CMenuBar* bar) override;
    void HandleMenuSelect(NSHarrowen::CMenu* menu, uint32_t command) override;
    bool CanClose() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void LayoutRootView() override;
    void Idle() override;
    // Edits of the slot that have waited this long for the synthesizer are
    // counted in the caption until they are through.
    static constexpr uint64_t kBacklogShownAfterMs = 1000;

private:
    void LayOutWaitingWindows();
    // The update passes after this window came to the front or left it: over
    // it, the windows whose patch became or stopped being its synthesizer's
    // current slot, and the windows that follow the patch in front; the
    // other patch windows show nothing that changed.
    void UpdateWindowsOfActivation();

    // The port of the linked patch's synthesizer, none without one.
    std::optional<uint8_t> SaveInSynthPort() const;
    // Input that comes while the slot's patch is on its way from the
    // synthesizer (or behind input held so) is kept and handled in order once
    // it is whole: a press or a key always counts, and past what a window
    // holds a `refusable` one is refused with a beep (a key's release is
    // not). Edits while the link waits for other answers are taken at once
    // and go out when it is free. False when the input is to be handled now.
    bool HoldWhileLoading(std::function<void()> input, bool refusable = true);
    void HandleHeldInput();
    // Something of the window needs the idle step while it is behind: the
    // values of its slot, held input, labels that go after a while.
    bool NeedsIdleSteps() const;
    void DoPatchCommand(NSHarrowen::CMenu* menu, uint32_t command);

    CPatch& patch_;
    // Children of the root view, which owns them.
    CScrollViewContainer* lower_;
    CScrollViewContainer* upper_;
    bool active_ = false;
    // A layout skipped while a maximised window hid this one: done when it
    // comes to the front.
    bool layoutWaits_ = false;
    int16_t split_ = kInitialSplit;
    CSplitterView* splitter_;
    std::string title_;
    // The count of edits waiting for the synthesizer is in the caption.
    bool backlogShown_ = false;
    uint64_t activation_ = 0;
    // The patch's file the patch list last heard of from this window: a
    // save gives the patch a new one.
    const NSHarrowen::CFileSpec* notedFile_ = nullptr;
    bool nameDialogOpen_ = false;
    bool settingsDialogOpen_ = false;
    std::deque<std::function<void()>> held_;
};
