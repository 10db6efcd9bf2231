#include "collection/wallpaper_history.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/error.h"

namespace orvane {
namespace {

constexpr std::string_view kHeader = "Orvane wallpaper history 1";
// File names cannot hold a tab: it parts the pictures of one wallpaper.
constexpr char kPictureSeparator = '\t';
constexpr size_t kMostLineBytes = WallpaperHistory::kMostPictures * (kMostPathBytes + 1) - 1;

// The pictures of a line, each of them a path; nothing for a line that is
// none of a history.
std::optional<WallpaperHistory::Wallpaper> PicturesOf(std::string_view line) {
    WallpaperHistory::Wallpaper wallpaper;
    size_t from = 0;
    while (true) {
        const size_t tab = line.find(kPictureSeparator, from);
        const std::string_view picture = line.substr(from, tab == std::string_view::npos ? tab : tab - from);
        if (picture.empty() || picture.size() > kMostPathBytes || wallpaper.size() == WallpaperHistory::kMostPictures)
            return std::nullopt;
        wallpaper.emplace_back(picture);
        if (tab == std::string_view::npos) return wallpaper;
        from = tab + 1;
    }
}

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

// Each of its wallpapers a line of pictures of the longest path: some
// 300 MB, which no history comes near. A damaged file is refused at its
// first line that is none of a history, or past its last possible line.
uint64_t WallpaperHistory::MostTextBytes() { return kHeader.size() + 1 + kMostKept * (kMostLineBytes + 1); }

WallpaperHistory WallpaperHistory::Read(const LineSource& lines) {
    try {
        const std::optional<std::string_view> header = lines(kHeader.size());
        if (!header || *header != kHeader) return {};
        WallpaperHistory history;
        while (const std::optional<std::string_view> line = lines(kMostLineBytes)) {
            if (history.wallpapers_.size() == kMostKept) return {};
            std::optional<Wallpaper> wallpaper = PicturesOf(*line);
            if (!wallpaper) return {};
            history.wallpapers_.push_back(std::move(*wallpaper));
        }
        return history;
    } catch (const Error&) {
        return {};
    }
}

}  // namespace orvane
