#pragma once

#include <string>

namespace orvane {

// The files the program keeps beside its wallpaper file: that file, one per
// monitor, the picture cycle and the wallpaper history. Each is written
// whole under a temporary name, then put in place.
inline constexpr const char* kPictureCycleFileName = "PictureCycle.txt";
inline constexpr const char* kWallpaperHistoryFileName = "WallpaperHistory.txt";

// `name` is the name of one of those files beside `wallpaperBmpPath`: its
// own, a monitor's of any number ("OrvaneBg-7.bmp" beside "OrvaneBg.bmp"),
// the cycle's or the history's.
bool IsOwnFileName(const std::string& wallpaperBmpPath, const std::string& name);

// Deletes the temporary files that writes of those files left behind when
// the process ended meanwhile (Windows ends a hidden window's process a few
// seconds after the session ends), whatever monitors are attached now.
// Failures are ignored.
void RemoveLeftoverTemporaryOwnFiles(const std::string& wallpaperBmpPath);

}  // namespace orvane
