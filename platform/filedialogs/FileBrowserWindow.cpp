/*
 * Runs the layer's modal file dialog: a window that paints the folder's entries as its own list,
 * with child controls for the name, the kinds of file, OK, Cancel, Up, a scroll bar and, outside
 * open dialogs, New Folder. A DialogState lives in ShowFileDialogWindow's frame, and every handler
 * reaches it through the window's data. The FileBrowser inside it holds the folder, entries, name
 * and filter, while the dialog keeps only the selected row and the first row drawn. Clicks, keys
 * and commands end in ChooseRow, Accept or Refresh, and Finish records the answer and sets done,
 * which ends the loop run by detail::RunDialog.
 */
#include "platform/filedialogs/FileBrowserWindow.h"

#include "platform/filedialogs/NamePrompt.h"
#include "platform/filedialogs/detail/DialogParts.h"

#include "platform/controls/ControlPaint.h"
#include "platform/controls/Controls.h"
#include "platform/host/Host.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "platform/graphics/SystemColors.h"
#include "platform/host/SystemMetrics.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The client size; ShowFileDialogWindow adds the frames and the caption to it.
constexpr int kWidth = 460;
constexpr int kHeight = 320;
constexpr int kRowHeight = 16;
// The list's rectangle in client coordinates, painted by Paint and hit-tested for clicks; a frame
// 2 pixels wider is drawn round it, and the scroll bar sits just right of that frame.
constexpr IntRect kListArea{10, 34, 434, 236};
// The folder shown, beside New Folder and Up.
constexpr IntRect kPathArea{10, 8, 284, 28};

// State of one open dialog: selected is an index into the browser's entries, or -1 for none; top
// is the first entry drawn; done ends the modal loop; answer stays empty on cancel.
struct DialogState {
    // The browser is built from the same request of which the dialog keeps a copy.
    explicit DialogState(const FileDialogRequest& r) : request(r), browser(r) { }
    FileDialogRequest request;
    FileBrowser browser;
    int selected = -1;
    int top = 0;
    bool done = false;
    std::optional<std::string> answer;
};

// DialogProc and DialogKeyOnControl fall back to default handling when this is null, as it is for
// any message that arrives before SetWindowData in ShowFileDialogWindow.
DialogState* StateOf(WindowHandle window)
{
    return reinterpret_cast<DialogState*>(GetWindowData(window));
}

WindowHandle Child(WindowHandle dialog, uint16_t id)
{
    return detail::DialogControl(dialog, id);
}

// Counts whole rows only, so a part row at the bottom is not drawn; if Height() is bottom minus
// top, 202 / 16 gives 12 rows.
int VisibleRows()
{
    return kListArea.Height() / kRowHeight;
}

// The range runs from 0 to the entry count, with a page of VisibleRows() and the position at
// s.top, so the thumb covers the rows shown.
void UpdateScroll(WindowHandle dialog, DialogState& s)
{
    ScrollInfo info;
    info.mask = ScrollInfo::kRange | ScrollInfo::kPage | ScrollInfo::kPos;
    info.minimum = 0;
    info.maximum = static_cast<int>(s.browser.GetEntries().size());
    info.page = static_cast<unsigned>(VisibleRows());
    info.position = s.top;
    SendMessage(Child(dialog, filedialog::kScroll), ctlmsg::ScrollSetInfo, 0, reinterpret_cast<LParam>(&info));
}

// Used after the browser's folder or filter changes: it clears the selection here and in the
// browser, goes back to the first row and sizes the scroll bar to the new entry count before
// repainting.
void Refresh(WindowHandle dialog, DialogState& s)
{
    s.selected = -1;
    s.browser.Highlight(nullptr);
    s.top = 0;
    UpdateScroll(dialog, s);
    InvalidateRect(dialog, nullptr, false);
}

// Only records the result and does not close the window; done is the flag the loop run by
// detail::RunDialog was given.
void Finish(WindowHandle dialog, DialogState& s, std::optional<std::string> answer)
{
    s.answer = std::move(answer);
    s.done = true;
    (void)dialog;
}

// The title used when the request gives none; any kind other than Open and Save counts as a folder
// dialog.
const char* DefaultTitle(FileDialogKind kind)
{
    switch (kind) {
    case FileDialogKind::Open:
        return "Open";
    case FileDialogKind::Save:
        return "Save As";
    default:
        return "Choose a Folder";
    }
}

