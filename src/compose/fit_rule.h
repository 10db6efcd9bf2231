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

// Bounds on a fitted size, whose sides can be any ratio of the screen's
// apart: a 10000 x 1 picture fitted with borders is a fraction of a pixel
// high, and without borders thousands of screens wide.
//   - Each side is at least one pixel.
//   - Each side is at most kMaxScreensPerSide times the box's side (the
//     screen's, or the preview box's), and never more than kMaxBoundedSide
//     unless the box itself is larger. A longer fitted size is brought within
//     the bound with both sides scaled alike, keeping the picture's aspect.
//     The desktop centres the wallpaper and shows one screen of it, so the
//     screen stays covered up to four screens' length; beyond, the picture
//     shows as a band across the screen instead of a bitmap thousands of
//     screens long.
inline constexpr int kMaxScreensPerSide = 4;
inline constexpr int kMaxBoundedSide = 16384;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The bitmap size of a fitted size within the bounds above: the sides are
// truncated toward zero, then bounded.
PixelSize BoundedFittedSize(long double width, long double height, int boxWidth, int boxHeight);

}  // namespace orvane
