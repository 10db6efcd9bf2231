#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "platform/ui/folder_monitor.h"
#include "platform/win32/callback_errors_win32.h"
#include "platform/win32/hidden_window_win32.h"
#include "platform/win32/kernel_handle_win32.h"

namespace orvane {

struct FindCloseChangeNotificationCall {
    void operator()(HANDLE handle) const {
        if (handle) FindCloseChangeNotification(handle);
    }
};
using FindCloseChangeNotificationPtr = std::unique_ptr<std::remove_pointer_t<HANDLE>, FindCloseChangeNotificationCall>;

struct UnregisterDeviceNotificationCall {
    void operator()(HDEVNOTIFY registration) const { UnregisterDeviceNotification(registration); }
};
using UnregisterDeviceNotificationPtr =
    std::unique_ptr<std::remove_pointer_t<HDEVNOTIFY>, UnregisterDeviceNotificationCall>;

// The system's folder change notification for a FolderMonitor.
//
// One worker thread lives as long as this object and owns the notification
// handle it waits on. Watch and Suspend run on the user-interface thread and
// never wait for the worker: they open the new notification at once (so the
// fresh watch starts at the call), number it with a new generation and hand
// it over. The worker takes it when it next wakes and closes the old one.
// A change is sent to the user-interface thread with SendMessageW, and the
// worker waits until the handler returned; a change of an older generation
// than the current one is dropped there. So the handler may suspend and
// re-arm the monitor (it reloads the folder) while the worker waits in
// SendMessageW without a deadlock, and changes made meanwhile are never
// reported.
//
// On a network share that does not answer, opening a watch waits for the
// network's timeout (tens of seconds), which the user-interface thread must
// not: the opening runs on a thread of its own and is given two seconds; a
// share that takes longer counts as away, and the watch is tried again
// later.
//
// A watch that ends on its own tells the monitor (FolderMonitor::Lost),
// which tries it again later: the worker's wait or re-arm failed (a network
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

    bool Watch(const std::string& directory, bool subTree) override;
    void Suspend() override;

private:
    // A watch opened by a thread of its own, waited for a short while.
    struct PendingWatch {
        std::mutex lock;
        FindCloseChangeNotificationPtr notification;  // guarded by lock
        CloseHandlePtr done = CreateEventHandle(EventReset::Manual);
    };

    // What the user-interface thread hands to the worker.
    struct Order {
        uint64_t generation = 0;
        FindCloseChangeNotificationPtr notification;  // null: watch nothing
        bool quit = false;
    };

    void RunWorker();
    bool TakeOrder(FindCloseChangeNotificationPtr& current, uint64_t& currentGeneration, bool& quit);
    void Hand(FindCloseChangeNotificationPtr notification, bool quit);
    void StopWorker();
    // Ends the watch, and returns once the worker has closed its handle.
    void CloseWatchNow();
    FindCloseChangeNotificationPtr OpenWithinLimit(const std::string& directory, bool subTree);
    void WatchForRemoval(const std::string& directory);
    void ForgetDevice();
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> DeviceChange(WPARAM event, LPARAM data);

    FolderMonitor& monitor_;
    ReportErrorFunction reportError_;
    uint64_t generation_ = 0;  // user-interface thread only
    HiddenWindow window_;
    // The watched folder, opened for the device's removal events; both
    // null when there is no watch or the drive is being removed.
    CloseHandlePtr directory_;
    UnregisterDeviceNotificationPtr removal_;
    CloseHandlePtr wake_;      // auto-reset: an order is waiting
    CloseHandlePtr taken_;     // auto-reset: the worker took an order
    CloseHandlePtr finished_;  // manual-reset: the worker sends no more
    std::mutex orderLock_;
    std::optional<Order> order_;  // guarded by orderLock_
    std::shared_ptr<PendingWatch> opening_;  // the last watch opened
    std::thread worker_;
};

}  // namespace orvane
