#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "image/bitmap.h"

namespace orvane {

// Takes from a picture's rows, as they pass by, what the preview needs, so
// that it can be made without holding the picture: the pixels that the
// fast stretch of the whole picture to the preview size reads (the one
// under the centre of each preview pixel), or for a halftone preview the
// sums of the pixels each preview pixel averages.
class PreviewSampler {
public:
    // `format` is the picture's, Bits8 (with `palette`) or Bits24.
    PreviewSampler(int pictureWidth, int pictureHeight, PixelFormat format, const std::vector<PaletteEntry>& palette,
                   int previewWidth, int previewHeight, bool halftone = false);

    // Row y of the picture, in its format; rows come top first.
    void TakeRow(int y, const uint8_t* row);

    // Once every row has been taken, exactly FastStretch(picture,
    // previewWidth, previewHeight, displayBits), or for a halftone preview
    // HalftoneStretch(picture, previewWidth, previewHeight).
    Bitmap Preview(int displayBits) const;

private:
    void AddToSums(int y, const uint8_t* row);

    std::vector<int> columns_;
    std::vector<int> rows_;
    size_t nextRow_ = 0;
    int bytesPerPixel_;
    // The picked pixels: pixel (x, y) is the picture's (columns_[x],
    // rows_[y]). The fast stretch of it at its own size picks every pixel
    // once, in place.
    Bitmap picked_;

    // Halftone: the spans each preview column and row averages, and the
    // blue, green and red sums of each preview pixel.
    bool halftone_ = false;
    std::vector<PaletteEntry> palette_;
    std::vector<std::pair<int, int>> columnSpans_;
    std::vector<std::pair<int, int>> rowSpans_;
    size_t firstOpenRow_ = 0;
    std::vector<uint64_t> sums_;
};

}  // namespace orvane
