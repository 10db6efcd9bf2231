#pragma once

namespace orvane {

struct ThumbnailSize {
    int width = 0;
    int height = 0;
    bool operator==(const ThumbnailSize&) const = default;
};

// The size of the thumbnail of a width x height picture: its longer side
// brought to `side` (never enlarged), the other in proportion, rounded,
// at least 1.
ThumbnailSize ThumbnailSizeFor(int width, int height, int side);

// The largest reduction libjpeg can make while decoding (1, 2, 4 or 8)
// that still leaves the longer side of a width x height picture at least
// `side` pixels.
int JpegReductionFor(int width, int height, int side);

}  // namespace orvane
