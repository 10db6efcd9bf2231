#include "platform/ui/notify_icon.h"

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

void NotifyIcon::AttachPeer(NotifyIconPeer* peer) {
    peer_ = peer;
    Update();
}

void NotifyIcon::Update() {
    if (peer_) peer_->Update(*this);
}

}  // namespace orvane
