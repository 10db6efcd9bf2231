#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/codecs/bitmap.h"

namespace orvane {

// The shell's Active Desktop object: the wallpaper it keeps, its layout,
// and the step that saves them and redraws the desktop. Each call answers
// whether the shell accepted it.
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
    // interface cannot be had.
    virtual std::unique_ptr<ActiveDesktop> OpenActiveDesktop() = 0;
    // The desktop icons' list view: labels without background, in this
    // text colour; repainted at once when asked. Silent when not found.
    virtual void SetIconLabelsTransparent(ColorRef textColor, bool repaint) = 0;
    // The desktop background system colour (element 1) for this session. A
    // value with the top bit set names a system colour by its low byte and
    // stands for that colour's current value.
    virtual void SetDesktopBackgroundColor(ColorRef color) = 0;
    // The desktop background system colour now.
    virtual ColorRef DesktopBackgroundColor() = 0;
};

}  // namespace orvane
