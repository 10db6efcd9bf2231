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
    // The preview's size before truncation (the quotient or product in
    // extended precision), so that an extreme one is bounded before it
    // becomes an integer.
    long double previewWidth = kPreviewBoxWidth;
    long double previewHeight = kPreviewBoxHeight;
};

// Size of the wallpaper in centred mode. Ratios are divided in extended
// precision and rounded to single precision; the preview size is taken in
// extended precision from the single-precision ratio and truncated.
FittedSize FitToScreen(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight,
                       const SizeOptions& options);

// Bounds on a fitted size, whose sides can be any ratio of the screen's
// apart: a 10000 x 1 picture fitted with borders is a fraction of a pixel
// high, and without borders thousands of screens wide.
//   - Each side is at least one pixel.
//   - No side is longer than kMaxBoundedSide, or than the box's own side
//     (the screen's, or the preview box's) when that is longer. A side cut
//     to the bound leaves the other side as the fit rule made it, so a
//     wallpaper that covers the screen still covers it: only pictures of
//     extreme aspect are distorted, and only beyond the screen's edges,
//     which the desktop does not show.
inline constexpr int kMaxBoundedSide = 16384;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The bitmap size of a fitted size within the bounds above: each side is
// bounded, then truncated toward zero.
PixelSize BoundedFittedSize(long double width, long double height, int boxWidth, int boxHeight);

}  // namespace orvane
