#include "collection/wallpaper_history.h"

#include <algorithm>
#include <string_view>

namespace orvane {
namespace {

constexpr std::string_view kHeader = "Orvane wallpaper history 1";
// File names cannot hold a tab: it parts the pictures of one wallpaper.
constexpr char kPictureSeparator = '\t';

}  // namespace

void WallpaperHistory::Remember(const Wallpaper& replaced) {
    if (replaced.empty() || std::all_of(replaced.begin(), replaced.end(), [](const auto& p) { return p.empty(); }))
        return;
    wallpapers_.push_back(replaced);
    if (wallpapers_.size() > kMostKept) wallpapers_.erase(wallpapers_.begin());
}

std::optional<WallpaperHistory::Wallpaper> WallpaperHistory::StepBack(
    const std::function<bool(const std::string&)>& usable) {
    while (!wallpapers_.empty()) {
        Wallpaper last = std::move(wallpapers_.back());
        wallpapers_.pop_back();
        if (std::any_of(last.begin(), last.end(), [&](const std::string& p) { return !p.empty() && usable(p); }))
            return last;
    }
    return std::nullopt;
}

std::string WallpaperHistory::Encode() const {
    std::string text = std::string(kHeader) + "\n";
    for (const Wallpaper& wallpaper : wallpapers_) {
        for (size_t i = 0; i < wallpaper.size(); ++i) text += (i ? std::string(1, kPictureSeparator) : "") + wallpaper[i];
        text += "\n";
    }
    return text;
}

WallpaperHistory WallpaperHistory::Decode(const std::string& text) {
    WallpaperHistory history;
    const std::string_view all(text);
    size_t start = 0;
    bool headerSeen = false;
    while (start < all.size()) {
        const size_t end = all.find('\n', start);
        if (end == std::string_view::npos) return {};  // cut short
        const std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (!headerSeen) {
            if (line != kHeader) return {};
            headerSeen = true;
            continue;
        }
        Wallpaper wallpaper;
        size_t from = 0;
        while (true) {
            const size_t tab = line.find(kPictureSeparator, from);
            const std::string_view picture = line.substr(from, tab == std::string_view::npos ? tab : tab - from);
            if (picture.empty()) return {};
            wallpaper.emplace_back(picture);
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        history.Remember(wallpaper);
    }
    return history;
}

}  // namespace orvane
