#include "base/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/error.h"
#include "base/held_file_retry.h"

namespace orvane {
namespace {

[[noreturn]] void RaiseErrno(const std::string& what, const std::string& path) {
    throw Error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

// Opened without waiting, so that a pipe with no writer is refused at once
// rather than blocking until one comes; a regular file reads the same
// either way, and is read waiting as usual once known to be one.
FileStream FileStream::OpenForReading(const std::string& path) {
    int descriptor;
    do descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) RaiseErrno("Cannot open", path);
    FileStream file(descriptor, path);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) RaiseErrno("Cannot open", path);
    if (!S_ISREG(status.st_mode)) throw Error("Cannot open " + path + ": not a file");
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) RaiseErrno("Cannot open", path);
    return file;
}

FileStream FileStream::CreateForWriting(const std::string& path, const std::string& reportedAs) {
    const std::string& named = reportedAs.empty() ? path : reportedAs;
    int descriptor;
    do descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) RaiseErrno("Cannot create", named);
    return FileStream(descriptor, named);
}

FileStream FileStream::OpenForAppending(const std::string& path) {
    int descriptor;
    do descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) RaiseErrno("Cannot open", path);
    return FileStream(descriptor, path);
}

void FileStream::Release() noexcept {
    if (handle_ >= 0) ::close(int(handle_));
    handle_ = -1;
}

uint64_t FileStream::Size() const {
    struct stat status {};
    if (::fstat(int(handle_), &status) != 0) RaiseErrno("Cannot read", path_);
    return uint64_t(status.st_size);
}

size_t FileStream::Read(uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(int(handle_), data + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) RaiseErrno("Cannot read", path_);
        if (got == 0) break;
        done += size_t(got);
    }
    return done;
}

size_t FileStream::ReadAt(uint64_t offset, uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(int(handle_), data + done, size - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) RaiseErrno("Cannot read", path_);
        if (got == 0) break;
        done += size_t(got);
    }
    return done;
}

void FileStream::WriteAt(uint64_t offset, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(int(handle_), data + done, size - done, off_t(offset + done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) RaiseErrno("Cannot write", path_);
        done += size_t(put);
    }
}

void FileStream::Append(const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(int(handle_), data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) RaiseErrno("Cannot write", path_);
        done += size_t(put);
    }
}

void FileStream::Close() {
    const int descriptor = int(std::exchange(handle_, -1));
    // The descriptor is gone even when close fails, so it is never retried.
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR) RaiseErrno("Cannot write", path_);
}

// A file open elsewhere is replaced all the same here; EBUSY is what rename
// gives for one the system itself holds.
void MoveFileReplacing(const std::string& from, const std::string& to) {
    const uint32_t error = TryWhileHeld(
        [&] { return std::rename(from.c_str(), to.c_str()) == 0 ? 0u : uint32_t(errno); },
        [](uint32_t code) { return code == EBUSY; });
    if (error != 0) throw Error("Cannot replace " + to + ": " + std::strerror(int(error)));
}

bool CreateFolder(const std::string& path) noexcept {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    struct stat status {};
    return errno == EEXIST && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool PathExists(const std::string& path) noexcept {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool RemoveFile(const std::string& path) noexcept { return ::unlink(path.c_str()) == 0; }

std::vector<std::string> FileNamesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        if (entries->is_regular_file(ignored)) names.push_back(entries->path().filename().string());
    }
    return names;
}

}  // namespace orvane
