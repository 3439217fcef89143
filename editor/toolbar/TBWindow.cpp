/*
 * Builds the toolbar's views on one back view and runs its two update passes. ReceiveNotifications
 * takes latched module-button, morph-group and slot clicks. It applies the header steppers and
 * toggles only when the active patch is the one shownPatch_ recorded, and otherwise drains them.
 * UpdateState records the active patch in shownPatch_ and refills the texts, meters, toggles, port
 * rows and morph highlight. DrawFrame paints bevel lines, separators and fixed labels after the
 * views are redrawn.
 */
#include "editor/toolbar/TBWindow.h"

#include "framework/base/InstalledService.h"

#include "editor/clipboard/Clipboard.h"
#include "editor/controls/BitmapCheckButton.h"
#include "editor/controls/LoadMeter.h"
#include "editor/controls/TextCheckButton.h"
#include "editor/patches/PatchManager.h"
#include "editor/toolbar/FlashMeter.h"
#include "editor/toolbar/MorphContainer.h"
#include "editor/toolbar/TBBackView.h"
#include "editor/toolbar/TBPortRow.h"
#include "editor/toolbar/ToolbarLoads.h"
#include "editor/toolbar/tabs/TBTabsView.h"
#include "editor/toolbar/tabs/TabButton.h"
#include "editor/windows/PatchView.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/FontSpec.h"
#include "panels/ModuleCatalogue.h"
#include "panels/items/PnlKnobs.h"
#include "panels/painters/PictureKeys.h"
#include "panels/widgets/IncDecButton.h"
#include "panels/widgets/TextPushButton.h"
#include "panels/widgets/TextView.h"
#include "patch/document/Patch.h"
#include "platform/windows/Window.h"
#include "synth/link/PortManager.h"

#include <algorithm>
#include <functional>
#include <string>

using NSHarrowen::CColor;
using NSHarrowen::CRect;

namespace {

// The one toolbar reached through GetToolbarWindow. Because it is constinit, it is set up before
// any dynamic initialisation can ask for it.
constinit NSHarrowen::TInstalledService<CTBWindow>
    theToolbar("toolbar window", "CEditorApp::Init installs the one it makes, which takes itself out as it goes");

// colour is the index into cables_ that the button gets, and picture is its bitmap.
struct CableButtonSpec {
    uint8_t colour;
    uint16_t picture;
};
// In the order they are made: by picture number.
constexpr CableButtonSpec kCableButtons[CTBWindow::kCableButtonCount] = {
    {2, 245}, {0, 244}, {1, 240}, {3, 242}, {4, 243}, {5, 268}, {6, 269},
};

// Colours of DrawFrame's bevel and separator lines and label text.
const CColor kDarkGrey(0x7777, 0x7777, 0x7777);
const CColor kBlack(0, 0, 0);
const CColor kWhite(0xFFFF, 0xFFFF, 0xFFFF);

// A fixed caption drawn by DrawFrame at x and a text baseline, in client coordinates.
struct Label {
    const char* text;
    int16_t x;
    int16_t baseline;
};
constexpr Label kLabels[] = {
    {"Patch:", 3, 16},  {"Voices:", 142, 16}, {"R", 185, 16},      {"C", 242, 16},
    {"Load:", 285, 16}, {"PVA", 318, 16},     {"Porta.", 621, 19}, {"Bend r.", 671, 19},
};
constexpr uint16_t kArrowPicture = 314;

// The stepper's event, handed back as its display state; 0 when none.
int32_t TakeStep(CIncDecButtonABC& button)
{
    int32_t code = 0;
    // With no event pending the result is 0, which StepHeaderField ignores.
    if (!button.TakeEvent(code))
        return 0;
    button.SetDisplayState(code);
    return code;
}

// One step of a header field within its limits: code 1 up, code 2 down.
// The header goes back to the patch for either code, changed or not.
void StepHeaderField(CPatch& patch, int32_t code, int low, int high, uint8_t (CPatchHeader::*get)() const,
                     const std::function<void(CPatchHeader&, int)>& set)
{
    // Code 0 (no event) and unknown codes return before the header is even read, so nothing is
    // written back.
    if (code != 1 && code != 2)
        return;
    // The step works on a copy of the header; the patch only sees it through SetPatchHeader.
    CPatchHeader header = patch.GetPatchHeader();
    const int value = (header.*get)();
    // For example, voices at 5 with code 2 becomes 4, while voices at 1 with code 2 stays 1
    // because the low limit is reached.
    if (code == 1 && value < high)
        set(header, value + 1);
    else if (code == 2 && value > low)
        set(header, value - 1);
    patch.SetPatchHeader(header);
}

} // namespace

