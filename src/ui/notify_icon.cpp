#include "ui/notify_icon.h"

namespace orvane {

void NotifyIcon::SetActive(bool active) {
    active_ = active;
    Update();
}

void NotifyIcon::SetHint(const std::string& hint) {
    hint_ = hint;
    Update();
}

void NotifyIcon::SetImages(const ImageList* images) {
    images_ = images;
    Update();
}

void NotifyIcon::SetAnimated(bool animated) {
    if (animated == animated_) return;
    animated_ = animated;
    if (peer_) peer_->Animate(*this, animated);
    if (!animated) Update();
}

void NotifyIcon::ShowBalloon(const std::string& title, const std::string& text) {
    balloonTitle_ = title;
    balloonText_ = text;
    if (peer_ && active_) peer_->ShowBalloon(title, text);
}

void NotifyIcon::AttachPeer(NotifyIconPeer* peer) {
    peer_ = peer;
    Update();
}

void NotifyIcon::Update() {
    if (peer_) peer_->Update(*this);
}

}  // namespace orvane
