#include "base/file_io.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "base/error.h"
#include "base/file_stream.h"
#include "base/paths.h"

namespace orvane {
namespace {

constexpr char kTemporaryMark[] = ".tmp";

// Two writers of one file at once (a change stopped while its thread still
// waits on a download, and the next change) each have a name of their own:
// the thread tells them apart, the time the writes of one thread.
std::string TemporaryName(const std::string& path) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const size_t thread = std::hash<std::thread::id>()(std::this_thread::get_id()) % 1000000;
    std::string threadDigits = std::to_string(thread);
    threadDigits.insert(0, 6 - threadDigits.size(), '0');
    return path + kTemporaryMark + threadDigits + std::to_string(static_cast<unsigned long long>(ticks) & 0xFFFFFF);
}

// The name a temporary file `name` stands for: `name` without the mark
// and the one or more decimal digits that end it; nothing when it is no
// temporary file's name.
std::optional<std::string> TargetOfTemporaryName(const std::string& name) {
    const size_t digits = name.find_last_not_of("0123456789") + 1;
    if (digits == name.size()) return std::nullopt;
    const size_t mark = std::strlen(kTemporaryMark);
    if (digits < mark || name.compare(digits - mark, mark, kTemporaryMark) != 0) return std::nullopt;
    return name.substr(0, digits - mark);
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    FileStream file = FileStream::OpenForReading(path);
    const uint64_t size = file.Size();
    if (size > kMaxReadFileBytes) throw Error("Cannot read " + path + ": the file is too large");
    std::vector<uint8_t> bytes(size);
    if (file.Read(bytes.data(), bytes.size()) != size) throw Error("Cannot read " + path);
    return bytes;
}

void ReplaceFileContent(const std::string& path, std::span<const uint8_t> bytes) {
    ReplaceFileWith(path, [&](const ByteWriter& write) { write(bytes.data(), bytes.size()); });
}

void ReplaceFileWith(const std::string& path, const std::function<void(const ByteWriter&)>& produce) {
    ReplaceFileWithPieces(path, [&](const PositionedWriter& write) {
        uint64_t end = 0;
        produce([&](const uint8_t* data, size_t size) {
            write(end, data, size);
            end += size;
        });
    });
}

void ReplaceFileWithPieces(const std::string& path, const std::function<void(const PositionedWriter&)>& produce,
                           const std::atomic<bool>* stop) {
    const auto stopped = [stop] {
        if (stop && stop->load()) throw WorkStopped();
    };
    // The user knows the file, not its temporary stand-in: a full disk is
    // told as a failure to write the file itself.
    const std::string temporary = TemporaryName(path);
    FileStream out = FileStream::CreateForWriting(temporary, path);
    try {
        produce([&](uint64_t offset, const uint8_t* data, size_t size) {
            stopped();
            out.WriteAt(offset, data, size);
        });
        out.Close();
        stopped();
        MoveFileReplacing(temporary, path);
    } catch (...) {
        {
            const FileStream closing = std::move(out);  // Windows deletes no file open for writing
        }
        RemoveFile(temporary);
        throw;
    }
}

void RemoveLeftoverTemporaryFiles(const std::string& path) {
    const std::string target = FileNamePart(path);
    RemoveLeftoverTemporaryFilesBeside(path, [&](const std::string& name) { return name == target; });
}

void RemoveLeftoverTemporaryFilesBeside(const std::string& path,
                                        const std::function<bool(const std::string& name)>& isTarget) {
    const std::string folder = FolderWithSeparatorOf(path);
    for (const std::string& name : FileNamesIn(folder)) {
        const std::optional<std::string> target = TargetOfTemporaryName(name);
        if (target && !target->empty() && isTarget(*target)) RemoveFile(folder + name);
    }
}

}  // namespace orvane
