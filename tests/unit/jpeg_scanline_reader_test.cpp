#include "image/jpeg/jpeg_scanline_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/picture_files.h"
#include "support/jpeg_test_encoder.h"
#include "base/error.h"
#include "base/file_io.h"
#include "image/jpeg/jpeg_codec.h"

namespace orvane {
namespace {

using test::ErrorOf;

using test::BlankPicture;
using test::EncodeJpeg;
using test::JpegPicture;

JpegPicture Pattern(int width, int height, J_COLOR_SPACE colorSpace) {
    JpegPicture picture = BlankPicture(width, height, colorSpace);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < picture.Components(); ++c) picture.Pixel(x, y)[c] = uint8_t(x * (7 + c) + y * (3 + 2 * c));
    return picture;
}

// Reads the whole picture `step` rows at a time into a bitmap like the
// decoder's.
Bitmap ReadInSteps(JpegScanlineReader reader, int step) {
    reader.ReadHeader();
    reader.Start();
    Bitmap bitmap = reader.MakeBitmap();
    while (reader.NextRow() < reader.Height()) {
        const int count = std::min(step, reader.Height() - reader.NextRow());
        std::vector<uint8_t*> rows;
        for (int i = 0; i < count; ++i) rows.push_back(bitmap.Row(reader.NextRow() + i));
        reader.ReadRows(rows.data(), count);
    }
    reader.Finish();
    return bitmap;
}

Bitmap ReadInSteps(const std::vector<uint8_t>& file, int step) { return ReadInSteps(JpegScanlineReader(file), step); }

TEST(JpegScanlineReader, GivesTheDecodersRowsForEveryKindOfPictureWhateverTheStep) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"colour", EncodeJpeg(Pattern(37, 29, JCS_RGB), {.quality = 90})},
        {"colour 4:2:0", EncodeJpeg(Pattern(37, 29, JCS_RGB), {.quality = 90, .subsample = true})},
        {"progressive", EncodeJpeg(Pattern(40, 33, JCS_RGB), {.quality = 90, .progressive = true})},
        {"greyscale", EncodeJpeg(Pattern(37, 29, JCS_GRAYSCALE), {.quality = 90})},
        {"Adobe CMYK", EncodeJpeg(Pattern(21, 17, JCS_CMYK), {.quality = 90})},
        {"plain CMYK", EncodeJpeg(Pattern(21, 17, JCS_CMYK), {.quality = 90, .adobeMarker = false})},
    };
    for (const Case& c : cases) {
        const Bitmap expected = DecodeJpeg(c.file);
        for (int step : {1, 2, 5, 16, 1000}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(step) + " rows at a time");
            EXPECT_TRUE(ReadInSteps(c.file, step) == expected);
        }
    }
}

// The rows at a reduced scale, read a few at a time, into a bitmap of the
// reduced size.
Bitmap ReadScaled(const std::vector<uint8_t>& file, int denominator, int threads) {
    JpegScanlineReader reader(file);
    reader.SetScanThreads(threads);
    reader.ReadHeader();
    reader.SetScale(denominator);
    reader.Start();
    Bitmap bitmap(reader.Width(), reader.Height(), reader.Format());
    std::vector<uint8_t*> rows;
    for (int y = 0; y < reader.Height(); ++y) rows.push_back(bitmap.Row(y));
    for (int y = 0; y < reader.Height(); y += 3) reader.ReadRows(rows.data() + y, std::min(3, reader.Height() - y));
    reader.Finish();
    return bitmap;
}

