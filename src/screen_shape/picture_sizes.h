#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/program_log.h"
#include "collection/scan_entry.h"
#include "screen_shape/picture_shape.h"

namespace orvane {

// The sizes of the collection's pictures, kept in a file by path with the
// file's size in bytes and last write time, so that a start does not read
// them again; a file changed since (another size or time) is read again.
class PictureSizes {
public:
    // The sizes the file holds; none for a missing file. A damaged one is
    // dropped whole, with a line in the log.
    static PictureSizes Load(const std::string& file, ProgramLog& log);
    // Written whole, then put in place of the one before.
    void Save(const std::string& file) const;

    // The picture's size, when known for the file as the scan found it.
    std::optional<Dimensions> Of(const ScanEntry& entry) const;
    // Reads the size of each entry not known yet (never a cloud
    // placeholder's, which reading would download) with `read`, and forgets
    // the pictures no longer among them. True when anything changed.
    using ReadSize = std::optional<Dimensions> (*)(const std::string& path);
    bool Follow(const std::vector<ScanEntry>& entries, ReadSize read);

    // The sizes known, by path, for the window.
    std::unordered_map<std::string, Dimensions> ByPath() const;

private:
    struct Known {
        uint64_t bytes = 0;
        uint64_t writeTime = 0;
        Dimensions size;
    };
    std::unordered_map<std::string, Known> known_;
};

}  // namespace orvane
