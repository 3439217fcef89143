#include "editor/windows/PatchView.h"
#include "framework/alerts/FailureReport.h"

#include "editor/app/EditorCommands.h"
#include "editor/app/EditorDialogsInterface.h"
#include "editor/clipboard/Clipboard.h"
#include "editor/patches/PatchManager.h"
#include "editor/prefs/Preferences.h"
#include "editor/slots/DownloadToSlot.h"
#include "editor/windows/PatchKeyTable.h"
#include "editor/windows/SaveQuestion.h"
#include "editor/windows/SplitterView.h"
#include "framework/application/Application.h"
#include "framework/base/RectCut.h"
#include "framework/menus/MenuBar.h"
#include "framework/views/GroupView.h"
#include "framework/windows/WindowList.h"
#include "framework/input/Keyboard.h"
#include "framework/input/MouseState.h"
#include "panels/BuildModule.h"
#include "panels/items/PnlControl.h"
#include "panels/panel/Panel.h"
#include "patch/area/PatchBackground.h"
#include "patch/area/ScrollViewContainer.h"
#include "patch/document/Patch.h"
#include "framework/resources/ResourceText.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/system/Clock.h"
#include "platform/windows/Window.h"
#include "synth/link/PortManager.h"

#include <algorithm>

using namespace NSHarrowen;

namespace {

// Sizable, with minimise and maximise boxes.
constexpr int kFrameStyle = 2;
// Far more than a hand and a mouse give before a silent synthesizer counts
// as lost (20 s), when the slot's window stops waiting for it; a bound
// against one that answers without end.
constexpr size_t kMostHeldInput = 65536;
// Before the count of edits waiting for the synthesizer, in the caption.
constexpr uint32_t kEditsWaitingText = 400128081;

bool IsPatchCommand(uint32_t command)
{
    using namespace editorcommands;
    static constexpr uint32_t kCommands[] = {kSave,          kSaveAs,      kUndo,           kRedo,
                                             kCut,           kCopy,        kPaste,          kClear,
                                             kPatchSettings, kSaveInSynth, kDownloadToSlot, kSendControllerSnapshot};
    return std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands);
}

bool ShouldOpenMaximized()
{
    bool maximized = false;
    if (GetPatchManager().IsFirstWindowMaximized(maximized))
        return maximized;
    return GetPreferences().maximisedWindows;
}

// A new window fits the main window's patch area (small on a small screen,
// or made smaller), but is never smaller than the smallest usable one.
CRect FittedToArea(CRect rect)
{
    const CApplication* app = GetApplication();
    if (app == nullptr || !app->GetMDIClientHandle())
        return rect;
    const platform::Rect area = platform::GetClientRect(app->GetMDIClientHandle());
    const platform::Point smallest = app->GetSmallestDocumentSize();
    return CutInside(rect, CRect(area.left, area.top, area.right, area.bottom), CPoint(smallest.x, smallest.y));
}

} // namespace

CPatchView::CPatchView(CPatch& patch, const std::optional<CRect>& place)
    : CDocumentWindow(kFrameStyle, "Patch"), patch_(patch), lower_(new CScrollViewContainer(GetRootView())),
      upper_(new CScrollViewContainer(GetRootView())), splitter_(new CSplitterView(GetRootView()))
{
    const bool maximize = ShouldOpenMaximized();
    GetRootView()->RemoveSizeBox();
    for (int32_t area : {1, 0}) {
        GetContainer(area).LendScrollView(patch_.GetArea(area));
        GetModuleClipboard().AddTarget(*patch_.GetArea(area));
    }
    Open(place ? *place : FittedToArea(GetRectForContentSize(kDefaultWidth, kDefaultHeight)));
    if (maximize)
        platform::ShowWindow(GetHandle(), platform::ShowCommand::Maximize);
}

CPatchView::~CPatchView()
{
    for (int32_t area : {1, 0}) {
        GetModuleClipboard().RemoveTarget(*patch_.GetArea(area));
        GetContainer(area).LendScrollView(nullptr);
    }
    patch_.OnWindowClosed();
    // The patch list deletes the document at its next step unless a slot holds it.
    if (HasPatchManager())
        GetPatchManager().NoteWindowClosed(patch_);
}

void CPatchView::BringToFront()
{
    CDocumentWindow::BringToFront();
}

void CPatchView::Close()
{
    CDocumentWindow::Close();
}

void CPatchView::Refresh()
{
    UpdateState();
    UpdateDisplay();
}

uint32_t CPatchView::GetHelpContext() const
{
    return patch_.GetFocusHelpId();
}