CTBWindow& GetToolbarWindow()
{
    return theToolbar.Get();
}

void SetToolbarWindow(CTBWindow* toolbar)
{
    theToolbar.Install(toolbar);
}

// The base toolbar is made kHeight high before Build fills it.
CTBWindow::CTBWindow(const CModuleCatalogue& catalogue) : CApplicationToolbar(kHeight)
{
    Build(catalogue);
}

CTBWindow::~CTBWindow()
{
    // The port rows are released first, before the remaining members and the base class go.
    for (auto& row : rows_)
        row.reset();
    // Only a toolbar that is itself the installed one uninstalls, so another installed toolbar is
    // left in place.
    if (theToolbar.IsInstalled() && &theToolbar.Get() == this)
        theToolbar.Install(nullptr);
}

void CTBWindow::Build(const CModuleCatalogue& catalogue)
{
    // The back view comes first because every other view is made with it as parent.
    back_ = std::make_unique<CTBBackView>(GetRootView());
    NSHarrowen::CGroupView* back = back_.get();
    tabs_ = std::make_unique<CTBTabsView>(back);
    morph_ = std::make_unique<CMorphContainer>(back);
    for (int i = 0; i < kCableButtonCount; ++i)
        cables_[kCableButtons[i].colour] =
            std::make_unique<CBitmapCheckButton>(back, kCableButtons[i].picture, "show/hide cables");
    shake_ = std::make_unique<CTextPushButton>(back, NSHarrowen::CStaticString("S"), CTextPushButton::Form::Window,
                                               "shake cables");
    voices_ = std::make_unique<CLeftRightButton>(back, CLeftRightButton::Form::Window);
    sumMeter_ = std::make_unique<CLoadMeter>(back, "Sum load");
    areaMeter_ = std::make_unique<CLoadMeter>(back, "Voice area load");
    portamento_ = std::make_unique<CUpDownButton>(back, CUpDownButton::Form::Window);
    auto_ = std::make_unique<CTextCheckButton>(back, NSHarrowen::CStaticString("Auto"));
    portamentoText_ = std::make_unique<CTextView>(back, "");
    bend_ = std::make_unique<CUpDownButton>(back, CUpDownButton::Form::Window);
    bendText_ = std::make_unique<CTextView>(back, "");
    requestedText_ = std::make_unique<CTextView>(back, "");
    currentText_ = std::make_unique<CTextView>(back, "");
    nameText_ = std::make_unique<CTextView>(back, "");
    // Made with new, the rows go with the toolbar (and with a failed build).
    for (uint8_t port = 0; port < kPortCount; ++port)
        rows_[port] = std::make_unique<CTBPortRow>(back, port);
    // Fixed positions are set first, then the tabs are filled, and last the back view is sized to
    // the client area.
    Layout();
    AddModuleTabs(catalogue);
    LayoutRootView();
}

