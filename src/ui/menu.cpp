#include "ui/menu.h"

namespace orvane {

void PopupMenu::Clear() { items_.clear(); }

MenuItem& PopupMenu::Add(MenuItem item) {
    items_.push_back(std::make_shared<MenuItem>(std::move(item)));
    return *items_.back();
}

void PopupMenu::Check(MenuItem& item) {
    if (item.radio)
        for (auto& other : items_)
            if (other->radio) other->checked = false;
    item.checked = true;
}

void PopupMenu::Choose(size_t index) {
    if (index >= items_.size()) return;
    const std::shared_ptr<MenuItem> chosen = items_[index];
    const std::vector<std::shared_ptr<MenuItem>> keptAlive = items_;
    if (chosen->enabled && chosen->children.empty() && chosen->onClick) chosen->onClick(*chosen);
}

void PopupMenu::Choose(size_t index, size_t child) {
    if (index >= items_.size() || child >= items_[index]->children.size()) return;
    const std::shared_ptr<MenuItem> parent = items_[index];
    const std::vector<std::shared_ptr<MenuItem>> keptAlive = items_;
    MenuItem& chosen = parent->children[child];
    if (parent->enabled && chosen.enabled && chosen.onClick) chosen.onClick(chosen);
}

}  // namespace orvane
