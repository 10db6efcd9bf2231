#include "ui/folder_monitor.h"

namespace orvane {

void FolderMonitor::AttachPeer(FolderMonitorPeer* peer) {
    peer_ = peer;
    ++latestWatch_;
}

void FolderMonitor::SetActive(bool active) {
    active_ = active;
    watching_ = false;
    ++latestWatch_;
    if (!peer_) return;
    if (active)
        StartWatch(false);
    else
        peer_->Suspend();
}

void FolderMonitor::Retry() {
    if (!active_ || watching_ || !peer_) return;
    StartWatch(true);
}

void FolderMonitor::StartWatch(bool changedMeanwhile) {
    const uint64_t watch = ++latestWatch_;
    peer_->Watch(directory_, subTree_,
                 [this, watch, changedMeanwhile](bool watching) { Watched(watch, watching, changedMeanwhile); });
}

void FolderMonitor::Watched(uint64_t watch, bool watching, bool changedMeanwhile) {
    if (watch != latestWatch_ || !active_) return;
    watching_ = watching;
    if (watching && changedMeanwhile) Changed();
}

void FolderMonitor::Changed() {
    if (active_ && OnChange) OnChange();
}

}  // namespace orvane