// The desktop's own words for what keeps the dialog open, or made no
// folder, where the program gives none.
std::string ProblemText(FileDialogProblem problem, const std::string& name, const std::string& detail)
{
    // Any problem not named here, NoName among them, gets the no-name text, which uses neither
    // name nor detail.
    switch (problem) {
    case FileDialogProblem::MissingFile:
        return name + "\nFile not found.\nCheck the file name and try again.";
    case FileDialogProblem::MissingFolder:
        return name + "\nThe folder does not exist.\nCheck the folder's name and try again.";
    case FileDialogProblem::FolderExists:
        return name + "\nA folder or file of that name is already here.\nType another name.";
    case FileDialogProblem::FolderNotAllowed:
        return name + "\nNo folder can be made here: " + detail + ".";
    case FileDialogProblem::BadFolderName:
        return "\"" + name + "\" is no name for a folder.\nA name may not hold a \"/\", nor be \".\" or \"..\".";
    case FileDialogProblem::FolderNotMade:
        return name + "\nThe folder could not be made: " + detail + ".";
    default:
        return "No file name was given.\nType a name for the file and try again.";
    }
}

// A reportProblem set in the request replaces the message box entirely; otherwise the box takes
// the request's title, or the default for its kind.
void TellProblem(const FileDialogRequest& request, FileDialogProblem problem, const std::string& name,
                 const std::string& detail)
{
    if (request.reportProblem)
        request.reportProblem(problem, name, detail);
    else
        Host().MessageBox(request.title.empty() ? DefaultTitle(request.kind) : request.title,
                          ProblemText(problem, name, detail), 1);
}

// A name the dialog cannot take: the user is told (a beep alone is nothing on
// a desktop without sound) and corrects the name in the field.
void ReportProblem(WindowHandle dialog, const DialogState& s, FileDialogProblem problem)
{
    // Modal over the dialog too, as the question before replacing a file.
    EnableWindow(dialog, false);
    // The name is read back from the field, not the browser, so the message shows exactly what was
    // typed; no detail is passed.
    TellProblem(s.request, problem, GetControlText(Child(dialog, filedialog::kName)), {});
    // The dialog is enabled again before its existence is checked, since the message may end with
    // the window gone.
    EnableWindow(dialog, true);
    if (IsWindow(dialog))
        SetFocus(Child(dialog, filedialog::kName));
}

// Hands the typed name to the browser and acts on its Check verdict: Accept, or a confirmed
// replace, finishes with the resolved path; Missing, NoFolder and NoName are reported; Refuse
// either follows a folder the name led into or beeps.
void Accept(WindowHandle dialog, DialogState& s)
{
    s.browser.SetName(GetControlText(Child(dialog, filedialog::kName)));
    // Kept so that after Check the code can tell whether a typed folder name moved the browser to
    // another folder.
    const std::string folder = s.browser.GetFolder();
    switch (s.browser.Check()) {
    case FileBrowser::Answer::Accept:
        Finish(dialog, s, s.browser.ResolvedPath());
        return;
    case FileBrowser::Answer::AskOverwrite: {
        // Anything but a yes (Cancel, Escape, the box closed) goes back to
        // the dialog with the name kept.
        const std::string path = s.browser.ResolvedPath();
        // The question is modal over the dialog too: no click or key may
        // choose, cancel or ask again under it.
        EnableWindow(dialog, false);
        // A confirmReplace given in the request answers in place of the message box; from the box,
        // a result of 0 counts as yes.
        const bool replace = s.request.confirmReplace
            ? s.request.confirmReplace(path)
            : Host().MessageBox(s.request.title.empty() ? "Save As" : s.request.title,
                                path + " already exists.\nDo you want to replace it?", 2) == 0;
        EnableWindow(dialog, true);
        if (replace)
            Finish(dialog, s, path);
        else if (IsWindow(dialog))
            SetFocus(Child(dialog, filedialog::kName));
        return;
    }
    case FileBrowser::Answer::Missing:
        ReportProblem(dialog, s, FileDialogProblem::MissingFile);
        return;
    case FileBrowser::Answer::NoFolder:
        ReportProblem(dialog, s, FileDialogProblem::MissingFolder);
        return;
    case FileBrowser::Answer::NoName:
        ReportProblem(dialog, s, FileDialogProblem::NoName);
        return;
    case FileBrowser::Answer::Refuse:
        if (s.browser.GetFolder() != folder) { // a typed folder was entered
            // The field is emptied so the folder name just typed is not taken again inside the new
            // folder.
            SetControlText(Child(dialog, filedialog::kName), "");
            Refresh(dialog, s);
        } else {
            MessageBeep();
        }
        return;
    }
}

