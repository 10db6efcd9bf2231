#pragma once

#include <windows.h>

#include <thread>
#include <vector>

#include "win32/base/handles.h"

namespace orvane {

// Cycles a tray icon through its frames on a thread of its own, so that it
// keeps moving while the user-interface thread is busy with a change. The
// thread only calls Shell_NotifyIconW with icon handles prepared before it
// started; the caller keeps them alive until Stop.
class TrayIconAnimation {
public:
    TrayIconAnimation() = default;
    ~TrayIconAnimation() { Stop(); }
    TrayIconAnimation(const TrayIconAnimation&) = delete;
    TrayIconAnimation& operator=(const TrayIconAnimation&) = delete;

    // Shows frame 1, 2, ... 0, 1, ... of the icon (window, iconId), one
    // every delay; a running animation is stopped first.
    void Start(HWND window, UINT iconId, std::vector<HICON> frames, DWORD delayMilliseconds);
    // Stops the cycle and waits for its thread; the icon keeps the last
    // frame shown.
    void Stop();
    bool Running() const { return thread_.joinable(); }

private:
    static void Cycle(HANDLE stop, HWND window, UINT iconId, std::vector<HICON> frames, DWORD delayMilliseconds);

    CloseHandlePtr stop_;
    std::thread thread_;
};

}  // namespace orvane
