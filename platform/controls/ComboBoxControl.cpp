/*
 * Draws and runs a drop-down combo box. The field window (ComboBoxProc) keeps its items, selection
 * and open list in a ComboState looked up per window. On drop-down a popup list window
 * (ComboListProc) is created; it finds its combo through its window data and holds the mouse
 * capture until CloseUp destroys it. The owner hears of changes as notifications: drop-down,
 * close-up, selection change, then end-ok or end-cancel. A resize taller than the field keeps the
 * extra height as the list's room and shrinks the window back to the field.
 */
#include "platform/controls/ControlPaint.h"
#include "platform/controls/detail/ControlSupport.h"
#include "platform/host/SystemMetrics.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "platform/graphics/SystemColors.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform::detail {

namespace {

constexpr int kItemHeight = 16;
constexpr int kButtonWidth = 16;
// A row's text stands 3 pixels in from each side, within a 1-pixel border.
constexpr int kItemMargins = 8;

// selection and hot are item indices, -1 for none; hot is the row highlighted in the open list;
// list is 0 while the list is closed.
struct ComboState {
    std::vector<std::string> items;
    int selection = -1;
    WindowHandle list = 0;
    int hot = -1;
    int top = 0; // first item the list shows
    int listHeight = 0;
    // Set while the Size handler shrinks the window itself, so the Size message that move sends
    // back is not taken as new list room.
    bool moving = false;
};

ControlStates<ComboState>& States()
{
    static ControlStates<ComboState> states;
    return states;
}

WindowHandle ComboOfList(WindowHandle list)
{
    return static_cast<WindowHandle>(GetWindowData(list));
}

int VisibleItems(const ComboState& s)
{
    // At least three rows of room, less 2 pixels of border. With listHeight 0 this gives (48-2)/16
    // = 2 rows; with 100 it gives 6. The result is capped by the item count and is never below 1,
    // even with no items.
    const int room = std::max(s.listHeight, kItemHeight * 3);
    return std::max(1, std::min(static_cast<int>(s.items.size()), (room - 2) / kItemHeight));
}

void ShowHot(ComboState& s)
{
    const int visible = VisibleItems(s);
    // Scrolls so the hot row is visible. With 6 visible, top 0 and hot 8, top becomes 8-6+1 = 3. A
    // hot row above top becomes the top row.
    if (s.hot >= 0 && s.hot < s.top)
        s.top = s.hot;
    if (s.hot >= s.top + visible)
        s.top = s.hot - visible + 1;
    if (s.list != 0)
        Redraw(s.list);
}

void CloseUp(WindowHandle combo, ComboState& s, bool accept)
{
    if (s.list == 0)
        return;
    const WindowHandle list = s.list;
    // Cleared before ReleaseCapture and DestroyWindow: the CaptureChanged those send to the list
    // then finds s->list != list and does not close up a second time.
    s.list = 0;
    if (GetCapture() == list)
        ReleaseCapture();
    DestroyWindow(list);
    Redraw(combo);
    // Close-up is always sent first. Only an accepted, in-range hot row then sends SelChange (if
    // it differs) and SelEndOk; otherwise SelEndCancel is sent.
    NotifyParent(combo, kComboCloseUp);
    if (accept && s.hot >= 0 && s.hot < static_cast<int>(s.items.size())) {
        if (s.hot != s.selection) {
            s.selection = s.hot;
            Redraw(combo);
            NotifyParent(combo, kComboSelChange);
        }
        NotifyParent(combo, kComboSelEndOk);
    } else {
        NotifyParent(combo, kComboSelEndCancel);
    }
}

// The list drops below the field, as wide as its longest item needs where
// the desktop has the room (never narrower than the field), so that names
// longer than the field are read whole.
Rect ListRect(const Rect& field, const ComboState& s, int rows)
{
    int width = field.Width();
    for (const std::string& item : s.items)
        width = std::max(width, ControlFont()->Extent(item).width + kItemMargins);
    const Rect desktop = GetDesktopRect();
    width = std::min(width, desktop.Width());
    // Shifts the list left to stay on the desktop. With a desktop of 0..1024, a width of 300 and
    // field.left 900, left becomes min(900, 724) = 724. It never goes past desktop.left.
    const int left = std::max(desktop.left, std::min(field.left, desktop.right - width));
    // Two extra pixels for the 1-pixel border at top and bottom.
    return Rect::FromSize(left, field.bottom, width, rows * kItemHeight + 2);
}

// A list dropped down follows its items as the owner fills it afresh: it
// grows or shrinks in place and stays down.
void FitList(WindowHandle combo, ComboState& s)
{
    if (s.list == 0)
        return;
    // Keeps top in range after the item count changes. If the top showed row 4 of 10 and the list
    // is refilled with 5 items, all 5 fit and top drops to 0.
    s.top = std::clamp(s.top, 0, std::max(0, static_cast<int>(s.items.size()) - VisibleItems(s)));
    MoveWindow(s.list, ListRect(GetWindowRect(combo), s, VisibleItems(s)), true);
    ShowHot(s);
}

void DropDown(WindowHandle combo, ComboState& s)
{
    if (s.list != 0 || !IsWindowEnabled(combo))
        return;
    // Sent before the list exists, so the owner can fill the items that the size below is worked
    // out from.
    NotifyParent(combo, kComboDropDown);
    // The owner may fill the list afresh when told, or even close the
    // window and the combo with it.
    if (States().Find(combo) != &s)
        return;
    const Rect field = GetWindowRect(combo);
    const int rows = VisibleItems(s);
    CreateParams params;
    params.className = kComboListClass;
    params.style = style::Popup | style::Border;
    params.exStyle = exstyle::ToolWindow | exstyle::TopMost;
    params.rect = ListRect(field, s, rows);
    params.owner = GetTopLevel(combo);
    s.hot = s.selection;
    s.top = 0;
    s.list = CreateWindow(params);
    // If the window cannot be made, the owner gets only close-up, with no end-ok or end-cancel.
    if (s.list == 0) {
        NotifyParent(combo, kComboCloseUp);
        return;
    }
    // ComboOfList reads this back to find the combo from its list.
    SetWindowData(s.list, static_cast<intptr_t>(combo));
    ShowHot(s);
    // Shown without activation so the combo keeps the focus; losing it would close the list
    // through KillFocus.
    ShowWindow(s.list, ShowCommand::ShowNoActivate);
    // With the capture, clicks anywhere reach the list, which closes on a click outside it.
    SetCapture(s.list);
    Redraw(combo);
}

void Choose(WindowHandle combo, ComboState& s, int index)
{
    const int count = static_cast<int>(s.items.size());
    if (count == 0)
        return;
    // Clamped, so Up from item 0 gives 0 again, which equals the selection and sends nothing.
    index = std::clamp(index, 0, count - 1);
    if (index == s.selection)
        return;
    s.selection = index;
    Redraw(combo);
    NotifyParent(combo, kComboSelChange);
    NotifyParent(combo, kComboSelEndOk);
}

void KeyDown(WindowHandle combo, ComboState& s, WParam key)
{
    const int count = static_cast<int>(s.items.size());
    const bool dropped = s.list != 0;
    switch (key) {
    case kVKF1 + 3: // F4
        dropped ? CloseUp(combo, s, false) : DropDown(combo, s);
        return;
    case kVKUp:
    case kVKDown: {
        if (!dropped && CurrentModifiers().alt) {
            DropDown(combo, s);
            return;
        }
        const int step = key == kVKUp ? -1 : 1;
        if (dropped) {
            // With no hot row, Down starts at 0 and Up at the last item: with count 5, Up gives
            // 5-1 = 4. Otherwise hot moves one step, clamped to the items.
            s.hot = std::clamp((s.hot < 0 ? (step > 0 ? -1 : count) : s.hot) + step, 0, std::max(0, count - 1));
            ShowHot(s);
        } else {
            // With no selection, either arrow chooses the first item.
            Choose(combo, s, s.selection < 0 ? 0 : s.selection + step);
        }
        return;
    }
    case kVKHome:
        if (!dropped)
            Choose(combo, s, 0);
        return;
    case kVKEnd:
        if (!dropped)
            Choose(combo, s, count - 1);
        return;
    case kVKReturn:
        if (dropped)
            CloseUp(combo, s, true);
        return;
    case kVKEscape:
        if (dropped)
            CloseUp(combo, s, false);
        return;
    default:
        return;
    }
}

void PaintField(WindowHandle combo, const ComboState& s)
{
    ControlPaint p(combo);
    if (!p.IsValid())
        return;
    DeviceContext& dc = p.DC();
    const IntRect r = p.Client();
    const bool enabled = IsWindowEnabled(combo);
    Fill(dc, r, enabled ? 0xFFFFFF : SystemRgb(static_cast<int>(SystemColor::ButtonFace)));
    // The button sits 2 pixels inside the sunken edge, against the right side.
    const IntRect button{r.right - 2 - kButtonWidth, r.top + 2, r.right - 2, r.bottom - 2};
    DrawButtonFace(dc, button, s.list != 0, false);
    DrawArrow(dc, button, ArrowDirection::Down, enabled ? 0 : 0x808080);
    const IntRect text{r.left + 3, r.top + 3, button.left - 1, r.bottom - 3};
    Rgb color = 0;
    // Only a focused field with the list closed shows its text highlighted, as keyboard choices
    // then change it directly.
    if (GetFocus() == combo && s.list == 0 && enabled) {
        Fill(dc, text, SystemRgb(static_cast<int>(SystemColor::Highlight)));
        color = SystemRgb(static_cast<int>(SystemColor::HighlightText));
    }
    if (s.selection >= 0 && s.selection < static_cast<int>(s.items.size()))
        DrawControlText(dc, {text.left + 2, text.top, text.right, text.bottom}, s.items[s.selection],
                        TextFlags::kSingleLine | TextFlags::kVerticalCenter, enabled, color);
    // Drawn last, over the fills.
    DrawEdge(dc, r, edge::Sunken, edge::Rect);
}

void PaintList(WindowHandle list, const ComboState& s)
{
    ControlPaint p(list);
    if (!p.IsValid())
        return;
    DeviceContext& dc = p.DC();
    const IntRect r = p.Client();
    Fill(dc, r, 0xFFFFFF);
    const int visible = VisibleItems(s);
    for (int i = 0; i < visible; ++i) {
        const int index = s.top + i;
        if (index >= static_cast<int>(s.items.size()))
            break;
        const IntRect row{r.left, r.top + i * kItemHeight, r.right, r.top + (i + 1) * kItemHeight};
        Rgb color = 0;
        if (index == s.hot) {
            Fill(dc, row, SystemRgb(static_cast<int>(SystemColor::Highlight)));
            color = SystemRgb(static_cast<int>(SystemColor::HighlightText));
        }
        DrawControlText(dc, {row.left + 3, row.top, row.right, row.bottom}, s.items[index],
                        TextFlags::kSingleLine | TextFlags::kVerticalCenter, true, color);
    }
}

int ItemAt(const ComboState& s, WindowHandle list, Point p)
{
    if (!GetClientRect(list).Contains(p))
        return -1;
    // A point 40 pixels down falls in row 40/16 = 2 below top; rows past the last item give -1.
    const int index = s.top + p.y / kItemHeight;
    return index < static_cast<int>(s.items.size()) ? index : -1;
}

} // namespace