void CTBWindow::AddModuleTabs(const CModuleCatalogue& catalogue)
{
    // Each catalogue tab adds a tab and then one entry per position. A position the catalogue has
    // no module for becomes a separator.
    for (size_t tab = 0; tab < catalogue.GetTabCount(); ++tab) {
        tabs_->AddTab(catalogue.GetTabName(tab));
        for (uint8_t position = 0; position < catalogue.GetTabSize(tab); ++position) {
            uint16_t type = 0;
            uint16_t word = 0;
            std::string tooltip;
            if (catalogue.FindByTabPosition(tab, position, type, word, tooltip))
                tabs_->AddButton(type, tooltip, static_cast<uint8_t>(type));
            else
                tabs_->AddSeparator();
        }
    }
}

void CTBWindow::Layout()
{
    tabs_->MoveInParent(2, 24);
    morph_->MoveInParent(440, 24);
    // Cable buttons are 15 wide from x 460: colour 6 starts at 550 and ends at 565, left of the
    // shake button at 570.
    for (int colour = 0; colour < kCableButtonCount; ++colour)
        cables_[colour]->SetFrameInParent(static_cast<int16_t>(460 + 15 * colour), 4, 15, 15);
    shake_->SetFrameInParent(570, 4, 15, 15);
    areaMeter_->MoveInParent(342, 4);
    sumMeter_->MoveInParent(402, 4);
    nameText_->SetFrameInParent(38, 4, 100, 15);
    requestedText_->SetFrameInParent(195, 4, 23, 15);
    voices_->SetFrameInParent(218, 6, 21, 11);
    currentText_->SetFrameInParent(252, 4, 23, 15);
    portamentoText_->SetFrameInParent(621, 25, 25, 15);
    portamento_->SetFrameInParent(647, 22, 11, 21);
    auto_->SetFrameInParent(621, 42, 25, 15);
    bendText_->SetFrameInParent(671, 25, 25, 15);
    bend_->SetFrameInParent(697, 22, 11, 21);
    for (const auto& row : rows_)
        row->Layout();
}

CPnlControl* CTBWindow::GetMorphEntry(uint8_t group) const
{
    return morph_->GetEntry(group);
}

void CTBWindow::LayoutRootView()
{
    // The guard lets this run while back_ is not yet made.
    if (back_)
        back_->SetFrame(GetClientRect());
    CApplicationToolbar::LayoutRootView();
}

void CTBWindow::GetSizeLimits(NSHarrowen::CPoint& minimum, NSHarrowen::CPoint& maximum) const
{
    // The base supplies both limits; only the minimum is replaced.
    CApplicationToolbar::GetSizeLimits(minimum, maximum);
    // The right frame lines (2 pixels) after the rightmost control.
    minimum = NSHarrowen::CPoint(CTBPortRow::kMeterLeft + CFlashMeter::kWidth + 2, kHeight);
}

void CTBWindow::HandleMouseEvent(const NSHarrowen::CEvent& event)
{
    CApplicationToolbar::HandleMouseEvent(event);
    // After the base has dispatched the event, all windows update, so the toolbar's two passes run
    // at once.
    NSHarrowen::UpdateAllWindows();
}

void CTBWindow::RedrawViews()
{
    CApplicationToolbar::RedrawViews();
    // The frame is painted after the views so that its lines and labels lie over them.
    DrawFrame();
}

void CTBWindow::DrawFrame()
{
    NSHarrowen::CCanvas canvas(this);
    const CRect client = GetClientRect();
    const int32_t right = client.right;
    // Top bevel on rows 0 to 2 and bottom edge on rows 64 and 65, across the client width.
    canvas.DrawHorizontalLine(0, client.left, right - 1, kDarkGrey);
    canvas.DrawHorizontalLine(1, client.left, right - 1, kBlack);
    canvas.DrawHorizontalLine(2, client.left, right - 1, kWhite);
    canvas.DrawHorizontalLine(64, client.left, right - 1, kDarkGrey);
    canvas.DrawHorizontalLine(65, client.left, right - 1, kBlack);
    canvas.DrawVerticalLine(0, 2, 73, kWhite);
    canvas.DrawVerticalLine(right - 2, 2, 73, kDarkGrey);
    canvas.DrawVerticalLine(right - 1, 2, 74, kBlack);
    // Each pair is a dark line beside a light one, forming a groove. 599/600 lies between the
    // shake button and the portamento controls, and 725/726 lies just left of the slot buttons at
    // 728.
    for (const auto& [dark, light] : {std::pair{599, 600}, std::pair{725, 726}}) {
        canvas.DrawVerticalLine(dark, 4, 62, kDarkGrey);
        canvas.DrawVerticalLine(light, 4, 62, kWhite);
    }
    const NSHarrowen::CFontSpec font("Arial", 15);
    for (const Label& label : kLabels)
        canvas.DrawString(label.x, label.baseline, label.text, font, kBlack);
    canvas.DrawImage(393, 7, JpegPicture(kArrowPicture));
}

