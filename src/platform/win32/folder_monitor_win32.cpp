#include "platform/win32/folder_monitor_win32.h"

#include <dbt.h>

#include "platform/win32/long_paths.h"

namespace orvane {
namespace {

constexpr UINT kChangeMessage = WM_APP + 2;
constexpr UINT kLostMessage = WM_APP + 3;

// Names of files and folders, size, last write and security (0x11B).
// Attributes are left out: a cloud provider changes only those when it
// downloads a file or frees its space again, and a whole rescan for each
// would be wasted.
constexpr DWORD kChangeFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SECURITY;

// A folder that cannot be watched gives no notification and no error.
FindCloseChangeNotificationPtr OpenChangeNotification(const std::string& directory, bool subTree) {
    const HANDLE notification = FindFirstChangeNotificationW(SystemPath(directory).c_str(), subTree, kChangeFilter);
    if (notification == INVALID_HANDLE_VALUE) return {};
    return FindCloseChangeNotificationPtr(notification);
}

constexpr DWORD kLongestWatchOpeningMs = 2000;

// Waits for the handle while answering the messages other threads send to
// this one (the worker may be blocked in SendMessageW to it), at most
// `milliseconds`; true when it was signalled.
bool WaitTakingSentMessages(HANDLE handle, DWORD milliseconds = INFINITE) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = milliseconds == INFINITE ? INFINITE : now >= deadline ? 0 : DWORD(deadline - now);
        const DWORD waited = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
        if (waited == WAIT_OBJECT_0) return true;
        if (waited != WAIT_OBJECT_0 + 1) return false;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace

FolderMonitorWin32::FolderMonitorWin32(FolderMonitor& monitor, ReportErrorFunction reportError)
    : monitor_(monitor),
      reportError_(std::move(reportError)),
      window_([this](UINT message, WPARAM wParam, LPARAM lParam) { return HandleMessage(message, wParam, lParam); }),
      wake_(CreateEventHandle(EventReset::Automatic)),
      taken_(CreateEventHandle(EventReset::Automatic)),
      finished_(CreateEventHandle(EventReset::Manual)),
      worker_(&FolderMonitorWin32::RunWorker, this) {
    try {
        monitor_.AttachPeer(this);
        if (monitor_.Active()) monitor_.SetActive(true);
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

bool FolderMonitorWin32::Watch(const std::string& directory, bool subTree) {
    ForgetDevice();
    FindCloseChangeNotificationPtr notification = OpenWithinLimit(directory, subTree);
    const bool watching = notification != nullptr;
    ++generation_;
    Hand(std::move(notification), false);
    if (watching) WatchForRemoval(directory);
    return watching;
}

void FolderMonitorWin32::Suspend() {
    ForgetDevice();
    ++generation_;
    Hand(nullptr, false);
}

// The thread shares only the pending watch with this object: one that ends
// after the wait gave up closes its handle when the last owner goes. While
// it still waits, the share counts as away without a second thread.
FindCloseChangeNotificationPtr FolderMonitorWin32::OpenWithinLimit(const std::string& directory, bool subTree) {
    if (opening_ && WaitForSingleObject(opening_->done.get(), 0) != WAIT_OBJECT_0) return {};
    auto opening = std::make_shared<PendingWatch>();
    std::thread([opening, directory, subTree] {
        FindCloseChangeNotificationPtr opened = OpenChangeNotification(directory, subTree);
        const std::lock_guard<std::mutex> guard(opening->lock);
        opening->notification = std::move(opened);
        SetEvent(opening->done.get());
    }).detach();
    opening_ = opening;
    if (!WaitTakingSentMessages(opening->done.get(), kLongestWatchOpeningMs)) return {};
    const std::lock_guard<std::mutex> guard(opening->lock);
    return std::move(opening->notification);
}

// A folder on a drive that cannot tell (a network share) is watched all
// the same, without the removal events.
void FolderMonitorWin32::WatchForRemoval(const std::string& directory) {
    const HANDLE opened = CreateFileW(SystemPath(directory).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return;
    CloseHandlePtr folder(opened);
    DEV_BROADCAST_HANDLE filter{};
    filter.dbch_size = sizeof filter;
    filter.dbch_devicetype = DBT_DEVTYP_HANDLE;
    filter.dbch_handle = folder.get();
    const HDEVNOTIFY registration = RegisterDeviceNotificationW(window_.Handle(), &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (!registration) return;
    directory_ = std::move(folder);
    removal_.reset(registration);
}

void FolderMonitorWin32::ForgetDevice() {
    removal_.reset();
    directory_.reset();
}

void FolderMonitorWin32::CloseWatchNow() {
    ++generation_;
    ResetEvent(taken_.get());
    Hand(nullptr, false);
    WaitTakingSentMessages(taken_.get());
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
    // Once the worker says it is done, the join is immediate.
    WaitTakingSentMessages(finished_.get());
    worker_.join();
}

bool FolderMonitorWin32::TakeOrder(FindCloseChangeNotificationPtr& current, uint64_t& currentGeneration, bool& quit) {
    const std::lock_guard<std::mutex> guard(orderLock_);
    if (!order_) return false;
    current = std::move(order_->notification);  // closes the previous one
    currentGeneration = order_->generation;
    quit = order_->quit;
    order_.reset();
    return true;
}

void FolderMonitorWin32::RunWorker() {
    FindCloseChangeNotificationPtr current;
    uint64_t currentGeneration = 0;
    bool quit = false;
    while (!quit) {
        if (TakeOrder(current, currentGeneration, quit)) SetEvent(taken_.get());
        if (quit) break;
        // The wake event comes first: a new order wins over a change of the
        // old watch signalled at the same time.
        const HANDLE handles[2] = {wake_.get(), current.get()};
        const DWORD waited = WaitForMultipleObjects(current ? 2 : 1, handles, FALSE, INFINITE);
        bool ended = false;
        if (waited == WAIT_OBJECT_0 + 1) {
            SendMessageW(window_.Handle(), kChangeMessage, WPARAM(currentGeneration), 0);
            ended = !FindNextChangeNotification(current.get());
        } else if (waited != WAIT_OBJECT_0) {
            ended = true;  // a failed wait must not spin
        }
        if (ended) {
            current.reset();
            PostMessageW(window_.Handle(), kLostMessage, WPARAM(currentGeneration), 0);
        }
    }
    current.reset();
    SetEvent(finished_.get());
}

std::optional<LRESULT> FolderMonitorWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kChangeMessage:
        if (uint64_t(wParam) == generation_) CallReportingErrors(reportError_, [this] { monitor_.Changed(); });
        return 0;
    case kLostMessage:
        if (uint64_t(wParam) == generation_) {
            ForgetDevice();
            monitor_.Lost();
        }
        return 0;
    case WM_DEVICECHANGE:
        return DeviceChange(wParam, lParam);
    default:
        return std::nullopt;
    }
}

// The events of the registered folder's drive. Asked whether it may go,
// the watch and the folder's handle are closed and the removal granted; a
// removal called off brings the watch back (with a rescan: the drive may
// have changed meanwhile). A drive gone for good, or one back later, is
// left to the monitor's retries.
std::optional<LRESULT> FolderMonitorWin32::DeviceChange(WPARAM event, LPARAM data) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (!header || header->dbch_devicetype != DBT_DEVTYP_HANDLE || !removal_) return std::nullopt;
    if (reinterpret_cast<const DEV_BROADCAST_HANDLE*>(header)->dbch_hdevnotify != removal_.get()) return std::nullopt;
    switch (event) {
    case DBT_DEVICEQUERYREMOVE:
    case DBT_DEVICEREMOVEPENDING:
    case DBT_DEVICEREMOVECOMPLETE:
        if (monitor_.Watching()) {
            CloseWatchNow();
            directory_.reset();
            monitor_.Lost();
        }
        if (event != DBT_DEVICEQUERYREMOVE) ForgetDevice();
        break;
    case DBT_DEVICEQUERYREMOVEFAILED:
        if (!monitor_.Watching()) {
            ForgetDevice();
            CallReportingErrors(reportError_, [this] { monitor_.Retry(); });
        }
        break;
    default:
        break;
    }
    return TRUE;
}

}  // namespace orvane
