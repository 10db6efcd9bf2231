#include "image/jpeg/jpeg_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/jpeg_test_encoder.h"
#include "base/error.h"

namespace orvane {
namespace {

using test::BlankPicture;
using test::EncodeJpeg;
using test::JpegPicture;
using test::JpegSettings;

struct Rgb {
    uint8_t red, green, blue;
};

// Fills a rectangle of an RGB picture with one colour.
void FillRgb(JpegPicture& picture, int left, int top, int width, int height, Rgb colour) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = colour.red;
            p[1] = colour.green;
            p[2] = colour.blue;
        }
}

// A picture whose every pixel differs from its neighbours, so that a row
// read at the wrong offset shows.
JpegPicture Pattern(int width, int height, J_COLOR_SPACE colorSpace) {
    JpegPicture picture = BlankPicture(width, height, colorSpace);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = uint8_t(x * 15 + y * 3);
            if (colorSpace == JCS_GRAYSCALE) continue;
            p[1] = uint8_t(y * 28);
            p[2] = uint8_t((x + y) * 7);
        }
    return picture;
}

// The pixels as plain libjpeg decodes them with its default settings, rows
// packed, red-green-blue or grey.
std::vector<uint8_t> DecodeWithLibjpeg(const std::vector<uint8_t>& file) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), file.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const size_t rowBytes = size_t(info.output_width) * info.output_components;
    std::vector<uint8_t> pixels(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + info.output_scanline * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

// Offset of the first marker `code` (the byte after 0xFF) in a file.
size_t FindMarker(const std::vector<uint8_t>& file, uint8_t code) {
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == code) return i;
    ADD_FAILURE() << "marker " << int(code) << " not found";
    return 0;
}

// The file with its frame header declaring another size.
std::vector<uint8_t> WithDeclaredSize(std::vector<uint8_t> file, uint16_t width, uint16_t height) {
    const size_t frame = FindMarker(file, 0xC0);
    file[frame + 5] = uint8_t(height >> 8);
    file[frame + 6] = uint8_t(height);
    file[frame + 7] = uint8_t(width >> 8);
    file[frame + 8] = uint8_t(width);
    return file;
}

std::vector<uint8_t> Prefix(const std::vector<uint8_t>& file, size_t size) {
    return {file.begin(), file.begin() + std::min(size, file.size())};
}

// The bytes with an end-of-image marker after them.
std::vector<uint8_t> WithEnd(std::vector<uint8_t> file) {
    file.insert(file.end(), {0xFF, 0xD9});
    return file;
}

