#pragma once

#include <cstdint>
#include <vector>

#include "image/bitmap.h"

namespace orvane {

// Reduces a picture given a row at a time, top row first, to a smaller
// size by the area average: each output pixel is the mean of the source
// area it covers, source pixels cut by its edges counted in part. It holds
// the output and two rows of sums, never the source picture. Never
// enlarges: the output is at most the source's size on each side.
class AreaAverage {
public:
    // Rows of `width` pixels in `format`: Bits24 (blue, green, red) or
    // Bits8 with `palette`.
    AreaAverage(int width, int height, PixelFormat format, std::vector<PaletteEntry> palette, int outWidth,
                int outHeight);

    // The next source row; there must be one left.
    void AddRow(const uint8_t* row);
    // The reduced picture (Bits24), once every row was added.
    Bitmap Take();

private:
    void AddWeighted(int outRow, uint64_t weight);
    void Emit(int outRow);

    int width_;
    int height_;
    int outWidth_;
    int outHeight_;
    PixelFormat format_;
    std::vector<PaletteEntry> palette_;
    int nextRow_ = 0;
    // Source pixel x spans [x * outWidth, (x + 1) * outWidth) and output
    // pixel i [i * width, (i + 1) * width): the first output pixel each
    // source pixel falls in, and the part of it that falls there.
    std::vector<int> firstOut_;
    std::vector<uint32_t> firstWeight_;
    std::vector<uint64_t> rowSums_;  // the current source row, reduced across
    std::vector<uint64_t> outSums_[2];
    Bitmap out_;
};

}  // namespace orvane
