#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text_lines.h"

namespace orvane {

// The wallpapers shown before the one of now, the last first, each as its
// pictures: one, or each monitor's, the primary first.
class WallpaperHistory {
public:
    using Wallpaper = std::vector<std::string>;
    static constexpr size_t kMostKept = 50;
    // More monitors than one desktop is known to have: a wallpaper of more
    // pictures is not read back.
    static constexpr size_t kMostPictures = 64;

    // The wallpaper a change replaces; the oldest goes beyond the limit.
    // Nothing is kept for no picture.
    void Remember(const Wallpaper& replaced);
    // The last wallpaper with a picture that `usable` takes, taken out of
    // the history with the ones after it; nothing when none is left.
    std::optional<Wallpaper> StepBack(const std::function<bool(const std::string&)>& usable);

    bool Empty() const { return wallpapers_.empty(); }
    size_t Size() const { return wallpapers_.size(); }

    // The history as text, a wallpaper a line, the oldest first, and back,
    // read a line at a time; text that is no history gives an empty one.
    std::string Encode() const;
    static WallpaperHistory Read(const LineSource& lines);
    // The largest text of a history: none is larger.
    static uint64_t MostTextBytes();

private:
    std::vector<Wallpaper> wallpapers_;  // the oldest first
};

}  // namespace orvane