// The first update pass: what the user did with the controls.

void CTBWindow::ReceiveNotifications()
{
    // The base runs first. The toolbar's own steps follow: module button, morph group, slots,
    // patch controls.
    CApplicationToolbar::ReceiveNotifications();
    TakeModuleButton();
    uint8_t group = 0;
    if (morph_->TakeGroupClick(group))
        selectedGroup_ = std::min<uint8_t>(group, kNoGroup);
    TakeSlotClicks();
    // A control shown blank or for another patch changes nothing: what it
    // would step from is not what the user saw.
    if (CPatch* patch = GetPatchManager().GetActivePatch(); patch && patch == shownPatch_)
        TakePatchControls(*patch);
    else
        DropPatchControls();
}

void CTBWindow::TakeModuleButton()
{
    CTabButton* button = nullptr;
    if (!tabs_->TakeButtonClick(button) || button == nullptr)
        return;
    // The pressed button's type id sets the kind of module a drag from the toolbar creates.
    GetModuleClipboard().BeginDragFromToolbar(button, button->GetTypeId());
}

void CTBWindow::TakeSlotClicks()
{
    // Without a port manager the rows' slot clicks are not taken in this pass.
    if (CPortManager* ports = GetPortManager())
        for (const auto& row : rows_)
            row->TakeSlotClicks(*ports);
}

void CTBWindow::TakePatchControls(CPatch& patch)
{
    // Voices step within 1 to 32, portamento time within 0 to 127 and bend range within 0 to 24.
    StepHeaderField(patch, TakeStep(*voices_), 1, 32, &CPatchHeader::GetVoices,
                    [](CPatchHeader& h, int v) { h.SetVoices(v); });
    for (uint32_t colour = 0; colour < kCableButtonCount; ++colour) {
        uint8_t shown = 0;
        // Each changed cable button writes the header back on its own.
        if (cables_[colour]->TakeChange(shown)) {
            CPatchHeader header = patch.GetPatchHeader();
            header.SetCableVisible(colour, shown);
            patch.SetPatchHeader(header);
        }
    }
    if (shake_->WasPushed())
        patch.UpdateCableDisplay();
    StepHeaderField(patch, TakeStep(*portamento_), 0, 127, &CPatchHeader::GetPMTime,
                    [](CPatchHeader& h, int v) { h.SetPMTime(v); });
    StepHeaderField(patch, TakeStep(*bend_), 0, 24, &CPatchHeader::GetBendRange,
                    [](CPatchHeader& h, int v) { h.SetBendRange(v); });
    uint8_t on = 0;
    if (auto_->TakeChange(on)) {
        CPatchHeader header = patch.GetPatchHeader();
        // A nonzero toggle value selects auto portamento, and zero selects normal.
        header.SetPMMode(on != 0 ? CPatchHeader::kPortamentoAuto : CPatchHeader::kPortamentoNormal);
        patch.SetPatchHeader(header);
    }
    if (nameText_->TakeClick()) {
        // Only a patch whose window is a CPatchView is asked for a name. The name text's top-left
        // corner is turned from toolbar client into screen coordinates so the question appears
        // there.
        if (auto* view = dynamic_cast<CPatchView*>(patch.GetWindow())) {
            const CRect frame = nameText_->GetFrame();
            const platform::Point at = platform::ClientToScreen(GetHandle(), {frame.left, frame.top});
            view->AskPatchName(NSHarrowen::CPoint(at.x, at.y));
        }
    }
}

