#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

struct MenuItem {
    std::string caption;  // "-" is a separator
    bool checked = false;
    bool radio = false;       // a checked radio item clears the other radio items
    bool barBreak = false;    // starts a new column with a bar between the columns
    bool isDefault = false;   // drawn bold
    bool enabled = true;      // greyed and not chosen when false
    int tag = 0;
    // A submenu: the item opens these and runs no click of its own.
    std::vector<MenuItem> children{};
    std::function<void(MenuItem&)> onClick;
};

// A popup menu. Items are rebuilt whole; removed items stay alive until the
// click that caused the rebuild has been handled.
class PopupMenu {
public:
    void Clear();
    MenuItem& Add(MenuItem item);
    const std::vector<std::shared_ptr<MenuItem>>& Items() const { return items_; }
    // Checks an item; a radio item clears the other radio items.
    void Check(MenuItem& item);
    // Runs the item's click; the items are kept alive while it runs.
    void Choose(size_t index);
    // Runs the click of child `child` of the submenu at `index`, the same.
    void Choose(size_t index, size_t child);

    // Where the menu was last opened, in virtual-screen coordinates; (0,0),
    // on the primary monitor, until it is first opened.
    void SetOpenedAt(int x, int y) {
        openedX_ = x;
        openedY_ = y;
    }
    int OpenedX() const { return openedX_; }
    int OpenedY() const { return openedY_; }

private:
    std::vector<std::shared_ptr<MenuItem>> items_;
    int openedX_ = 0;
    int openedY_ = 0;
};

}  // namespace orvane
