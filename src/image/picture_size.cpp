#include "image/picture_size.h"

#include "image/bitmap.h"

namespace orvane {

std::string PictureSizeProblem(uint64_t width, uint64_t height) {
    if (width == 0 || height == 0) return "the picture has no pixels";
    const std::string picture = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width > kLongestPictureSide || height > kLongestPictureSide || width * height > kMaxBitmapPixels)
        return picture + " is too large";
    if (width > kMostWidthToHeight * height || height > kMostHeightToWidth * width)
        return picture + " is too thin to be shown";
    return {};
}

}  // namespace orvane