// Selects a row by index, ignoring indices out of range and rows that are only shown. A file's
// name goes to the name field, a folder's does not. With open set, a folder is entered and the
// list starts over at its top, while a file goes through Accept.
void ChooseRow(WindowHandle dialog, DialogState& s, int row, bool open)
{
    const auto& entries = s.browser.GetEntries();
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    // A copy rather than a reference, so the entry stays valid if Choose rebuilds the browser's
    // entries.
    const FileBrowser::Entry entry = entries[static_cast<size_t>(row)];
    if (entry.shownOnly)
        return;
    s.selected = row;
    s.browser.Highlight(&entry);
    if (!entry.directory)
        SetControlText(Child(dialog, filedialog::kName), entry.name);
    if (open) {
        if (entry.directory) {
            s.browser.Choose(entry);
            Refresh(dialog, s);
            return;
        }
        // After Accept the code still falls through to the repaint below, whether or not the
        // dialog finished.
        Accept(dialog, s);
    }
    InvalidateRect(dialog, nullptr, false);
}

// Keeps the row in view, scrolling the list as little as it takes.
void ScrollToRow(WindowHandle dialog, DialogState& s, int row)
{
    const int rows = static_cast<int>(s.browser.GetEntries().size());
    // The inner clamp moves top just enough to place row between top and top + VisibleRows() - 1;
    // the outer clamp keeps top between 0 and the last full page. With 20 entries, 12 rows shown
    // and top 0, row 15 gives top 4 and row 19 gives 8, the greatest.
    s.top = std::clamp(std::clamp(s.top, row - VisibleRows() + 1, row), 0, std::max(0, rows - VisibleRows()));
    UpdateScroll(dialog, s);
}

// New Folder: a folder of the name the user gives is made in the folder
// shown and selected there (a folder dialog's OK then chooses it). A name it
// cannot take is told, and the prompt stays for another.
void NewFolder(WindowHandle dialog, DialogState& s)
{
    // The callback runs for each name the prompt offers; returning false keeps the prompt open,
    // after the problem is told with the name and MakeFolder's reason.
    const auto made =
        AskForName(dialog, "New Folder", "Name of the new folder:", "New Folder", [&](const std::string& name) {
            const FileBrowser::FolderMade result = s.browser.MakeFolder(name);
            if (result.problem)
                TellProblem(s.request, *result.problem, name, result.reason);
            return !result.problem;
        });
    // Nothing more is done if the prompt was cancelled or the dialog window is gone by the time it
    // returns.
    if (!made || !IsWindow(dialog))
        return;
    // made is the name the prompt took; a negative index leaves no row selected and skips the
    // scroll.
    const int row = s.browser.IndexOf(*made);
    s.selected = row;
    if (row >= 0)
        ScrollToRow(dialog, s, row);
    InvalidateRect(dialog, nullptr, false);
    // Focus goes to the dialog itself, which holds the list's keys, so the arrows move on from the
    // new folder.
    SetFocus(dialog);
}

// The row a list key leads to from the selected one, over the rows that
// can be chosen (a file of another kind is only shown); -1 when none.
int RowForKey(const DialogState& s, WParam key)
{
    const auto& entries = s.browser.GetEntries();
    const int count = static_cast<int>(entries.size());
    const auto choosable = [&](int row) { return !entries[static_cast<size_t>(row)].shownOnly; };
    // With nothing selected, Down starts at row 0 and Page Down at row VisibleRows() - 1, while Up
    // starts from the last row.
    int target = s.selected;
    int step = 1;
    switch (key) {
    case kVKDown:
        target = s.selected + 1;
        break;
    case kVKUp:
        target = s.selected < 0 ? count - 1 : s.selected - 1;
        step = -1;
        break;
    case kVKPageDown:
        target = s.selected + VisibleRows();
        break;
    case kVKPageUp:
        target = s.selected - VisibleRows();
        step = -1;
        break;
    case kVKHome:
        target = 0;
        break;
    case kVKEnd:
        target = count - 1;
        step = -1;
        break;
    default:
        return -1;
    }
    // The target is first brought into the list, then searched from in the key's direction. With
    // 20 entries and row 15 selected, Page Down gives 27, which is clamped to 19; if row 19 is
    // only shown, the first loop stops at once and the second finds 18.
    target = std::clamp(target, 0, count - 1);
    for (int row = target; row >= 0 && row < count; row += step)
        if (choosable(row))
            return row;
    // Nothing further that way: the nearest the other way, if any.
    for (int row = target; row >= 0 && row < count; row -= step)
        if (choosable(row))
            return row;
    // Reached only when no row in the list can be chosen.
    return -1;
}

