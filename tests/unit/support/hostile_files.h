#pragma once

// Small crafted picture files whose headers claim far more than they hold,
// or which hold pictures at the edges of the sizes taken. Each must be
// refused, or composed, at a cost in proportion to what the file holds.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/bmp_file_builder.h"
#include "support/exif_segment_builder.h"
#include "support/jpeg_test_encoder.h"
#include "support/png_test_encoder.h"
#include "support/webp_test_encoder.h"

namespace orvane::test {

enum class HostileOutcome { Refused, Composed };

struct HostileFile {
    std::string name;
    std::string fileName;
    std::vector<uint8_t> bytes;
    HostileOutcome outcome;
    // The most memory composing it for a 1920 x 1080 screen may take at its
    // peak, on any number of threads: about twice what it takes, in MB.
    double mostMegabytes = 16;
};

inline std::vector<uint8_t> Cut(std::vector<uint8_t> file, size_t size) {
    file.resize(std::min(file.size(), size));
    return file;
}

// The offset of the first 0xFF `marker` of a JPEG file.
inline size_t JpegMarkerAt(const std::vector<uint8_t>& file, uint8_t marker) {
    for (size_t i = 2; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == marker) return i;
    return file.size();
}

// The JPEG with the frame header `frameMarker` declaring another size and
// the file cut `scanBytes` after the start of its first scan.
inline std::vector<uint8_t> JpegDeclaring(std::vector<uint8_t> file, uint8_t frameMarker, uint16_t width,
                                          uint16_t height, size_t scanBytes) {
    const size_t frame = JpegMarkerAt(file, frameMarker);
    file[frame + 5] = uint8_t(height >> 8);
    file[frame + 6] = uint8_t(height);
    file[frame + 7] = uint8_t(width >> 8);
    file[frame + 8] = uint8_t(width);
    return Cut(std::move(file), JpegMarkerAt(file, 0xDA) + scanBytes);
}

inline JpegPicture NoisyJpegPicture(J_COLOR_SPACE colorSpace) {
    JpegPicture picture = BlankPicture(64, 48, colorSpace);
    for (size_t i = 0; i < picture.samples.size(); ++i) picture.samples[i] = uint8_t(i * 7 + i / 13);
    return picture;
}

inline PngPicture GreyPng(int width, int height, int colorType = PNG_COLOR_TYPE_GRAY, bool interlaced = false) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = colorType;
    picture.interlaced = interlaced;
    const size_t samples = size_t(width) * size_t(height) * size_t(picture.Channels());
    for (size_t i = 0; i < samples; ++i) picture.samples.push_back(uint16_t(i * 5 % 251));
    return picture;
}

inline std::vector<uint8_t> PngDeclaring(const PngPicture& picture, uint32_t width, uint32_t height) {
    return WithPngChunkChanged(EncodePng(picture), "IHDR", [&](uint8_t* data) {
        PutBigEndian(data, width);
        PutBigEndian(data + 4, height);
    });
}

inline RgbaPicture NoisyRgba(int width, int height) {
    RgbaPicture picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = uint8_t(i * 3 + i / 17);
    return picture;
}

// A lossless WebP whose header (14 bits each of width - 1 and height - 1
// after the signature byte) declares another size, cut to `size` bytes.
inline std::vector<uint8_t> LosslessWebpDeclaring(uint32_t width, uint32_t height, size_t size) {
    std::vector<uint8_t> file = EncodeWebpRgba(NoisyRgba(64, 48), WebpKind::Lossless);
    const size_t header = 21;  // RIFF, size, WEBP, VP8L, size, signature
    uint32_t bits = uint32_t(file[header]) | uint32_t(file[header + 1]) << 8 | uint32_t(file[header + 2]) << 16 |
                    uint32_t(file[header + 3]) << 24;
    bits = (bits & ~0x0FFFFFFFu) | (width - 1) | ((height - 1) << 14);
    for (int i = 0; i < 4; ++i) file[header + size_t(i)] = uint8_t(bits >> (8 * i));
    return Cut(std::move(file), size);
}

// A lossy WebP (no extended header) whose key frame declares another size.
inline std::vector<uint8_t> LossyWebpDeclaring(uint16_t width, uint16_t height, size_t size) {
    std::vector<uint8_t> file = EncodeWebpRgb(NoisyRgba(64, 48), WebpKind::Lossy);
    const size_t frame = 26;  // RIFF, size, WEBP, "VP8 ", size, frame tag, start code
    file[frame] = uint8_t(width);
    file[frame + 1] = uint8_t(width >> 8);
    file[frame + 2] = uint8_t(height);
    file[frame + 3] = uint8_t(height >> 8);
    return Cut(std::move(file), size);
}

