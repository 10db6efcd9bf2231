#include "compose/preview_sampler.h"

#include <cstring>

#include "platform/error.h"
#include "platform/codecs/fast_stretch.h"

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
                               const std::vector<PaletteEntry>& palette, int previewWidth, int previewHeight)
    : columns_(CentreIndexes(pictureWidth, previewWidth)), rows_(CentreIndexes(pictureHeight, previewHeight)),
      bytesPerPixel_(format == PixelFormat::Bits8 ? 1 : 3), picked_(previewWidth, previewHeight, format) {
    if (format != PixelFormat::Bits8 && format != PixelFormat::Bits24)
        throw Error("A preview is sampled from 8- or 24-bit rows only");
    if (format == PixelFormat::Bits8) picked_.SetPalette(palette);
}

void PreviewSampler::TakeRow(int y, const uint8_t* row) {
    // Rows picked twice (previews taller than the picture) come in a run.
    for (; nextRow_ < rows_.size() && rows_[nextRow_] == y; ++nextRow_) {
        uint8_t* out = picked_.Row(int(nextRow_));
        for (int column : columns_) {
            std::memcpy(out, row + size_t(column) * size_t(bytesPerPixel_), size_t(bytesPerPixel_));
            out += bytesPerPixel_;
        }
    }
}

Bitmap PreviewSampler::Preview(int displayBits) const {
    return FastStretch(picked_, picked_.Width(), picked_.Height(), displayBits);
}

}  // namespace orvane
