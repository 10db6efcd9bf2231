#pragma once

#include <windows.h>

#include "app/commands/running_copy.h"
#include "win32/system/single_instance.h"

namespace orvane {

// The user's running copy on this session's desktop, found as a second
// start finds it and asked with a sent message whose wait is bounded.
class RunningCopyWin32 : public RunningCopy {
public:
    explicit RunningCopyWin32(SingleInstance& instance) : instance_(instance) {}
    bool Runs() override { return !instance_.IsFirst(); }
    bool Start() override;
    std::optional<CommandAnswer> Send(Switch command) override;

private:
    // The main window once its message loop answers; null when it did not
    // within the wait.
    HWND AnsweringWindow();

    SingleInstance& instance_;
    bool started_ = false;
};

}  // namespace orvane
