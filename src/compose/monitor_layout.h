#pragma once

#include <string>
#include <vector>

#include "desktop/monitor.h"

namespace orvane {

// Largest side of a span wallpaper: the largest side a BMP is shown at.
inline constexpr int kMaxSpanSide = 32767;

// The monitors of text such as "1920x1080+0+0,1080x1920+-1080+-420": each
// WIDTHxHEIGHT then its left and top edges, each after '+' (a negative
// one may also come straight after '-', as in 1080x1920-1080-420), monitors
// separated by commas, each without an id. Raises Error on text of any other shape; the layout
// itself is not checked.
std::vector<Monitor> ParseMonitors(const std::string& text);

// The smallest rectangle holding every monitor of a layout that
// CheckMonitorLayout accepts: the virtual screen, without an id.
Monitor BoundingBox(const std::vector<Monitor>& monitors);

// Raises Error unless the layout can have a span wallpaper: at least one
// monitor, every monitor of at least one pixel, no two overlapping (edges
// may touch), and a bounding box of at most kMaxSpanSide a side.
void CheckMonitorLayout(const std::vector<Monitor>& monitors);

}  // namespace orvane
