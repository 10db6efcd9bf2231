#pragma once

#include <cstdint>
#include <string>

#include "platform/bitmap.h"

namespace orvane {

// The desktop's own facilities that show the wallpaper and colour the icon
// labels.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // SPI_SETDESKWALLPAPER with no file name and SPIF_SENDCHANGE: the desktop
    // reloads "WallPaper" and "TileWallPaper"; the result is ignored.
    virtual void ReloadWallpaperSettings() = 0;
    // The shell's Active Desktop object, ApplyChanges with the flags 15.
    // Raises Error when the object or its interface cannot be had; returns
    // whether ApplyChanges succeeded.
    virtual bool ApplyActiveDesktopChanges() = 0;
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
