/*
 * Parses menu scripts into item records and keeps each CMenu's record list and native pop-up menu
 * in step, index for index. A script is split on ";" into a title token and item tokens, and
 * ParseToken reads each token's label and markers. NativeItem and MakeMenuCaption turn a record
 * into what the platform shows. Every change is made to items_ first and then to the native item
 * at the same index. Before a pop-up is shown, its command items are numbered depth-first, and the
 * number the platform returns is mapped back to a menu and an index.
 */
#include "framework/menus/Menu.h"
#include "framework/menus/MenuScript.h"

#include "framework/windows/ABCWindow.h"
#include "framework/base/Exceptions.h"
#include "framework/views/View.h"
#include "platform/windows/Window.h"
#include "framework/resources/ResourceText.h"
#include "platform/base/Hook.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace NSHarrowen {

namespace {

platform::THook<WindowListSource> windowListSource;
platform::THook<WindowActivator> windowActivator;

// Only spaces are stripped; tabs and other white space stay in the result.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// On failure from_chars leaves `value` untouched, so 0 comes back; `at` moves past any digits
// read, or stays put when there were none. Out-of-range digits are skipped and also give 0.
uint32_t ParseNumber(std::string_view s, size_t& at)
{
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data() + at, s.data() + s.size(), value);
    at = static_cast<size_t>(end - s.data());
    return ec == std::errc() ? value : 0;
}

bool IsMarker(char c)
{
    return c == '#' || c == '=' || c == '?' || c == '~';
}

// One token: the label up to the first marker, then the markers' arguments.
CMenuItemRecord ParseToken(std::string_view token)
{
    CMenuItemRecord item;
    // A lone "-" is a separator with no label or other fields.
    if (token == "-") {
        item.kind = CMenuItemRecord::kSeparator;
        return item;
    }
    // Example: "Open~O#O=5?12" gives label "Open", mnemonic 'O', accelerator 'O', command 5 and
    // help topic 12.
    size_t at = 0;
    while (at < token.size() && !IsMarker(token[at]))
        ++at;
    item.label = FitMenuLabel(Trim(token.substr(0, at)));
    while (at < token.size()) {
        const char marker = token[at++];
        // A marker that is the token's last character has no argument and is dropped; any other
        // character between arguments is skipped one at a time.
        if (!IsMarker(marker) || at >= token.size())
            continue;
        switch (marker) {
        case '#':
            // Accelerator and mnemonic each take exactly the one character after their marker,
            // whatever it is.
            item.accelerator = token[at++];
            break;
        case '~':
            item.mnemonic = token[at++];
            break;
        case '=':
            item.command = ParseNumber(token, at);
            break;
        case '?':
            item.helpTopic = ParseNumber(token, at);
            break;
        }
    }
    return item;
}

platform::MenuItem NativeItem(const CMenuItemRecord& item)
{
    platform::MenuItem native;
    native.enabled = !item.disabled;
    native.checked = item.checked;
    native.number = item.number;
    native.helpId = item.helpTopic;
    switch (item.kind) {
    case CMenuItemRecord::kSeparator:
        native.kind = platform::MenuItem::Kind::Separator;
        break;
    case CMenuItemRecord::kSubmenu:
        native.kind = platform::MenuItem::Kind::Submenu;
        // A submenu item with no CMenu gets native handle 0.
        native.submenu = item.submenu ? item.submenu->GetNativeMenu() : 0;
        break;
    default:
        native.kind = platform::MenuItem::Kind::Command;
        break;
    }
    // Separators get no caption.
    if (item.kind != CMenuItemRecord::kSeparator)
        native.caption = MakeMenuCaption(item);
    return native;
}

} // namespace

std::string FitMenuLabel(std::string_view label)
{
    if (label.size() <= kMenuLabelMax)
        return std::string(label);
    return std::string(label.substr(0, kMenuLabelMax - 3)) + "...";
}

