#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

// What the shell tells of the user's notification state
// (SHQueryUserNotificationState), as far as full-screen work goes.
enum class NotificationState { Other, Busy, Direct3DFullScreen, PresentationMode };

struct ScreenRectangle {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

// The foreground window, its rectangle and its monitor's whole rectangle.
struct ForegroundWindow {
    // The desktop or a window of the shell (the task bar): never full screen.
    bool desktopOrShell = false;
    ScreenRectangle window;
    ScreenRectangle monitor;
};

// The window's rectangle holds the whole of its monitor.
inline bool CoversItsMonitor(const ForegroundWindow& foreground) {
    const ScreenRectangle& w = foreground.window;
    const ScreenRectangle& m = foreground.monitor;
    return !foreground.desktopOrShell && w.left <= m.left && w.top <= m.top && w.right >= m.right &&
           w.bottom >= m.bottom;
}

// "Busy" is also what some overlays (the NVIDIA one) keep the state at for
// good, even over an empty desktop: it counts only while the foreground
// window really covers its monitor.
inline bool FullScreenWorkRuns(NotificationState state, const std::optional<ForegroundWindow>& foreground) {
    switch (state) {
    case NotificationState::Direct3DFullScreen:
    case NotificationState::PresentationMode: return true;
    case NotificationState::Busy: return foreground && CoversItsMonitor(*foreground);
    case NotificationState::Other: return false;
    }
    return false;
}

}  // namespace orvane
