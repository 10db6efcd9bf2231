#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/zeroed_memory.h"

namespace orvane {

// Pixel formats of a bitmap. Rows are stored as a Windows DIB stores them
// (each padded to a multiple of 4 bytes), row 0 being the top row, colour
// bytes in blue, green, red order.
enum class PixelFormat {
    Bits1,    // palette
    Bits4,    // palette
    Bits8,    // palette
    Bits15,   // 16 bits per pixel, 5-5-5, top bit unused
    Bits16,   // 16 bits per pixel, 5-6-5
    Bits24,   // blue, green, red
    Bits32,   // blue, green, red, one more byte
    Custom,   // 16 or 32 bits per pixel with other colour masks
    Device,   // the display's own format (depth given when created)
};

struct PaletteEntry {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
    bool operator==(const PaletteEntry&) const = default;
};

// Colour masks of a 16- or 32-bit format.
struct ColorMasks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    bool operator==(const ColorMasks&) const = default;
};

// Colour value: red in bits 0-7, green in 8-15, blue in 16-23.
using ColorRef = uint32_t;

constexpr ColorRef MakeColor(uint8_t red, uint8_t green, uint8_t blue) {
    return ColorRef(red) | (ColorRef(green) << 8) | (ColorRef(blue) << 16);
}

// Upper bound on the pixels of any bitmap, checked before allocating.
inline constexpr uint64_t kMaxBitmapPixels = uint64_t(1) << 28;

class Bitmap {
public:
    Bitmap() = default;
    // A bitmap of the given size and format, every byte zero. `deviceBits`
    // is the depth of a Device bitmap (15, 16, 24 or 32), ignored otherwise.
    // Its pixels cost memory only as rows are written (ZeroedBytes).
    Bitmap(int width, int height, PixelFormat format, int deviceBits = 32);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    PixelFormat Format() const { return format_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    size_t Stride() const { return stride_; }

    uint8_t* Row(int y) { return pixels_.data() + size_t(y) * stride_; }
    const uint8_t* Row(int y) const { return pixels_.data() + size_t(y) * stride_; }
    std::span<const uint8_t> Pixels() const { return pixels_; }

    const std::vector<PaletteEntry>& Palette() const { return palette_; }
    void SetPalette(std::vector<PaletteEntry> palette);

    // Masks of the 15-, 16-bit, Custom and 16-bit Device formats; zero otherwise.
    const ColorMasks& Masks() const { return masks_; }
    // A 16- or 32-bit format given by its masks: the standard masks become
    // Bits15, Bits16 or Bits32, any other masks Custom.
    static Bitmap WithMasks(int width, int height, int bitsPerPixel, const ColorMasks& masks);

    // The colour of one pixel, as a device context reads it.
    ColorRef PixelColor(int x, int y) const;

    // Converts the pixels into Bits24 or Bits32 (fourth byte zero); any
    // other target format is refused with an error.
    void ConvertTo(PixelFormat format);
    // The same conversion into a new bitmap, this one left as it is.
    Bitmap ConvertedTo(PixelFormat format) const;

    bool operator==(const Bitmap&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bits24;
    int bitsPerPixel_ = 24;
    size_t stride_ = 0;
    ColorMasks masks_;
    std::vector<PaletteEntry> palette_;
    ZeroedBytes pixels_;
};

// Bytes per row of a DIB of this width and depth: padded to 4 bytes.
size_t DibStride(int width, int bitsPerPixel);

// The display depth whose Device bitmap has this bitmap's pixels: 15 for
// 5-5-5 pixels (16 bits each), its bits per pixel otherwise.
int DisplayBitsOf(const Bitmap& bitmap);

}  // namespace orvane