std::string MakeMenuCaption(std::string_view label, char mnemonic, char accelerator)
{
    std::string caption;
    for (const char c : label) {
        caption += c;
        // Doubling every "&" first leaves the one inserted below as the only single "&": "Save &
        // Quit" becomes "Save && Quit".
        if (c == '&')
            caption += '&';
    }
    // A mnemonic of 0 or "&" marks nothing.
    if (mnemonic != 0 && mnemonic != '&') {
        // The letter as scripted, else in the other case ("Setup~U" marks
        // its "u"): a scripted mnemonic always reaches its item.
        const auto fold = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
        const auto same = [&](char c, bool exact) { return exact ? c == mnemonic : fold(c) == fold(mnemonic); };
        size_t at = std::string::npos;
        // Exact case is tried before folded case; within each pass, a letter that starts a word
        // (at 0 or after a space) beats one inside a word. For example, "Open File" with 'F'
        // becomes "Open &File". A letter absent from the label leaves nothing marked.
        for (const bool exact : {true, false}) {
            for (size_t i = 0; i < caption.size() && at == std::string::npos; ++i)
                if (same(caption[i], exact) && (i == 0 || caption[i - 1] == ' '))
                    at = i;
            for (size_t i = 0; i < caption.size() && at == std::string::npos; ++i)
                if (same(caption[i], exact))
                    at = i;
            if (at != std::string::npos)
                break;
        }
        if (at != std::string::npos)
            caption.insert(at, 1, '&');
    }
    if (accelerator != 0) {
        // The accelerator is shown exactly as scripted, so "#o" shows "Ctrl+o".
        caption += "\tCtrl+";
        caption += accelerator;
    }
    return caption;
}

std::string MakeMenuCaption(const CMenuItemRecord& item)
{
    return MakeMenuCaption(item.label, item.mnemonic, item.accelerator);
}

CMenuScript ParseMenuScript(std::string_view script)
{
    CMenuScript result;
    bool first = true;
    // `first` makes the loop run once even for an empty script, so there is always a title record.
    // Example: "File~F;Open=5;;-" gives title File and the items Open and a separator.
    while (!script.empty() || first) {
        const size_t semi = script.find(';');
        const std::string_view token = Trim(script.substr(0, semi));
        // Without a ";" the rest is the last token and the script becomes empty, which ends the
        // loop.
        script = semi == std::string_view::npos ? std::string_view() : script.substr(semi + 1);
        if (first) {
            result.title = ParseToken(token);
            first = false;
        } else if (!token.empty()) {
            result.items.push_back(ParseToken(token));
        }
    }
    return result;
}

void SetWindowListSource(WindowListSource source)
{
    windowListSource.Install(source);
}
void SetWindowActivator(WindowActivator activator)
{
    windowActivator.Install(activator);
}

void ActivateWindowFromMenu(uint32_t command)
{
    // The range is inclusive: kFirstWindowCommand + 3 activates window index 3. Without an
    // installed activator, nothing happens.
    if (command >= kFirstWindowCommand && command <= kLastWindowCommand && windowActivator)
        windowActivator.Get()(static_cast<int>(command - kFirstWindowCommand));
}

CMenu::CMenu() : native_(platform::CreatePopupMenu()), title_("Untitled")
{
    if (native_ == 0)
        throw XBase();
}

CMenu::CMenu(uint32_t menuId)
{
    // The script is read before the native menu is made, so a throw here leaves no native menu
    // behind.
    const CMenuScript script = ParseMenuScript(GetResourceMenu(menuId));
    // Only the title token's label, mnemonic and help topic are used; its command and accelerator
    // are ignored.
    title_ = script.title.label;
    titleMnemonic_ = script.title.mnemonic;
    helpTopic_ = script.title.helpTopic;
    native_ = platform::CreatePopupMenu();
    if (native_ == 0)
        throw XBase();
    for (CMenuItemRecord item : script.items) {
        // Separators stay enabled.
        item.disabled = item.kind != CMenuItemRecord::kSeparator;
        AppendItemRecord(item);
    }
}

CMenu::~CMenu()
{
    platform::DestroyMenu(native_);
}

CMenuItemRecord CMenu::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return {};
    return items_[static_cast<size_t>(index)];
}

