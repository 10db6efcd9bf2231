#include "win32/ui/tray/popup_menu.h"

#include <string>
#include <vector>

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

// Item identifiers are the item's index + 1 (TrackPopupMenu gives 0 when
// the menu was dismissed); those of the submenus' items follow, each
// numbered in `choices`.
class MenuBuilder {
public:
    explicit MenuBuilder(size_t itemCount) : nextId_(itemCount + 1) {}

    DestroyMenuPtr Build(const PopupMenu& menu) {
        DestroyMenuPtr handle = NewMenu();
        const auto& items = menu.Items();
        for (size_t index = 0; index < items.size(); ++index) {
            const MenuItem& item = *items[index];
            if (item.children.empty()) {
                AppendItem(handle.get(), item, UINT(index), UINT(index + 1), nullptr);
                continue;
            }
            DestroyMenuPtr submenu = NewMenu();
            for (size_t child = 0; child < item.children.size(); ++child) {
                choices_.push_back({index, child});
                AppendItem(submenu.get(), item.children[child], UINT(child), nextId_++, nullptr);
            }
            // The menu destroys its submenus with it once this succeeded.
            AppendItem(handle.get(), item, UINT(index), UINT(index + 1), submenu.get());
            submenu.release();
        }
        return handle;
    }

    std::optional<MenuChoice> ChoiceOf(UINT id, size_t itemCount) const {
        if (id == 0) return std::nullopt;
        if (id <= itemCount) return MenuChoice{id - 1, std::nullopt};
        const size_t child = id - itemCount - 1;
        if (child >= choices_.size()) return std::nullopt;
        return choices_[child];
    }

private:
    static DestroyMenuPtr NewMenu() {
        DestroyMenuPtr handle(CreatePopupMenu());
        if (!handle) ThrowLastError("CreatePopupMenu");
        return handle;
    }

    static void AppendItem(HMENU menu, const MenuItem& item, UINT position, UINT id, HMENU submenu) {
        std::wstring caption = WideFromUtf8(item.caption);
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        info.fType = ItemType(item);
        info.fState = ItemState(item);
        info.wID = id;
        if (!(info.fType & MFT_SEPARATOR)) {
            info.fMask |= MIIM_STRING;
            info.dwTypeData = caption.data();
        }
        if (submenu) {
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = submenu;
        }
        if (!InsertMenuItemW(menu, position, TRUE, &info)) ThrowLastError("InsertMenuItemW");
    }

    UINT nextId_;
    std::vector<MenuChoice> choices_;
};

}  // namespace

std::optional<MenuChoice> TrackPopupMenuChoice(const PopupMenu& menu, HWND owner, POINT at) {
    const auto shownItems = menu.Items();
    MenuBuilder builder(shownItems.size());
    const DestroyMenuPtr handle = builder.Build(menu);
    // The menu's bottom-right corner at the cursor: a menu opened from the
    // notification area then never covers the icon, so a second click on
    // the icon cannot land on one of its items.
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RIGHTALIGN | TPM_BOTTOMALIGN;
    const BOOL chosen = TrackPopupMenu(handle.get(), flags, at.x, at.y, 0, owner, nullptr);
    if (chosen <= 0) return std::nullopt;
    // The menu's loop runs other messages (timers, hot keys); when one of
    // them rebuilt the menu, the index would name another item.
    if (menu.Items() != shownItems) return std::nullopt;
    return builder.ChoiceOf(UINT(chosen), shownItems.size());
}

// EndMenu ends the calling thread's active menu, a popup menu tracked from
// a handler deeper in its loop included; without one it does nothing.
void EndOpenMenu() { EndMenu(); }

}  // namespace orvane
