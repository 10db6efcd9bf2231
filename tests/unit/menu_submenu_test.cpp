// A menu item with children opens a submenu: choosing one of them runs its
// click, the parent's never; greyed items run nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menu.h"

namespace orvane {
namespace {

class Submenus : public ::testing::Test {
protected:
    MenuItem Recording(const std::string& caption, bool enabled = true) {
        return {.caption = caption, .enabled = enabled, .onClick = [this](MenuItem& item) { runs.push_back(item.caption); }};
    }
    PopupMenu menu;
    std::vector<std::string> runs;
};

TEST_F(Submenus, AChildRunsItsOwnClickAndTheParentRunsNone) {
    MenuItem parent = Recording("parent");
    parent.children = {Recording("one"), Recording("two")};
    menu.Add(Recording("plain"));
    menu.Add(std::move(parent));
    menu.Choose(1);
    menu.Choose(1, 1);
    menu.Choose(0);
    menu.Choose(1, 2);  // no such child
    menu.Choose(0, 0);  // no submenu
    EXPECT_EQ(runs, (std::vector<std::string>{"two", "plain"}));
}

TEST_F(Submenus, AGreyedParentOrChildRunsNothing) {
    MenuItem greyed = Recording("greyed", false);
    greyed.children = {Recording("inside")};
    MenuItem open = Recording("open");
    open.children = {Recording("greyed child", false), Recording("child")};
    menu.Add(std::move(greyed));
    menu.Add(std::move(open));
    menu.Choose(0, 0);
    menu.Choose(1, 0);
    menu.Choose(1, 1);
    EXPECT_EQ(runs, (std::vector<std::string>{"child"}));
}

// The click may rebuild the menu: the child it runs on stays alive.
TEST_F(Submenus, AChildsClickMayRebuildTheMenu) {
    MenuItem parent = Recording("parent");
    parent.children = {{.caption = "rebuilds", .onClick = [this](MenuItem& item) {
                            menu.Clear();
                            runs.push_back(item.caption);
                        }}};
    menu.Add(std::move(parent));
    menu.Choose(0, 0);
    EXPECT_EQ(runs, (std::vector<std::string>{"rebuilds"}));
    EXPECT_TRUE(menu.Items().empty());
}

}  // namespace
}  // namespace orvane
