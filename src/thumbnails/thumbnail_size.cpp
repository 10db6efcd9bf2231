#include "thumbnails/thumbnail_size.h"

#include <algorithm>
#include <cstdint>

namespace orvane {

ThumbnailSize ThumbnailSizeFor(int width, int height, int side) {
    const int longer = std::max(width, height);
    if (longer <= side) return {width, height};
    // The other side rounded to the nearest pixel, in integers.
    const auto scaled = [&](int other) {
        return std::max(1, int((int64_t(other) * side * 2 + longer) / (int64_t(longer) * 2)));
    };
    return width >= height ? ThumbnailSize{side, scaled(height)} : ThumbnailSize{scaled(width), side};
}

int JpegReductionFor(int width, int height, int side) {
    const int64_t longer = std::max(width, height);
    int reduction = 1;
    // libjpeg rounds a reduced side up.
    while (reduction < 8 && (longer + reduction * 2 - 1) / (reduction * 2) >= side) reduction *= 2;
    return reduction;
}

}  // namespace orvane
