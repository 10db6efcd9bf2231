#include "compose/composition.h"

#include <cmath>
#include <string>

#include "compose/icon_colors.h"
#include "compose/rescaler/rescaler.h"
#include "platform/error.h"
#include "platform/codecs/fast_stretch.h"

namespace orvane {
namespace {

bool PaletteDisplay(int displayBits) { return displayBits <= 8; }

Bitmap FillWallpaper(const Bitmap& picture, int width, int height, const CompositionRequest& request) {
    const int bits = ComposingBits(request.displayBits);
    if (!request.highQuality) return FastStretch(picture, width, height, bits);
    Bitmap target(width, height, PixelFormat::Device, bits);
    ResampleFrom(picture, target);
    return target;
}

// On a palette display a picture of more colours than the palette is
// previewed with the halftone stretch, as the platform draws it there.
Bitmap DrawPreview(const Bitmap& picture, int width, int height, int displayBits) {
    if (PaletteDisplay(displayBits) && picture.BitsPerPixel() > 8) return HalftoneStretch(picture, width, height);
    return FastStretch(picture, width, height, ComposingBits(displayBits));
}

}  // namespace

int ComposingBits(int displayBits) { return PaletteDisplay(displayBits) ? 24 : displayBits; }

DisplayMode ModeForPicture(const Bitmap& picture, const CompositionRequest& request) {
    return request.autoMode ? AutoDisplayMode(picture.Width(), picture.Height()) : request.mode;
}

WallpaperLayout LayOutWallpaper(int pictureWidth, int pictureHeight, const CompositionRequest& request) {
    WallpaperLayout layout;
    layout.mode = request.autoMode ? AutoDisplayMode(pictureWidth, pictureHeight) : request.mode;
    layout.width = pictureWidth;
    layout.height = pictureHeight;
    if (layout.mode == DisplayMode::Centered &&
        ShouldFit(pictureWidth, pictureHeight, request.screenWidth, request.screenHeight, request.size)) {
        const FittedSize size =
            FitToScreen(pictureWidth, pictureHeight, request.screenWidth, request.screenHeight, request.size);
        const PixelSize wallpaper =
            BoundedFittedSize(size.width, size.height, request.screenWidth, request.screenHeight);
        const PixelSize preview =
            BoundedFittedSize(size.previewWidth, size.previewHeight, kPreviewBoxWidth, kPreviewBoxHeight);
        layout.width = wallpaper.width;
        layout.height = wallpaper.height;
        layout.previewWidth = preview.width;
        layout.previewHeight = preview.height;
    }
    return layout;
}

Composition ComposeWallpaper(const Bitmap& picture, const CompositionRequest& request) {
    if (picture.Empty()) throw Error("The picture is empty");
    const WallpaperLayout layout = LayOutWallpaper(picture.Width(), picture.Height(), request);
    Composition result;
    result.mode = layout.mode;
    result.previewWidth = layout.previewWidth;
    result.previewHeight = layout.previewHeight;
    result.wallpaper = FillWallpaper(picture, layout.width, layout.height, request);
    result.wallpaperWidth = result.wallpaper.Width();
    result.wallpaperHeight = result.wallpaper.Height();
    result.wallpaperBits = result.wallpaper.BitsPerPixel();

    result.iconBackgroundColor = result.wallpaper.PixelColor(0, 0);
    result.iconTextColor = IconTextColorFor(result.iconBackgroundColor);
    if (request.drawPreview)
        result.preview = DrawPreview(picture, result.previewWidth, result.previewHeight, request.displayBits);
    return result;
}

}  // namespace orvane
