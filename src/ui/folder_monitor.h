#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orvane {

// Watches a folder (and on request its whole tree) for changes of file and
// folder names, attributes, size, last write and security.
class FolderMonitorPeer {
public:
    // Told on the user-interface thread: true when the folder is watched,
    // false when it cannot be (it is missing, or its drive or share is
    // away); the peer stays silent then.
    using WatchAnswer = std::function<void(bool watching)>;

    virtual ~FolderMonitorPeer() = default;
    // Starts a fresh watch in place of the one before, without waiting for
    // the folder: the answer comes later (or at once, inside the call).
    // Changes before the watch are never reported. An opening that hangs
    // may never answer.
    virtual void Watch(const std::string& directory, bool subTree, WatchAnswer answer) = 0;
    // Suspends the watch; changes meanwhile are never reported, and an
    // answer still owed is never given.
    virtual void Suspend() = 0;
};

// The folder change monitor. OnChange runs on the user-interface thread,
// one call at a time; several changes close together may come as one.
// A watch that cannot start, that has not answered yet, or that ends on
// its own (the folder's drive is being removed, its network share went
// away), is tried again by Retry; the folder may have changed meanwhile, so
// a watch started there reports a change once it answers. Only the answer
// to the latest watch counts.
class FolderMonitor {
public:
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& directory) { directory_ = directory; }
    bool SubTree() const { return subTree_; }
    void SetSubTree(bool subTree) { subTree_ = subTree; }
    bool Active() const { return active_; }
    void SetActive(bool active);
    // Active, and the peer answered that it watches the folder.
    bool Watching() const { return watching_; }

    // The peer must not outlive the monitor: its answers call back here.
    void AttachPeer(FolderMonitorPeer* peer);
    // The watched folder changed.
    void Changed();
    // The peer's watch ended on its own.
    void Lost() { watching_ = false; }
    // Called now and then (every minute): an active monitor without a watch
    // tries to start one, in place of one that has not answered.
    void Retry();
    std::function<void()> OnChange;

private:
    void StartWatch(bool changedMeanwhile);
    void Watched(uint64_t watch, bool watching, bool changedMeanwhile);

    std::string directory_;
    bool subTree_ = false;
    bool active_ = false;
    bool watching_ = false;
    uint64_t latestWatch_ = 0;  // an answer to an older one is dropped
    FolderMonitorPeer* peer_ = nullptr;
};

}  // namespace orvane
