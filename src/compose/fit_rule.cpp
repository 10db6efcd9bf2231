#include "compose/fit_rule.h"

#include <algorithm>
#include <cstdint>

#include "platform/error.h"

namespace orvane {
namespace {

// One extended-precision division, rounded to single precision.
float SingleQuotient(long double dividend, long double divisor) {
    if (divisor == 0) throw Error("Division by zero");
    return static_cast<float>(dividend / divisor);
}

// The longest side allowed for a box side.
long double SideBound(int boxSide) {
    return std::max<long double>(boxSide, std::min(kMaxScreensPerSide * static_cast<long double>(boxSide),
                                                    static_cast<long double>(kMaxBoundedSide)));
}

int AtLeastOnePixel(long double side) { return side < 1 ? 1 : static_cast<int>(side); }

}  // namespace

PixelSize BoundedFittedSize(long double width, long double height, int boxWidth, int boxHeight) {
    width = !(width >= 1) ? 0 : static_cast<long double>(static_cast<int64_t>(std::min(width, 1e18L)));
    height = !(height >= 1) ? 0 : static_cast<long double>(static_cast<int64_t>(std::min(height, 1e18L)));
    const long double widthBound = SideBound(boxWidth);
    const long double heightBound = SideBound(boxHeight);
    if (width > widthBound || height > heightBound) {
        // Scaled by the bound over the side that overshoots most; the other
        // side is computed from the same ratio and truncated.
        if (width * heightBound >= height * widthBound) {
            height = height * widthBound / width;
            width = widthBound;
        } else {
            width = width * heightBound / height;
            height = heightBound;
        }
    }
    return {AtLeastOnePixel(width), AtLeastOnePixel(height)};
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
        size.previewHeight = static_cast<int>(static_cast<long double>(kPreviewBoxWidth) / pictureRatio);
    } else {
        size.height = static_cast<float>(screenHeight);
        size.width = static_cast<float>(static_cast<long double>(size.height) * pictureRatio);
        size.previewHeight = kPreviewBoxHeight;
        size.previewWidth = static_cast<int>(static_cast<long double>(kPreviewBoxHeight) * pictureRatio);
    }
    return size;
}

}  // namespace orvane
