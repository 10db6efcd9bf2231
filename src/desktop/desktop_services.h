#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "image/bitmap.h"

namespace orvane {

// A call into the shell that gave no answer within its time limit.
class ShellRanOut : public Error {
public:
    using Error::Error;
};

// The shell's Active Desktop object: the wallpaper it keeps, its layout,
// and the step that saves them and redraws the desktop. Each call answers
// whether the shell accepted it, or raises Error when it failed and
// ShellRanOut when it gave no answer in time (as does every later call).
class ActiveDesktop {
public:
    virtual ~ActiveDesktop() = default;
    // IActiveDesktop::SetWallpaper with the full path ("" for none).
    virtual bool SetWallpaper(const std::string& path) = 0;
    // IActiveDesktop::SetWallpaperOptions: WPSTYLE_TILE or WPSTYLE_CENTER.
    virtual bool SetWallpaperOptions(bool tiled) = 0;
    // IActiveDesktop::ApplyChanges with AD_APPLY_ALL | AD_APPLY_FORCE (15).
    virtual bool ApplyChanges() = 0;
};

// The per-monitor wallpaper object of Windows 8 and later (IDesktopWallpaper).
class MonitorWallpapers {
public:
    virtual ~MonitorWallpapers() = default;
    // The ids of the monitors it knows (GetMonitorDevicePathCount/At), those
    // attached now only: an id whose GetMonitorRECT fails (a detached
    // monitor) is left out.
    virtual std::vector<std::string> MonitorIds() = 0;
    // SetWallpaper for one monitor, the file's full path. Whether it was
    // accepted.
    virtual bool SetWallpaper(const std::string& monitorId, const std::string& path) = 0;
    // GetWallpaper: the file the monitor shows, "" when none is known.
    virtual std::string Wallpaper(const std::string& monitorId) = 0;
    // SetPosition for every monitor: DWPOS_TILE or DWPOS_CENTER. Whether it
    // was accepted.
    virtual bool SetPosition(bool tiled) = 0;
};

// The desktop's own facilities that show the wallpaper and colour the icon
// labels.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // SPI_SETDESKWALLPAPER with the file's full path ("" for no wallpaper)
    // and SPIF_UPDATEINIFILE | SPIF_SENDCHANGE: the desktop shows that file
    // now, laid out as "WallpaperStyle" and "TileWallPaper" say. Returns
    // whether the system accepted it.
    virtual bool SetDeskWallpaper(const std::string& path) = 0;
    // The shell's Active Desktop object. Raises Error when the object or its
    // interface cannot be had, ShellRanOut when it gives no answer in time.
    virtual std::unique_ptr<ActiveDesktop> OpenActiveDesktop() = 0;
    // The per-monitor wallpaper object; null when it cannot be created
    // (before Windows 8, some elevated processes, Wine) or does not answer
    // in time. Each of its calls has a time limit, one that runs out
    // answering as a refusal. Never raises.
    virtual std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapers() = 0;
    // The desktop icons' list view: labels without background, in this
    // text colour; repainted at once when asked. Silent when not found.
    virtual void SetIconLabelsTransparent(ColorRef textColor, bool repaint) = 0;
    // The desktop background system colour (element 1) for this session. A
    // value with the top bit set names a system colour by its low byte and
    // stands for that colour's current value.
    virtual void SetDesktopBackgroundColor(ColorRef color) = 0;
    // The desktop background system colour now.
    virtual ColorRef DesktopBackgroundColor() = 0;
    // Gives the icon labels and the desktop background colour back to the
    // system: the user's own background colour, and labels as the desktop
    // draws them over a picture.
    virtual void RestoreSystemIconColors() = 0;
};

}  // namespace orvane
