#pragma once

// Pictures of four flat quarters, each of its own colour, in every format
// the program reads, for the tests of reduced pictures: a reduction keeps
// each quarter's colour away from the lines between them.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/bmp_codec.h"
#include "image/upright_picture.h"
#include "support/exif_segment_builder.h"
#include "support/jpeg_test_encoder.h"
#include "support/png_test_encoder.h"
#include "support/webp_test_encoder.h"

namespace orvane::test {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Top left, top right, bottom left, bottom right, as stored.
inline const Rgb kQuarterColors[4] = {{200, 40, 40}, {40, 180, 60}, {50, 60, 200}, {230, 230, 230}};

inline Rgb QuarterColorAt(int x, int y, int width, int height) {
    return kQuarterColors[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
}

inline RgbaPicture QuarterRgba(int width, int height, uint8_t alpha = 255) {
    RgbaPicture picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb color = QuarterColorAt(x, y, width, height);
            uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = uint8_t(color.red), pixel[1] = uint8_t(color.green), pixel[2] = uint8_t(color.blue);
            pixel[3] = alpha;
        }
    return picture;
}

enum class QuarterFormat { Jpeg, GreyJpeg, ProgressiveJpeg, Png, InterlacedPng, Bmp, LossyWebp, LosslessWebp,
                           HalfTransparentWebp };

// The file of a quarter picture; a JPEG with an Exif orientation when
// `orientation` is not 1.
inline std::vector<uint8_t> QuarterFile(QuarterFormat format, int width, int height, int orientation = 1) {
    const RgbaPicture rgba = QuarterRgba(width, height);
    switch (format) {
        case QuarterFormat::Jpeg:
        case QuarterFormat::ProgressiveJpeg: {
            JpegPicture picture{width, height, JCS_RGB, rgba.Rgb()};
            std::vector<uint8_t> file =
                EncodeJpeg(picture, {.quality = 95, .progressive = format == QuarterFormat::ProgressiveJpeg});
            return orientation == 1 ? file : WithApp1(file, OrientationSegment(orientation));
        }
        case QuarterFormat::GreyJpeg: {
            JpegPicture picture = BlankPicture(width, height, JCS_GRAYSCALE);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    picture.samples[size_t(y) * size_t(width) + size_t(x)] =
                        uint8_t(QuarterColorAt(x, y, width, height).green);
            return EncodeJpeg(picture, {.quality = 95});
        }
        case QuarterFormat::Png:
        case QuarterFormat::InterlacedPng: {
            PngPicture picture;
            picture.width = width;
            picture.height = height;
            picture.interlaced = format == QuarterFormat::InterlacedPng;
            for (uint8_t sample : rgba.Rgb()) picture.samples.push_back(sample);
            return EncodePng(picture);
        }
        case QuarterFormat::Bmp: {
            Bitmap bitmap(width, height, PixelFormat::Bits24);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const Rgb color = QuarterColorAt(x, y, width, height);
                    uint8_t* pixel = bitmap.Row(y) + size_t(x) * 3;
                    pixel[0] = uint8_t(color.blue), pixel[1] = uint8_t(color.green), pixel[2] = uint8_t(color.red);
                }
            return EncodeBmp(bitmap);
        }
        case QuarterFormat::LossyWebp: return EncodeWebpRgb(rgba, WebpKind::Lossy, 95);
        case QuarterFormat::LosslessWebp: return EncodeWebpRgb(rgba, WebpKind::Lossless);
        case QuarterFormat::HalfTransparentWebp:
            return EncodeWebpRgba(QuarterRgba(width, height, 128), WebpKind::Lossless);
    }
    std::abort();
}

inline std::string ExtensionOf(QuarterFormat format) {
    switch (format) {
        case QuarterFormat::Png:
        case QuarterFormat::InterlacedPng: return ".png";
        case QuarterFormat::Bmp: return ".bmp";
        case QuarterFormat::LossyWebp:
        case QuarterFormat::LosslessWebp:
        case QuarterFormat::HalfTransparentWebp: return ".webp";
        default: return ".jpg";
    }
}

// The mean colour of one quarter of a Bits24 bitmap (0 top left .. 3
// bottom right), a pixel in from the lines between quarters where the
// quarters are large enough.
inline Rgb MeanOfQuarter(const Bitmap& bitmap, int quarter) {
    const int halfWidth = bitmap.Width() / 2;
    const int halfHeight = bitmap.Height() / 2;
    const int margin = halfWidth > 4 && halfHeight > 4 ? 1 : 0;
    const int left = quarter % 2 ? halfWidth + margin : 0;
    const int right = quarter % 2 ? bitmap.Width() : halfWidth - margin;
    const int top = quarter >= 2 ? halfHeight + margin : 0;
    const int bottom = quarter >= 2 ? bitmap.Height() : halfHeight - margin;
    long sums[3] = {0, 0, 0};
    long count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++count)
            for (int c = 0; c < 3; ++c) sums[c] += bitmap.Row(y)[size_t(x) * 3 + size_t(c)];
    if (count == 0) return {};
    return {int(sums[2] / count), int(sums[1] / count), int(sums[0] / count)};
}

// The quarter colours of the picture seen upright: where each stored
// quarter goes under `orientation`.
inline std::vector<Rgb> UprightQuarterColors(int orientation) {
    Bitmap stored(2, 2, PixelFormat::Bits8);
    for (int q = 0; q < 4; ++q) stored.Row(q / 2)[q % 2] = uint8_t(q);
    const Bitmap upright = UprightPicture(stored, Orientation(orientation));
    std::vector<Rgb> colors;
    for (int q = 0; q < 4; ++q) colors.push_back(kQuarterColors[upright.Row(q / 2)[q % 2]]);
    return colors;
}

}  // namespace orvane::test
