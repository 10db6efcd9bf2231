#pragma once

#include <functional>
#include <string>

namespace orvane {

// Watches a folder (and on request its whole tree) for changes of file and
// folder names, attributes, size, last write and security.
class FolderMonitorPeer {
public:
    virtual ~FolderMonitorPeer() = default;
    // Starts a fresh watch; changes before it are never reported. A folder
    // that cannot be watched stays silent.
    virtual void Watch(const std::string& directory, bool subTree) = 0;
    // Suspends the watch; changes meanwhile are never reported.
    virtual void Suspend() = 0;
};

// The folder change monitor. OnChange runs on the user-interface thread,
// one call at a time; several changes close together may come as one.
class FolderMonitor {
public:
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& directory) { directory_ = directory; }
    bool SubTree() const { return subTree_; }
    void SetSubTree(bool subTree) { subTree_ = subTree; }
    bool Active() const { return active_; }
    void SetActive(bool active);

    void AttachPeer(FolderMonitorPeer* peer) { peer_ = peer; }
    // The watched folder changed.
    void Changed();
    std::function<void()> OnChange;

private:
    std::string directory_;
    bool subTree_ = false;
    bool active_ = false;
    FolderMonitorPeer* peer_ = nullptr;
};

}  // namespace orvane
