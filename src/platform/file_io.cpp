#include "platform/file_io.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/error.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvane {
namespace fs = std::filesystem;
namespace {

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TemporaryName(const std::string& path) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return path + ".tmp" + std::to_string(static_cast<unsigned long long>(ticks) & 0xFFFFFF);
}

void MoveReplacing(const fs::path& from, const fs::path& to, const std::string& shownName) {
#ifdef _WIN32
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw Error("Cannot replace " + shownName + " (error " + std::to_string(GetLastError()) + ")");
#else
    std::error_code error;
    fs::rename(from, to, error);
    if (error) throw Error("Cannot replace " + shownName + ": " + error.message());
#endif
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    const fs::path file = PathOf(path);
    std::error_code error;
    if (!fs::is_regular_file(file, error)) throw Error("Cannot open " + path + ": not a file");
    const uint64_t size = fs::file_size(file, error);
    if (error) throw Error("Cannot read " + path + ": " + error.message());
    if (size > kMaxReadFileBytes) throw Error("Cannot read " + path + ": the file is too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("Cannot open " + path);
    std::vector<uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (static_cast<uint64_t>(in.gcount()) != size) throw Error("Cannot read " + path);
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

void ReplaceFileWithPieces(const std::string& path, const std::function<void(const PositionedWriter&)>& produce) {
    const std::string temporary = TemporaryName(path);
    const fs::path temporaryFile = PathOf(temporary);
    const auto removeTemporary = [&] {
        std::error_code ignored;
        fs::remove(temporaryFile, ignored);
    };
    {
        std::ofstream out(temporaryFile, std::ios::binary | std::ios::trunc);
        if (!out) throw Error("Cannot create " + path);
        uint64_t position = 0;
        try {
            produce([&](uint64_t offset, const uint8_t* data, size_t size) {
                if (offset != position) out.seekp(static_cast<std::streamoff>(offset));
                out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
                position = offset + size;
            });
        } catch (...) {
            out.close();
            removeTemporary();
            throw;
        }
        out.close();
        if (!out) {
            removeTemporary();
            throw Error("Cannot write " + path);
        }
    }
    try {
        MoveReplacing(temporaryFile, PathOf(path), path);
    } catch (...) {
        removeTemporary();
        throw;
    }
}

std::string FileNamePart(const std::string& path) {
    const size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace orvane
