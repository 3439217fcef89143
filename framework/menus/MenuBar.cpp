/*
 * Lists menus it does not own in bar order and mirrors each one as a submenu entry of a native
 * bar. AppendMenu and the destructor report the bar to the bar-changed hook. Lookups search the
 * menus in order through CMenu::FindItem. FindAccelerator maps Ctrl plus a letter to a command
 * while the block count, which starts at 1, is zero.
 */
#include "framework/menus/MenuBar.h"

#include "framework/base/Exceptions.h"
#include "framework/menus/MenuScript.h"
#include "platform/base/Hook.h"

#include <cctype>

namespace NSHarrowen {

namespace {
platform::THook<CMenuBar::BarChangedHook> barChangedHook;
}

void CMenuBar::SetBarChangedHook(BarChangedHook hook)
{
    barChangedHook.Install(hook);
}

CMenuBar::CMenuBar() : native_(platform::CreateMenuBar())
{
    if (native_ == 0)
        throw XBase();
}

CMenuBar::~CMenuBar()
{
    // Entries are taken out before the bar is destroyed; each CMenu destroys its own native menu.
    for (int i = platform::GetMenuItemCount(native_) - 1; i >= 0; --i)
        platform::RemoveMenuItem(native_, i);
    platform::DestroyMenu(native_);
    // The handle passed is already destroyed.
    if (barChangedHook)
        barChangedHook.Get()(native_);
}

CMenu* CMenuBar::GetMenu(int index) const
{
    return index >= 0 && index < GetMenuCount() ? menus_[static_cast<size_t>(index)] : nullptr;
}

void CMenuBar::AppendMenu(CMenu* menu)
{
    // A null menu is ignored.
    if (!menu)
        return;
    menus_.push_back(menu);
    platform::MenuItem item;
    item.kind = platform::MenuItem::Kind::Submenu;
    // Bar entries show the title with its mnemonic marked and no accelerator.
    item.caption = MakeMenuCaption(menu->GetTitle(), menu->GetTitleMnemonic(), 0);
    item.submenu = menu->GetNativeMenu();
    item.helpId = menu->GetHelpTopic();
    platform::InsertMenuItem(native_, -1, item);
    if (barChangedHook)
        barChangedHook.Get()(native_);
}

CMenu* CMenuBar::FindMenu(platform::MenuHandle native) const
{
    for (CMenu* menu : menus_)
        if (menu->GetNativeMenu() == native)
            return menu;
    return nullptr;
}

void CMenuBar::AssignItemNumbers()
{
    // One counter runs across all menus, so numbers are unique bar-wide. If the first menu's
    // commands take 100 to 104, the second menu starts at 105.
    uint32_t next = 100;
    for (CMenu* menu : menus_)
        menu->AssignItemNumbers(next);
}

bool CMenuBar::FindItem(const std::function<bool(const CMenuItemRecord&)>& match, CMenu*& menu, int& index) const
{
    for (CMenu* m : menus_)
        if (m->FindItem(match, menu, index))
            return true;
    return false;
}

bool CMenuBar::FindItemByNumber(uint32_t number, CMenu*& menu, int& index) const
{
    return number != 0 &&
        FindItem([number](const CMenuItemRecord& item) { return item.number == number; }, menu, index);
}

bool CMenuBar::FindCommand(uint32_t command, CMenu*& menu, int& index) const
{
    return FindItem([command](const CMenuItemRecord& item) { return item.command == command; }, menu, index);
}

void CMenuBar::SetCommandEnabled(uint32_t command, bool enabled)
{
    CMenu* menu = nullptr;
    int index = 0;
    if (FindCommand(command, menu, index))
        menu->SetItemEnabled(index, enabled);
}

void CMenuBar::SetCommandState(uint32_t command, bool enabled, bool checked)
{
    CMenu* menu = nullptr;
    int index = 0;
    if (!FindCommand(command, menu, index))
        return;
    menu->SetItemEnabled(index, enabled);
    menu->SetItemChecked(index, checked);
}

uint32_t CMenuBar::FindAccelerator(const CKeyEvent& key) const
{
    if (AreAcceleratorsBlocked() || !key.modifiers.IsControlOrCommandDown())
        return 0;
    // Matching is case-insensitive on the key's low byte; 0 means the key has no character.
    const int character = std::toupper(KeyCharacter(key) & 0xFF);
    if (character == 0)
        return 0;
    CMenu* menu = nullptr;
    int index = 0;
    const auto match = [character](const CMenuItemRecord& item) {
        // Disabled items never match; the first fitting item in bar order wins.
        return !item.disabled && item.accelerator != 0 &&
            std::toupper(static_cast<unsigned char>(item.accelerator)) == character;
    };
    return FindItem(match, menu, index) ? menu->GetItemCommand(index) : 0;
}

void CMenuBar::PrepareMenus()
{
    // Only each menu's own items are checked, not those of its submenus.
    for (CMenu* menu : menus_)
        menu->RemoveDynamicItems();
}

} // namespace NSHarrowen
