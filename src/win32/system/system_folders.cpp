#include "win32/system/system_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "base/error.h"
#include "win32/base/long_paths.h"
#include "win32/base/utf.h"
#include "win32/base/handles.h"
#include "win32/base/system_error.h"

namespace orvane {
namespace {

// Longest path the system hands out, extended-length prefix included.
constexpr DWORD kLongestPath = 32768;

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

// The folder's path as the user has it (moved folders included), or "" when
// it is missing or cannot be had: without KF_FLAG_DONT_VERIFY the call
// fails for a folder that does not exist.
std::string KnownFolder(REFKNOWNFOLDERID folder) {
    wchar_t* path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(folder, 0, nullptr, &path);
    const CoTaskMemFreePtr<wchar_t> owned(path);
    if (FAILED(result) || path == nullptr) return {};
    return Utf8FromWide(path);
}

}  // namespace

std::string SystemFoldersWin32::WindowsDirectory() {
    return GrowingText("GetWindowsDirectoryW",
                       [](wchar_t* buffer, DWORD size) { return GetWindowsDirectoryW(buffer, size); });
}

std::string SystemFoldersWin32::SystemDirectory() {
    return GrowingText("GetSystemDirectoryW",
                       [](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
}

std::string SystemFoldersWin32::ExecutablePath() {
    // A truncated module name comes back with the buffer's full size.
    return GrowingText("GetModuleFileNameW",
                       [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
}

std::string SystemFoldersWin32::LocalAppDataFolder() { return KnownFolder(FOLDERID_LocalAppData); }

std::string SystemFoldersWin32::PicturesFolder() { return KnownFolder(FOLDERID_Pictures); }

FileVersion SystemFoldersWin32::GetFileVersion(const std::string& path) {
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

// A UNC path, or a drive letter the system maps to a network share.
bool SystemFoldersWin32::IsNetworkPath(const std::string& path) {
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
bool SystemFoldersWin32::DesktopCopyPredates(const std::string& file) {
    const std::string roaming = KnownFolder(FOLDERID_RoamingAppData);
    if (roaming.empty()) return true;
    const auto copy = LastWriteTime(SystemPath(roaming + "\\Microsoft\\Windows\\Themes\\TranscodedWallpaper"));
    const auto original = LastWriteTime(SystemPath(file));
    if (!copy || !original) return true;
    return CompareFileTime(&*copy, &*original) < 0;
}

}  // namespace orvane
