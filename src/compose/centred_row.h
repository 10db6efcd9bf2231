#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace orvane {

// Half of `value`, rounded toward minus infinity.
constexpr int FloorHalf(int value) { return value >= 0 ? value / 2 : (value - 1) / 2; }

// A centred wallpaper's edge on a screen, as the desktop lays it on one
// monitor: floor((screen - wallpaper) / 2) from the screen's, so that a
// larger wallpaper is cropped with the odd pixel on the left or top.
constexpr int CentredOffset(int screenSize, int wallpaperSize) { return FloorHalf(screenSize - wallpaperSize); }

// Copies the part of a wallpaper row that a screen row `screenWidth` pixels
// wide shows when the wallpaper is centred on it; the rest of the screen
// row is left as it is. False when no pixel of it shows.
inline bool LayCentredRow(const uint8_t* wallpaperRow, int wallpaperWidth, int screenWidth, size_t pixelBytes,
                          uint8_t* screenRow) {
    const int left = CentredOffset(screenWidth, wallpaperWidth);
    const int first = std::max(0, -left);
    const int end = std::min(wallpaperWidth, screenWidth - left);
    if (first >= end) return false;
    std::copy(wallpaperRow + size_t(first) * pixelBytes, wallpaperRow + size_t(end) * pixelBytes,
              screenRow + size_t(left + first) * pixelBytes);
    return true;
}

}  // namespace orvane