// Up, Down, Page Up, Page Down, Home and End move in the list, from the
// list or from the name field; a file chosen so gives the field its name.
bool MoveInList(WindowHandle dialog, DialogState& s, WParam key)
{
    const int row = RowForKey(s, key);
    if (row < 0)
        return key == kVKUp || key == kVKDown || key == kVKPageUp || key == kVKPageDown;
    // Selected without opening, so a folder is only highlighted and the field keeps its text.
    ChooseRow(dialog, s, row, false);
    ScrollToRow(dialog, s, row);
    InvalidateRect(dialog, nullptr, false);
    return true;
}

// Tab walks the list (the dialog itself), the name field, the kinds of file,
// OK, Cancel, New Folder and Up; Shift+Tab the other way.
void MoveFocus(WindowHandle dialog, bool forward)
{
    // The dialog itself comes first and stands for the list. A child is skipped when absent,
    // hidden or disabled, so New Folder drops out of an open dialog and the kinds list out of a
    // folder dialog.
    std::vector<WindowHandle> order{dialog};
    for (const uint16_t id : {filedialog::kName, filedialog::kTypes, filedialog::kOk, filedialog::kCancel,
                              filedialog::kNewFolder, filedialog::kUp})
        if (const WindowHandle child = Child(dialog, id); child && IsWindowVisible(child) && IsWindowEnabled(child))
            order.push_back(child);
    const auto at = std::find(order.begin(), order.end(), GetFocus());
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    // If focus is outside this order, it counts as the dialog's place, so Tab then goes to the
    // name field.
    const std::ptrdiff_t index = at == order.end() ? 0 : at - order.begin();
    // Adding count - 1 steps back without going negative: with 7 places, Shift+Tab from index 0
    // gives 6, the last.
    const WindowHandle next = order[static_cast<size_t>((index + (forward ? 1 : count - 1)) % count)];
    SetFocus(next);
    // Arriving on the name field selects all its text, as when the dialog opens.
    if (GetChildId(next) == filedialog::kName)
        SendMessage(next, ctlmsg::EditSetSel, 0, static_cast<LParam>(-1));
}

// Return on the list: a folder opens, a file (or the name typed) is taken.
void ReturnOnList(WindowHandle dialog, DialogState& s)
{
    const auto& entries = s.browser.GetEntries();
    // Only a selected folder opens; a selected file, or no selection, goes to Accept with whatever
    // the field holds.
    if (s.selected >= 0 && s.selected < static_cast<int>(entries.size()) &&
        entries[static_cast<size_t>(s.selected)].directory)
        ChooseRow(dialog, s, s.selected, true);
    else
        Accept(dialog, s);
}