void ExpectColourNear(const Bitmap& bitmap, int x, int y, Rgb expected, int tolerance) {
    SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
    const uint8_t* p = bitmap.Row(y) + 3 * x;
    EXPECT_NEAR(p[0], expected.blue, tolerance);
    EXPECT_NEAR(p[1], expected.green, tolerance);
    EXPECT_NEAR(p[2], expected.red, tolerance);
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kBlack{0, 0, 0};

TEST(JpegDecoding, ColourPicturesComeOutAsBlueGreenRedRowsTopRowFirst) {
    // Top half red, green, blue; bottom half white, grey, black; every area
    // whole 8 x 8 blocks so that quality 100 gives the colours back closely.
    JpegPicture picture = BlankPicture(48, 32, JCS_RGB);
    const Rgb areas[2][3] = {{kRed, kGreen, kBlue}, {kWhite, kGrey, kBlack}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) FillRgb(picture, column * 16, row * 16, 16, 16, areas[row][column]);

    struct Case {
        const char* name;
        JpegSettings settings;
    };
    const Case cases[] = {
        {"stored as YCbCr", {}},
        {"stored as RGB", {.stored = JCS_RGB}},
        {"stored as YCbCr, progressive", {.progressive = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap bitmap = DecodeJpeg(EncodeJpeg(picture, c.settings));
        ASSERT_EQ(bitmap.Format(), PixelFormat::Bits24);
        ASSERT_EQ(bitmap.Width(), 48);
        ASSERT_EQ(bitmap.Height(), 32);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{15, 15}, std::pair{7, 8}})
                    ExpectColourNear(bitmap, column * 16 + dx, row * 16 + dy, areas[row][column], 2);
    }
}

TEST(JpegDecoding, GreyscalePicturesComeOutAsEightBitsWithAGreyPalette) {
    JpegPicture picture = BlankPicture(32, 16, JCS_GRAYSCALE);
    // Solid 8 x 8 blocks of different greys.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) *picture.Pixel(x, y) = uint8_t(30 * (x / 8) + 100 * (y / 8) + 5);

    const Bitmap bitmap = DecodeJpeg(EncodeJpeg(picture));
    ASSERT_EQ(bitmap.Format(), PixelFormat::Bits8);
    ASSERT_EQ(bitmap.Width(), 32);
    ASSERT_EQ(bitmap.Height(), 16);
    ASSERT_EQ(bitmap.Palette().size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const uint8_t v = uint8_t(i);
        EXPECT_EQ(bitmap.Palette()[i], (PaletteEntry{v, v, v, 0})) << "palette entry " << i;
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_NEAR(bitmap.Row(y)[x], *picture.Pixel(x, y), 1) << x << ", " << y;
}

TEST(JpegDecoding, CmykPicturesBecomeRgbWithOrWithoutAdobesInvertedInk) {
    // Ink amounts (0 = none) and the colour each should give.
    struct Ink {
        uint8_t cyan, magenta, yellow, black;
        Rgb expected;
    };
    const Ink inks[] = {
        {0, 255, 255, 0, kRed},
        {255, 0, 255, 0, kGreen},
        {255, 255, 0, 0, kBlue},
        {0, 0, 0, 0, kWhite},
        {0, 0, 0, 255, kBlack},
        // R = (255 - C)(255 - K) / 255 rounded: 204 x 153 / 255 = 122.4,
        // 153 x 153 / 255 = 91.8, 255 x 153 / 255 = 153.
        {51, 102, 0, 102, {122, 92, 153}},
        {0, 0, 0, 128, {127, 127, 127}},
    };
    constexpr int kCount = int(std::size(inks));

    struct Case {
        const char* name;
        JpegSettings settings;
        bool inverted;  // whether the samples are stored as 255 - ink
        int tolerance;  // solid blocks of CMYK come back exactly at quality 100
    };
    const Case cases[] = {
        {"CMYK with an Adobe marker", {.stored = JCS_CMYK, .adobeMarker = true}, true, 0},
        {"CMYK without an Adobe marker", {.stored = JCS_CMYK, .adobeMarker = false}, false, 0},
        {"YCCK (always with an Adobe marker)", {.stored = JCS_YCCK}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JpegPicture picture = BlankPicture(8 * kCount, 8, JCS_CMYK);
        for (int i = 0; i < kCount; ++i)
            for (int y = 0; y < 8; ++y)
                for (int x = 8 * i; x < 8 * i + 8; ++x) {
                    const Ink& ink = inks[i];
                    const uint8_t values[4] = {ink.cyan, ink.magenta, ink.yellow, ink.black};
                    for (int k = 0; k < 4; ++k)
                        picture.Pixel(x, y)[k] = c.inverted ? uint8_t(255 - values[k]) : values[k];
                }
        const Bitmap bitmap = DecodeJpeg(EncodeJpeg(picture, c.settings));
        ASSERT_EQ(bitmap.Format(), PixelFormat::Bits24);
        ASSERT_EQ(bitmap.Width(), 8 * kCount);
        ASSERT_EQ(bitmap.Height(), 8);
        for (int i = 0; i < kCount; ++i) {
            ExpectColourNear(bitmap, 8 * i, 0, inks[i].expected, c.tolerance);
            ExpectColourNear(bitmap, 8 * i + 7, 7, inks[i].expected, c.tolerance);
        }
    }
}

TEST(JpegDecoding, OddSizesKeepTheRowPaddingAndGiveLibjpegsDefaultPixels) {
    struct Case {
        const char* name;
        int width, height;
        J_COLOR_SPACE colorSpace;
        JpegSettings settings;
    };
    const Case cases[] = {
        {"1 x 1 colour", 1, 1, JCS_RGB, {}},
        {"1 x 1 grey", 1, 1, JCS_GRAYSCALE, {}},
        {"17 x 9 colour, 4:2:0", 17, 9, JCS_RGB, {.quality = 90, .subsample = true}},
        {"17 x 9 grey", 17, 9, JCS_GRAYSCALE, {.quality = 90}},
        {"5 x 3 colour, 4:2:0, progressive", 5, 3, JCS_RGB, {.subsample = true, .progressive = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = EncodeJpeg(Pattern(c.width, c.height, c.colorSpace), c.settings);
        const Bitmap bitmap = DecodeJpeg(file);
        ASSERT_EQ(bitmap.Width(), c.width);
        ASSERT_EQ(bitmap.Height(), c.height);
        const int components = c.colorSpace == JCS_GRAYSCALE ? 1 : 3;
        ASSERT_EQ(bitmap.BitsPerPixel(), 8 * components);
        ASSERT_EQ(bitmap.Stride(), DibStride(c.width, 8 * components));

        // The same pixels as libjpeg's own decoding (accurate integer
        // transform, smooth chroma upsampling), colour bytes reversed.
        const std::vector<uint8_t> expected = DecodeWithLibjpeg(file);
        const size_t rowBytes = size_t(c.width) * components;
        for (int y = 0; y < c.height; ++y) {
            const uint8_t* row = bitmap.Row(y);
            const uint8_t* wanted = expected.data() + y * rowBytes;
            for (size_t i = 0; i < rowBytes; ++i) {
                const size_t source = components == 1 ? i : i - i % 3 + (2 - i % 3);
                ASSERT_EQ(row[i], wanted[source]) << "row " << y << ", byte " << i;
            }
            for (size_t i = rowBytes; i < bitmap.Stride(); ++i) ASSERT_EQ(row[i], 0) << "padding of row " << y;
        }
    }
}

TEST(JpegDecoding, ProgressiveFileGivesTheSamePixelsAsTheBaselineOne) {
    const JpegPicture picture = Pattern(40, 24, JCS_RGB);
    const std::vector<uint8_t> baseline = EncodeJpeg(picture, {.quality = 85, .subsample = true});
    const std::vector<uint8_t> progressive =
        EncodeJpeg(picture, {.quality = 85, .subsample = true, .progressive = true});
    ASSERT_NE(FindMarker(progressive, 0xC2), 0u);  // really a progressive frame
    EXPECT_EQ(DecodeJpeg(progressive), DecodeJpeg(baseline));
}

TEST(JpegDecoding, StrayBytesBetweenMarkersAreToleratedSilently) {
    const std::vector<uint8_t> clean = EncodeJpeg(Pattern(16, 16, JCS_RGB));
    std::vector<uint8_t> soiled = clean;
    // After the start-of-image marker, before the next marker.
    soiled.insert(soiled.begin() + 2, {0x12, 0x34, 0x56});

    testing::internal::CaptureStderr();
    const Bitmap bitmap = DecodeJpeg(soiled);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(bitmap, DecodeJpeg(clean));
}

TEST(JpegDecoding, BrokenFilesRaiseAnError) {
    const std::vector<uint8_t> baseline = EncodeJpeg(Pattern(64, 64, JCS_RGB), {.quality = 90});
    const std::vector<uint8_t> progressive = EncodeJpeg(Pattern(64, 64, JCS_RGB), {.quality = 90, .progressive = true});
    const size_t scan = FindMarker(baseline, 0xDA);
    const size_t scanData = scan + 2 + (size_t(baseline[scan + 2]) << 8 | baseline[scan + 3]);
    ASSERT_LT(scanData + 100, baseline.size());  // the scan has data to cut into

    std::mt19937 random(7);
    std::vector<uint8_t> noise(2000);
    for (uint8_t& byte : noise) byte = uint8_t(random());
    std::vector<uint8_t> noiseAfterStart = noise;
    noiseAfterStart[0] = 0xFF;
    noiseAfterStart[1] = 0xD8;

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"random bytes", noise},
        {"random bytes after a start-of-image marker", noiseAfterStart},
        {"cut after the start-of-image marker", Prefix(baseline, 2)},
        {"cut inside the header", Prefix(baseline, 30)},
        {"cut where the scan data begins", Prefix(baseline, scanData)},
        {"cut in the middle of the scan", Prefix(baseline, (scanData + baseline.size()) / 2)},
        {"missing only the end-of-image marker", Prefix(baseline, baseline.size() - 2)},
        {"progressive, cut in the middle of the scans", Prefix(progressive, progressive.size() / 2)},
        {"progressive, cut near the end", Prefix(progressive, progressive.size() - 10)},
        // A scan whose data stops at a marker has lost its remaining pixels
        // just as a cut file has: libjpeg only warns and fills them with grey.
        {"cut in the middle of the scan, then an end-of-image marker",
         WithEnd(Prefix(baseline, (scanData + baseline.size()) / 2))},
        {"cut where the scan data begins, then an end-of-image marker", WithEnd(Prefix(baseline, scanData + 4))},
        {"progressive, cut in the middle, then an end-of-image marker",
         WithEnd(Prefix(progressive, progressive.size() / 2))},
        {"declaring width 0", WithDeclaredSize(baseline, 0, 64)},
        {"declaring height 0", WithDeclaredSize(baseline, 64, 0)},
        {"declaring 65535 x 65535 pixels", WithDeclaredSize(baseline, 65535, 65535)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeJpeg(c.file);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("JPEG error: ", 0), 0u) << error.what();
        }
    }
}

TEST(JpegDecoding, PicturesTooLargeForABitmapAreRefusedBeforeDecoding) {
    // Within libjpeg's own limit of 65500 pixels a side, over kMaxBitmapPixels.
    const std::vector<uint8_t> file = EncodeJpeg(Pattern(16, 16, JCS_RGB));
    struct Case {
        uint16_t width, height;
        const char* size;
    };
    const Case cases[] = {
        {65500, 65500, "65500 x 65500"},
        {65500, 4099, "65500 x 4099"},
        {16385, 16384, "16385 x 16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        try {
            DecodeJpeg(WithDeclaredSize(file, c.width, c.height));
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.size), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace orvane
