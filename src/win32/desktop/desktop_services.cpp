#include "win32/desktop/desktop_services.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "win32/base/utf.h"
#include "win32/desktop/active_desktop.h"
#include "win32/desktop/explorer_calls.h"
#include "win32/desktop/monitor_wallpapers.h"

namespace orvane {
namespace {

constexpr COLORREF kNoColor = CLR_NONE;
constexpr ColorRef kSystemColorFlag = 0x80000000u;

// Explorer may be busy or hung; the label timer sends every second, so no
// message to its windows may wait longer than this.
constexpr UINT kExplorerAnswerMs = 200;

// The list view that shows the desktop icons, or null when the shell has
// none (another shell, or none yet). Each window is found by its class
// alone: the list view is titled "FolderView" since Windows Vista. The
// shell view lives under "Progman", or, after a wallpaper fade, Task View
// or "Show desktop" (Windows 7 to 11 23H2), under one of the top-level
// "WorkerW" windows.
HWND DesktopIconList() {
    HWND shellView = nullptr;
    if (const HWND programManager = FindWindowExW(nullptr, nullptr, L"Progman", nullptr))
        shellView = FindWindowExW(programManager, nullptr, L"SHELLDLL_DefView", nullptr);
    for (HWND worker = nullptr; !shellView && (worker = FindWindowExW(nullptr, worker, L"WorkerW", nullptr));)
        shellView = FindWindowExW(worker, nullptr, L"SHELLDLL_DefView", nullptr);
    return shellView ? FindWindowExW(shellView, nullptr, L"SysListView32", nullptr) : nullptr;
}

// Sends with a bounded wait, and none at all to a window that has stopped
// answering: a hung Explorer never holds up the program.
void SendToExplorer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_NORMAL, kExplorerAnswerMs,
                        &ignored);
}

}  // namespace

bool DesktopServicesWin32::SetDeskWallpaper(const std::string& path) {
    const bool set = deskWallpaper_.Show(path);
    RepaintOwnWindowsAfterTheDesktop();
    return set;
}

std::unique_ptr<ActiveDesktop> DesktopServicesWin32::OpenActiveDesktop() { return OpenActiveDesktopWin32(); }

std::unique_ptr<MonitorWallpapers> DesktopServicesWin32::OpenMonitorWallpapers() {
    return OpenMonitorWallpapersWin32(log_);
}

// The repaint takes the list view's whole client area, which spans the
// virtual screen: a rectangle of the primary monitor's (the desktop
// window's, from 0,0) would miss the monitors left of or above it, whose
// part of the list starts at negative screen coordinates.
void DesktopServicesWin32::SetIconLabelsTransparent(ColorRef textColor, bool repaint) {
    const HWND iconList = DesktopIconList();
    if (!iconList) return;
    SendToExplorer(iconList, LVM_SETTEXTBKCOLOR, 0, LPARAM(kNoColor));
    SendToExplorer(iconList, LVM_SETTEXTCOLOR, 0, LPARAM(textColor));
    if (repaint) InvalidateRect(iconList, nullptr, TRUE);
}

void DesktopServicesWin32::SetDesktopBackgroundColor(ColorRef color) {
    const COLORREF value = (color & kSystemColorFlag) ? GetSysColor(int(color & 0xFF)) : COLORREF(color);
    const int element = COLOR_BACKGROUND;
    SetSysColors(1, &element, &value);
}

ColorRef DesktopServicesWin32::DesktopBackgroundColor() { return ColorRef(GetSysColor(COLOR_BACKGROUND)); }

namespace {

constexpr COLORREF kLabelsOverPicture = RGB(255, 255, 255);

// The user's desktop colour as the system keeps it: "Background" under
// HKCU\Control Panel\Colors, three decimal numbers "R G B".
std::optional<COLORREF> StoredDesktopColor() {
    wchar_t text[32] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Colors", L"Background", RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    unsigned red = 0, green = 0, blue = 0;
    if (swscanf(text, L"%u %u %u", &red, &green, &blue) != 3 || red > 255 || green > 255 || blue > 255)
        return std::nullopt;
    return RGB(red, green, blue);
}

}  // namespace

// The colour set for the session only goes back to the stored one; the
// labels get the white text without background that Explorer gives them
// over a wallpaper, until it next lays them out itself.
void DesktopServicesWin32::RestoreSystemIconColors() {
    if (const auto stored = StoredDesktopColor()) {
        const int element = COLOR_BACKGROUND;
        SetSysColors(1, &element, &*stored);
    }
    SetIconLabelsTransparent(kLabelsOverPicture, true);
}

}  // namespace orvane
