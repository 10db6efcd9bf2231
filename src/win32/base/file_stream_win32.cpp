#include "base/file_stream.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/error.h"
#include "base/held_file_retry.h"
#include "win32/base/long_paths.h"
#include "win32/base/utf.h"
#include "win32/base/system_error.h"

namespace orvane {
namespace {

// ReadFile and WriteFile count in DWORDs: larger transfers go in pieces.
constexpr size_t kLargestTransfer = size_t(1) << 30;

HANDLE HandleOf(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

[[noreturn]] void RaiseLastError(const std::string& what, const std::string& path) {
    throw Error(what + " " + path + ": " + SystemMessage(GetLastError()));
}

// Where a synchronous handle's transfer starts when given one.
OVERLAPPED At(uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(offset >> 32);
    return at;
}

struct FindCloseCall {
    void operator()(HANDLE search) const { FindClose(search); }
};
using FindHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, FindCloseCall>;

// A target open in another program, even one that shares deleting, fails
// with ERROR_ACCESS_DENIED; a source it opened without sharing deleting
// (a scanner looking at the file just written) with ERROR_SHARING_VIOLATION.
// Either is over in a moment, so they are tried again.
bool IsHeldFileError(uint32_t code) { return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION; }

}  // namespace

FileStream FileStream::OpenForReading(const std::string& path) {
    // Others may read, write, rename or delete the picture meanwhile, as
    // with any viewer; a folder fails here (no FILE_FLAG_BACKUP_SEMANTICS).
    const HANDLE opened =
        CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE) RaiseLastError("Cannot open", path);
    FileStream file(reinterpret_cast<intptr_t>(opened), path);
    // A device name (CON, a pipe) opens too, but is no picture file.
    if (GetFileType(opened) != FILE_TYPE_DISK) throw Error("Cannot open " + path + ": not a file");
    return file;
}

FileStream FileStream::CreateForWriting(const std::string& path, const std::string& reportedAs) {
    const std::string& named = reportedAs.empty() ? path : reportedAs;
    const HANDLE created = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) RaiseLastError("Cannot create", named);
    return FileStream(reinterpret_cast<intptr_t>(created), named);
}

FileStream FileStream::OpenForAppending(const std::string& path) {
    // With FILE_APPEND_DATA and no FILE_WRITE_DATA, every write goes to the
    // end of the file, wherever another writer left it.
    const HANDLE opened = CreateFileW(SystemPath(path).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) RaiseLastError("Cannot open", path);
    return FileStream(reinterpret_cast<intptr_t>(opened), path);
}

void FileStream::Release() noexcept {
    if (handle_ != -1) CloseHandle(HandleOf(handle_));
    handle_ = -1;
}

uint64_t FileStream::Size() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(HandleOf(handle_), &size)) RaiseLastError("Cannot read", path_);
    return uint64_t(size.QuadPart);
}

size_t FileStream::Read(uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        DWORD got = 0;
        if (!ReadFile(HandleOf(handle_), data + done, DWORD(std::min(size - done, kLargestTransfer)), &got, nullptr))
            RaiseLastError("Cannot read", path_);
        if (got == 0) break;
        done += got;
    }
    return done;
}

size_t FileStream::ReadAt(uint64_t offset, uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        DWORD got = 0;
        OVERLAPPED at = At(offset + done);
        // With an offset, a synchronous read at the end of the file fails
        // with ERROR_HANDLE_EOF rather than reading nothing.
        if (!ReadFile(HandleOf(handle_), data + done, DWORD(std::min(size - done, kLargestTransfer)), &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            RaiseLastError("Cannot read", path_);
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

void FileStream::WriteAt(uint64_t offset, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        DWORD put = 0;
        OVERLAPPED at = At(offset + done);
        if (!WriteFile(HandleOf(handle_), data + done, DWORD(std::min(size - done, kLargestTransfer)), &put, &at) ||
            put == 0)
            RaiseLastError("Cannot write", path_);
        done += put;
    }
}

void FileStream::Append(const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        DWORD put = 0;
        if (!WriteFile(HandleOf(handle_), data + done, DWORD(std::min(size - done, kLargestTransfer)), &put, nullptr) ||
            put == 0)
            RaiseLastError("Cannot write", path_);
        done += put;
    }
}

void FileStream::Close() {
    const HANDLE handle = HandleOf(std::exchange(handle_, -1));
    if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle)) RaiseLastError("Cannot write", path_);
}

void MoveFileReplacing(const std::string& from, const std::string& to) {
    const std::wstring source = SystemPath(from);
    const std::wstring target = SystemPath(to);
    const uint32_t error = TryWhileHeld(
        [&]() -> uint32_t {
            return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                       ? 0
                       : GetLastError();
        },
        IsHeldFileError);
    if (error != 0) throw Error("Cannot replace " + to + ": " + SystemMessage(error));
}

bool CreateFolder(const std::string& path) noexcept {
    try {
        const std::wstring folder = SystemPath(path);
        if (CreateDirectoryW(folder.c_str(), nullptr)) return true;
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    } catch (...) {
        return false;  // a path that is not UTF-8
    }
}

bool PathExists(const std::string& path) noexcept {
    try {
        return GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    } catch (...) {
        return false;  // a path that is not UTF-8
    }
}

bool RemoveFile(const std::string& path) noexcept {
    try {
        return DeleteFileW(SystemPath(path).c_str()) != 0;
    } catch (...) {
        return false;  // a path that is not UTF-8
    }
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::string pattern = folder.empty() ? std::string(".") : folder;
    if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAW found{};
    const HANDLE first = FindFirstFileExW(SystemPath(pattern).c_str(), FindExInfoBasic, &found,
                                          FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    std::vector<std::string> names;
    if (first == INVALID_HANDLE_VALUE) return names;
    const FindHandle search(first);
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Utf8FromWide(found.cFileName));
    } while (FindNextFileW(search.get(), &found));
    return names;
}

}  // namespace orvane