uint32_t CMenu::GetItemCommand(int index) const
{
    return GetItem(index).command;
}

void CMenu::InsertNative(int index)
{
    // Both helpers render items_[index], so the record must already be stored there and the index
    // must be in range.
    platform::InsertMenuItem(native_, index, NativeItem(items_[static_cast<size_t>(index)]));
}
void CMenu::WriteNative(int index)
{
    platform::SetMenuItem(native_, index, NativeItem(items_[static_cast<size_t>(index)]));
}

void CMenu::InsertItem(int index, const CMenuItemRecord& item)
{
    // Positions are clamped rather than refused: -2 inserts first, and any index past the end
    // appends.
    index = std::clamp(index, 0, GetItemCount());
    CMenuItemRecord copy = item;
    // Labels are fitted on every insert and set, so no stored label exceeds kMenuLabelMax.
    copy.label = FitMenuLabel(copy.label);
    items_.insert(items_.begin() + index, std::move(copy));
    InsertNative(index);
}

void CMenu::AppendItem(std::string_view label)
{
    CMenuItemRecord item;
    item.label = std::string(label);
    AppendItemRecord(item);
}

void CMenu::AppendItemRecord(const CMenuItemRecord& item)
{
    InsertItem(GetItemCount(), item);
}

void CMenu::SetItem(int index, const CMenuItemRecord& item)
{
    // Unlike InsertItem, an out-of-range index is ignored here, as in the other per-index setters.
    if (index < 0 || index >= GetItemCount())
        return;
    CMenuItemRecord copy = item;
    copy.label = FitMenuLabel(copy.label);
    items_[static_cast<size_t>(index)] = std::move(copy);
    WriteNative(index);
}

void CMenu::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    // The record and the native item go at the same index, keeping the two lists aligned.
    items_.erase(items_.begin() + index);
    platform::RemoveMenuItem(native_, index);
}

void CMenu::RemoveAllItems()
{
    // Going downward, each call removes the current last item.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        RemoveItem(i);
}

void CMenu::SetItemEnabled(int index, bool enabled)
{
    if (index < 0 || index >= GetItemCount())
        return;
    items_[static_cast<size_t>(index)].disabled = !enabled;
    // Only this flag is sent to the native item; the rest of it is not rewritten.
    platform::EnableMenuItem(native_, index, enabled);
}

void CMenu::SetItemChecked(int index, bool checked)
{
    if (index < 0 || index >= GetItemCount())
        return;
    items_[static_cast<size_t>(index)].checked = checked;
    platform::CheckMenuItem(native_, index, checked);
}

void CMenu::SetItemSubmenu(int index, CMenu* submenu)
{
    if (index < 0 || index >= GetItemCount())
        return;
    CMenuItemRecord& item = items_[static_cast<size_t>(index)];
    item.kind = CMenuItemRecord::kSubmenu;
    item.submenu = submenu;
    // Rewriting the native item points it at the submenu's native handle, or 0 for a null submenu.
    WriteNative(index);
}

bool CMenu::FindItem(const std::function<bool(const CMenuItemRecord&)>& match, CMenu*& menu, int& index)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        const CMenuItemRecord& item = items_[static_cast<size_t>(i)];
        if (item.kind == CMenuItemRecord::kSubmenu) {
            // A submenu that is this menu itself is skipped, so a direct self-reference does not
            // recurse. The outputs are written only on a match.
            if (item.submenu && item.submenu != this && item.submenu->FindItem(match, menu, index))
                return true;
        } else if (item.kind == CMenuItemRecord::kCommand && match(item)) {
            menu = this;
            index = i;
            return true;
        }
    }
    return false;
}

bool CMenu::FindCommand(uint32_t command, CMenu*& menu, int& index)
{
    return FindItem([command](const CMenuItemRecord& item) { return item.command == command; }, menu, index);
}

void CMenu::SetCommandChecked(uint32_t command, bool checked)
{
    CMenu* menu = nullptr;
    int index = 0;
    if (FindCommand(command, menu, index))
        menu->SetItemChecked(index, checked);
}

