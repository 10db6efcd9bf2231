#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/folder_monitor.h"
#include "win32/base/callback_errors.h"
#include "win32/ui/folder_watch/folder_watch_thread.h"
#include "win32/ui/hidden_window.h"
#include "win32/base/handles.h"

namespace orvane {

// The system's folder change notification for a FolderMonitor.
//
// A FolderWatchThread opens, waits on and closes the notification. Watch
// and Suspend run on the user-interface thread and number each watch with a
// new generation; an answer or a change posted for an older generation than
// the current one is dropped here, so changes made before a watch started
// are never reported.
//
// On a network share that does not answer, opening a watch waits for the
// network's timeout (tens of seconds), which the user-interface thread must
// not: Watch only gives the order, and the thread's answer comes back as a
// message. An opening that never answers leaves the monitor without a
// watch, and its retries order one again.
//
// A watch that ends on its own tells the monitor (FolderMonitor::Lost),
// which tries it again later: the thread's wait or re-arm failed (a network
// share went away), or the folder's drive is being removed. An open watch
// keeps Windows from removing a drive safely, so the folder's handle is
// registered for the device's removal events and everything on the drive is
// closed when it asks.
//
// It attaches itself to the monitor on construction (starting the watch when
// the monitor is active) and detaches on destruction; the monitor must
// outlive it. Create and destroy it on the user-interface thread, not inside
// the monitor's OnChange. Errors of OnChange go to reportError.
class FolderMonitorWin32 final : public FolderMonitorPeer {
public:
    FolderMonitorWin32(FolderMonitor& monitor, ReportErrorFunction reportError);
    ~FolderMonitorWin32() override;
    FolderMonitorWin32(const FolderMonitorWin32&) = delete;
    FolderMonitorWin32& operator=(const FolderMonitorWin32&) = delete;

    void Watch(const std::string& directory, bool subTree, WatchAnswer answer) override;
    void Suspend() override;

private:
    void TakeAnswer();
    void WatchForRemoval(CloseHandlePtr folder);
    void ForgetDevice();
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> DeviceChange(WPARAM event, LPARAM data);

    FolderMonitor& monitor_;
    ReportErrorFunction reportError_;
    uint64_t generation_ = 0;
    WatchAnswer answer_;  // owed for the current generation
    HiddenWindow window_;
    // The watched folder, opened for the device's removal events; both
    // null when there is no watch or the drive is being removed.
    CloseHandlePtr directory_;
    UnregisterDeviceNotificationPtr removal_;
    FolderWatchThread watch_;
};

}  // namespace orvane
