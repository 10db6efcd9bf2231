#include "screen_shape/picture_sizes.h"

#include <charconv>
#include <unordered_set>

#include "base/error.h"
#include "base/file_io.h"
#include "base/file_stream.h"

namespace orvane {
namespace {

constexpr std::string_view kHeader = "Orvane picture sizes 1";

// "width height bytes writeTime path", one picture a line.
bool ParseLine(std::string_view line, std::string& path, uint64_t (&numbers)[4]) {
    const char* at = line.data();
    const char* end = line.data() + line.size();
    for (uint64_t& number : numbers) {
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || next == end || *next != ' ') return false;
        at = next + 1;
    }
    path.assign(at, end);
    return !path.empty() && numbers[0] <= UINT32_MAX && numbers[1] <= UINT32_MAX;
}

}  // namespace

PictureSizes PictureSizes::Load(const std::string& file, ProgramLog& log) {
    PictureSizes sizes;
    std::vector<uint8_t> bytes;
    try {
        if (!PathExists(file)) return sizes;
        bytes = ReadWholeFile(file);
    } catch (const Error& error) {
        log.Write(std::string("The picture sizes could not be read: ") + error.what());
        return sizes;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t start = 0;
    bool headerSeen = false;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        if (!headerSeen) {
            headerSeen = line == kHeader;
            if (!headerSeen) break;
            continue;
        }
        std::string path;
        uint64_t numbers[4];
        if (!ParseLine(line, path, numbers)) {
            headerSeen = false;
            break;
        }
        sizes.known_[path] = {numbers[2], numbers[3], {uint32_t(numbers[0]), uint32_t(numbers[1])}};
    }
    if (!headerSeen) {
        log.Write("The picture sizes file " + file + " is damaged: the sizes are read again");
        return {};
    }
    return sizes;
}

void PictureSizes::Save(const std::string& file) const {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [path, known] : known_)
        text += std::to_string(known.size.width) + ' ' + std::to_string(known.size.height) + ' ' +
                std::to_string(known.bytes) + ' ' + std::to_string(known.writeTime) + ' ' + path + '\n';
    ReplaceFileContent(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<Dimensions> PictureSizes::Of(const ScanEntry& entry) const {
    const auto found = known_.find(entry.path);
    if (found == known_.end() || found->second.bytes != entry.size || found->second.writeTime != entry.writeTime)
        return std::nullopt;
    return found->second.size;
}

bool PictureSizes::Follow(const std::vector<ScanEntry>& entries, ReadSize read) {
    bool changed = false;
    std::unordered_set<std::string> present;
    for (const ScanEntry& entry : entries) {
        present.insert(entry.path);
        if (entry.onlineOnly || Of(entry)) continue;
        const std::optional<Dimensions> size = read(entry.path);
        if (!size) {
            changed |= known_.erase(entry.path) > 0;  // changed, and unreadable now
            continue;
        }
        known_[entry.path] = {entry.size, entry.writeTime, *size};
        changed = true;
    }
    changed |= std::erase_if(known_, [&](const auto& item) { return !present.count(item.first); }) > 0;
    return changed;
}

std::unordered_map<std::string, Dimensions> PictureSizes::ByPath() const {
    std::unordered_map<std::string, Dimensions> sizes;
    for (const auto& [path, known] : known_) sizes.emplace(path, known.size);
    return sizes;
}

}  // namespace orvane