uint32_t CPatchView::GetHelpContextAt(NSHarrowen::CPoint where)
{
    for (const NSHarrowen::CView* view = GetRootView()->FindViewAt(where.x, where.y); view; view = view->GetParent()) {
        if (const auto* control = dynamic_cast<const CPnlControl*>(view))
            return patch_.GetParamHelpId(control->GetParamAddress());
        if (const auto* panel = dynamic_cast<const CPanel*>(view))
            return panel->GetBuilder().GetHelpTopic();
    }
    return 0;
}

void CPatchView::UpdateState()
{
    const bool active = patch_.IsActivePatch();
    if (active != active_) {
        if (active)
            patch_.ResendFlushBlink();
        else
            patch_.ClearModuleValues();
        active_ = active;
    }
    UpdateCaption();
    if (patch_.GetFile() != notedFile_ && HasPatchManager()) {
        notedFile_ = patch_.GetFile();
        GetPatchManager().NoteFile(patch_);
    }
    CDocumentWindow::UpdateState();
    // Whatever changed may want the idle step: the next one tells.
    TakePartInIdleSteps(*this, true);
}

void CPatchView::UpdateCaption()
{
    std::string caption = patch_.GetTitle();
    uint64_t sinceMs = 0;
    const uint32_t waiting = patch_.GetWaitingEdits(sinceMs);
    if (waiting == 0)
        backlogShown_ = false;
    else if (platform::NowMilliseconds() - sinceMs > kBacklogShownAfterMs)
        backlogShown_ = true;
    if (backlogShown_)
        caption += " (" + GetResourceString(kEditsWaitingText) + std::to_string(waiting) + ")";
    if (caption != title_) {
        title_ = caption;
        SetTitle(title_);
    }
}

void CPatchView::UpdateMenus(CMenuBar* bar)
{
    // The application's table first: it disables what only a patch window
    // may enable.
    CDocumentWindow::UpdateMenus(bar);
    // Enabled while the slot is busy as well: a command chosen while the
    // slot's patch loads is held until it is whole.
    if (!bar)
        return;
    using namespace editorcommands;
    bar->SetCommandEnabled(kSave, true);
    bar->SetCommandEnabled(kSaveAs, true);
    bar->SetCommandEnabled(kUndo, patch_.CanUndo());
    bar->SetCommandEnabled(kRedo, patch_.CanRedo());
    const bool selected = !patch_.IsSelectionEmpty();
    for (const uint32_t command : {kCut, kCopy, kClear})
        bar->SetCommandEnabled(command, selected);
    bar->SetCommandEnabled(kPaste, !GetModuleClipboard().IsEmpty());
    bar->SetCommandEnabled(kSendControllerSnapshot, patch_.IsLinked() && patch_.IsSlotActive());
    bar->SetCommandEnabled(kPatchSettings, true);
    const CPortManager* ports = GetPortManager();
    bar->SetCommandEnabled(kDownloadToSlot, ports && ports->CountSynths() > 0);
    bar->SetCommandEnabled(kSaveInSynth, SaveInSynthPort().has_value());
}

void CPatchView::HandleMenuSelect(CMenu* menu, uint32_t command)
{
    if (!IsPatchCommand(command)) {
        CDocumentWindow::HandleMenuSelect(menu, command);
        return;
    }
    if (!HoldWhileLoading([this, menu, command] { DoPatchCommand(menu, command); }))
        DoPatchCommand(menu, command);
}

void CPatchView::DoPatchCommand(CMenu* menu, uint32_t command)
{
    using namespace editorcommands;
    switch (command) {
    case kSave:
        patch_.Save();
        break;
    case kSaveAs:
        patch_.SaveAs();
        break;
    case kUndo:
        patch_.CancelModes();
        patch_.Undo();
        break;
    case kRedo:
        patch_.CancelModes();
        patch_.Redo();
        break;
    case kCut:
    case kCopy:
        patch_.CancelModes();
        GetModuleClipboard().StoreCopy(patch_);
        if (command == kCut)
            patch_.DeleteSelection();
        break;
    case kPaste:
        patch_.CancelModes();
        GetModuleClipboard().BeginPaste(GetRootView());
        break;
    case kClear:
        patch_.CancelModes();
        patch_.DeleteSelection();
        break;
    case kPatchSettings:
        RunPatchSettings();
        break;
    case kSaveInSynth:
        RunSaveInSynth();
        break;
    case kDownloadToSlot:
        DownloadPatchToSlot(patch_);
        break;
    case kSendControllerSnapshot:
        try {
            if (patch_.IsLinked() && patch_.IsSlotActive())
                patch_.SendCtrlSnapshot();
        } catch (...) {
            // The window stays usable; the link reports its own failures.
            ReportFailure("send the controller snapshot");
        }
        break;
    default:
        CDocumentWindow::HandleMenuSelect(menu, command);
        return;
    }
    UpdateAllWindows();
}

