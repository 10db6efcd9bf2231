#pragma once

#include <string>
#include <utility>
#include <vector>

#include "system/file_system.h"
#include "ui/folder_monitor.h"

namespace orvane {

// Watches a folder of the fake file system: a watch starts when the folder
// exists and `reachable` is set (false: its share or drive is away). It
// answers at once; with `held` set, each answer waits (an opening that
// hangs) until the test gives it, and is judged then.
class FakeFolderMonitorPeer : public FolderMonitorPeer {
public:
    explicit FakeFolderMonitorPeer(FileSystem& files) : files_(files) {}

    void Watch(const std::string& directory, bool, WatchAnswer answer) override {
        watches.push_back(directory);
        answers_.push_back(std::move(answer));
        watching = false;
        if (!held) Answer(watches.size() - 1);
    }
    void Suspend() override { watching = false; }

    // Gives the answer to the watch tried `index`-th (0: the first).
    void Answer(size_t index) {
        WatchAnswer answer = std::exchange(answers_.at(index), nullptr);
        watching = reachable && files_.DirectoryExists(watches[index]);
        answer(watching);
    }

    bool reachable = true;
    bool held = false;
    bool watching = false;             // the last answer given
    std::vector<std::string> watches;  // every folder a watch was tried on

private:
    std::vector<WatchAnswer> answers_; // by watch tried; given ones emptied
    FileSystem& files_;
};

}  // namespace orvane
