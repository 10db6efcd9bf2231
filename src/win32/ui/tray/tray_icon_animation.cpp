#include "win32/ui/tray/tray_icon_animation.h"

#include <shellapi.h>

namespace orvane {

void TrayIconAnimation::Start(HWND window, UINT iconId, std::vector<HICON> frames, DWORD delayMilliseconds) {
    Stop();
    if (frames.empty()) return;
    stop_ = CreateEventHandle(EventReset::Manual);
    thread_ = std::thread(&TrayIconAnimation::Cycle, stop_.get(), window, iconId, std::move(frames), delayMilliseconds);
}

void TrayIconAnimation::Stop() {
    if (!thread_.joinable()) return;
    SetEvent(stop_.get());
    thread_.join();
    stop_.reset();
}

void TrayIconAnimation::Cycle(HANDLE stop, HWND window, UINT iconId, std::vector<HICON> frames,
                              DWORD delayMilliseconds) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = iconId;
    data.uFlags = NIF_ICON;
    size_t next = 1 % frames.size();
    while (WaitForSingleObject(stop, delayMilliseconds) == WAIT_TIMEOUT) {
        data.hIcon = frames[next];
        // A failure (no task bar at the moment) only skips this frame.
        Shell_NotifyIconW(NIM_MODIFY, &data);
        next = (next + 1) % frames.size();
    }
}

}  // namespace orvane
