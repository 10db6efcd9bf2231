#pragma once

#include <string>

#include "desktop/monitor.h"

namespace orvane::test {

// The device interface path Windows gives monitor n.
inline std::string MonitorIdOf(int n) {
    return "\\\\?\\DISPLAY#MON" + std::to_string(n) + "#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
}

// Monitor n at x, y; the primary one is the one at the origin.
inline Monitor Display(int n, int width, int height, int x, int y) {
    return {.id = MonitorIdOf(n),
            .deviceName = "\\\\.\\DISPLAY" + std::to_string(n),
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .primary = x == 0 && y == 0};
}

}  // namespace orvane::test