// Paints the whole client area, background included, because EraseBackground is answered without
// erasing.
void Paint(WindowHandle dialog, const DialogState& s)
{
    ControlPaint p(dialog);
    if (!p.IsValid())
        return;
    DeviceContext& dc = p.DC();
    Fill(dc, p.Client(), SystemRgb(static_cast<int>(SystemColor::ButtonFace)));
    DrawControlText(dc, kPathArea, s.browser.GetFolder(), TextFlags::kSingleLine | TextFlags::kVerticalCenter, true, 0);
    // The white frame is 2 pixels larger on each side than the list, with a sunken edge.
    const IntRect frame{kListArea.left - 2, kListArea.top - 2, kListArea.right + 2, kListArea.bottom + 2};
    Fill(dc, frame, 0xFFFFFF);
    DrawEdge(dc, frame, edge::Sunken, edge::Rect);
    const auto& entries = s.browser.GetEntries();
    // Rows are drawn from top until the page or the entries run out; row i sits i * kRowHeight
    // below the list's top.
    for (int i = 0; i < VisibleRows(); ++i) {
        const int index = s.top + i;
        if (index >= static_cast<int>(entries.size()))
            break;
        const IntRect row{kListArea.left, kListArea.top + i * kRowHeight, kListArea.right,
                          kListArea.top + (i + 1) * kRowHeight};
        const auto& e = entries[static_cast<size_t>(index)];
        // Rows that are only shown are drawn in the shadow colour, the others in 0, unless
        // selected.
        Rgb color = e.shownOnly ? SystemRgb(static_cast<int>(SystemColor::ButtonShadow)) : 0;
        if (index == s.selected) {
            Fill(dc, row, SystemRgb(static_cast<int>(SystemColor::Highlight)));
            color = SystemRgb(static_cast<int>(SystemColor::HighlightText));
        }
        // Folders are told from files by a trailing "/".
        DrawControlText(dc, {row.left + 4, row.top, row.right, row.bottom}, e.directory ? e.name + "/" : e.name,
                        TextFlags::kSingleLine | TextFlags::kVerticalCenter, true, color);
        // The dotted frame marks the selected row only while the dialog itself, the list, has
        // focus.
        if (index == s.selected && GetFocus() == dialog)
            DottedFocusFrame(dc, row);
    }
    // The list has the keys with no row chosen: its frame shows it.
    if (s.selected < 0 && GetFocus() == dialog)
        DottedFocusFrame(dc, kListArea);
    // The labels sit at the same heights as the name field and kinds list made in
    // ShowFileDialogWindow; the kinds label is skipped where that list is not made.
    DrawControlText(dc, {10, 244, 90, 266}, "File name:", TextFlags::kSingleLine | TextFlags::kVerticalCenter, true, 0);
    if (s.request.kind != FileDialogKind::Folder)
        DrawControlText(dc, {10, 274, 90, 296}, "Files of type:", TextFlags::kSingleLine | TextFlags::kVerticalCenter,
                        true, 0);
}

void OnCommand(WindowHandle dialog, DialogState& s, WParam wParam)
{
    // The control id comes in the low word and its notification code in the high word.
    const uint16_t id = LowWordOf(wParam);
    const uint16_t code = HighWordOf(wParam);
    switch (id) {
    case filedialog::kOk:
        Accept(dialog, s);
        break;
    case filedialog::kCancel:
        Finish(dialog, s, std::nullopt);
        break;
    case filedialog::kUp:
        s.browser.GoUp();
        Refresh(dialog, s);
        break;
    case filedialog::kNewFolder:
        NewFolder(dialog, s);
        break;
    case filedialog::kTypes:
        // Only a finished selection in the kinds list changes the filter; a negative index keeps
        // the old filter, but the list is refreshed either way.
        if (code == kComboSelEndOk) {
            const auto index = SendMessage(Child(dialog, filedialog::kTypes), ctlmsg::ComboGetCurSel, 0, 0);
            if (index >= 0)
                s.browser.SetFilterIndex(static_cast<size_t>(index));
            Refresh(dialog, s);
        }
        break;
    default:
        break;
    }
}