bool CPatchView::CanClose()
{
    GetPreferences().maximisedWindows = IsMaximized();
    if (nameDialogOpen_ || settingsDialogOpen_)
        return false;
    if (!patch_.NeedsSaving())
        return true;
    switch (AskSaveChanges(patch_.GetTitle(), false)) {
    case kSaveYes:
        return patch_.Save();
    case kSaveNo:
        patch_.ClearDirty();
        return true;
    case kSaveNoAll:
        return true;
    default:
        return false;
    }
}

void CPatchView::OnActivate()
{
    GetPatchManager().ActivateWindow(*this);
    CDocumentWindow::OnActivate();
    if (layoutWaits_) {
        LayoutRootView();
        InvalidateAll();
    }
    UpdateWindowsOfActivation();
}

void CPatchView::OnDeactivate()
{
    patch_.CancelModes();
    // A function key let go in another window is not seen here: the labels
    // it shows go with the keys.
    for (const int32_t area : {1, 0})
        if (CPatchBackground* background = patch_.GetArea(area))
            background->HideLabels(CLabelCache::kEveryKind);
    CDocumentWindow::OnDeactivate();
    UpdateWindowsOfActivation();
}

void CPatchView::UpdateWindowsOfActivation()
{
    // Only a linked patch can be its slot's current one, and a window whose
    // patch is linked or showed values takes part in the idle steps: the
    // windows behind are not walked for one that changed.
    std::vector<CABCWindow*> changed{this};
    for (CABCWindow* window : GetIdleStepWindows())
        if (auto* view = dynamic_cast<CPatchView*>(window);
            view && view != this && view->active_ != view->patch_.IsActivePatch())
            changed.push_back(view);
    UpdateDocumentWindows(changed);
}

void CPatchView::LayoutRootView()
{
    if (const CApplication* app = GetApplication(); app && platform::IsMinimized(app->GetFrameHandle()))
        return;
    // A maximised window in front hides this one: its layout waits.
    const auto* front = dynamic_cast<const CDocumentWindow*>(GetActiveDocumentWindow());
    if (front && front != this && front->IsMaximized()) {
        layoutWaits_ = true;
        return;
    }
    layoutWaits_ = false;
    const CRect client = GetClientRect();
    const int32_t split =
        std::min<int32_t>(patch_.GetPatchHeader().GetSplitPosition(), client.bottom - kSplitterHeight);
    const int32_t bar = client.top + split;
    upper_->SetFrame(CRect(client.left, client.top, client.right, bar));
    splitter_->SetFrame(CRect(client.left, bar, client.right, bar + kSplitterHeight));
    lower_->SetFrame(CRect(client.left, bar + kSplitterHeight, client.right, client.bottom));
    CDocumentWindow::LayoutRootView();
    // The window in front restored (its button, Tile, Cascade) uncovers the
    // windows whose layout waited behind it.
    if (front == this && !IsMaximized())
        LayOutWaitingWindows();
}

void CPatchView::LayOutWaitingWindows()
{
    std::vector<CABCWindow*> laidOut;
    for (int i = 0; i < CountWindows(); ++i) {
        auto* view = dynamic_cast<CPatchView*>(GetWindowAt(i));
        if (view && view != this && view->layoutWaits_) {
            view->LayoutRootView();
            view->InvalidateAll();
            laidOut.push_back(view);
        }
    }
    if (!laidOut.empty())
        UpdateDocumentWindows(laidOut);
}

void CPatchView::NotifySplitter()
{
    splitter_->EndDrag();
}

void CPatchView::ReceiveNotifications()
{
    CDocumentWindow::ReceiveNotifications();
    int16_t position = 0;
    if (!splitter_->TakeSplitRequest(patch_.GetPatchHeader().GetSplitPosition(), position))
        return;
    const int32_t lowest = GetClientRect().bottom - kSplitterHeight;
    CPatchHeader header = patch_.GetPatchHeader();
    header.SetSplitPosition(std::clamp<int32_t>(position, 0, std::max(lowest, 0)));
    patch_.SetPatchHeader(header);
    LayoutRootView();
}

void CPatchView::UpdateDisplay()
{
    if (const int16_t split = patch_.GetPatchHeader().GetSplitPosition(); split != split_) {
        split_ = split;
        splitter_->InvalidateFrame();
    }
    CDocumentWindow::UpdateDisplay();
}

