#pragma once

// Builds PNG files in memory with libpng's own encoder, for tests. Any
// libpng error ends the test program with libpng's message.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace orvane::test {

// A picture as stored in a PNG file: `samples` holds each pixel's samples
// in file order (grey; grey, alpha; index; red, green, blue; red, green,
// blue, alpha), one value of `bitDepth` bits each, rows top first.
struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    // tRNS: one alpha per palette entry, or the one transparent grey or
    // red, green, blue value of a picture without an alpha channel.
    std::vector<uint8_t> paletteAlpha;
    bool hasTransparentColour = false;
    png_color_16 transparentColour{};
    std::vector<uint16_t> samples;

    int Channels() const {
        switch (colorType) {
            case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
            case PNG_COLOR_TYPE_RGB: return 3;
            case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
            default: return 1;
        }
    }
    const uint16_t* Pixel(int x, int y) const { return samples.data() + (size_t(y) * width + x) * Channels(); }
};

[[noreturn]] inline void EndOnPngError(png_structp, png_const_charp message) {
    std::fprintf(stderr, "libpng error while encoding a test picture: %s\n", message);
    std::abort();
}

inline void AppendToVector(png_structp png, png_bytep data, size_t size) {
    auto& file = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    file.insert(file.end(), data, data + size);
}

inline std::vector<uint8_t> EncodePng(const PngPicture& picture) {
    std::vector<uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, EndOnPngError, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, AppendToVector, nullptr);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.bitDepth,
                 picture.colorType, picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
        png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
    if (!picture.paletteAlpha.empty())
        png_set_tRNS(png, info, picture.paletteAlpha.data(), int(picture.paletteAlpha.size()), nullptr);
    if (picture.hasTransparentColour) png_set_tRNS(png, info, nullptr, 0, &picture.transparentColour);
    png_write_info(png, info);
    // Samples under 8 bits are given one a byte and packed by libpng.
    if (picture.bitDepth < 8) png_set_packing(png);

    const int samplesPerRow = picture.width * picture.Channels();
    std::vector<uint8_t> row(size_t(samplesPerRow) * 2);
    for (int pass = 0, passes = png_set_interlace_handling(png); pass < passes; ++pass)
        for (int y = 0; y < picture.height; ++y) {
            const uint16_t* samples = picture.Pixel(0, y);
            for (int i = 0; i < samplesPerRow; ++i) {
                if (picture.bitDepth == 16) {
                    row[size_t(i) * 2] = uint8_t(samples[i] >> 8);
                    row[size_t(i) * 2 + 1] = uint8_t(samples[i]);
                } else {
                    row[size_t(i)] = uint8_t(samples[i]);
                }
            }
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

// A PNG file's chunk rewritten: `change` edits the chunk's data (after its
// length and type), and its CRC is computed anew so that only the change
// is wrong. The chunk is found by its type; the file must hold it.
template <typename Change>
std::vector<uint8_t> WithPngChunkChanged(std::vector<uint8_t> file, const char (&type)[5], Change change) {
    size_t at = 8;
    while (at + 8 <= file.size()) {
        const uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
                                uint32_t(file[at + 2]) << 8 | file[at + 3];
        if (std::equal(type, type + 4, file.begin() + std::ptrdiff_t(at + 4))) {
            uint8_t* data = file.data() + at + 8;
            change(data);
            const uLong crc = crc32(crc32(0, nullptr, 0), file.data() + at + 4, uInt(length + 4));
            for (int i = 0; i < 4; ++i) file[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
            return file;
        }
        at += 12 + length;
    }
    std::fprintf(stderr, "no %s chunk in the test PNG\n", type);
    std::abort();
}

// Writes a 32-bit big-endian number, as PNG headers hold them.
inline void PutBigEndian(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (24 - 8 * i));
}

}  // namespace orvane::test
