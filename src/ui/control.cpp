#include "ui/control.h"

#include <algorithm>
#include <charconv>

namespace orvane {

Control::Control(ControlKind kind, std::string name, Control* parent, Bounds bounds, int tabOrder)
    : kind_(kind), name_(std::move(name)), parent_(parent), bounds_(bounds), tabOrder_(tabOrder) {}

void Control::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (peer_) peer_->ShowText(caption);
}

void Control::SetHint(const std::string& hint) {
    hint_ = hint;
    if (peer_) peer_->ShowHint(hint);
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    if (peer_) peer_->ShowVisible(visible);
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (peer_) peer_->ShowEnabled(enabled);
}

void Control::Repaint() {
    if (peer_) peer_->Repaint();
}

void Control::Focus() {
    if (peer_) peer_->TakeFocus();
}

void Control::SelectAllText() {
    if (peer_) peer_->SelectAllText();
}

void Control::AttachPeer(ControlPeer* peer) { peer_ = peer; }

void Control::Click() {
    if (OnClick) OnClick();
}

CheckBox::CheckBox(std::string name, Control* parent, Bounds bounds, int tabOrder, bool checked)
    : Control(ControlKind::CheckBox, std::move(name), parent, bounds, tabOrder), checked_(checked) {}

void CheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    SetCheckedQuietly(checked);
    Click();
}

void CheckBox::SetCheckedQuietly(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    if (Peer()) Peer()->ShowChecked(checked);
}

RadioButton::RadioButton(std::string name, Control* parent, Bounds bounds, int tabOrder, bool checked)
    : Control(ControlKind::RadioButton, std::move(name), parent, bounds, tabOrder), checked_(checked) {}

void RadioButton::ShowState(bool checked) {
    checked_ = checked;
    if (Peer()) Peer()->ShowChecked(checked);
}

void RadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    SetCheckedQuietly(checked);
    if (checked) Click();
}

void RadioButton::SetCheckedQuietly(bool checked) {
    if (checked == checked_) return;
    ShowState(checked);
    if (!checked || !group_) return;
    for (RadioButton* other : *group_)
        if (other != this && other->checked_) other->ShowState(false);
}

Edit::Edit(std::string name, Control* parent, Bounds bounds, int tabOrder, std::string text)
    : Control(ControlKind::Edit, std::move(name), parent, bounds, tabOrder), text_(std::move(text)) {}

void Edit::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    if (Peer()) Peer()->ShowText(text);
    if (OnChange) OnChange();
}

void Edit::UserEdited(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    if (OnChange) OnChange();
}

UpDown::UpDown(std::string name, Control* parent, Bounds bounds, int tabOrder, Edit& buddy, int minimum,
               int maximum, int position)
    : Control(ControlKind::UpDown, std::move(name), parent, bounds, tabOrder),
      buddy_(buddy), minimum_(minimum), maximum_(maximum), position_(position) {}

void UpDown::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    buddy_.SetText(std::to_string(position_));
}

void UpDown::Step(int delta) {
    int shown = position_;
    const std::string& text = buddy_.Text();
    const char* last = text.data() + text.size();
    if (auto [end, error] = std::from_chars(text.data(), last, shown); error != std::errc() || end != last)
        shown = position_;
    SetPosition(static_cast<int>(std::clamp<long long>(static_cast<long long>(shown) + delta, minimum_, maximum_)));
}

namespace {

// Letter case folded for ASCII and the Latin-1 letters, as the list's
// whole-text search compares.
std::u32string FoldedForSearch(const std::string& utf8);

}  // namespace

void ComboBox::SetText(const std::string& text) {
    text_ = text;
    if (Peer()) Peer()->ShowText(text);
}

void ComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    ShowItems();
}

int ComboBox::FindExact(const std::string& text) const {
    const std::u32string wanted = FoldedForSearch(text);
    for (size_t i = 0; i < items_.size(); ++i)
        if (FoldedForSearch(items_[i]) == wanted) return int(i);
    return -1;
}

void ComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= int(items_.size())) {
        itemIndex_ = -1;
    } else {
        itemIndex_ = index;
        text_ = items_[size_t(index)];
    }
    ShowItems();
}

void ComboBox::UserSelected(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    itemIndex_ = index;
    text_ = items_[size_t(index)];
    if (OnSelect) OnSelect();
}

void ComboBox::UserPressedEnter() {
    if (OnEnter) OnEnter();
}

void ComboBox::ShowItems() {
    if (!Peer()) return;
    Peer()->ShowItems(items_, itemIndex_);
    Peer()->ShowText(text_);
}

namespace {

std::u32string FoldedForSearch(const std::string& utf8) {
    std::u32string result;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t code = lead;
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (extra) code = lead & (0x3F >> extra);
        ++i;
        for (; extra > 0 && i < utf8.size(); --extra, ++i) code = (code << 6) | (utf8[i] & 0x3F);
        if ((code >= U'A' && code <= U'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) code += 0x20;
        result.push_back(code);
    }
    return result;
}

}  // namespace

}  // namespace orvane
