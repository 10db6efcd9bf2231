#pragma once

namespace orvane {

// The preview box of the main window (the monitor's screen area).
inline constexpr int kPreviewBoxWidth = 152;
inline constexpr int kPreviewBoxHeight = 112;

enum class DisplayMode { Centered, Tiled };

// Automatic display mode: small pictures (256 x 256 and below) are tiled.
DisplayMode AutoDisplayMode(int pictureWidth, int pictureHeight);

struct SizeOptions {
    bool shrinkToScreen = true;
    bool enlargeToScreen = true;
    bool noBorders = true;
};

// Whether a picture is fitted to the screen under the size options.
bool ShouldFit(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight,
               const SizeOptions& options);

struct FittedSize {
    // The working size of the wallpaper, single precision; the bitmap gets
    // the truncated values.
    float width = 0;
    float height = 0;
    int previewWidth = kPreviewBoxWidth;
    int previewHeight = kPreviewBoxHeight;
};

// Size of the wallpaper in centred mode. Ratios are divided in extended
// precision and rounded to single precision; the preview size is taken in
// extended precision from the single-precision ratio and truncated.
FittedSize FitToScreen(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight,
                       const SizeOptions& options);

}  // namespace orvane
