/*
 * Builds the editor's test report. Poll first checks with the underlying CStateReport whether a
 * repaint was asked for, and if so times a whole repaint of the active patch window. It then hands
 * Write to the report as a callback. Write emits keyword-led, space-separated lines in a fixed
 * order: the repaint time, the frame and menu titles, the document area, the windows with their
 * dialog controls, the tooltips, the ports, and then the patches with their modules, controls,
 * jacks and a saved copy of each. The patch and port managers are borrowed and may be null; a null
 * manager drops its section.
 */
#include "editor/testhook/EditorStateReport.h"

#include "editor/patches/PatchManager.h"
#include "editor/toolbar/tabs/TabView.h"
#include "editor/windows/PatchView.h"
#include "framework/application/Application.h"
#include "framework/base/Exceptions.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/RadioButtonView.h"
#include "framework/controls/NativeControlView.h"
#include "framework/menus/Menu.h"
#include "framework/views/GroupView.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/ABCWindow.h"
#include "panels/items/PnlControl.h"
#include "panels/jacks/PnlHole.h"
#include "panels/panel/Module.h"
#include "patch/area/PatchBackground.h"
#include "patch/area/ScrollViewContainer.h"
#include "patch/document/Patch.h"
#include "patch/files/PatchFile.h"
#include "platform/controls/Controls.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "synth/link/PortManager.h"
#include "synth/molecules/MoleculePacket.h"

#include <chrono>
#include <optional>

using namespace NSHarrowen;

