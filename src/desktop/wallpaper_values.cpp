#include "desktop/wallpaper_values.h"

namespace orvane {

void WriteWallpaperLayout(RegistryKey& desktop, bool tiled) {
    desktop.WriteString("WallpaperStyle", "0");
    desktop.WriteString("TileWallPaper", tiled ? "1" : "0");
}

void WriteSpanLayout(RegistryKey& desktop) {
    desktop.WriteString("WallpaperStyle", "22");
    desktop.WriteString("TileWallPaper", "0");
}

std::string WallpaperFilePath(const std::string& localAppDataFolder, const std::string& windowsDir) {
    if (localAppDataFolder.empty()) return windowsDir + "\\OrvaneBg.bmp";
    return localAppDataFolder + "\\Orvane\\OrvaneBg.bmp";
}

}  // namespace orvane
