#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// What a path names, for the checks of the tool's files before it opens
// any of them.
enum class FileKind { Missing, Regular, Folder, Link, Device, Pipe, Other };

struct FileFacts {
    FileKind kind = FileKind::Missing;
    // The file itself whatever its name (device and inode, or volume and
    // file index): set for a regular file only.
    uint64_t volume = 0;
    uint64_t index = 0;

    bool IsSameFileAs(const FileFacts& other) const {
        return kind == FileKind::Regular && other.kind == FileKind::Regular && volume == other.volume &&
               index == other.index;
    }
};

// What is at `path`: the link itself, or with `throughLinks` what it leads
// to. Missing too when the system does not tell (no permission to look):
// opening the file then says why.
FileFacts LookAtFile(const std::string& path, bool throughLinks);

}  // namespace orvane
