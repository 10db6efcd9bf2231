#include "win32/ui/folder_watch/folder_monitor.h"

#include <dbt.h>

#include <utility>

namespace orvane {
namespace {

constexpr UINT kChangeMessage = WM_APP + 2;
constexpr UINT kLostMessage = WM_APP + 3;
constexpr UINT kAnswerMessage = WM_APP + 4;

}  // namespace

FolderMonitorWin32::FolderMonitorWin32(FolderMonitor& monitor, ReportErrorFunction reportError)
    : monitor_(monitor),
      reportError_(std::move(reportError)),
      window_([this](UINT message, WPARAM wParam, LPARAM lParam) { return HandleMessage(message, wParam, lParam); }),
      watch_(window_.Handle(), kAnswerMessage, kChangeMessage, kLostMessage) {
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

void FolderMonitorWin32::Watch(const std::string& directory, bool subTree, WatchAnswer answer) {
    ForgetDevice();
    answer_ = std::move(answer);
    watch_.Watch(++generation_, directory, subTree);
}

void FolderMonitorWin32::Suspend() {
    ForgetDevice();
    answer_ = nullptr;
    watch_.Stop(++generation_);
}

// The answer left by an older generation is taken all the same, so that
// its folder's handle is closed and its drive may go.
void FolderMonitorWin32::TakeAnswer() {
    std::optional<FolderWatchThread::Answer> answer = watch_.TakeAnswer();
    if (!answer || answer->generation != generation_ || !answer_) return;
    if (answer->watching) WatchForRemoval(std::move(answer->folder));
    WatchAnswer answerNow = std::exchange(answer_, nullptr);
    CallReportingErrors(reportError_, [&] { answerNow(answer->watching); });
}

// The folder's handle must stay open while it is registered: the removal
// events ask for it to be closed.
void FolderMonitorWin32::WatchForRemoval(CloseHandlePtr folder) {
    if (!folder) return;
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
    case kAnswerMessage:
        TakeAnswer();
        return 0;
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