void CTBWindow::DropPatchControls()
{
    // Without a patch nothing may stay latched for the next one to receive.
    for (CIncDecButtonABC* stepper :
         std::initializer_list<CIncDecButtonABC*>{voices_.get(), portamento_.get(), bend_.get()})
        TakeStep(*stepper);
    uint8_t value = 0;
    for (const auto& cable : cables_)
        cable->TakeChange(value);
    auto_->TakeChange(value);
    shake_->WasPushed();
    nameText_->TakeClick();
}

// The second update pass: every display from the active patch and the ports.

void CTBWindow::UpdateState()
{
    CApplicationToolbar::UpdateState();
    // The patch recorded here is what the next ReceiveNotifications compares with the active patch
    // before letting controls act.
    shownPatch_ = GetPatchManager().GetActivePatch();
    if (shownPatch_)
        ShowPatch(*shownPatch_);
    else
        ShowNoPatch();
    const CPortManager* ports = GetPortManager();
    for (const auto& row : rows_)
        row->Show(ports);
    // The highlight follows the group chosen in the last ReceiveNotifications.
    morph_->SetHighlightedGroup(selectedGroup_);
}

void CTBWindow::Idle()
{
    CApplicationToolbar::Idle();
    // A document window update is requested whenever the active patch is no longer the one the
    // displays show.
    if (GetPatchManager().GetActivePatch() != shownPatch_)
        NSHarrowen::UpdateDocumentWindows({});
}

void CTBWindow::ShowPatch(const CPatch& patch)
{
    const CPatchHeader& header = patch.GetPatchHeader();
    nameText_->SetTextIfChanged(patch.GetName());
    requestedText_->SetTextIfChanged(std::to_string(header.GetVoices()));
    std::string current;
    // The current voice count shows only for a linked patch: a number when the slot count is
    // available, "?" when it is not, and empty when the patch is unlinked.
    if (patch.IsLinked()) {
        uint8_t voices = 0;
        current = patch.GetSlotVoiceCount(voices) ? std::to_string(voices) : "?";
    }
    currentText_->SetTextIfChanged(current);
    portamentoText_->SetTextIfChanged(std::to_string(header.GetPMTime()));
    // Any nonzero portamento mode shows as Auto.
    auto_->SetOn(header.GetPMMode() != 0);
    bendText_->SetTextIfChanged(std::to_string(header.GetBendRange()));
    for (uint32_t colour = 0; colour < kCableButtonCount; ++colour)
        cables_[colour]->SetOn(header.GetCableVisible(colour) != 0);
    ShowLoads(patch);
}

void CTBWindow::ShowLoads(const CPatch& patch)
{
    // Each meter gets its value, an overload flag of 1 or 0, and its label from the computed
    // loads.
    const ToolbarLoads loads = ToolbarLoads::FromTable(patch.GetLoadTable());
    for (const auto& [meter, display] :
         {std::pair{sumMeter_.get(), &loads.sum}, std::pair{areaMeter_.get(), &loads.polyArea}}) {
        meter->SetLoad(display->value);
        meter->SetOverload(display->overload ? 1 : 0);
        meter->SetLabel(display->text);
    }
}

void CTBWindow::ShowNoPatch()
{
    // Texts are cleared, meters set to zero with an empty label, and every toggle turned off.
    for (CTextView* text :
         {nameText_.get(), currentText_.get(), requestedText_.get(), portamentoText_.get(), bendText_.get()})
        text->SetTextIfChanged("");
    for (CLoadMeter* meter : {sumMeter_.get(), areaMeter_.get()}) {
        meter->SetLoad(0);
        meter->SetLabel("");
    }
    for (const auto& cable : cables_)
        cable->SetOn(false);
    auto_->SetOn(false);
}
