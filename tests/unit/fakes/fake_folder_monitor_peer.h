#pragma once

#include <string>
#include <vector>

#include "system/file_system.h"
#include "ui/folder_monitor.h"

namespace orvane {

// Watches a folder of the fake file system: a watch starts when the folder
// exists and `reachable` is set (false: its share or drive is away).
class FakeFolderMonitorPeer : public FolderMonitorPeer {
public:
    explicit FakeFolderMonitorPeer(FileSystem& files) : files_(files) {}

    bool Watch(const std::string& directory, bool) override {
        watches.push_back(directory);
        watching = reachable && files_.DirectoryExists(directory);
        return watching;
    }
    void Suspend() override { watching = false; }

    bool reachable = true;
    bool watching = false;
    std::vector<std::string> watches;  // every folder a watch was tried on

private:
    FileSystem& files_;
};

}  // namespace orvane
