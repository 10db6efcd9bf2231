#include "tools/file_kinds.h"

#ifdef _WIN32
#include <windows.h>

#include "win32/base/handles.h"
#include "win32/base/long_paths.h"
#else
#include <sys/stat.h>
#endif

namespace orvane {

#ifdef _WIN32
namespace {

// A symbolic link or a junction: a name that stands for another file. A
// file of a cloud folder has a reparse point too, yet is the file itself.
bool IsNameSurrogate(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(tag.ReparseTag);
}

FileFacts FactsOfOpenFile(HANDLE file, bool throughLinks) {
    // CON, NUL, a pipe or a printer port open as files too.
    const DWORD type = GetFileType(file);
    if (type == FILE_TYPE_PIPE) return {.kind = FileKind::Pipe};
    if (type != FILE_TYPE_DISK) return {.kind = FileKind::Device};
    if (!throughLinks && IsNameSurrogate(file)) return {.kind = FileKind::Link};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) return {.kind = FileKind::Missing};
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {.kind = FileKind::Folder};
    return {.kind = FileKind::Regular,
            .volume = information.dwVolumeSerialNumber,
            .index = (uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace

FileFacts LookAtFile(const std::string& path, bool throughLinks) {
    std::wstring systemPath;
    try {
        systemPath = SystemPath(path);
    } catch (...) {
        return {};  // not UTF-8: opening it says so
    }
    if (GetFileAttributesW(systemPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    }
    // Only the attributes are asked for, so a file open elsewhere opens here
    // too; a folder opens only with FILE_FLAG_BACKUP_SEMANTICS.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (throughLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE opened = CreateFileW(systemPath.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      flags, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return {};
    const CloseHandlePtr file(opened);
    return FactsOfOpenFile(file.get(), throughLinks);
}
#else
FileFacts LookAtFile(const std::string& path, bool throughLinks) {
    struct stat status {};
    if ((throughLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status)) != 0) return {};
    if (S_ISREG(status.st_mode))
        return {.kind = FileKind::Regular, .volume = uint64_t(status.st_dev), .index = uint64_t(status.st_ino)};
    if (S_ISDIR(status.st_mode)) return {.kind = FileKind::Folder};
    if (S_ISLNK(status.st_mode)) return {.kind = FileKind::Link};
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return {.kind = FileKind::Device};
    if (S_ISFIFO(status.st_mode)) return {.kind = FileKind::Pipe};
    return {.kind = FileKind::Other};
}
#endif

}  // namespace orvane