LResult DialogProc(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam)
{
    DialogState* s = StateOf(dialog);
    if (s == nullptr)
        return DefWindowProc(dialog, message, wParam, lParam);
    switch (message) {
    case msg::Paint:
        Paint(dialog, *s);
        return 0;
    case msg::EraseBackground:
        // Nonzero reports the background as handled; Paint fills it itself.
        return 1;
    case msg::Command:
        OnCommand(dialog, *s, wParam);
        return 0;
    case msg::Close:
        Finish(dialog, *s, std::nullopt);
        return 0;
    case msg::LButtonDown:
    case msg::LButtonDoubleClick: {
        const Point p = PointFromLParam(lParam);
        // Only clicks inside the list choose. The row is top plus the offset divided by the row
        // height, so y 70 with top 5 gives 5 + 36 / 16 = 7. ChooseRow ignores rows past the end,
        // and a double-click opens.
        if (kListArea.Contains(p.x, p.y))
            ChooseRow(dialog, *s, s->top + (p.y - kListArea.top) / kRowHeight, message == msg::LButtonDoubleClick);
        return 0;
    }
    case msg::VScroll: {
        const int rows = static_cast<int>(s->browser.GetEntries().size());
        // The greatest top that still fills a page, or 0 when every entry fits.
        const int greatest = std::max(0, rows - VisibleRows());
        switch (LowWordOf(wParam)) {
        case scroll::LineUp:
            s->top -= 1;
            break;
        case scroll::LineDown:
            s->top += 1;
            break;
        case scroll::PageUp:
            s->top -= VisibleRows();
            break;
        case scroll::PageDown:
            s->top += VisibleRows();
            break;
        case scroll::ThumbTrack:
        case scroll::ThumbPosition:
            // The thumb's position comes in the high word and is read as a signed 16-bit number
            // before the clamp below.
            s->top = static_cast<int16_t>(HighWordOf(wParam));
            break;
        case scroll::Top:
            s->top = 0;
            break;
        case scroll::Bottom:
            s->top = greatest;
            break;
        default:
            // Other scroll codes change nothing and skip the repaint.
            return 0;
        }
        // Every case is clamped here, so line and page steps stop at either end.
        s->top = std::clamp(s->top, 0, greatest);
        UpdateScroll(dialog, *s);
        InvalidateRect(dialog, nullptr, false);
        return 0;
    }
    case msg::SetFocus:
    case msg::KillFocus:
        InvalidateRect(dialog, nullptr, false); // the list's focus mark
        return 0;
    case msg::KeyDown:
        // The dialog itself has the keys for its list.
        if (wParam == kVKEscape)
            Finish(dialog, *s, std::nullopt);
        else if (wParam == kVKReturn)
            ReturnOnList(dialog, *s);
        else if (wParam == kVKTab)
            MoveFocus(dialog, !CurrentModifiers().shift);
        else if (wParam == kVKBackspace) {
            // Backspace goes up a folder, as the Up button does.
            s->browser.GoUp();
            Refresh(dialog, *s);
        } else
            MoveInList(dialog, *s, wParam);
        return 0;
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// The dialog's keys on its controls: Tab and Shift+Tab move on, Escape
// cancels, Return takes the name (or presses the focused button), and the
// arrows in the name field move in the list. A dropped list of kinds keeps
// its own Return and Escape.
bool DialogKeyOnControl(WindowHandle control, WParam key)
{
    const WindowHandle dialog = GetParent(control);
    DialogState* s = StateOf(dialog);
    // A control whose parent has no state is left to handle its own keys.
    if (s == nullptr)
        return false;
    const uint16_t id = GetChildId(control);
    // Asked once, and only of the kinds list; for every other control dropped is false.
    const bool dropped = id == filedialog::kTypes && SendMessage(control, ctlmsg::ComboGetDroppedState, 0, 0) != 0;
    switch (key) {
    case kVKTab:
        MoveFocus(dialog, !CurrentModifiers().shift);
        return true;
    case kVKEscape:
        if (dropped)
            return false;
        Finish(dialog, *s, std::nullopt);
        return true;
    case kVKReturn:
        if (dropped)
            return false;
        // Return in the name field or a closed kinds list takes the name; on a button it clicks
        // that button, so Return on Cancel cancels.
        if (id == filedialog::kName || id == filedialog::kTypes)
            Accept(dialog, *s);
        else
            SendMessage(control, ctlmsg::ButtonClick, 0, 0);
        return true;
    case kVKUp:
    case kVKDown:
    case kVKPageUp:
    case kVKPageDown:
        // Only the name field moves the list with these keys; on any other control they are left
        // to the control.
        return id == filedialog::kName && MoveInList(dialog, *s, key);
    default:
        return false;
    }
}

WindowHandle MakeChild(WindowHandle dialog, const char* className, const char* title, uint32_t style, Rect rect,
                       uint16_t id)
{
    // Every child but the scroll bar gets a key procedure built on DialogKeyOnControl; the scroll
    // bar gets none.
    constexpr WindowProc kKeys = detail::DialogKeysFirst<DialogKeyOnControl>;
    return detail::MakeDialogControl(dialog, className, title, style, rect, id,
                                     id != filedialog::kScroll ? kKeys : nullptr);
}

} // namespace

// Registers the class if needed, builds the window and its children, then runs the modal loop
// until done is set. The state lives in this call's frame, and the window reaches it through its
// data while the loop runs.
std::optional<std::string> ShowFileDialogWindow(const FileDialogRequest& request)
{
    RegisterControlClasses();
    if (!IsWindowClassRegistered(kFileDialogClass))
        RegisterWindowClass({kFileDialogClass, classstyle::DoubleClicks, DialogProc, ClassBackground::ButtonFace});
    DialogState state(request);
    const int frameX = GetSystemMetric(Metric::DialogFrameX);
    const int frameY = GetSystemMetric(Metric::DialogFrameY);
    const int w = kWidth + 2 * frameX;
    // The outer size is the client size plus both dialog frames and the caption.
    const int h = kHeight + 2 * frameY + GetSystemMetric(Metric::CaptionHeight);
    CreateParams params;
    params.className = kFileDialogClass;
    params.title = request.title.empty() ? DefaultTitle(request.kind) : request.title;
    params.style = style::Popup | style::Caption | style::SysMenu;
    // The owner is the top-level window above the one given, or none.
    params.owner = request.owner != 0 ? GetTopLevel(request.owner) : 0;
    // Over the window it was asked from, as the program's other dialogs are.
    params.rect = detail::CentredOver(params.owner, w, h);
    const WindowHandle dialog = CreateWindow(params);
    // Failing to create the window gives no answer, the same as a cancel.
    if (!dialog)
        return std::nullopt;
    // Set before any child is made, so both DialogProc and the children's key procedure find the
    // state.
    SetWindowData(dialog, reinterpret_cast<intptr_t>(&state));

    // A folder to save in, or to choose, may be made on the way.
    if (request.kind != FileDialogKind::Open)
        MakeChild(dialog, kButtonClass, "New Folder", ctlstyle::PushButton, Rect::FromSize(290, 6, 86, 24),
                  filedialog::kNewFolder);
    MakeChild(dialog, kButtonClass, "Up", ctlstyle::PushButton, Rect::FromSize(380, 6, 70, 24), filedialog::kUp);
    MakeChild(dialog, kScrollBarClass, "", ctlstyle::ScrollVertical,
              Rect(kListArea.right + 2, kListArea.top - 2, kListArea.right + 18, kListArea.bottom + 2),
              filedialog::kScroll);
    // The field starts with the browser's name, and its handle is kept for the focus below.
    const WindowHandle name = MakeChild(dialog, kEditClass, state.browser.GetName().c_str(), ctlstyle::EditAutoHScroll,
                                        Rect::FromSize(94, 244, 250, 22), filedialog::kName);
    if (request.kind != FileDialogKind::Folder) {
        const WindowHandle types = MakeChild(dialog, kComboBoxClass, "", ctlstyle::ComboDropDownList,
                                             Rect::FromSize(94, 274, 250, 120), filedialog::kTypes);
        for (const FileFilterItem& item : state.browser.GetFilters())
            SendMessage(types, ctlmsg::ComboAddString, 0, reinterpret_cast<LParam>(item.description.c_str()));
        // The combo box is set to the browser's current filter so it matches the entries shown.
        SendMessage(types, ctlmsg::ComboSetCurSel, state.browser.GetFilterIndex(), 0);
    }
    // Only a save dialog labels the default button Save.
    MakeChild(dialog, kButtonClass, request.kind == FileDialogKind::Save ? "Save" : "OK", ctlstyle::DefPushButton,
              Rect::FromSize(360, 244, 90, 24), filedialog::kOk);
    MakeChild(dialog, kButtonClass, "Cancel", ctlstyle::PushButton, Rect::FromSize(360, 276, 90, 24),
              filedialog::kCancel);
    // The scroll bar is sized to the first folder's entries before the window is shown.
    UpdateScroll(dialog, state);
    ShowWindow(dialog, ShowCommand::Show);
    SetActiveWindow(dialog);
    SetFocus(name);
    // The proposed name is selected: typing replaces it.
    SendMessage(name, ctlmsg::EditSetSel, 0, static_cast<LParam>(-1));

    // Returns once Finish sets done, from OK, Cancel, Escape, Close or a file opened from the
    // list.
    detail::RunDialog(dialog, params.owner, state.done);
    return state.answer;
}

} // namespace platform