LResult ComboListProc(WindowHandle list, uint32_t message, WParam wParam, LParam lParam)
{
    const WindowHandle combo = ComboOfList(list);
    ComboState* s = States().Find(combo);
    if (s == nullptr || s->list != list)
        return message == msg::Paint ? (ValidateRect(list, nullptr), 0) : DefWindowProc(list, message, wParam, lParam);
    switch (message) {
    case msg::Paint:
        PaintList(list, *s);
        return 0;
    case msg::EraseBackground:
        return 1;
    case msg::MouseMove: {
        const int index = ItemAt(*s, list, ClientPointOf(lParam));
        if (index >= 0 && index != s->hot) {
            s->hot = index;
            Redraw(list);
        }
        return 0;
    }
    case msg::LButtonDown:
    case msg::LButtonDoubleClick:
        // A press outside the list (it arrives through the capture) cancels it. A press on a row
        // waits for the release.
        if (ItemAt(*s, list, ClientPointOf(lParam)) < 0 && !GetClientRect(list).Contains(ClientPointOf(lParam)))
            CloseUp(combo, *s, false);
        return 0;
    case msg::LButtonUp: {
        // A release over a row accepts it. A release elsewhere leaves the list open, as after the
        // press on the field that dropped it.
        const int index = ItemAt(*s, list, ClientPointOf(lParam));
        if (index >= 0) {
            s->hot = index;
            CloseUp(combo, *s, true);
        }
        return 0;
    }
    case msg::CaptureChanged:
        // Another window took the capture, so the list closes as a cancel.
        if (static_cast<WindowHandle>(lParam) != list)
            CloseUp(combo, *s, false);
        return 0;
    default:
        return DefWindowProc(list, message, wParam, lParam);
    }
}

