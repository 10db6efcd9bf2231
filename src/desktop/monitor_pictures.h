#pragma once

#include <string>
#include <utility>
#include <vector>

#include "desktop/monitor_matching.h"

namespace orvane {

// A monitor the wallpaper was made for and the picture it shows.
struct MonitorPicture {
    MonitorPicture() = default;
    MonitorPicture(Monitor seen, std::string path) : monitor(std::move(seen)), picture(std::move(path)) {}

    Monitor monitor;
    std::string picture;
    // As far as the stored form keeps the monitor: its id and rectangle.
    bool operator==(const MonitorPicture& other) const {
        return monitor.id == other.monitor.id && SameRectangle(monitor, other.monitor) && picture == other.picture;
    }
};

// The stored form: one line a monitor, its id, left, top, width, height
// and picture separated by tabs (neither a path nor a device id can hold a
// tab or a line break).
std::string EncodeMonitorPictures(const std::vector<MonitorPicture>& pictures);
// Lines of any other shape are left out: the value is the program's own
// note, and a monitor it cannot name is treated as a new one.
std::vector<MonitorPicture> DecodeMonitorPictures(const std::string& text);

// The file of the `index`th monitor (0 for the primary) beside the
// program's wallpaper file: "OrvaneBg.bmp" gives "OrvaneBg-1.bmp".
std::string MonitorWallpaperPath(const std::string& wallpaperBmpPath, size_t index);

}  // namespace orvane
