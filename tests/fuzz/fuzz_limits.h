#pragma once

// Shared by the fuzz targets: a picture of more pixels than this is only
// decoded while the decoder's own size check still refuses it, so that an
// input of a few bytes declaring a huge (but allowed) picture does not cost
// a second of zero-filling per run.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "image/bitmap.h"

namespace orvane::fuzz {

inline constexpr uint64_t kLargestFuzzedPixels = uint64_t(1) << 18;

// Whether a picture of this many declared pixels is worth decoding here:
// small ones, and those the decoder must refuse before allocating.
inline bool WorthDecoding(uint64_t declaredPixels) {
    return declaredPixels <= kLargestFuzzedPixels || declaredPixels > kMaxBitmapPixels;
}

inline uint32_t LittleEndian(const uint8_t* data, size_t size, size_t offset, int length) {
    uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = (value << 8) | (offset + size_t(i) < size ? data[offset + size_t(i)] : 0);
    return value;
}

// The pixels a BMP header declares, as its decoder reads the sizes.
inline uint64_t DeclaredBmpPixels(const uint8_t* data, size_t size) {
    if (LittleEndian(data, size, 14, 4) == 12)
        return uint64_t(LittleEndian(data, size, 18, 2)) * LittleEndian(data, size, 20, 2);
    const int64_t width = int32_t(LittleEndian(data, size, 18, 4));
    const int64_t height = int32_t(LittleEndian(data, size, 22, 4));
    return uint64_t(width < 0 ? -width : width) * uint64_t(height < 0 ? -height : height);
}

// The pixels a PNG file's header (IHDR, the first chunk) declares.
inline uint64_t DeclaredPngPixels(const uint8_t* data, size_t size) {
    const auto bigEndian = [&](size_t offset) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = (value << 8) | (offset + i < size ? data[offset + i] : 0);
        return value;
    };
    return uint64_t(bigEndian(16)) * bigEndian(20);
}

// The most pixels any frame header (SOF0 .. SOF15) in a JPEG file declares:
// without parsing the segments, bytes inside one may look like a marker.
inline uint64_t DeclaredJpegPixels(const uint8_t* data, size_t size) {
    uint64_t most = 0;
    for (size_t i = 0; i + 8 < size; ++i) {
        if (data[i] != 0xFF) continue;
        const uint8_t code = data[i + 1];
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (!frame) continue;
        const uint64_t height = uint64_t(data[i + 5]) << 8 | data[i + 6];
        const uint64_t width = uint64_t(data[i + 7]) << 8 | data[i + 8];
        most = std::max(most, width * height);
    }
    return most;
}

}  // namespace orvane::fuzz
