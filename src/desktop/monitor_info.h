#pragma once

#include <string>

namespace orvane {

// One monitor of the desktop: its rectangle in physical pixels, in the
// coordinates of the virtual screen (the primary monitor's top-left corner
// is (0,0); a monitor left of or above it has negative coordinates).
struct MonitorInfo {
    std::string id;          // stays the same across boots; deviceName when none can be had
    std::string deviceName;  // the display adapter's name, e.g. \\.\DISPLAY1
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
};

}  // namespace orvane
