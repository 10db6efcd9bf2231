#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/monitor_matching.h"

namespace orvane {

// A monitor the wallpaper was made for, the picture it shows and the
// monitor's own file the desktop was given for it: "" when the span file
// showed it; none when an older version stored the entry, which gave the
// `index`th monitor OldMonitorWallpaperPath.
struct MonitorPicture {
    MonitorPicture() = default;
    MonitorPicture(Monitor seen, std::string path, std::optional<std::string> given = std::nullopt)
        : monitor(std::move(seen)), picture(std::move(path)), file(std::move(given)) {}

    Monitor monitor;
    std::string picture;
    std::optional<std::string> file;
    // As far as the stored form keeps the monitor: its id and rectangle.
    bool operator==(const MonitorPicture& other) const {
        return monitor.id == other.monitor.id && SameRectangle(monitor, other.monitor) &&
               picture == other.picture && file == other.file;
    }
};

// The stored form: one line a monitor, its id, left, top, width, height,
// picture and file separated by tabs (neither a path nor a device id can
// hold a tab or a line break); without the file, as older versions wrote
// it, when there is none.
std::string EncodeMonitorPictures(const std::vector<MonitorPicture>& pictures);
// Lines of any other shape are left out: the value is the program's own
// note, and a monitor it cannot name is treated as a new one.
std::vector<MonitorPicture> DecodeMonitorPictures(const std::string& text);

// Each monitor has two files beside the program's wallpaper file and takes
// turns between them: the desktop is always given a name it does not show
// now, since Windows may keep showing its cached copy of a path it is given
// again. For the `index`th monitor (0 for the primary), "OrvaneBg.bmp"
// gives "OrvaneBg-1a.bmp" for the first and "OrvaneBg-1b.bmp" for the
// second.
enum class MonitorFileTurn { First, Second };
std::string MonitorWallpaperPath(const std::string& wallpaperBmpPath, size_t index, MonitorFileTurn turn);
// The single file older versions wrote for that monitor: "OrvaneBg-1.bmp".
std::string OldMonitorWallpaperPath(const std::string& wallpaperBmpPath, size_t index);

// The file the desktop was given for the `index`th entry of `shown`; ""
// for none.
std::string MonitorFileOf(const std::vector<MonitorPicture>& shown, size_t index,
                          const std::string& wallpaperBmpPath);
// The file to give the `index`th monitor now: the one of its two that no
// entry of `shown` names.
std::string NextMonitorFile(const std::vector<MonitorPicture>& shown, size_t index,
                            const std::string& wallpaperBmpPath);

}  // namespace orvane