LResult ComboBoxProc(WindowHandle combo, uint32_t message, WParam wParam, LParam lParam)
{
    ComboState* s = States().Find(combo);
    LResult result = 0;
    // The three text messages are passed over here and handled at the end, where one the helper
    // does not take answers 0 rather than reaching DefWindowProc.
    if (message != ctlmsg::SetText && message != ctlmsg::GetText && message != ctlmsg::GetTextLength &&
        HandleTextMessage(combo, message, wParam, lParam, result))
        return result;
    switch (message) {
    case msg::Create:
        // s was looked up before this, so it is null during Create; every handler below checks for
        // that.
        States().Make(combo);
        return 0;
    case msg::Destroy:
        // The list is owned by the top-level window, not the combo, so it is destroyed here
        // explicitly.
        if (s != nullptr && s->list != 0)
            DestroyWindow(s->list);
        States().Drop(combo);
        return 0;
    case msg::Size: {
        // The window's height beyond the field is room for the list.
        const Rect r = GetWindowRectInParent(combo);
        // If the window is set 200 pixels high, the list gets 200 minus the field height, and the
        // window is moved back to the field's height.
        if (s != nullptr && r.Height() > kComboFieldHeight && !s->moving) {
            s->listHeight = r.Height() - kComboFieldHeight;
            s->moving = true;
            MoveWindow(combo, Rect::FromSize(r.left, r.top, r.Width(), kComboFieldHeight), false);
            s->moving = false;
        }
        Redraw(combo);
        return 0;
    }
    case msg::Paint:
        if (s != nullptr)
            PaintField(combo, *s);
        else
            ValidateRect(combo, nullptr);
        return 0;
    case msg::EraseBackground:
        return 1;
    case msg::SetFocus:
    case msg::Enable:
        Redraw(combo);
        return 0;
    case msg::KillFocus:
        // Losing the focus closes an open list as a cancel.
        if (s != nullptr)
            CloseUp(combo, *s, false);
        Redraw(combo);
        return 0;
    case msg::LButtonDown:
    case msg::LButtonDoubleClick:
        if (s == nullptr)
            return 0;
        SetFocus(combo);
        // A click on the field toggles the list.
        s->list != 0 ? CloseUp(combo, *s, false) : DropDown(combo, *s);
        return 0;
    case msg::KeyDown:
        if (s != nullptr)
            KeyDown(combo, *s, wParam);
        return 0;
    case ctlmsg::ComboAddString:
        if (s == nullptr || lParam == 0)
            return -1;
        // Copies the C string from lParam and answers its index; an open list is resized to the
        // new count.
        s->items.emplace_back(reinterpret_cast<const char*>(lParam));
        FitList(combo, *s);
        return static_cast<LResult>(s->items.size() - 1);
    case ctlmsg::ComboGetCount:
        return s != nullptr ? static_cast<LResult>(s->items.size()) : 0;
    case ctlmsg::ComboGetCurSel:
        return s != nullptr ? s->selection : -1;
    case ctlmsg::ComboGetItemText:
        // wParam is unsigned, so a negative index arrives huge and is refused.
        if (s == nullptr || lParam == 0 || wParam >= s->items.size())
            return -1;
        *reinterpret_cast<std::string*>(lParam) = s->items[wParam];
        return static_cast<LResult>(s->items[wParam].size());
    case ctlmsg::ComboResetContent:
        if (s != nullptr) {
            s->items.clear();
            s->selection = -1;
            s->hot = -1;
            FitList(combo, *s);
            Redraw(combo);
        }
        return 0;
    case ctlmsg::ComboSetCurSel: {
        if (s == nullptr)
            return -1;
        const auto index = static_cast<intptr_t>(wParam);
        // An out-of-range index, -1 included, clears the selection. No notification is sent, and
        // the new selection is the answer.
        s->selection = index >= 0 && index < static_cast<intptr_t>(s->items.size()) ? static_cast<int>(index) : -1;
        if (s->list != 0) {
            // As when it dropped: the choice is the hot row.
            s->hot = s->selection;
            ShowHot(*s);
        }
        Redraw(combo);
        return s->selection;
    }
    case ctlmsg::ComboShowDropDown:
        if (s != nullptr)
            wParam != 0 ? DropDown(combo, *s) : CloseUp(combo, *s, false);
        return 1;
    case ctlmsg::ComboGetDroppedState:
        return s != nullptr && s->list != 0 ? 1 : 0;
    case ctlmsg::GetText:
    case ctlmsg::GetTextLength:
    case ctlmsg::SetText:
        return HandleTextMessage(combo, message, wParam, lParam, result) ? result : 0;
    default:
        return DefWindowProc(combo, message, wParam, lParam);
    }
}

} // namespace platform::detail
