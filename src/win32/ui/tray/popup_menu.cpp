#include "win32/ui/tray/popup_menu.h"

#include <string>

#include "win32/base/handles.h"
#include "win32/base/system_error.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

UINT ItemType(const MenuItem& item) {
    UINT type = item.caption == "-" ? MFT_SEPARATOR : MFT_STRING;
    if (item.radio) type |= MFT_RADIOCHECK;
    if (item.barBreak) type |= MFT_MENUBARBREAK;
    return type;
}

UINT ItemState(const MenuItem& item) {
    UINT state = item.enabled ? MFS_ENABLED : MFS_DISABLED;
    if (item.checked) state |= MFS_CHECKED;
    if (item.isDefault) state |= MFS_DEFAULT;
    return state;
}

// Item identifiers are the item's index + 1: TrackPopupMenu gives 0 when the
// menu was dismissed.
void AppendItem(HMENU menu, const MenuItem& item, size_t index) {
    std::wstring caption = WideFromUtf8(item.caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    info.fType = ItemType(item);
    info.fState = ItemState(item);
    info.wID = UINT(index + 1);
    if (!(info.fType & MFT_SEPARATOR)) {
        info.fMask |= MIIM_STRING;
        info.dwTypeData = caption.data();
    }
    if (!InsertMenuItemW(menu, UINT(index), TRUE, &info)) ThrowLastError("InsertMenuItemW");
}

DestroyMenuPtr BuildMenu(const PopupMenu& menu) {
    DestroyMenuPtr handle(CreatePopupMenu());
    if (!handle) ThrowLastError("CreatePopupMenu");
    const auto& items = menu.Items();
    for (size_t index = 0; index < items.size(); ++index) AppendItem(handle.get(), *items[index], index);
    return handle;
}

}  // namespace

std::optional<size_t> TrackPopupMenuChoice(const PopupMenu& menu, HWND owner, POINT at) {
    const auto shownItems = menu.Items();
    const DestroyMenuPtr handle = BuildMenu(menu);
    // The menu's bottom-right corner at the cursor: a menu opened from the
    // notification area then never covers the icon, so a second click on
    // the icon cannot land on one of its items.
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RIGHTALIGN | TPM_BOTTOMALIGN;
    const BOOL chosen = TrackPopupMenu(handle.get(), flags, at.x, at.y, 0, owner, nullptr);
    if (chosen <= 0 || size_t(chosen) > shownItems.size()) return std::nullopt;
    // The menu's loop runs other messages (timers, hot keys); when one of
    // them rebuilt the menu, the index would name another item.
    if (menu.Items() != shownItems) return std::nullopt;
    return size_t(chosen) - 1;
}

// EndMenu ends the calling thread's active menu, a popup menu tracked from
// a handler deeper in its loop included; without one it does nothing.
void EndOpenMenu() { EndMenu(); }

}  // namespace orvane
