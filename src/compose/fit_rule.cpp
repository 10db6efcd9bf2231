#include "compose/fit_rule.h"

#include <algorithm>
#include <cstdint>

#include "base/error.h"

namespace orvane {
namespace {

// One extended-precision division, rounded to single precision.
float SingleQuotient(long double dividend, long double divisor) {
    if (divisor == 0) throw Error("Division by zero");
    return static_cast<float>(dividend / divisor);
}

// One side: at most the bound (the box's side when that is longer), then
// truncated, and at least one pixel. A side that is no number counts as
// the shortest.
int BoundedSide(long double side, int boxSide) {
    const long double bound = std::max(boxSide, kMaxBoundedSide);
    if (!(side >= 1)) return 1;
    return static_cast<int>(std::min(side, bound));
}

}  // namespace

PixelSize BoundedFittedSize(long double width, long double height, int boxWidth, int boxHeight) {
    return {BoundedSide(width, boxWidth), BoundedSide(height, boxHeight)};
}

DisplayMode AutoDisplayMode(int pictureWidth, int pictureHeight) {
    return (pictureWidth > 256 || pictureHeight > 256) ? DisplayMode::Centered : DisplayMode::Tiled;
}

bool ShouldFit(int w, int h, int screenWidth, int screenHeight, const SizeOptions& options) {
    if (w > screenWidth || h > screenHeight) return options.shrinkToScreen;
    if (w < screenWidth && h < screenHeight) return options.enlargeToScreen;
    return false;  // same size, or one side equal and the other smaller
}

FittedSize FitToScreen(int w, int h, int screenWidth, int screenHeight, const SizeOptions& options) {
    FittedSize size{static_cast<float>(w), static_cast<float>(h)};
    if (!ShouldFit(w, h, screenWidth, screenHeight, options)) return size;

    const float pictureRatio = SingleQuotient(w, h);
    const float screenRatio = SingleQuotient(screenWidth, screenHeight);
    bool widthFit = pictureRatio > screenRatio;
    if (options.noBorders) widthFit = !widthFit;

    if (widthFit) {
        size.width = static_cast<float>(screenWidth);
        size.height = SingleQuotient(size.width, pictureRatio);
        size.previewWidth = kPreviewBoxWidth;
        size.previewHeight = static_cast<long double>(kPreviewBoxWidth) / pictureRatio;
    } else {
        size.height = static_cast<float>(screenHeight);
        size.width = static_cast<float>(static_cast<long double>(size.height) * pictureRatio);
        size.previewHeight = kPreviewBoxHeight;
        size.previewWidth = static_cast<long double>(kPreviewBoxHeight) * pictureRatio;
    }
    return size;
}

}  // namespace orvane
