#include "thumbnails/thumbnail_cache.h"

#include <vector>

#include "base/error.h"
#include "base/file_io.h"
#include "base/file_stream.h"
#include "thumbnails/thumbnail_entry.h"

namespace orvane {
namespace {

constexpr const char* kGenerations[2] = {"a", "b"};
constexpr const char* kCurrentName = "current";

std::string WithSeparator(const std::string& folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') return folder + '/';
    return folder;
}

// The whole file, when it is one an entry may be; none otherwise.
std::optional<std::vector<uint8_t>> ReadEntryFile(const std::string& path, bool& damaged) {
    try {
        FileStream file = FileStream::OpenForReading(path);
        const uint64_t size = file.Size();
        damaged = size > kMostEntryBytes;
        if (damaged) return std::nullopt;
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (file.Read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
        return bytes;
    } catch (const Error&) {
        return std::nullopt;
    }
}

uint64_t FileBytes(const std::string& path) {
    try {
        return FileStream::OpenForReading(path).Size();
    } catch (const Error&) {
        return 0;
    }
}

}  // namespace

ThumbnailCache::ThumbnailCache(std::string folder, uint64_t mostBytes)
    : folder_(WithSeparator(folder)), mostBytes_(mostBytes) {}

std::string ThumbnailCache::EntryPath(int generation, const std::string& name) const {
    return folder_ + kGenerations[generation] + '/' + name;
}

// What a process ended while writing left is removed; the bytes of the
// generation written to counted once.
void ThumbnailCache::Open() {
    CreateFolder(folder_);
    for (const char* generation : kGenerations) {
        const std::string folder = folder_ + generation + '/';
        CreateFolder(folder);
        RemoveLeftoverTemporaryFilesBeside(folder, [](const std::string&) { return true; });
    }
    try {
        const std::vector<uint8_t> marker = ReadWholeFile(folder_ + kCurrentName);
        current_ = marker.size() == 1 && marker[0] == uint8_t(kGenerations[1][0]) ? 1 : 0;
    } catch (const Error&) {
        current_ = 0;
    }
    const std::string current = folder_ + kGenerations[current_] + '/';
    uint64_t bytes = 0;
    for (const std::string& name : FileNamesIn(current)) bytes += FileBytes(current + name);
    currentBytes_ = bytes;
}

std::optional<Thumbnail> ThumbnailCache::Find(const ThumbnailKey& key) {
    std::call_once(opened_, [this] { Open(); });
    const std::string name = ThumbnailEntryName(key.path);
    std::optional<Thumbnail> found;
    bool copied = false;
    {
        std::shared_lock lock(turning_);
        const int current = current_;
        for (int generation : {current, 1 - current}) {
            const std::string path = EntryPath(generation, name);
            bool damaged = false;
            const std::optional<std::vector<uint8_t>> bytes = ReadEntryFile(path, damaged);
            const DecodedEntry entry = bytes ? DecodeThumbnailEntry(*bytes, key) : DecodedEntry{};
            if ((bytes || damaged) && entry.state == EntryState::Damaged) RemoveFile(path);
            if (entry.state != EntryState::Found) continue;
            found = entry.thumbnail;
            if (generation != current) {
                try {
                    Write(name, *bytes);
                    copied = true;
                } catch (const Error&) {
                    // Kept where it is: it goes with its generation.
                }
            }
            break;
        }
    }
    if (copied) TurnWhenFull();
    return found;
}

void ThumbnailCache::Store(const ThumbnailKey& key, const Thumbnail& thumbnail) {
    const std::vector<uint8_t> entry = EncodeThumbnailEntry(key, thumbnail);
    std::call_once(opened_, [this] { Open(); });
    {
        std::shared_lock lock(turning_);
        Write(ThumbnailEntryName(key.path), entry);
    }
    TurnWhenFull();
}

// Written whole beside its place, then put there in one step: a reader
// sees the old entry or the new one. An entry replaced is counted again,
// which only makes the generation turn a little early.
void ThumbnailCache::Write(const std::string& name, const std::vector<uint8_t>& entry) {
    ReplaceFileContent(EntryPath(current_, name), entry);
    currentBytes_ += entry.size();
}

void ThumbnailCache::TurnWhenFull() {
    if (currentBytes_ <= mostBytes_ / 2) return;
    std::unique_lock lock(turning_);
    if (currentBytes_ <= mostBytes_ / 2) return;
    const int older = 1 - current_;
    const std::string folder = folder_ + kGenerations[older] + '/';
    for (const std::string& name : FileNamesIn(folder)) RemoveFile(folder + name);
    try {
        const uint8_t marker = uint8_t(kGenerations[older][0]);
        ReplaceFileContent(folder_ + kCurrentName, std::span<const uint8_t>(&marker, 1));
    } catch (const Error&) {
        // Told again at the next start: the newer generation is then
        // written to once more, and turns when full.
    }
    current_ = older;
    currentBytes_ = 0;
}

}  // namespace orvane
