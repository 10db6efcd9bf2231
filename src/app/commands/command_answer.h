#pragma once

namespace orvane {

// The running copy's answer to a switch, as the request's result: 0 is
// what a window that does not know the request answers.
enum class CommandAnswer {
    NotUnderstood = 0,
    Done = 1,
    NoPictures = 2,
    NoPreviousWallpaper = 3,
    BoxOpen = 4,
};

}  // namespace orvane
