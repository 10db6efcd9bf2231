#include "compose/composition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compose/icon_colors.h"
#include "compose/rescaler/rescaler.h"
#include "base/error.h"
#include "compose/rescaler/fast_stretch.h"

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

// The preview box stands for the screen: a picture of the wallpaper's
// size takes the same share of the box as of the screen, each side to the
// nearest pixel and at least one.
PixelSize PreviewShare(int width, int height, const CompositionRequest& request) {
    if (request.screenWidth <= 0 || request.screenHeight <= 0) return {kPreviewBoxWidth, kPreviewBoxHeight};
    const long double shareWidth = static_cast<long double>(width) * kPreviewBoxWidth / request.screenWidth;
    const long double shareHeight = static_cast<long double>(height) * kPreviewBoxHeight / request.screenHeight;
    return BoundedFittedSize(shareWidth + 0.5L, shareHeight + 0.5L, kPreviewBoxWidth, kPreviewBoxHeight);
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
        layout.width = wallpaper.width;
        layout.height = wallpaper.height;
    }
    const PixelSize preview = PreviewShare(layout.width, layout.height, request);
    layout.previewWidth = preview.width;
    layout.previewHeight = preview.height;
    return layout;
}

Bitmap TilePreview(Bitmap tile, DisplayMode mode) {
    if (mode != DisplayMode::Tiled || tile.Empty()) return tile;
    Bitmap box(kPreviewBoxWidth, kPreviewBoxHeight, tile.Format(), tile.BitsPerPixel());
    if (tile.Format() == PixelFormat::Bits8) box.SetPalette(tile.Palette());
    const size_t pixelBytes = size_t(tile.BitsPerPixel()) / 8;
    for (int y = 0; y < box.Height(); ++y) {
        const uint8_t* from = tile.Row(y % tile.Height());
        uint8_t* to = box.Row(y);
        for (int x = 0; x < box.Width(); x += tile.Width()) {
            const int run = std::min(tile.Width(), box.Width() - x);
            std::memcpy(to + size_t(x) * pixelBytes, from, size_t(run) * pixelBytes);
        }
    }
    return box;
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
        result.preview =
            TilePreview(DrawPreview(picture, result.previewWidth, result.previewHeight, request.displayBits), layout.mode);
    return result;
}

}  // namespace orvane
