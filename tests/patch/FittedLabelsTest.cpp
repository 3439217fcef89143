/*
 * Checks the helpers that find a command anywhere in a menu tree, submenus included, and either
 * mark its label with a parenthesised text or enable and disable it; a marked label is cut to 64
 * characters.
 */
#include "framework/menus/Menu.h"
#include "patch/views/MenuItemLabels.h"
#include "platform/menus/NativeMenu.h"
#include "framework/menus/MenuScript.h"

#include <gtest/gtest.h>

#include <string>

using namespace NSHarrowen;

TEST(MenuItemLabels, MarksAndEnablesCommandsInSubmenus)
{
    CMenu knobs;
    CMenuItemRecord knob;
    knob.command = 1046;
    knob.label = "Knob1";
    knobs.AppendItemRecord(knob);
    CMenu root;
    CMenuItemRecord sub;
    sub.kind = CMenuItemRecord::kSubmenu;
    sub.label = "Knob";
    sub.submenu = &knobs;
    root.AppendItemRecord(sub);

    SetMenuCommandText(root, 1046, "used", true);
    // Marking twice leaves a single mark.
    SetMenuCommandText(root, 1046, "used", true);
    EXPECT_EQ(knobs.GetItem(0).label, "Knob1 (used)");
    SetMenuCommandText(root, 1046, "used", false);
    EXPECT_EQ(knobs.GetItem(0).label, "Knob1");
    SetMenuCommandText(root, 9999, "used", true); // not in the tree: nothing
    EXPECT_EQ(knobs.GetItem(0).label, "Knob1");

    EnableMenuCommand(root, 1046, false);
    EXPECT_TRUE(knobs.GetItem(0).disabled);
    EnableMenuCommand(root, 1046, true);
    EXPECT_FALSE(knobs.GetItem(0).disabled);
}

TEST(MenuItemLabels, LongLabelIsCutTo64Characters)
{
    CMenu menu;
    CMenuItemRecord item;
    item.command = 7;
    item.label = std::string(60, 'x');
    menu.AppendItemRecord(item);
    SetMenuCommandText(menu, 7, "used", true);
    // 60 characters plus the 7 of " (used)" make 67; the label is cut to 64, which keeps " (us".
    EXPECT_EQ(menu.GetItem(0).label, std::string(60, 'x') + " (us");
    // The cut mark is no longer whole; taking it out leaves the label as it is.
    SetMenuCommandText(menu, 7, "used", false);
    EXPECT_EQ(menu.GetItem(0).label.size(), 64u);
}
