#include "image/bitmap.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace orvane {
namespace {

constexpr ColorMasks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr ColorMasks kMasks565{0xF800, 0x07E0, 0x001F};
constexpr ColorMasks kMasks888{0xFF0000, 0x00FF00, 0x0000FF};

int BitsOf(PixelFormat format, int deviceBits) {
    switch (format) {
        case PixelFormat::Bits1: return 1;
        case PixelFormat::Bits4: return 4;
        case PixelFormat::Bits8: return 8;
        case PixelFormat::Bits15:
        case PixelFormat::Bits16: return 16;
        case PixelFormat::Bits24: return 24;
        case PixelFormat::Bits32: return 32;
        case PixelFormat::Custom: return 32;
        case PixelFormat::Device:
            if (deviceBits == 15 || deviceBits == 16) return 16;
            if (deviceBits == 24 || deviceBits == 32) return deviceBits;
            throw std::invalid_argument("Unsupported display colour depth " + std::to_string(deviceBits));
    }
    throw std::invalid_argument("Unknown pixel format");
}

ColorMasks MasksOf(PixelFormat format, int deviceBits) {
    switch (format) {
        case PixelFormat::Bits15: return kMasks555;
        case PixelFormat::Bits16: return kMasks565;
        case PixelFormat::Device:
            if (deviceBits == 15) return kMasks555;
            if (deviceBits == 16) return kMasks565;
            return {};
        default: return {};
    }
}

// Expands the field of `mask` in `value` to 8 bits by repeating its bits,
// as a device context does when it reads a 5- or 6-bit channel.
uint8_t ExpandChannel(uint32_t value, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask >> shift);
    uint32_t field = (value & mask) >> shift;
    if (width >= 8) return uint8_t(field >> (width - 8));
    uint32_t result = 0;
    int filled = 0;
    while (filled < 8) {
        result = (result << width) | field;
        filled += width;
    }
    return uint8_t(result >> (filled - 8));
}

}  // namespace

int DisplayBitsOf(const Bitmap& bitmap) {
    return bitmap.BitsPerPixel() == 16 && bitmap.Masks() == kMasks555 ? 15 : bitmap.BitsPerPixel();
}

size_t DibStride(int width, int bitsPerPixel) {
    return ((uint64_t(width) * uint64_t(bitsPerPixel) + 31) / 32) * 4;
}

Bitmap::Bitmap(int width, int height, PixelFormat format, int deviceBits)
    : width_(width), height_(height), format_(format), bitsPerPixel_(BitsOf(format, deviceBits)),
      masks_(MasksOf(format, deviceBits)) {
    if (width < 0 || height < 0) throw std::invalid_argument("Bitmap size cannot be negative");
    if (uint64_t(width) * uint64_t(height) > kMaxBitmapPixels)
        throw std::length_error("Bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels is too large");
    if (format == PixelFormat::Custom)
        throw std::invalid_argument("A bitmap with custom colour masks is made by Bitmap::WithMasks");
    stride_ = DibStride(width, bitsPerPixel_);
    pixels_ = ZeroedBytes(stride_ * size_t(height));
    if (format == PixelFormat::Bits1 || format == PixelFormat::Bits4 || format == PixelFormat::Bits8)
        palette_.resize(size_t(1) << bitsPerPixel_);
}

Bitmap Bitmap::WithMasks(int width, int height, int bitsPerPixel, const ColorMasks& masks) {
    if (bitsPerPixel == 16 && masks == kMasks555) return Bitmap(width, height, PixelFormat::Bits15);
    if (bitsPerPixel == 16 && masks == kMasks565) return Bitmap(width, height, PixelFormat::Bits16);
    if (bitsPerPixel == 32 && masks == kMasks888) return Bitmap(width, height, PixelFormat::Bits32);
    if (bitsPerPixel != 16 && bitsPerPixel != 32)
        throw std::invalid_argument("Colour masks need 16 or 32 bits per pixel");
    Bitmap bitmap(width, height, bitsPerPixel == 16 ? PixelFormat::Bits16 : PixelFormat::Bits32);
    bitmap.format_ = PixelFormat::Custom;
    bitmap.masks_ = masks;
    return bitmap;
}

void Bitmap::SetPalette(std::vector<PaletteEntry> palette) {
    if (palette.size() > (size_t(1) << std::min(bitsPerPixel_, 8)) || bitsPerPixel_ > 8)
        throw std::invalid_argument("Palette does not fit the pixel format");
    palette_ = std::move(palette);
}

ColorRef Bitmap::PixelColor(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* row = Row(y);
    auto fromPalette = [&](unsigned index) -> ColorRef {
        if (index >= palette_.size()) return 0;
        const PaletteEntry& e = palette_[index];
        return MakeColor(e.red, e.green, e.blue);
    };
    switch (bitsPerPixel_) {
        case 1: return fromPalette((row[x >> 3] >> (7 - (x & 7))) & 1);
        case 4: return fromPalette((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
        case 8: return fromPalette(row[x]);
        case 16: {
            const uint32_t v = uint32_t(row[2 * x]) | (uint32_t(row[2 * x + 1]) << 8);
            return MakeColor(ExpandChannel(v, masks_.red), ExpandChannel(v, masks_.green),
                             ExpandChannel(v, masks_.blue));
        }
        case 24: return MakeColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default: {
            const uint8_t* p = row + 4 * x;
            if (format_ != PixelFormat::Custom) return MakeColor(p[2], p[1], p[0]);
            const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                               (uint32_t(p[3]) << 24);
            return MakeColor(ExpandChannel(v, masks_.red), ExpandChannel(v, masks_.green),
                             ExpandChannel(v, masks_.blue));
        }
    }
}

void Bitmap::ConvertTo(PixelFormat format) {
    if (format == format_ && (format == PixelFormat::Bits24 || format == PixelFormat::Bits32)) return;
    *this = ConvertedTo(format);
}

Bitmap Bitmap::ConvertedTo(PixelFormat format) const {
    if (format != PixelFormat::Bits24 && format != PixelFormat::Bits32)
        throw std::invalid_argument("Bitmaps convert only to 24- or 32-bit colour");
    if (format == format_) return *this;
    Bitmap converted(width_, height_, format);
    const int bytes = format == PixelFormat::Bits24 ? 3 : 4;
    for (int y = 0; y < height_; ++y) {
        uint8_t* out = converted.Row(y);
        for (int x = 0; x < width_; ++x, out += bytes) {
            const ColorRef c = PixelColor(x, y);
            out[0] = uint8_t(c >> 16);
            out[1] = uint8_t(c >> 8);
            out[2] = uint8_t(c);
        }
    }
    return converted;
}

}  // namespace orvane
