#include "win32/system/display_facts.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <iterator>
#include <optional>

#include "system/full_screen_work.h"
#include "win32/base/handles.h"
#include "win32/base/system_error.h"

namespace orvane {
namespace {

ScreenRectangle RectangleOf(const RECT& area) { return {area.left, area.top, area.right, area.bottom}; }

// The desktop's windows (WorkerW behind the icons once a wallpaper fade
// has run) and the task bars.
bool IsDesktopOrShell(HWND window) {
    if (window == GetShellWindow() || window == GetDesktopWindow()) return true;
    wchar_t name[64] = {};
    if (!GetClassNameW(window, name, int(std::size(name)))) return false;
    for (const wchar_t* shellClass : {L"Progman", L"WorkerW", L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"})
        if (wcscmp(name, shellClass) == 0) return true;
    return false;
}

// None when no window is in the foreground (while the focus moves) or its
// rectangles cannot be had.
std::optional<ForegroundWindow> ForegroundNow() {
    const HWND window = GetForegroundWindow();
    if (!window) return std::nullopt;
    RECT area{};
    if (!GetWindowRect(window, &area)) return std::nullopt;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return std::nullopt;
    return ForegroundWindow{IsDesktopOrShell(window), RectangleOf(area), RectangleOf(monitor.rcMonitor)};
}

const wchar_t kMenuSample[] = L"Texte d une trentaine de caract\u00e8res";

using UniqueFont = DeleteObjectPtr<HFONT>;

// The menu font of the non-client metrics, or nothing when it cannot be had.
UniqueFont CreateMenuFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
    return UniqueFont(CreateFontIndirectW(&metrics.lfMenuFont));
}

}  // namespace

int DisplayFactsWin32::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int DisplayFactsWin32::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

int DisplayFactsWin32::DisplayBits() {
    const ReleaseDcScope screen(nullptr);
    if (!screen.Get()) ThrowLastError("GetDC");
    return GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
}

std::pair<int, int> DisplayFactsWin32::TrayMenuCellSize() {
    const UniqueFont menuFont = CreateMenuFont();
    const HGDIOBJ font = menuFont ? static_cast<HGDIOBJ>(menuFont.get()) : GetStockObject(SYSTEM_FONT);
    const DeleteDcPtr dc(CreateCompatibleDC(nullptr));
    if (!dc) ThrowLastError("CreateCompatibleDC");
    SIZE extent{};
    {
        const SelectObjectScope selection(dc.get(), font);
        if (!GetTextExtentPoint32W(dc.get(), kMenuSample, int(std::size(kMenuSample) - 1), &extent))
            ThrowLastError("GetTextExtentPoint32W");
    }
    return {extent.cx + GetSystemMetrics(SM_CXFRAME) + 1, extent.cy + GetSystemMetrics(SM_CYFRAME) + 1};
}

// Busy (a full-screen program), a Direct3D game in exclusive full screen,
// or presentation mode; an answer that cannot be had counts as none.
bool DisplayFactsWin32::FullScreenWorkRunning() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state))) return false;
    switch (state) {
    case QUNS_BUSY: return FullScreenWorkRuns(NotificationState::Busy, ForegroundNow());
    case QUNS_RUNNING_D3D_FULL_SCREEN: return true;
    case QUNS_PRESENTATION_MODE: return true;
    default: return false;
    }
}

// SM_REMOTESESSION alone: a session with a RemoteFX virtual GPU may answer
// 0, which only the log's note of a remote session misses.
bool DisplayFactsWin32::RemoteSession() { return GetSystemMetrics(SM_REMOTESESSION) != 0; }

}  // namespace orvane
