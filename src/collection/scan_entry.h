#pragma once

#include <string>

namespace orvane {

// One picture found by a scan. Its text, "name;full path", is what the
// collection is sorted by.
struct ScanEntry {
    std::string name;
    std::string path;
    std::string text;
    bool onlineOnly = false;  // a cloud placeholder, see FolderEntry
};

}  // namespace orvane
