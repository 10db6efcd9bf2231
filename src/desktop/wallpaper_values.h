#pragma once

#include <string>

#include "system/registry.h"

namespace orvane {

// The current user's desktop values under "Control Panel\desktop".
inline constexpr const char* kDesktopKeyPath = "Control Panel\\desktop";

// Windows reads the layout from two values together: "WallpaperStyle" "0"
// with "TileWallPaper" "0" centres the picture, with "1" tiles it. Left
// alone, "WallpaperStyle" keeps the user's last choice in the Settings app
// (fill, "10", by default on Windows 10 and 11), which blows a centred
// picture up and stretches a tile over the whole screen.
void WriteWallpaperLayout(RegistryKey& desktop, bool tiled);

// One picture across every monitor ("WallpaperStyle" "22", Span, on
// Windows 8 and later), its top-left corner at the virtual screen's.
void WriteSpanLayout(RegistryKey& desktop);

// Where the program keeps its wallpaper file: the user's own local
// application data, so that a standard user can write it and each user of
// the machine has one; the Windows directory only when the system gives no
// such folder.
std::string WallpaperFilePath(const std::string& localAppDataFolder, const std::string& windowsDir);

}  // namespace orvane
