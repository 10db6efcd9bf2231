#include "base/log_file.h"

#include <ctime>
#include <utility>

#include "base/file_stream.h"

namespace orvane {
namespace {

// Called only under the log's lock: localtime's result is shared.
std::string LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char text[32] = {};
    if (!local || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local) == 0) return "0000-00-00 00:00:00";
    return text;
}

std::string FolderOf(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

}  // namespace

LogFile::LogFile(std::string path, uint64_t mostBytes) : path_(std::move(path)), mostBytes_(mostBytes) {}

void LogFile::Write(std::string_view line) noexcept {
    try {
        const std::lock_guard lock(writing_);
        Append(LocalTimeNow() + " " + std::string(line) + "\r\n");
    } catch (...) {
        // A log that cannot be written has nowhere to say so.
    }
}

void LogFile::Append(const std::string& entry) {
    const std::string folder = FolderOf(path_);
    if (!folder.empty()) CreateFolder(folder);
    FileStream file = FileStream::OpenForAppending(path_);
    const uint64_t size = file.Size();
    if (size > 0 && size + entry.size() > mostBytes_) {
        file.Close();
        MoveFileReplacing(path_, OlderPath(path_));
        file = FileStream::OpenForAppending(path_);
    }
    file.Append(reinterpret_cast<const uint8_t*>(entry.data()), entry.size());
    file.Close();
}

}  // namespace orvane