// An 8-bit PNG of a gradient written a row at a time, so that a picture
// far larger than the memory of a test is never held.
inline void WriteGradientPng(const std::string& path, int width, int height, int colorType, bool interlaced) {
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, EndOnPngError, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!file || !info) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    std::vector<uint8_t> row(size_t(width) * size_t(channels));
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) {
            for (size_t x = 0; x < size_t(width); ++x)
                std::fill_n(row.begin() + std::ptrdiff_t(x * size_t(channels)), channels, uint8_t((x + size_t(y)) >> 7));
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// An 8-bit run-length BMP of a grey palette: each row in runs of 255
// pixels at most and an end of line, or, with no rows, only its end.
inline std::vector<uint8_t> RleBmp(int width, int height, bool withRows) {
    std::vector<uint8_t> data;
    for (int y = 0; withRows && y < height; ++y) {
        for (int left = width; left > 0; left -= 255) data.insert(data.end(), {uint8_t(std::min(left, 255)), uint8_t(y)});
        data.insert(data.end(), {0, 0});
    }
    data.insert(data.end(), {0, 1});
    std::vector<PaletteEntry> palette(256);
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    return BmpFileBuilder().Size(width, height).BitCount(8).Compression(1).Palette(palette).Pixels(data).Build();
}

inline std::vector<HostileFile> HostileFiles() {
    using enum HostileOutcome;
    const std::vector<uint8_t> baseline = EncodeJpeg(NoisyJpegPicture(JCS_RGB), {.quality = 90});
    const std::vector<uint8_t> progressive =
        EncodeJpeg(NoisyJpegPicture(JCS_RGB), {.quality = 90, .subsample = true, .progressive = true});
    const std::vector<uint8_t> turned = WithApp1(baseline, OrientationSegment(6));
    const PngPicture smallPng = GreyPng(64, 48, PNG_COLOR_TYPE_RGB_ALPHA);
    return {
        {"PngOf16777216x16", "wide.png", PngDeclaring(smallPng, 16777216, 16), Refused},
        {"PngOf268435456x1", "line.png", PngDeclaring(smallPng, 268435456, 1), Refused},
        {"PngOf1x1048576", "tall.png", PngDeclaring(GreyPng(1, 64), 1, 1048576), Refused},
        {"PngOf65535x4096WithTheRowsOf64x48", "big.png", PngDeclaring(smallPng, 65535, 4096), Refused, 64},
        {"InterlacedPngOf16384x16384WithTheRowsOf64x48", "interlaced.png",
         PngDeclaring(GreyPng(64, 48, PNG_COLOR_TYPE_RGB_ALPHA, true), 16384, 16384), Refused},
        {"PngOf32768x1", "line.png", EncodePng(GreyPng(32768, 1)), Refused},
        {"PngOf16384x1", "widest-line.png", EncodePng(GreyPng(16384, 1)), Composed, 256},
        {"PngOf4x65535", "thread.png", EncodePng(GreyPng(4, 65535)), Refused},
        {"PngOf65535x4", "widest.png", EncodePng(GreyPng(65535, 4)), Composed, 256},
        {"PngOf64x4096", "tallest.png", EncodePng(GreyPng(64, 4096)), Composed, 32},
        {"InterlacedPngOf64x4096", "thin-interlaced.png",
         EncodePng(GreyPng(64, 4096, PNG_COLOR_TYPE_GRAY, true)), Composed, 256},
        {"RunLengthBmpOf16384x16384EndingAtOnce", "rle.bmp", RleBmp(16384, 16384, false), Refused},
        {"RunLengthBmpOf4096x4096InRuns", "runs.bmp", RleBmp(4096, 4096, true), Composed, 192},
        {"LosslessWebpHeaderOf16383x16383", "lossless.webp", LosslessWebpDeclaring(16383, 16383, 30), Refused},
        {"LosslessWebpOf16383x16383WithTheDataOf64x48", "lossless-data.webp",
         LosslessWebpDeclaring(16383, 16383, 1u << 20), Refused},
        {"LossyWebpOf16383x16383Cut", "lossy.webp", LossyWebpDeclaring(16383, 16383, 40), Refused},
        {"LossyWebpOf16383x16383WithTheDataOf64x48", "lossy-data.webp", LossyWebpDeclaring(16383, 16383, 1u << 20),
         Refused},
        {"TurnedJpegOf16384x16384Cut", "turned.jpg", JpegDeclaring(turned, 0xC0, 16384, 16384, 20), Refused},
        {"TurnedJpegOf16384x16384WithTheDataOf64x48", "turned-data.jpg",
         JpegDeclaring(turned, 0xC0, 16384, 16384, 1u << 20), Refused},
        {"JpegOf65500x4096WithTheDataOf64x48", "big.jpg", JpegDeclaring(baseline, 0xC0, 65500, 4096, 1u << 20),
         Refused, 64},
        {"ProgressiveJpegOf16384x16384Cut", "progressive.jpg",
         JpegDeclaring(progressive, 0xC2, 16384, 16384, 40), Refused},
        {"ProgressiveJpegOf16384x16384WithTheScansOf64x48", "progressive-data.jpg",
         JpegDeclaring(progressive, 0xC2, 16384, 16384, 1u << 20), Refused},
    };
}

}  // namespace orvane::test
