#pragma once

#include <atomic>
#include <memory>

#include "compose/fit_rule.h"
#include "image/bitmap.h"

namespace orvane {

// What one wallpaper change needs to know besides the picture.
struct CompositionRequest {
    int screenWidth = 0;
    int screenHeight = 0;
    SizeOptions size;
    bool autoMode = true;                      // choose the mode from the picture size
    DisplayMode mode = DisplayMode::Centered;  // the mode when autoMode is off
    bool highQuality = true;                   // area-averaging rescaler, else the fast stretch
    bool drawPreview = true;
    int displayBits = 32;
    // Raised, the wallpaper file is left as it was at the next row batch
    // written (WorkStopped); none: the composition runs to its end.
    std::shared_ptr<const std::atomic<bool>> stop;
};

struct Composition {
    Bitmap wallpaper;  // empty when it went straight into a file
    int wallpaperWidth = 0;
    int wallpaperHeight = 0;
    int wallpaperBits = 0;
    Bitmap preview;  // empty when not drawn; the whole box in tiled mode
    // The wallpaper's (in tiled mode one tile's) size in the preview.
    int previewWidth = kPreviewBoxWidth;
    int previewHeight = kPreviewBoxHeight;
    DisplayMode mode = DisplayMode::Centered;
    ColorRef iconBackgroundColor = 0;
    ColorRef iconTextColor = 0;
};

// The depth the wallpaper and preview are composed in for a display of
// this depth: its own, or 24 bits on displays of 256 colours or fewer (the
// system renders them on the display's palette).
int ComposingBits(int displayBits);

// The display mode a change uses for this picture.
DisplayMode ModeForPicture(const Bitmap& picture, const CompositionRequest& request);

// The display mode, wallpaper size and preview size for a picture of the
// given size; fitted sizes are bounded as BoundedFittedSize says. The
// preview box stands for the screen: the preview is the wallpaper (in
// tiled mode one tile) at its share of the screen.
struct WallpaperLayout {
    DisplayMode mode = DisplayMode::Centered;
    int width = 0;
    int height = 0;
    int previewWidth = kPreviewBoxWidth;
    int previewHeight = kPreviewBoxHeight;
};
WallpaperLayout LayOutWallpaper(int pictureWidth, int pictureHeight, const CompositionRequest& request);

// The preview as the box shows it: a centred one as it is, one tile
// repeated over the whole box from its top-left corner, as the desktop
// tiles from the screen's.
Bitmap TilePreview(Bitmap tile, DisplayMode mode);

// The wallpaper bitmap, preview and label colours made from one picture:
// fitted in centred mode, resampled or fast-stretched, colours taken from
// the top-left pixel.
Composition ComposeWallpaper(const Bitmap& picture, const CompositionRequest& request);

}  // namespace orvane
