#pragma once

#include <string>

namespace orvane {

// One monitor of the desktop: its rectangle in physical pixels, in the
// coordinates of the virtual screen (the primary monitor's top-left corner
// is (0,0); a monitor left of or above it has negative coordinates). A
// layout given on the command line, and a rectangle such as the virtual
// screen, have no id and no device name.
// The names default to {} so that a designated initializer may leave them
// out without a warning.
struct Monitor {
    std::string id{};          // stays the same across boots; deviceName when none can be had
    std::string deviceName{};  // the display adapter's name, e.g. \\.\DISPLAY1
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
    bool operator==(const Monitor&) const = default;
};

inline bool SameRectangle(const Monitor& a, const Monitor& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace orvane