// libjpeg's reduced transform: each side divided and rounded up, the
// colours those of the full picture, and the same rows whether a
// progressive file's scans are decoded by our threads or by libjpeg.
TEST(JpegScanlineReader, GivesTheRowsAtAReducedScale) {
    JpegPicture flat = BlankPicture(101, 67, JCS_RGB);
    for (size_t i = 0; i < flat.samples.size(); i += 3) flat.samples[i] = 200, flat.samples[i + 1] = 100;
    const std::vector<uint8_t> files[] = {
        EncodeJpeg(flat, {.quality = 95}),
        EncodeJpeg(flat, {.quality = 95, .subsample = true, .progressive = true}),
        EncodeJpeg(Pattern(101, 67, JCS_GRAYSCALE), {.quality = 95}),
        EncodeJpeg(Pattern(101, 67, JCS_CMYK), {.quality = 95}),
    };
    for (const std::vector<uint8_t>& file : files)
        for (int denominator : {1, 2, 4, 8}) {
            SCOPED_TRACE(std::to_string(file.size()) + " bytes at 1/" + std::to_string(denominator));
            const Bitmap alone = ReadScaled(file, denominator, 1);
            EXPECT_EQ(alone.Width(), (101 + denominator - 1) / denominator);
            EXPECT_EQ(alone.Height(), (67 + denominator - 1) / denominator);
            EXPECT_TRUE(ReadScaled(file, denominator, 3) == alone);
        }
    const Bitmap reduced = ReadScaled(files[0], 8, 1);
    for (int y = 0; y < reduced.Height(); ++y) {
        EXPECT_NEAR(reduced.PixelColor(reduced.Width() / 2, y) & 0xFF, 200, 3);
        EXPECT_NEAR(reduced.PixelColor(reduced.Width() / 2, y) >> 8 & 0xFF, 100, 3);
    }
    EXPECT_NE(ErrorOf([&] { ReadScaled(files[0], 3, 1); }), "no error");
}

TEST(JpegScanlineReader, RefusesWhatTheDecoderRefusesWithItsMessage) {
    const std::vector<uint8_t> file = EncodeJpeg(Pattern(64, 64, JCS_RGB), {.quality = 90});
    std::vector<uint8_t> huge = file;
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;  // 65535 x 65535
            break;
        }
    const std::vector<std::vector<uint8_t>> broken = {
        {},
        {file.begin(), file.begin() + 30},
        {file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2)},
        {file.begin(), file.end() - 2},
        huge,
    };
    for (const std::vector<uint8_t>& bytes : broken) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        const std::string expected = ErrorOf([&] { DecodeJpeg(bytes); });
        EXPECT_EQ(expected.rfind("JPEG error: ", 0), 0u) << expected;
        EXPECT_EQ(ErrorOf([&] { ReadInSteps(bytes, 7); }), expected);
    }
}

TEST(JpegScanlineReader, ReadsAFileBlockByBlockAsTheDecoderReadsItWhole) {
    // Noise compresses badly: the file spans several blocks.
    JpegPicture picture = BlankPicture(400, 300, JCS_RGB);
    uint32_t state = 1;
    for (uint8_t& sample : picture.samples) sample = uint8_t((state = state * 1103515245 + 12345) >> 16);
    const std::vector<uint8_t> file = EncodeJpeg(picture, {.quality = 95, .progressive = true});
    ASSERT_GT(file.size(), size_t(3) << 16);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane-scanline-reader-test";
    std::filesystem::create_directories(folder);
    const std::string whole = (folder / "whole.jpg").string();
    const std::string cut = (folder / "cut.jpg").string();
    std::ofstream(whole, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size() - 1000));

    EXPECT_TRUE(ReadInSteps(JpegScanlineReader::FromFile(whole), 9) == DecodeJpeg(file));
    const std::vector<uint8_t> cutFile(file.begin(), file.end() - 1000);
    EXPECT_EQ(ErrorOf([&] { ReadInSteps(JpegScanlineReader::FromFile(cut), 9); }),
              ErrorOf([&] { DecodeJpeg(cutFile); }));
    const std::string missing = (folder / "missing.jpg").string();
    EXPECT_EQ(ErrorOf([&] { JpegScanlineReader::FromFile(missing); }), ErrorOf([&] { ReadWholeFile(missing); }));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvane
