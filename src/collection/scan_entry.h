#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// One picture found by a scan. Its text, "name;full path", is what the
// collection is sorted by.
struct ScanEntry {
    std::string name;
    std::string path;
    std::string text{};
    bool onlineOnly = false;  // a cloud placeholder, see FolderEntry
    // The file's size in bytes and last write, as FolderEntry gives them.
    uint64_t size = 0;
    uint64_t writeTime = 0;
};

}  // namespace orvane
