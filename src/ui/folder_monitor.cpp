#include "ui/folder_monitor.h"

namespace orvane {

void FolderMonitor::SetActive(bool active) {
    active_ = active;
    watching_ = false;
    if (!peer_) return;
    if (active)
        watching_ = peer_->Watch(directory_, subTree_);
    else
        peer_->Suspend();
}

void FolderMonitor::Retry() {
    if (!active_ || watching_ || !peer_) return;
    watching_ = peer_->Watch(directory_, subTree_);
    if (watching_) Changed();
}

void FolderMonitor::Changed() {
    if (active_ && OnChange) OnChange();
}

}  // namespace orvane
