#pragma once

#include <cstdint>
#include <vector>

#include "platform/codecs/bitmap.h"

namespace orvane {

// Takes from a picture's rows, as they pass by, the pixels that the fast
// stretch of the whole picture to the preview size reads (the one under the
// centre of each preview pixel), so that the preview can be made without
// holding the picture.
class PreviewSampler {
public:
    // `format` is the picture's, Bits8 (with `palette`) or Bits24.
    PreviewSampler(int pictureWidth, int pictureHeight, PixelFormat format, const std::vector<PaletteEntry>& palette,
                   int previewWidth, int previewHeight);

    // Row y of the picture, in its format.
    void TakeRow(int y, const uint8_t* row);

    // Exactly FastStretch(picture, previewWidth, previewHeight, displayBits)
    // once every row has been taken.
    Bitmap Preview(int displayBits) const;

private:
    std::vector<int> columns_;
    std::vector<int> rows_;
    size_t nextRow_ = 0;
    int bytesPerPixel_;
    // The picked pixels: pixel (x, y) is the picture's (columns_[x],
    // rows_[y]). The fast stretch of it at its own size picks every pixel
    // once, in place.
    Bitmap picked_;
};

}  // namespace orvane
