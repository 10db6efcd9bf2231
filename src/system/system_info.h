#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "desktop/monitor.h"

namespace orvane {

struct FileVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

// Facts of the running system and program.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual std::string WindowsDirectory() = 0;
    virtual std::string SystemDirectory() = 0;
    virtual std::string ExecutablePath() = 0;
    // The user's own folders (the known folders LocalAppData and Pictures),
    // or "" when the system cannot give them.
    virtual std::string LocalAppDataFolder() = 0;
    virtual std::string PicturesFolder() = 0;
    // The fixed file version of a file; a file without version information
    // raises Error "Can't get file version information for " + path.
    virtual FileVersion GetFileVersion(const std::string& path) = 0;
    // The primary screen in physical pixels, and the display's colour depth.
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual int DisplayBits() = 0;
    // Every monitor attached to the desktop, the primary first, then in the
    // system's order; never empty.
    virtual std::vector<Monitor> Monitors() = 0;
    virtual uint16_t UserDefaultLanguage() = 0;
    // Locale-aware comparison of the user's default locale, ignoring case:
    // negative, zero or positive.
    virtual int CompareTextIgnoringCase(const std::string& a, const std::string& b) = 0;
    // The cell of one tray menu item: the width and height of the sample
    // text "Texte d une trentaine de caractères" in the menu font (the
    // system font when the menu font cannot be had), plus the sizing
    // frame's width or height, plus 1.
    virtual std::pair<int, int> TrayMenuCellSize() = 0;
    // A high-resolution clock reading, to seed the random pick.
    virtual uint64_t ClockTicks() = 0;
    // A steady clock in milliseconds, to bound work the system waits for.
    virtual uint64_t Milliseconds() = 0;
    // The user is busy with a full-screen program, a Direct3D game or
    // presentation mode: automatic work that shows on screen waits.
    virtual bool FullScreenWorkRunning() = 0;
    // The path is on a network share or a mapped network drive, where a
    // read may wait on the network.
    virtual bool IsNetworkPath(const std::string& path) = 0;
    // The time the desktop last made its own copy of the wallpaper is
    // before the file's last write: the desktop may still show an older
    // picture under the file's name. True when either cannot be told.
    virtual bool DesktopCopyPredates(const std::string& file) = 0;
};

}  // namespace orvane
