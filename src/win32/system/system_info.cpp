#include "win32/system/system_info.h"

#include <windows.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "base/error.h"
#include "system/full_screen_work.h"
#include "win32/base/handles.h"
#include "win32/base/long_paths.h"
#include "win32/desktop/monitors.h"
#include "win32/base/system_error.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

// Longest path the system hands out, extended-length prefix included.
constexpr DWORD kLongestPath = 32768;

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

// Calls `fill(buffer, capacity)` with a growing buffer until the text fits;
// `fill` returns the length written, or the size needed when larger.
template <typename Fill>
std::string GrowingText(const char* call, Fill fill) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = fill(buffer.data(), DWORD(buffer.size()));
        if (length == 0) ThrowLastError(call);
        if (length < buffer.size()) return Utf8FromWide(buffer.substr(0, length));
        if (buffer.size() >= kLongestPath) throw Error(std::string(call) + " failed: the path is too long");
        buffer.resize(std::max<size_t>(buffer.size() * 2, length + 1));
    }
}

// The menu font of the non-client metrics, or nothing when it cannot be had.
UniqueFont CreateMenuFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
    return UniqueFont(CreateFontIndirectW(&metrics.lfMenuFont));
}

struct CoTaskMemFreeDeleter {
    void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

// The folder's path as the user has it (moved folders included), or "" when
// it is missing or cannot be had: without KF_FLAG_DONT_VERIFY the call
// fails for a folder that does not exist.
std::string KnownFolder(REFKNOWNFOLDERID folder) {
    wchar_t* path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(folder, 0, nullptr, &path);
    const std::unique_ptr<wchar_t, CoTaskMemFreeDeleter> owned(path);
    if (FAILED(result) || path == nullptr) return {};
    return Utf8FromWide(path);
}

}  // namespace

std::string SystemInfoWin32::WindowsDirectory() {
    return GrowingText("GetWindowsDirectoryW",
                       [](wchar_t* buffer, DWORD size) { return GetWindowsDirectoryW(buffer, size); });
}

std::string SystemInfoWin32::SystemDirectory() {
    return GrowingText("GetSystemDirectoryW",
                       [](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
}

std::string SystemInfoWin32::ExecutablePath() {
    // A truncated module name comes back with the buffer's full size.
    return GrowingText("GetModuleFileNameW",
                       [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
}

std::string SystemInfoWin32::LocalAppDataFolder() { return KnownFolder(FOLDERID_LocalAppData); }

std::string SystemInfoWin32::PicturesFolder() { return KnownFolder(FOLDERID_Pictures); }

FileVersion SystemInfoWin32::GetFileVersion(const std::string& path) {
    const std::string failure = "Can't get file version information for " + path;
    const std::wstring widePath = WideFromUtf8(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), &ignored);
    if (size == 0) throw Error(failure);
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(widePath.c_str(), 0, size, block.data())) throw Error(failure);
    void* root = nullptr;
    UINT rootSize = 0;
    if (!VerQueryValueW(block.data(), L"\\", &root, &rootSize) || root == nullptr ||
        rootSize < sizeof(VS_FIXEDFILEINFO))
        throw Error(failure);
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(root);
    return FileVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                       HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

int SystemInfoWin32::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int SystemInfoWin32::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

int SystemInfoWin32::DisplayBits() {
    const ReleaseDcScope screen(nullptr);
    if (!screen.Get()) ThrowLastError("GetDC");
    return GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
}

std::vector<MonitorInfo> SystemInfoWin32::Monitors() { return AttachedMonitors(); }

uint16_t SystemInfoWin32::UserDefaultLanguage() { return GetUserDefaultLangID(); }

int SystemInfoWin32::CompareTextIgnoringCase(const std::string& a, const std::string& b) {
    const std::wstring wideA = WideFromUtf8(a);
    const std::wstring wideB = WideFromUtf8(b);
    const int result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wideA.data(), int(wideA.size()),
                                      wideB.data(), int(wideB.size()));
    if (result == 0) ThrowLastError("CompareStringW");
    return result - CSTR_EQUAL;
}

std::pair<int, int> SystemInfoWin32::TrayMenuCellSize() {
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

uint64_t SystemInfoWin32::ClockTicks() {
    LARGE_INTEGER ticks{};
    QueryPerformanceCounter(&ticks);
    return static_cast<uint64_t>(ticks.QuadPart);
}

uint64_t SystemInfoWin32::Milliseconds() { return GetTickCount64(); }

// Busy (a full-screen program), a Direct3D game in exclusive full screen,
// or presentation mode; an answer that cannot be had counts as none.
bool SystemInfoWin32::FullScreenWorkRunning() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state))) return false;
    switch (state) {
    case QUNS_BUSY: return FullScreenWorkRuns(NotificationState::Busy, ForegroundNow());
    case QUNS_RUNNING_D3D_FULL_SCREEN: return true;
    case QUNS_PRESENTATION_MODE: return true;
    default: return false;
    }
}

// A UNC path, or a drive letter the system maps to a network share.
bool SystemInfoWin32::IsNetworkPath(const std::string& path) {
    if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/')) {
        // "\\?\C:\..." and "\\.\C:\..." name local drives too.
        if (path.size() >= 7 && (path[2] == '?' || path[2] == '.') && path[5] == ':')
            return IsNetworkPath(path.substr(4));
        return path.size() < 4 || path[2] != '?' || path.compare(4, 4, "UNC\\") == 0;
    }
    if (path.size() < 2 || path[1] != ':') return false;
    const wchar_t root[] = {wchar_t(path[0]), L':', L'\\', L'\0'};
    return GetDriveTypeW(root) == DRIVE_REMOTE;
}

namespace {

std::optional<FILETIME> LastWriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return data.ftLastWriteTime;
}

}  // namespace

// Windows 8 and later show a copy of the wallpaper they make themselves,
// "TranscodedWallpaper" in the user's themes folder, and draw it at log-on
// without reading the file again.
bool SystemInfoWin32::DesktopCopyPredates(const std::string& file) {
    const std::string roaming = KnownFolder(FOLDERID_RoamingAppData);
    if (roaming.empty()) return true;
    const auto copy = LastWriteTime(SystemPath(roaming + "\\Microsoft\\Windows\\Themes\\TranscodedWallpaper"));
    const auto original = LastWriteTime(SystemPath(file));
    if (!copy || !original) return true;
    return CompareFileTime(&*copy, &*original) < 0;
}

}  // namespace orvane