void CMenu::EnableMenuCommand(uint32_t command, bool enabled)
{
    CMenu* menu = nullptr;
    int index = 0;
    if (FindCommand(command, menu, index))
        menu->SetItemEnabled(index, enabled);
}

void CMenu::SetMenuCommandText(uint32_t command, std::string_view word, bool on)
{
    CMenu* menu = nullptr;
    int index = 0;
    if (!FindCommand(command, menu, index))
        return;
    CMenuItemRecord item = menu->GetItem(index);
    // Example: label "Play" with word "Loop" gives "Play (Loop)" when on, and back to "Play" when
    // off. The on == has check keeps the suffix from being added twice or cut when absent.
    const std::string suffix = " (" + std::string(word) + ")";
    const bool has = item.label.size() >= suffix.size() &&
        item.label.compare(item.label.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (on == has)
        return;
    if (on)
        item.label += suffix;
    else
        item.label.resize(item.label.size() - suffix.size());
    // SetItem refits the label, so a suffix that pushes it past kMenuLabelMax ends in "...".
    menu->SetItem(index, item);
}

void CMenu::RemoveDynamicItems()
{
    // Erasing at i shifts only items already visited, so going downward checks each item once.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (items_[static_cast<size_t>(i)].dynamic)
            RemoveItem(i);
}

bool CMenu::BuildWindowList(int position)
{
    if (!windowListSource)
        return false;
    bool added = false;
    // Entries go in at position, position + 1, and so on, in list order. Each is marked dynamic
    // for RemoveDynamicItems, and the active window's entry is checked.
    for (const CListedWindow& window : windowListSource.Get()()) {
        if (window.title.empty())
            continue;
        CMenuItemRecord item;
        item.dynamic = true;
        item.label = window.title;
        item.checked = window.active;
        item.command = kFirstWindowCommand + static_cast<uint32_t>(window.index);
        InsertItem(position++, item);
        added = true;
    }
    return added;
}

void CMenu::AssignItemNumbers(uint32_t& next)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CMenuItemRecord& item = items_[static_cast<size_t>(i)];
        if (item.kind == CMenuItemRecord::kSubmenu) {
            if (item.submenu && item.submenu != this)
                item.submenu->AssignItemNumbers(next);
        } else if (item.kind == CMenuItemRecord::kCommand) {
            // Example: [Open, Sub[Cut, Copy], Quit] from 100 numbers Open 100, Cut 101, Copy 102
            // and Quit 103, leaving next at 104. Separators and submenu entries keep their
            // numbers.
            item.number = next++;
            // The native item is rewritten so that it carries the new number.
            WriteNative(i);
        }
    }
}

bool CMenu::FindItemByNumber(uint32_t number, CMenu*& menu, int& index)
{
    // Number 0 is refused without a search.
    return number != 0 &&
        FindItem([number](const CMenuItemRecord& item) { return item.number == number; }, menu, index);
}

bool CMenu::TrackPopup(const CView* owner, int x, int y, CMenu*& menu, int& index)
{
    // With no owner, or no window, the handle is 0 and (x, y) is used unconverted as a desktop
    // point.
    const CABCWindow* window = owner ? owner->GetWindow() : nullptr;
    const platform::WindowHandle handle = window ? window->GetHandle() : 0;
    const platform::Point at = handle ? platform::ClientToScreen(handle, {x, y}) : platform::Point{x, y};
    return TrackPopupAt(at.x, at.y, handle, menu, index);
}

bool CMenu::TrackPopupAt(int screenX, int screenY, uint32_t ownerWindow, CMenu*& menu, int& index)
{
    // Numbering restarts at 100 on every call, replacing any earlier numbers in this menu and its
    // submenus.
    uint32_t next = 100;
    AssignItemNumbers(next);
    const uint32_t chosen = platform::TrackPopupMenu({native_, screenX, screenY, ownerWindow});
    // The platform returns an item number, not a command; 0 means nothing was chosen.
    if (chosen != 0 && FindItemByNumber(chosen, menu, index))
        return true;
    menu = nullptr;
    index = 666;
    return false;
}

} // namespace NSHarrowen
