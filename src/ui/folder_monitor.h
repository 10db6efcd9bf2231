#pragma once

#include <functional>
#include <string>

namespace orvane {

// Watches a folder (and on request its whole tree) for changes of file and
// folder names, attributes, size, last write and security.
class FolderMonitorPeer {
public:
    virtual ~FolderMonitorPeer() = default;
    // Starts a fresh watch; changes before it are never reported. False
    // when the folder cannot be watched (it is missing, or its drive or
    // share is away): it stays silent then.
    virtual bool Watch(const std::string& directory, bool subTree) = 0;
    // Suspends the watch; changes meanwhile are never reported.
    virtual void Suspend() = 0;
};

// The folder change monitor. OnChange runs on the user-interface thread,
// one call at a time; several changes close together may come as one.
// A watch that cannot start, or that ends on its own (the folder's drive is
// being removed, its network share went away), is tried again by Retry; the
// folder may have changed meanwhile, so a watch started there reports a
// change at once.
class FolderMonitor {
public:
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& directory) { directory_ = directory; }
    bool SubTree() const { return subTree_; }
    void SetSubTree(bool subTree) { subTree_ = subTree; }
    bool Active() const { return active_; }
    void SetActive(bool active);
    // Active, and the peer watches the folder.
    bool Watching() const { return watching_; }

    void AttachPeer(FolderMonitorPeer* peer) { peer_ = peer; }
    // The watched folder changed.
    void Changed();
    // The peer's watch ended on its own.
    void Lost() { watching_ = false; }
    // Called now and then (every minute): an active monitor without a watch
    // tries to start one.
    void Retry();
    std::function<void()> OnChange;

private:
    std::string directory_;
    bool subTree_ = false;
    bool active_ = false;
    bool watching_ = false;
    FolderMonitorPeer* peer_ = nullptr;
};

}  // namespace orvane
