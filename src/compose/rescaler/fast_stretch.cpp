#include "compose/rescaler/fast_stretch.h"

#include <utility>
#include <vector>

#include "base/error.h"

namespace orvane {
namespace {

// Source index under the centre of target index `i` of `targetLength`.
int SourceIndex(int i, int sourceLength, int targetLength) {
    return static_cast<int>((uint64_t(2 * uint64_t(i) + 1) * uint64_t(sourceLength)) / (2 * uint64_t(targetLength)));
}

std::vector<int> SourceIndexes(int sourceLength, int targetLength) {
    std::vector<int> indexes(static_cast<size_t>(targetLength));
    for (int i = 0; i < targetLength; ++i) indexes[size_t(i)] = SourceIndex(i, sourceLength, targetLength);
    return indexes;
}

void StoreColor(uint8_t* out, int displayBits, uint8_t blue, uint8_t green, uint8_t red) {
    switch (displayBits) {
        case 32: out[3] = 0; [[fallthrough]];
        case 24:
            out[0] = blue;
            out[1] = green;
            out[2] = red;
            return;
        case 16: {
            const unsigned v = (unsigned(red >> 3) << 11) | (unsigned(green >> 2) << 5) | (blue >> 3);
            out[0] = uint8_t(v);
            out[1] = uint8_t(v >> 8);
            return;
        }
        default: {
            const unsigned v = (unsigned(red >> 3) << 10) | (unsigned(green >> 3) << 5) | (blue >> 3);
            out[0] = uint8_t(v);
            out[1] = uint8_t(v >> 8);
            return;
        }
    }
}

int BytesPerPixel(int displayBits) { return displayBits == 15 ? 2 : displayBits / 8; }

}  // namespace

FastRowStretch::FastRowStretch(int sourceWidth, int targetWidth, int displayBits)
    : columns_(SourceIndexes(sourceWidth, targetWidth)), displayBits_(displayBits) {}

int FastRowStretch::SourceRow(int y, int sourceHeight, int targetHeight) {
    return SourceIndex(y, sourceHeight, targetHeight);
}

void FastRowStretch::Stretch(const Bitmap& source, int sourceRow, uint8_t* out) const {
    const int outBytes = BytesPerPixel(displayBits_);
    const bool directBytes = source.Format() == PixelFormat::Bits24 || source.Format() == PixelFormat::Bits32 ||
                             (source.Format() == PixelFormat::Device && source.BitsPerPixel() >= 24);
    const int inBytes = source.BitsPerPixel() / 8;
    const uint8_t* in = source.Row(sourceRow);
    for (const int sx : columns_) {
        if (directBytes) {
            const uint8_t* p = in + size_t(sx) * size_t(inBytes);
            StoreColor(out, displayBits_, p[0], p[1], p[2]);
        } else {
            const ColorRef c = source.PixelColor(sx, sourceRow);
            StoreColor(out, displayBits_, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
        }
        out += outBytes;
    }
}

Bitmap FastStretch(const Bitmap& source, int width, int height, int displayBits) {
    Bitmap target(width, height, PixelFormat::Device, displayBits);
    if (target.Empty() || source.Empty()) return target;
    const FastRowStretch rows(source.Width(), width, displayBits);
    for (int y = 0; y < height; ++y)
        rows.Stretch(source, FastRowStretch::SourceRow(y, source.Height(), height), target.Row(y));
    return target;
}

// The source span [first, last) whose centres fall in target pixel `i`.
std::pair<int, int> HalftoneSpan(int i, int sourceLength, int targetLength) {
    const auto start = [&](int t) {
        return static_cast<int>((uint64_t(2) * uint64_t(t) * uint64_t(sourceLength) + uint64_t(targetLength) - 1) /
                                (uint64_t(2) * uint64_t(targetLength)));
    };
    const int first = start(i);
    const int last = start(i + 1);
    if (first < last) return {first, last};
    const int centre = SourceIndex(i, sourceLength, targetLength);
    return {centre, centre + 1};
}

Bitmap HalftoneStretch(const Bitmap& source, int width, int height) {
    Bitmap target(width, height, PixelFormat::Bits24);
    if (target.Empty() || source.Empty()) return target;
    std::vector<std::pair<int, int>> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) columns[size_t(x)] = HalftoneSpan(x, source.Width(), width);
    for (int y = 0; y < height; ++y) {
        const auto [top, bottom] = HalftoneSpan(y, source.Height(), height);
        uint8_t* out = target.Row(y);
        for (int x = 0; x < width; ++x, out += 3) {
            const auto [left, right] = columns[size_t(x)];
            uint64_t red = 0, green = 0, blue = 0;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const ColorRef c = source.PixelColor(sx, sy);
                    red += c & 0xFF;
                    green += (c >> 8) & 0xFF;
                    blue += (c >> 16) & 0xFF;
                }
            const uint64_t count = uint64_t(bottom - top) * uint64_t(right - left);
            out[0] = uint8_t(blue / count);
            out[1] = uint8_t(green / count);
            out[2] = uint8_t(red / count);
        }
    }
    return target;
}

}  // namespace orvane
