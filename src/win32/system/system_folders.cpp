#include "win32/system/system_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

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

namespace {

// A version resource opens with three WORDs (its length, its value's length,
// its type), the key "VS_VERSION_INFO" and padding to 32 bits; its value,
// the fixed file information, follows.
constexpr wchar_t kVersionKey[] = L"VS_VERSION_INFO";
constexpr size_t kVersionKeyAt = 3 * sizeof(WORD);
constexpr size_t kFixedInfoAt = (kVersionKeyAt + sizeof kVersionKey + 3) / 4 * 4;
constexpr DWORD kFixedInfoSignature = 0xFEEF04BD;

// Read from the module's resources: VERSION.dll, whose calls would do it,
// is none of the system's known libraries, and the program imports no other.
std::optional<VS_FIXEDFILEINFO> FixedFileInfo(HMODULE module) {
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (!found) return std::nullopt;
    const DWORD size = SizeofResource(module, found);
    const HGLOBAL resource = LoadResource(module, found);
    const auto* bytes = static_cast<const BYTE*>(resource ? LockResource(resource) : nullptr);
    if (!bytes || size < kFixedInfoAt + sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
    WORD valueLength = 0;
    std::memcpy(&valueLength, bytes + sizeof(WORD), sizeof valueLength);
    if (valueLength < sizeof(VS_FIXEDFILEINFO) ||
        std::memcmp(bytes + kVersionKeyAt, kVersionKey, sizeof kVersionKey) != 0)
        return std::nullopt;
    VS_FIXEDFILEINFO fixed{};
    std::memcpy(&fixed, bytes + kFixedInfoAt, sizeof fixed);
    if (fixed.dwSignature != kFixedInfoSignature) return std::nullopt;
    return fixed;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

// The program's own version from the module that runs; another file's from
// its resources, mapped as data: none of its code runs, nothing it imports
// is loaded.
FileVersion SystemFoldersWin32::GetFileVersion(const std::string& path) {
    const std::wstring widePath = WideFromUtf8(path);
    FreeLibraryPtr file;
    HMODULE module = GetModuleHandleW(nullptr);
    if (!SamePath(widePath, WideFromUtf8(ExecutablePath()))) {
        file.reset(LoadLibraryExW(widePath.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        module = file.get();
    }
    const std::optional<VS_FIXEDFILEINFO> fixed = module ? FixedFileInfo(module) : std::nullopt;
    if (!fixed) throw Error("Can't get file version information for " + path);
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
