#include "desktop/monitor_pictures.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace orvane {
namespace {

std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<MonitorPicture> DecodeLine(const std::string& line) {
    const std::vector<std::string> fields = SplitOn(line, '\t');
    if ((fields.size() != 6 && fields.size() != 7) || fields[0].empty() || fields[5].empty()) return std::nullopt;
    const auto x = WholeNumber(fields[1]), y = WholeNumber(fields[2]);
    const auto width = WholeNumber(fields[3]), height = WholeNumber(fields[4]);
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    MonitorPicture entry;
    entry.monitor = {.id = fields[0], .x = *x, .y = *y, .width = *width, .height = *height};
    entry.picture = fields[5];
    if (fields.size() == 7) {
        // Our monitors' files are bitmaps: anything else is a picture's
        // path cut at a tab.
        const std::string& file = fields[6];
        if (!file.empty() && (file.size() < 4 || file.compare(file.size() - 4, 4, ".bmp") != 0)) return std::nullopt;
        entry.file = file;
    }
    return entry;
}

// The wallpaper file's name with "-" and `mark` put before its extension.
std::string NumberedPath(const std::string& wallpaperBmpPath, const std::string& mark) {
    const size_t separator = wallpaperBmpPath.find_last_of("\\/");
    const size_t dot = wallpaperBmpPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    const std::string stem = hasExtension ? wallpaperBmpPath.substr(0, dot) : wallpaperBmpPath;
    const std::string extension = hasExtension ? wallpaperBmpPath.substr(dot) : ".bmp";
    return stem + "-" + mark + extension;
}

}  // namespace

std::string EncodeMonitorPictures(const std::vector<MonitorPicture>& pictures) {
    std::ostringstream text;
    for (const MonitorPicture& entry : pictures) {
        const Monitor& m = entry.monitor;
        text << m.id << '\t' << m.x << '\t' << m.y << '\t' << m.width << '\t' << m.height << '\t' << entry.picture;
        if (entry.file) text << '\t' << *entry.file;
        text << '\n';
    }
    return text.str();
}

std::vector<MonitorPicture> DecodeMonitorPictures(const std::string& text) {
    std::vector<MonitorPicture> pictures;
    for (const std::string& line : SplitOn(text, '\n'))
        if (auto entry = DecodeLine(line)) pictures.push_back(std::move(*entry));
    return pictures;
}

std::string MonitorWallpaperPath(const std::string& wallpaperBmpPath, size_t index, MonitorFileTurn turn) {
    return NumberedPath(wallpaperBmpPath, std::to_string(index + 1) + (turn == MonitorFileTurn::First ? "a" : "b"));
}

std::string OldMonitorWallpaperPath(const std::string& wallpaperBmpPath, size_t index) {
    return NumberedPath(wallpaperBmpPath, std::to_string(index + 1));
}

std::string MonitorFileOf(const std::vector<MonitorPicture>& shown, size_t index,
                          const std::string& wallpaperBmpPath) {
    if (index >= shown.size()) return {};
    return shown[index].file ? *shown[index].file : OldMonitorWallpaperPath(wallpaperBmpPath, index);
}

std::string NextMonitorFile(const std::vector<MonitorPicture>& shown, size_t index,
                            const std::string& wallpaperBmpPath) {
    const std::string first = MonitorWallpaperPath(wallpaperBmpPath, index, MonitorFileTurn::First);
    for (size_t i = 0; i < shown.size(); ++i)
        if (MonitorFileOf(shown, i, wallpaperBmpPath) == first)
            return MonitorWallpaperPath(wallpaperBmpPath, index, MonitorFileTurn::Second);
    return first;
}

}  // namespace orvane
