#include "platform/ui/folder_monitor.h"

namespace orvane {

void FolderMonitor::SetActive(bool active) {
    active_ = active;
    if (!peer_) return;
    if (active)
        peer_->Watch(directory_, subTree_);
    else
        peer_->Suspend();
}

void FolderMonitor::Changed() {
    if (active_ && OnChange) OnChange();
}

}  // namespace orvane