namespace {

// The time the active patch window takes to paint itself whole, in ms; none
// without a patch window.
std::optional<double> TimeRepaint(const CPatchManager* patches)
{
    // A missing manager, no active patch, or a window that is not a CPatchView all give no time.
    const CPatch* patch = patches ? patches->GetActivePatch() : nullptr;
    const auto* view = patch ? dynamic_cast<const CPatchView*>(patch->GetWindow()) : nullptr;
    if (!view)
        return std::nullopt;
    // The whole window is invalidated before the clock starts, so the time covers only what
    // UpdateWindow paints and the flush to the screen.
    platform::InvalidateRect(view->GetHandle(), nullptr, true);
    const auto start = std::chrono::steady_clock::now();
    platform::UpdateWindow(view->GetHandle());
    platform::FlushScreen();
    // The duration is in fractional milliseconds, so a paint that takes 12500 µs reports 12.5.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Maps a native control class to its report word; both edit classes share "edit".
const char* NativeKind(ENativeClass kind)
{
    switch (kind) {
    case ENativeClass::PushButton:
        return "button";
    case ENativeClass::CheckBox:
        return "checkbox";
    case ENativeClass::RadioButton:
        return "radio";
    case ENativeClass::GroupBox:
        return "group";
    case ENativeClass::Popup:
        return "popup";
    case ENativeClass::TextEdit:
    case ENativeClass::MultiLineEdit:
        return "edit";
    case ENativeClass::UpDown:
        return "updown";
    case ENativeClass::ScrollBar:
        return "scrollbar";
    case ENativeClass::Progress:
        return "progress";
    }
    // This is reached for any value the switch does not list.
    return "?";
}

// The controls, tabs and texts of a window's view tree: "view <window>
// <kind> <rect> <state> <text>" (the state: checked, or the tab selected).
void WriteViews(std::ostream& out, int windowNumber, const CABCWindow& window, const CView& view)
{
    // For check boxes and radio buttons the state field is 1 when checked; every other native kind
    // writes 0.
    if (const auto* native = dynamic_cast<const CNativeControlView*>(&view)) {
        const auto* box = dynamic_cast<const CCheckBoxView*>(&view);
        const auto* radio = dynamic_cast<const CRadioButtonView*>(&view);
        const bool checked = (box && box->IsChecked()) || (radio && radio->IsChecked());
        out << "view " << windowNumber << ' ' << NativeKind(native->GetNativeClass()) << ' ';
        WriteScreenRect(out, window, view.GetFrame());
        out << ' ' << (checked ? 1 : 0) << ' ' << native->GetNativeText() << '\n';
    } else if (const auto* tab = dynamic_cast<const CTabView*>(&view)) {
        out << "view " << windowNumber << " tab ";
        WriteScreenRect(out, window, view.GetFrame());
        out << ' ' << (tab->IsSelected() ? 1 : 0) << ' ' << tab->GetText() << '\n';
    } else if (const auto* text = dynamic_cast<const CStaticTextView*>(&view)) {
        out << "view " << windowNumber << " text ";
        WriteScreenRect(out, window, view.GetFrame());
        // Static text has no state, so it always writes 0.
        out << " 0 " << text->GetText() << '\n';
    }
    // Group children are descended into whether or not the view itself wrote a line, so controls
    // nested in plain groups are still reached.
    if (const auto* group = dynamic_cast<const CGroupView*>(&view))
        for (int i = 0; i < group->CountChildren(); ++i)
            WriteViews(out, windowNumber, window, *group->GetChild(i));
}

void WriteWindows(std::ostream& out)
{
    const CABCWindow* active = GetActiveDocumentWindow();
    // The window's index is its number in the report, and its view lines reuse it; windows marked
    // for deletion are skipped but keep their indices, so the numbers can have gaps.
    for (int i = 0; i < CountWindows(); ++i) {
        const CABCWindow* w = GetWindowAt(i);
        if (w->IsMarkedForDeletion())
            continue;
        out << "window " << i << ' ';
        WriteRect(out, platform::GetWindowRect(w->GetHandle()));
        // The fields after the rect are visible (1/0), active (1/0, by pointer match with the
        // active document window), the kind, and the title last.
        out << ' ' << (w->IsVisible() ? 1 : 0) << ' ' << (w == active ? 1 : 0) << ' '
            << (w->IsDocumentWindow() ? "document" : "other") << ' ' << w->GetTitle() << '\n';
        // Patch windows report their modules below; other windows their controls.
        if (!w->IsDocumentWindow() && w->GetRootView())
            WriteViews(out, i, *w, *w->GetRootView());
    }
}

// The frame's patch area on the screen, "area <rect>", the scroll bars
// shown beside it, "areabar <rect>", and the toolbar's, "toolbarbar <rect>".
void WriteDocumentArea(std::ostream& out)
{
    // Without an application, a frame or an MDI client, no area or bar lines are written.
    CApplication* app = GetApplication();
    if (!app || !app->GetFrameHandle() || !app->GetMDIClientHandle())
        return;
    out << "area ";
    WriteRect(out, platform::GetWindowRect(app->GetMDIClientHandle()));
    out << '\n';
    const platform::WindowHandle frame = app->GetFrameHandle();
    for (int i = 0; i < platform::CountChildren(frame); ++i) {
        const platform::WindowHandle child = platform::GetChild(frame, i);
        // Only the frame's visible scroll-bar children are listed; the toolbar's bar is told apart
        // from the area's by its handle.
        if (platform::GetClassName(child) != platform::kScrollBarClass || !platform::IsWindowVisible(child))
            continue;
        out << (child == app->GetToolbarScrollBar() ? "toolbarbar " : "areabar ");
        WriteRect(out, platform::GetWindowRect(child));
        out << '\n';
    }
}

// The ports' status, and the MIDI devices in the order of the MIDI dialog's lists.
void WritePorts(std::ostream& out, const CPortManager& ports)
{
    // Ports 0 to 3 are always listed, whatever their state.
    for (uint8_t port = 0; port < 4; ++port)
        out << "port " << unsigned(port) << ' ' << ports.GetDisplayName(port) << '\n';
    // The input list comes first, then the output list, and each is numbered from 0 in its menu's
    // item order.
    for (const auto& [kind, menu] : {std::pair{"midiin", &ports.GetInputMenu()}, {"midiout", &ports.GetOutputMenu()}})
        for (int i = 0; i < menu->GetItemCount(); ++i)
            out << kind << ' ' << i << ' ' << menu->GetItem(i).label << '\n';
}

// "module <patch> <area> <index> <type> <column> <row> <rect> <name>", then
// its controls and jacks with their places on the screen.
void WriteModules(std::ostream& out, int number, const CPatch& patch)
{
    // Without a patch view, the module lines carry a zero rect and no control or jack lines
    // follow.
    const auto* window = dynamic_cast<const CPatchView*>(patch.GetWindow());
    for (int area = 0; area < 2; ++area) {
        const CPatchBackground* background = patch.GetArea(area);
        if (!background)
            continue;
        for (CModuleInterface* item : background->GetModulesByPosition()) {
            // Items in the area that are not CModule are skipped.
            const auto* module = dynamic_cast<const CModule*>(item);
            if (!module)
                continue;
            const unsigned index = module->GetModuleIndex();
            out << "module " << number << ' ' << area << ' ' << index << ' ' << unsigned(module->GetTypeId()) << ' '
                << unsigned(module->GetColumn()) << ' ' << unsigned(module->GetRow()) << ' ';
            if (window)
                WriteScreenRect(out, *window, module->GetFrame());
            else
                out << "0 0 0 0";
            out << ' ' << module->GetName() << '\n';
            if (!window)
                continue;
            // The control's position in GetControls doubles as its parameter number for
            // GetParamValue.
            for (size_t p = 0; p < module->GetControls().size(); ++p) {
                out << "control " << number << ' ' << area << ' ' << index << ' ' << p << ' ';
                WriteScreenRect(out, *window, module->GetControls()[p]->GetFrame());
                out << ' ' << unsigned(module->GetParamValue(static_cast<uint8_t>(p))) << '\n';
            }
            // Inputs come first, then outputs, and each is numbered from 0; the 1/0 field after
            // the index tells an output from an input.
            for (const auto* jacks : {&module->GetInputs(), &module->GetOutputs()})
                for (size_t j = 0; j < jacks->size(); ++j) {
                    const CPnlHole* hole = (*jacks)[j];
                    out << "jack " << number << ' ' << area << ' ' << index << ' ' << j << ' '
                        << (hole->IsOutput() ? 1 : 0) << ' ';
                    WriteScreenRect(out, *window, hole->GetFrame());
                    out << '\n';
                }
        }
    }
}

// The patch as the editor would save it, beside the report.
void WritePatchCopy(std::ostream& out, int number, const CPatch& patch, const std::string& path)
{
    // Only std::exception is caught here: a patch that fails to build or write gets "-" and the
    // message in place of the path, and the report goes on.
    try {
        CMoleculePacket dumps;
        patch.BuildPatchDump(dumps);
        WritePatchFile(CFileSpec(path), dumps, patch.GetNotes());
        out << "patchfile " << number << ' ' << path << '\n';
    } catch (const std::exception& e) {
        out << "patchfile " << number << " - " << e.what() << '\n';
    }
}

// "patch <number> <active> <dirty> <window> <busy> <port> <slot> <title>" for
// each patch, then its split bar, its modules and the copy of it beside the
// report.
void WritePatches(std::ostream& out, const CPatchManager& patches, const std::string& reportPath)
{
    const CPatch* active = patches.GetActivePatch();
    int number = 0;
    for (const auto& patch : patches.GetPatches()) {
        // 4 stands for no port, just past ports 0 to 3; it is set again after a failed
        // GetPortIndex in case the call wrote to port.
        uint8_t port = 4;
        if (!patch->GetPortIndex(port))
            port = 4;
        out << "patch " << number << ' ' << (patch.get() == active ? 1 : 0) << ' ' << (patch->IsDirty() ? 1 : 0) << ' '
            << (patch->HasWindow() ? 1 : 0) << ' ' << (patch->IsSlotBusy() ? 1 : 0) << ' ' << unsigned(port) << ' '
            << unsigned(patch->GetSlot()) << ' ' << patch->GetTitle() << '\n';
        if (const auto* view = dynamic_cast<const CPatchView*>(patch->GetWindow())) {
            // "split <patch> <rect>": the bar between the voice areas.
            const CRect upper = view->GetContainer(1).GetFrame();
            const CRect lower = view->GetContainer(0).GetFrame();
            out << "split " << number << ' ';
            WriteScreenRect(out, *view, CRect(upper.left, upper.bottom, upper.right, lower.top));
            out << '\n';
        }
        WriteModules(out, number, *patch);
        // For a report at report.txt, the first patch's copy is report.txt.patch0.pch.
        WritePatchCopy(out, number, *patch, reportPath + ".patch" + std::to_string(number) + ".pch");
        ++number;
    }
}

} // namespace

// Returns null when the environment variable does not ask for a report.
std::unique_ptr<CEditorStateReport> CEditorStateReport::FromEnvironment(const CPatchManager* patches,
                                                                        const CPortManager* ports)
{
    auto report = CStateReport::FromEnvironment(kVariable, "the editor's state report");
    if (!report)
        return nullptr;
    return std::make_unique<CEditorStateReport>(std::move(report), patches, ports);
}

CEditorStateReport::CEditorStateReport(std::unique_ptr<CStateReport> report, const CPatchManager* patches,
                                       const CPortManager* ports)
    : report_(std::move(report)), patches_(patches), ports_(ports)
{
    report_->ListenForRepaints();
}

CEditorStateReport::~CEditorStateReport() = default;

void CEditorStateReport::Poll()
{
    std::optional<double> repaint;
    // The repaint is timed before the report is written, so its time goes into this same report's
    // first line.
    if (report_->TakeRepaintRequest())
        repaint = TimeRepaint(patches_);
    // The lambda takes repaint by reference, and the report only calls it when a report is due.
    report_->Poll([&](std::ostream& out) { Write(out, repaint); });
}

void CEditorStateReport::Write(std::ostream& out, std::optional<double> repaintMs) const
{
    if (repaintMs)
        out << "repaint " << *repaintMs << '\n';
    WriteFrameAndMenuTitles(out);
    WriteDocumentArea(out);
    WriteWindows(out);
    WriteTooltips(out);
    // Each manager may be null, and a null one simply leaves its section out.
    if (ports_)
        WritePorts(out, *ports_);
    if (patches_)
        WritePatches(out, *patches_, report_->GetPath());
}
