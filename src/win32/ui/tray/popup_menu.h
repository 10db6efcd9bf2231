#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

#include "ui/menu.h"

namespace orvane {

// The item chosen in a menu: the index of an item, and of its submenu's
// item when it has a submenu.
struct MenuChoice {
    size_t index = 0;
    std::optional<size_t> child;
};

// Shows the menu at a point of the screen, for the owner window, and waits
// until the user chose an item or dismissed the menu. Gives the chosen
// item; nothing when the menu was dismissed or its items were rebuilt while
// it was open. Runs no click: the caller passes the choice to
// PopupMenu::Choose, which keeps the items alive while the click runs,
// even when the click rebuilds the menu.
std::optional<MenuChoice> TrackPopupMenuChoice(const PopupMenu& menu, HWND owner, POINT at);

// Closes the menu TrackPopupMenuChoice shows on this thread, if one is
// open, as a click outside it would: its choice is then nothing.
void EndOpenMenu();

}  // namespace orvane
