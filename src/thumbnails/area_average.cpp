#include "thumbnails/area_average.h"

#include <algorithm>

#include "base/error.h"

namespace orvane {

AreaAverage::AreaAverage(int width, int height, PixelFormat format, std::vector<PaletteEntry> palette,
                         int outWidth, int outHeight)
    : width_(width),
      height_(height),
      outWidth_(outWidth),
      outHeight_(outHeight),
      format_(format),
      palette_(std::move(palette)),
      firstOut_(size_t(width)),
      firstWeight_(size_t(width)),
      rowSums_(size_t(outWidth) * 3),
      out_(outWidth, outHeight, PixelFormat::Bits24) {
    if (outWidth < 1 || outHeight < 1 || outWidth > width || outHeight > height)
        throw Error("a thumbnail cannot be larger than its picture");
    if (format != PixelFormat::Bits24 && format != PixelFormat::Bits8) throw Error("no thumbnail of this format");
    if (format == PixelFormat::Bits8) palette_.resize(256);
    for (auto& sums : outSums_) sums.assign(size_t(outWidth) * 3, 0);
    for (int x = 0; x < width; ++x) {
        const uint64_t start = uint64_t(x) * uint64_t(outWidth);
        const int first = int(start / uint64_t(width));
        const uint64_t firstEnd = uint64_t(first + 1) * uint64_t(width);
        firstOut_[size_t(x)] = first;
        firstWeight_[size_t(x)] = uint32_t(std::min<uint64_t>(firstEnd - start, uint64_t(outWidth)));
    }
}

void AreaAverage::AddRow(const uint8_t* row) {
    if (nextRow_ >= height_) throw Error("a thumbnail was given too many rows");
    std::fill(rowSums_.begin(), rowSums_.end(), 0);
    const uint32_t whole = uint32_t(outWidth_);
    for (int x = 0; x < width_; ++x) {
        uint8_t bgr[3];
        if (format_ == PixelFormat::Bits8) {
            const PaletteEntry& entry = palette_[row[x]];
            bgr[0] = entry.blue, bgr[1] = entry.green, bgr[2] = entry.red;
        } else {
            std::copy_n(row + size_t(x) * 3, 3, bgr);
        }
        const size_t first = size_t(firstOut_[size_t(x)]) * 3;
        const uint32_t weight = firstWeight_[size_t(x)];
        for (size_t c = 0; c < 3; ++c) rowSums_[first + c] += uint64_t(bgr[c]) * weight;
        if (weight < whole)
            for (size_t c = 0; c < 3; ++c) rowSums_[first + 3 + c] += uint64_t(bgr[c]) * (whole - weight);
    }
    // The same split down the picture, in units of outHeight.
    const uint64_t start = uint64_t(nextRow_) * uint64_t(outHeight_);
    const int first = int(start / uint64_t(height_));
    const uint64_t firstEnd = uint64_t(first + 1) * uint64_t(height_);
    const uint64_t weight = std::min<uint64_t>(firstEnd - start, uint64_t(outHeight_));
    AddWeighted(first, weight);
    if (weight < uint64_t(outHeight_)) {
        Emit(first);
        AddWeighted(first + 1, uint64_t(outHeight_) - weight);
    } else if (start + uint64_t(outHeight_) == firstEnd) {
        Emit(first);
    }
    ++nextRow_;
}

void AreaAverage::AddWeighted(int outRow, uint64_t weight) {
    std::vector<uint64_t>& sums = outSums_[outRow % 2];
    for (size_t i = 0; i < sums.size(); ++i) sums[i] += rowSums_[i] * weight;
}

// Each output pixel covers width x height units of source area.
void AreaAverage::Emit(int outRow) {
    std::vector<uint64_t>& sums = outSums_[outRow % 2];
    const uint64_t area = uint64_t(width_) * uint64_t(height_);
    uint8_t* out = out_.Row(outRow);
    for (size_t i = 0; i < sums.size(); ++i) out[i] = uint8_t((sums[i] + area / 2) / area);
    std::fill(sums.begin(), sums.end(), 0);
}

Bitmap AreaAverage::Take() {
    if (nextRow_ != height_) throw Error("a thumbnail was given too few rows");
    return std::move(out_);
}

}  // namespace orvane
