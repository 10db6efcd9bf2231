#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/error.h"
#include "system/file_shell.h"

namespace orvane {

// The shell's file calls, recorded as "open:", "show:", "recycle:" and the
// path; a call fails with `failure` when one is given, and the Recycle Bin
// is refused while `recycleRefused`. `onRecycle` runs as a file is
// recycled (a test removes it from the fake folder there).
class FakeFileShell : public FileShell {
public:
    void OpenFile(const std::string& path) override { Record("open:" + path); }
    void ShowInFolder(const std::string& path) override { Record("show:" + path); }
    bool RecycleFile(const std::string& path) override {
        Record("recycle:" + path);
        if (recycleRefused) return false;
        if (onRecycle) onRecycle(path);
        return true;
    }

    std::vector<std::string> calls;
    std::string failure;
    bool recycleRefused = false;
    std::function<void(const std::string&)> onRecycle;

private:
    void Record(const std::string& call) {
        calls.push_back(call);
        if (!failure.empty()) throw Error(failure);
    }
};

}  // namespace orvane
