#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

#include "ui/menu.h"

namespace orvane {

// Shows the menu at a point of the screen, for the owner window, and waits
// until the user chose an item or dismissed the menu. Gives the index of
// the chosen item; nothing when the menu was dismissed or its items were
// rebuilt while it was open. Runs no click: the caller passes
// the index to PopupMenu::Choose, which keeps the items alive while the
// click runs, even when the click rebuilds the menu.
std::optional<size_t> TrackPopupMenuChoice(const PopupMenu& menu, HWND owner, POINT at);

// Closes the menu TrackPopupMenuChoice shows on this thread, if one is
// open, as a click outside it would: its choice is then nothing.
void EndOpenMenu();

}  // namespace orvane
