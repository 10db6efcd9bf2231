#include "win32/system/file_system.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "system/file_attributes.h"
#include "win32/base/handles.h"
#include "win32/base/long_paths.h"
#include "win32/base/utf.h"
#include "win32/base/system_error.h"

namespace orvane {
namespace {

std::string WithSeparator(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder;
    return folder + "\\";
}

static_assert(kAttributeHidden == FILE_ATTRIBUTE_HIDDEN && kAttributeDirectory == FILE_ATTRIBUTE_DIRECTORY &&
              kAttributeOffline == FILE_ATTRIBUTE_OFFLINE);

FolderEntry EntryOf(const WIN32_FIND_DATAW& found) {
    FolderEntry entry;
    entry.name = Utf8FromWide(found.cFileName);
    entry.directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.hidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    entry.onlineOnly = IsCloudPlaceholder(found.dwFileAttributes);
    entry.size = (uint64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    entry.writeTime = (uint64_t(found.ftLastWriteTime.dwHighDateTime) << 32) | found.ftLastWriteTime.dwLowDateTime;
    return entry;
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(SystemPath(path).c_str()); }

}  // namespace

bool FileSystemWin32::ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit) {
    const std::wstring pattern = SystemPath(WithSeparator(folder) + "*.*");
    WIN32_FIND_DATAW found{};
    const HANDLE first = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (first == INVALID_HANDLE_VALUE) {
        // An empty drive root has no "." or "..": nothing matches, yet the
        // folder is there.
        return GetLastError() == ERROR_FILE_NOT_FOUND && DirectoryExists(folder);
    }
    const FindClosePtr search(first);
    do {
        visit(EntryOf(found));
    } while (FindNextFileW(search.get(), &found));
    return true;
}

bool FileSystemWin32::DirectoryExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileSystemWin32::FileExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Each missing folder of the path from the top down; a drive root or a
// server's share always exists.
void FileSystemWin32::CreateFolder(const std::string& path) {
    if (DirectoryExists(path)) return;
    const size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos && separator > 0) {
        const std::string parent = path.substr(0, separator);
        if (!parent.empty() && parent.back() != ':' && !DirectoryExists(parent)) CreateFolder(parent);
    }
    if (!CreateDirectoryW(SystemPath(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw Win32Error("CreateDirectoryW " + path, GetLastError());
}

// The volume's serial number and the folder's file ID: the 128-bit one
// first (ReFS gives it; its 64-bit index is not promised to be unique
// there), the 64-bit index where the file system has no 128-bit ID. A
// file system that gives no ID at all (an ID of 0, as some network shares
// do) cannot tell one folder from another: nothing then.
std::optional<std::string> FileSystemWin32::FolderIdentity(const std::string& folder) {
    // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows junctions and
    // links, so that every path to a folder yields the folder itself.
    const HANDLE opened = CreateFileW(SystemPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
    const CloseHandlePtr handle(opened);
    char identity[64];
    FILE_ID_INFO idInfo{};
    if (GetFileInformationByHandleEx(handle.get(), FileIdInfo, &idInfo, sizeof idInfo)) {
        uint64_t high = 0;
        uint64_t low = 0;
        std::memcpy(&low, idInfo.FileId.Identifier, sizeof low);
        std::memcpy(&high, idInfo.FileId.Identifier + sizeof low, sizeof high);
        if (high != 0 || low != 0) {
            std::snprintf(identity, sizeof identity, "%016llX:%016llX%016llX",
                          static_cast<unsigned long long>(idInfo.VolumeSerialNumber),
                          static_cast<unsigned long long>(high), static_cast<unsigned long long>(low));
            return std::string(identity);
        }
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle.get(), &information)) return std::nullopt;
    if (information.nFileIndexHigh == 0 && information.nFileIndexLow == 0) return std::nullopt;
    std::snprintf(identity, sizeof identity, "%08lX:%08lX%08lX", information.dwVolumeSerialNumber,
                  information.nFileIndexHigh, information.nFileIndexLow);
    return std::string(identity);
}

// Read from the directory entry: a cloud placeholder is not downloaded.
std::optional<uint64_t> FileSystemWin32::FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace orvane
