#include "compose/preview_sampler.h"

#include <cstring>

#include "base/error.h"
#include "compose/rescaler/fast_stretch.h"

namespace orvane {
namespace {

// The source index under the centre of target index i, the one the fast
// stretch reads.
std::vector<int> CentreIndexes(int sourceLength, int targetLength) {
    std::vector<int> indexes(size_t(targetLength < 0 ? 0 : targetLength));
    for (size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = int(((2 * uint64_t(i) + 1) * uint64_t(sourceLength)) / (2 * uint64_t(targetLength)));
    return indexes;
}

}  // namespace

PreviewSampler::PreviewSampler(int pictureWidth, int pictureHeight, PixelFormat format,
                               const std::vector<PaletteEntry>& palette, int previewWidth, int previewHeight,
                               bool halftone)
    : columns_(CentreIndexes(pictureWidth, previewWidth)), rows_(CentreIndexes(pictureHeight, previewHeight)),
      bytesPerPixel_(format == PixelFormat::Bits8 ? 1 : 3),
      picked_(halftone ? 0 : previewWidth, halftone ? 0 : previewHeight, format), halftone_(halftone) {
    if (format != PixelFormat::Bits8 && format != PixelFormat::Bits24)
        throw Error("A preview is sampled from 8- or 24-bit rows only");
    if (format == PixelFormat::Bits8) {
        if (halftone)
            palette_ = palette;
        else
            picked_.SetPalette(palette);
    }
    if (!halftone) return;
    for (int x = 0; x < previewWidth; ++x) columnSpans_.push_back(HalftoneSpan(x, pictureWidth, previewWidth));
    for (int y = 0; y < previewHeight; ++y) rowSpans_.push_back(HalftoneSpan(y, pictureHeight, previewHeight));
    sums_.assign(3 * columnSpans_.size() * rowSpans_.size(), 0);
}

void PreviewSampler::TakeRow(int y, const uint8_t* row) {
    if (halftone_) return AddToSums(y, row);
    // Rows picked twice (previews taller than the picture) come in a run.
    for (; nextRow_ < rows_.size() && rows_[nextRow_] == y; ++nextRow_) {
        uint8_t* out = picked_.Row(int(nextRow_));
        for (int column : columns_) {
            std::memcpy(out, row + size_t(column) * size_t(bytesPerPixel_), size_t(bytesPerPixel_));
            out += bytesPerPixel_;
        }
    }
}

// The preview rows whose span holds row y lie in a window that only moves
// down, as both ends of the spans never decrease.
void PreviewSampler::AddToSums(int y, const uint8_t* row) {
    while (firstOpenRow_ < rowSpans_.size() && rowSpans_[firstOpenRow_].second <= y) ++firstOpenRow_;
    for (size_t target = firstOpenRow_; target < rowSpans_.size() && rowSpans_[target].first <= y; ++target) {
        uint64_t* sums = sums_.data() + 3 * target * columnSpans_.size();
        for (const auto& [left, right] : columnSpans_) {
            for (int x = left; x < right; ++x) {
                if (bytesPerPixel_ == 1) {
                    const PaletteEntry& colour = palette_[row[x]];
                    sums[0] += colour.blue;
                    sums[1] += colour.green;
                    sums[2] += colour.red;
                } else {
                    const uint8_t* p = row + 3 * size_t(x);
                    sums[0] += p[0];
                    sums[1] += p[1];
                    sums[2] += p[2];
                }
            }
            sums += 3;
        }
    }
}

Bitmap PreviewSampler::Preview(int displayBits) const {
    if (!halftone_) return FastStretch(picked_, picked_.Width(), picked_.Height(), displayBits);
    Bitmap preview(int(columnSpans_.size()), int(rowSpans_.size()), PixelFormat::Bits24);
    for (size_t y = 0; y < rowSpans_.size(); ++y) {
        const uint64_t* sums = sums_.data() + 3 * y * columnSpans_.size();
        uint8_t* out = preview.Row(int(y));
        for (const auto& [left, right] : columnSpans_) {
            const uint64_t count = uint64_t(rowSpans_[y].second - rowSpans_[y].first) * uint64_t(right - left);
            for (int c = 0; c < 3; ++c) out[c] = uint8_t(sums[c] / count);
            sums += 3;
            out += 3;
        }
    }
    return preview;
}

}  // namespace orvane
