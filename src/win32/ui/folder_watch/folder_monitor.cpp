#include "win32/ui/folder_watch/folder_monitor.h"

#include <dbt.h>

#include "win32/base/long_paths.h"

namespace orvane {
namespace {

constexpr UINT kChangeMessage = WM_APP + 2;
constexpr UINT kLostMessage = WM_APP + 3;
constexpr DWORD kLongestWatchOpeningMs = 2000;

}  // namespace

FolderMonitorWin32::FolderMonitorWin32(FolderMonitor& monitor, ReportErrorFunction reportError)
    : monitor_(monitor),
      reportError_(std::move(reportError)),
      window_([this](UINT message, WPARAM wParam, LPARAM lParam) { return HandleMessage(message, wParam, lParam); }),
      watch_(window_.Handle(), kChangeMessage, kLostMessage) {
    try {
        monitor_.AttachPeer(this);
        if (monitor_.Active()) monitor_.SetActive(true);
    } catch (...) {
        monitor_.AttachPeer(nullptr);
        throw;
    }
}

FolderMonitorWin32::~FolderMonitorWin32() {
    monitor_.AttachPeer(nullptr);
    ++generation_;  // a change on its way is stale now
}

bool FolderMonitorWin32::Watch(const std::string& directory, bool subTree) {
    ForgetDevice();
    const bool watching = watch_.Watch(++generation_, directory, subTree, kLongestWatchOpeningMs);
    if (watching) WatchForRemoval(directory);
    return watching;
}

void FolderMonitorWin32::Suspend() {
    ForgetDevice();
    watch_.Stop(++generation_);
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
            watch_.StopAndWait(++generation_);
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