void CPatchView::HandleMouseEvent(const CEvent& event)
{
    if (!HoldWhileLoading([this, event] { CDocumentWindow::HandleMouseEvent(event); }))
        CDocumentWindow::HandleMouseEvent(event);
}

void CPatchView::HandleKeyEvent(const CKeyEvent& event)
{
    // A release is never refused: a held press without it would leave its
    // key down for good once the press comes.
    const bool refusable = event.kind != kEventKeyUp;
    if (!HoldWhileLoading([this, event] { CDocumentWindow::HandleKeyEvent(event); }, refusable))
        CDocumentWindow::HandleKeyEvent(event);
}

bool CPatchView::HoldWhileLoading(std::function<void()> input, bool refusable)
{
    if (held_.empty() && !patch_.IsSlotLoading())
        return false;
    if (held_.size() < kMostHeldInput || !refusable)
        held_.push_back(std::move(input));
    else
        SystemBeep(); // the press is refused, and the owner hears so
    TakePartInIdleSteps(*this, true);
    return true;
}

void CPatchView::HandleHeldInput()
{
    // Each may start a load again: the next waits for it.
    while (!held_.empty() && !patch_.IsSlotLoading()) {
        const std::function<void()> input = std::move(held_.front());
        held_.pop_front();
        try {
            input();
        } catch (...) {
            ReportFailure("carry out a key or click held while the slot was busy");
        }
    }
}

void CPatchView::DoCommand(const CKeyEvent& event)
{
    // Escape cancels a drag or a paste whatever else goes on.
    if (event.code == kKeyEscape && event.kind == kEventKeyDown) {
        patch_.CancelModes();
        return;
    }
    const auto command = [this, event] {
        if (const PatchKeyTable::Handler handler = PatchKeyTable::Get().Find(CKeyCommand::Of(event)))
            handler(*this);
        else
            CDocumentWindow::DoCommand(event);
    };
    if (!HoldWhileLoading(command, event.kind != kEventKeyUp))
        command();
}

void CPatchView::Idle()
{
    HandleHeldInput();
    // Only the current slot's patch shows values: the others' modules are
    // not asked at every step whether their parts are all in.
    if (patch_.IsActivePatch() && !patch_.IsSlotInExchange())
        patch_.ShowModuleValues();
    UpdateCaption();
    CDocumentWindow::Idle();
    // A window behind with nothing to do leaves the idle steps (a thousand
    // of them would make every step cost a thousand); what gives it work
    // again brings it back.
    TakePartInIdleSteps(*this, NeedsIdleSteps());
}

bool CPatchView::NeedsIdleSteps() const
{
    if (patch_.IsLinked() || active_ || !held_.empty())
        return true;
    for (const int32_t area : {1, 0})
        if (const CPatchBackground* background = patch_.GetArea(area); background && background->NeedsTicks())
            return true;
    return false;
}

bool CPatchView::RunNameDialog(const std::string& caption, std::string& name, uint8_t maxLength, CPoint position)
{
    if (nameDialogOpen_)
        return false;
    nameDialogOpen_ = true;
    bool confirmed = false;
    try {
        confirmed = GetEditorDialogs().RunNameDialog(this, caption, name, maxLength, position);
    } catch (...) {
        ReportFailure("show the name box");
        confirmed = false;
    }
    nameDialogOpen_ = false;
    return confirmed;
}

void CPatchView::RunPatchSettings()
{
    if (settingsDialogOpen_)
        return;
    settingsDialogOpen_ = true;
    try {
        GetEditorDialogs().RunPatchSettings(this, patch_);
    } catch (...) {
        // The window stays usable.
        ReportFailure("show the patch settings");
    }
    settingsDialogOpen_ = false;
}

std::optional<uint8_t> CPatchView::SaveInSynthPort() const
{
    uint8_t port = 0;
    const CPortManager* ports = GetPortManager();
    if (!patch_.GetPortIndex(port) || !ports || !ports->HasSynth(port))
        return std::nullopt;
    return port;
}

void CPatchView::RunSaveInSynth()
{
    const std::optional<uint8_t> port = SaveInSynthPort();
    if (!port)
        return;
    try {
        GetEditorDialogs().RunSaveInSynth(patch_.GetName(), *port, std::min<uint8_t>(patch_.GetSlot(), 3));
    } catch (...) {
        ReportFailure("show Save In Synth");
    }
}

void CPatchView::AskPatchName(CPoint position)
{
    std::string name = patch_.GetName();
    if (RunNameDialog("Patch name", name, kNameLength, position) && name != patch_.GetName())
        patch_.SendPatchName(name);
}
