#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// What the program knows of a picture that the list tells by a mark.
struct PictureMarks {
    bool onlineOnly = false;  // a cloud placeholder, downloaded when read
    bool unreadable = false;  // could not be read or decoded when tried
    bool neverShown = false;  // the user asked never to show it
    bool operator==(const PictureMarks&) const = default;
};

// One picture of the collection as the full list shows it.
struct PictureRow {
    std::string name;    // the file's name
    std::string folder;  // the folder holding it
    std::string path;
    uint64_t bytes = 0;
    uint64_t writeTime = 0;  // 100 ns units since 1601, UTC
    // 0 until the picture's size is known.
    int width = 0;
    int height = 0;
    PictureMarks marks{};
};

}  // namespace orvane
