/*
 * Keeps every menu in one process-wide table keyed by handles taken from a counter that starts at
 * 1, each menu holding its items by position. Creation goes through Create, and edits go through
 * Find and FindItem, which answer null for an unknown handle or a position outside the items. Each
 * public call therefore reports false, zero or a default item instead of touching anything. The
 * caption helpers read the "&" and tab marks of a caption. TrackPopupMenu hands a request to an
 * installed presenter, to nobody on a headless host, or to the menu window.
 */
#include "platform/menus/NativeMenu.h"

#include "platform/base/MainThread.h"

#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/Host.h"
#include "platform/menus/MenuWindows.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <map>

namespace platform {

namespace {

// A menu bar or a pop-up menu; bar is set only when the menu is created.
struct MenuObject {
    bool bar = false;
    std::vector<MenuItem> items;
};

struct MenuSystem {
    std::map<MenuHandle, MenuObject> menus;
    MenuHandle next = 1;
    PopupPresenter presenter;
};

MenuSystem& Menus()
{
    static MenuSystem system;
    return system;
}

MenuObject* Find(MenuHandle menu)
{
    auto& menus = Menus().menus;
    const auto it = menus.find(menu);
    return it == menus.end() ? nullptr : &it->second;
}

// Negative positions count as missing here, unlike InsertMenuItem, where they append.
MenuItem* FindItem(MenuHandle menu, int position)
{
    MenuObject* m = Find(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return nullptr;
    return &m->items[static_cast<size_t>(position)];
}

MenuHandle Create(bool bar)
{
    assert(IsMainThread());
    MenuSystem& s = Menus();
    // Handles start at 1 so that 0 stays free to mean no menu.
    const MenuHandle handle = s.next++;
    s.menus[handle].bar = bar;
    return handle;
}

template <typename F> bool Change(MenuHandle menu, int position, F&& change)
{
    MenuItem* item = FindItem(menu, position);
    if (!item)
        return false;
    change(*item);
    return true;
}

} // namespace

MenuHandle CreatePopupMenu()
{
    return Create(false);
}
MenuHandle CreateMenuBar()
{
    return Create(true);
}

bool DestroyMenu(MenuHandle menu)
{
    return Menus().menus.erase(menu) != 0;
}

bool IsMenu(MenuHandle menu)
{
    return Find(menu) != nullptr;
}

bool InsertMenuItem(MenuHandle menu, int position, const MenuItem& item)
{
    MenuObject* m = Find(menu);
    if (!m)
        return false;
    // Example: with 3 items, position 7 or -1 gives at 3, an append; position 1 puts the item
    // before the old second one.
    const size_t at = position < 0 ? m->items.size() : std::min(static_cast<size_t>(position), m->items.size());
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    return true;
}

bool SetMenuItem(MenuHandle menu, int position, const MenuItem& item)
{
    return Change(menu, position, [&](MenuItem& i) { i = item; });
}

bool RemoveMenuItem(MenuHandle menu, int position)
{
    MenuObject* m = Find(menu);
    if (!FindItem(menu, position))
        return false;
    m->items.erase(m->items.begin() + position);
    return true;
}

bool EnableMenuItem(MenuHandle menu, int position, bool enabled)
{
    return Change(menu, position, [&](MenuItem& i) { i.enabled = enabled; });
}

bool CheckMenuItem(MenuHandle menu, int position, bool checked)
{
    return Change(menu, position, [&](MenuItem& i) { i.checked = checked; });
}

int GetMenuItemCount(MenuHandle menu)
{
    const MenuObject* m = Find(menu);
    return m ? static_cast<int>(m->items.size()) : 0;
}

MenuItem GetMenuItem(MenuHandle menu, int position)
{
    const MenuItem* item = FindItem(menu, position);
    return item ? *item : MenuItem{};
}

// Each "&" that has a character after it is dropped and that character kept, so "&&" yields one
// "&"; reading stops at the first tab. Example: "Save && &Exit\tCtrl+Q" becomes "Save & Exit".
std::string CaptionText(const std::string& caption)
{
    std::string text;
    for (size_t i = 0; i < caption.size() && caption[i] != '\t'; ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

// Pairs of "&" are stepped over together, so "A&&B &Copy" gives 'C'; a "&" as the last character
// gives 0.
char CaptionMnemonic(const std::string& caption)
{
    for (size_t i = 0; i + 1 < caption.size() && caption[i] != '\t'; ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return caption[i + 1];
        ++i;
    }
    return 0;
}

std::string CaptionShortcut(const std::string& caption)
{
    const size_t tab = caption.find('\t');
    return tab == std::string::npos ? std::string() : caption.substr(tab + 1);
}

uint32_t TrackPopupMenu(const PopupRequest& request)
{
    // A copy: the presenter may replace itself while it runs.
    const PopupPresenter presenter = Menus().presenter;
    // An unknown handle closes with 0 before any presenter sees the request.
    if (!IsMenu(request.menu))
        return 0;
    // An installed presenter is used even on a headless host.
    if (presenter)
        return presenter(request);
    // A headless desktop has nobody to choose: the menu closes at once.
    if (dynamic_cast<HeadlessHost*>(&Host()))
        return 0;
    return RunPopupMenuWindow(request);
}

PopupPresenter SetPopupPresenter(PopupPresenter presenter)
{
    // Moving the old presenter out first lets the caller restore it by passing back what this
    // returns.
    PopupPresenter previous = std::move(Menus().presenter);
    Menus().presenter = std::move(presenter);
    return previous;
}

// A submenu is searched where it stands, before the items after it, whatever its own enabled
// state; when that search returns 0 the loop goes on.
uint32_t FindMenuNumberByText(MenuHandle menu, const std::string& text)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const MenuItem item = GetMenuItem(menu, i);
        if (item.kind == MenuItem::Kind::Submenu) {
            if (const uint32_t n = FindMenuNumberByText(item.submenu, text))
                return n;
        } else if (item.kind == MenuItem::Kind::Command && item.enabled && CaptionText(item.caption) == text) {
            return item.number;
        }
    }
    return 0;
}

} // namespace platform
