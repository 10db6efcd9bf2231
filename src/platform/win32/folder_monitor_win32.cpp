#include "platform/win32/folder_monitor_win32.h"

#include "platform/win32/long_paths.h"

namespace orvane {
namespace {

constexpr UINT kChangeMessage = WM_APP + 2;

// Names of files and folders, attributes, size, last write and security
// (0x11F).
constexpr DWORD kChangeFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SECURITY;

// A folder that cannot be watched gives no notification and no error.
FindCloseChangeNotificationPtr OpenChangeNotification(const std::string& directory, bool subTree) {
    const HANDLE notification = FindFirstChangeNotificationW(SystemPath(directory).c_str(), subTree, kChangeFilter);
    if (notification == INVALID_HANDLE_VALUE) return {};
    return FindCloseChangeNotificationPtr(notification);
}

}  // namespace

FolderMonitorWin32::FolderMonitorWin32(FolderMonitor& monitor, ReportErrorFunction reportError)
    : monitor_(monitor),
      reportError_(std::move(reportError)),
      window_([this](UINT message, WPARAM wParam, LPARAM lParam) { return HandleMessage(message, wParam, lParam); }),
      wake_(CreateEventHandle(EventReset::Automatic)),
      finished_(CreateEventHandle(EventReset::Manual)),
      worker_(&FolderMonitorWin32::RunWorker, this) {
    try {
        monitor_.AttachPeer(this);
        if (monitor_.Active()) Watch(monitor_.Directory(), monitor_.SubTree());
    } catch (...) {
        monitor_.AttachPeer(nullptr);
        StopWorker();
        throw;
    }
}

FolderMonitorWin32::~FolderMonitorWin32() {
    monitor_.AttachPeer(nullptr);
    StopWorker();
}

void FolderMonitorWin32::Watch(const std::string& directory, bool subTree) {
    FindCloseChangeNotificationPtr notification = OpenChangeNotification(directory, subTree);
    ++generation_;
    Hand(std::move(notification), false);
}

void FolderMonitorWin32::Suspend() {
    ++generation_;
    Hand(nullptr, false);
}

void FolderMonitorWin32::Hand(FindCloseChangeNotificationPtr notification, bool quit) {
    {
        const std::lock_guard<std::mutex> guard(orderLock_);
        // An order the worker has not taken yet is replaced; its handle was
        // never waited on and closes here.
        order_ = Order{generation_, std::move(notification), quit};
    }
    SetEvent(wake_.get());
}

void FolderMonitorWin32::StopWorker() {
    ++generation_;  // a change on its way is stale now
    Hand(nullptr, true);
    // The worker may be blocked in SendMessageW to this thread: keep taking
    // sent messages until it says it is done, then the join is immediate.
    const HANDLE finished = finished_.get();
    for (;;) {
        const DWORD waited = MsgWaitForMultipleObjects(1, &finished, FALSE, INFINITE, QS_SENDMESSAGE);
        if (waited != WAIT_OBJECT_0 + 1) break;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    worker_.join();
}

void FolderMonitorWin32::TakeOrder(FindCloseChangeNotificationPtr& current, uint64_t& currentGeneration, bool& quit) {
    const std::lock_guard<std::mutex> guard(orderLock_);
    if (!order_) return;
    current = std::move(order_->notification);  // closes the previous one
    currentGeneration = order_->generation;
    quit = order_->quit;
    order_.reset();
}

void FolderMonitorWin32::RunWorker() {
    FindCloseChangeNotificationPtr current;
    uint64_t currentGeneration = 0;
    bool quit = false;
    while (!quit) {
        TakeOrder(current, currentGeneration, quit);
        if (quit) break;
        // The wake event comes first: a new order wins over a change of the
        // old watch signalled at the same time.
        const HANDLE handles[2] = {wake_.get(), current.get()};
        const DWORD waited = WaitForMultipleObjects(current ? 2 : 1, handles, FALSE, INFINITE);
        if (waited == WAIT_OBJECT_0 + 1) {
            SendMessageW(window_.Handle(), kChangeMessage, WPARAM(currentGeneration), 0);
            if (!FindNextChangeNotification(current.get())) current.reset();
        } else if (waited != WAIT_OBJECT_0) {
            current.reset();  // a failed wait must not spin
        }
    }
    current.reset();
    SetEvent(finished_.get());
}

std::optional<LRESULT> FolderMonitorWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message != kChangeMessage) return std::nullopt;
    if (uint64_t(wParam) == generation_) CallReportingErrors(reportError_, [this] { monitor_.Changed(); });
    return 0;
}

}  // namespace orvane
