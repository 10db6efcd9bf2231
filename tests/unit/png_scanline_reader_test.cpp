#include "image/png_scanline_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/picture_files.h"
#include "support/case_names.h"
#include "image/png_codec.h"
#include "base/error.h"
#include "support/png_test_encoder.h"

namespace orvane {
namespace {

using test::ErrorOf;

// A 13 x 11 picture of the given type whose every sample differs from its
// neighbours' (palette pictures with a palette and tRNS of that size).
test::PngPicture Picture(int colorType, int bitDepth, bool interlaced = false) {
    test::PngPicture picture;
    picture.width = 13;
    picture.height = 11;
    picture.colorType = colorType;
    picture.bitDepth = bitDepth;
    picture.interlaced = interlaced;
    const unsigned most = (1u << bitDepth) - 1;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        for (unsigned i = 0; i <= most; ++i) {
            picture.palette.push_back({uint8_t(i * 41), uint8_t(255 - i * 7), uint8_t(i * 13 + 9)});
            picture.paletteAlpha.push_back(uint8_t(i * 97));
        }
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int channel = 0; channel < picture.Channels(); ++channel)
                picture.samples.push_back(uint16_t(unsigned(x * 2917 + y * 611 + channel * 7919) % (most + 1)));
    return picture;
}

// The rows as the scan-line reader gives them, `step` rows at a time, in a
// bitmap laid out as DecodePng's.
Bitmap ReadByRows(const std::vector<uint8_t>& file, int step) {
    PngScanlineReader reader(file);
    reader.ReadHeader();
    reader.Start();
    Bitmap bitmap(reader.Width(), reader.Height(), reader.Format());
    std::vector<uint8_t*> rows;
    while (reader.NextRow() < reader.Height()) {
        const int count = std::min(step, reader.Height() - reader.NextRow());
        rows.clear();
        for (int i = 0; i < count; ++i) rows.push_back(bitmap.Row(reader.NextRow() + i));
        reader.ReadRows(rows.data(), count);
    }
    reader.Finish();
    return bitmap;
}

struct RowCase {
    std::string name;
    int colorType;
    int bitDepth;
};

class PngRowsReadByRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(PngRowsReadByRows, AreThoseOfTheWholePictureWhateverTheRowsReadAtATime) {
    const std::vector<uint8_t> file = test::EncodePng(Picture(GetParam().colorType, GetParam().bitDepth));
    const Bitmap whole = DecodePng(file);
    for (const int step : {1, 3, 11}) EXPECT_TRUE(ReadByRows(file, step) == whole) << step << " rows at a time";
}

INSTANTIATE_TEST_SUITE_P(Table, PngRowsReadByRows,
                         ::testing::Values(RowCase{"Grey1", PNG_COLOR_TYPE_GRAY, 1},
                                           RowCase{"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
                                           RowCase{"Palette4WithAlphas", PNG_COLOR_TYPE_PALETTE, 4},
                                           RowCase{"Rgb16", PNG_COLOR_TYPE_RGB, 16},
                                           RowCase{"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8}),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return test::CaseName(info.param.name); });

TEST(PngScanlineReader, RefusesAnInterlacedPictureWhenStarting) {
    const std::vector<uint8_t> file = test::EncodePng(Picture(PNG_COLOR_TYPE_RGB, 8, true));
    PngScanlineReader reader(file);
    reader.ReadHeader();
    EXPECT_TRUE(reader.Interlaced());
    EXPECT_EQ(ErrorOf([&] { reader.Start(); }), "PNG error: an interlaced picture is not read row by row");
}

TEST(PngScanlineReader, RefusesATooLargePictureAtItsHeader) {
    const std::vector<uint8_t> file =
        test::WithPngChunkChanged(test::EncodePng(Picture(PNG_COLOR_TYPE_RGB, 8)), "IHDR", [](uint8_t* data) {
            test::PutBigEndian(data, 16385);
            test::PutBigEndian(data + 4, 16384);
        });
    PngScanlineReader reader(file);
    EXPECT_EQ(ErrorOf([&] { reader.ReadHeader(); }), "PNG error: a picture of 16385 x 16384 pixels is too large");
}

TEST(PngScanlineReader, RefusesReadingPastTheLastRow) {
    const std::vector<uint8_t> file = test::EncodePng(Picture(PNG_COLOR_TYPE_RGB, 8));
    PngScanlineReader reader(file);
    reader.ReadHeader();
    reader.Start();
    std::vector<uint8_t> row(reader.RowBytes());
    std::vector<uint8_t*> rows(12, row.data());
    EXPECT_EQ(ErrorOf([&] { reader.ReadRows(rows.data(), 12); }), "PNG error: reading past the last row");
    EXPECT_EQ(reader.NextRow(), 0);
}

// Cut in its image data, a file fails at a row; cut after it, at Finish.
TEST(PngScanlineReader, RaisesTheWholeDecodersErrorForATruncatedFile) {
    const std::vector<uint8_t> file = test::EncodePng(Picture(PNG_COLOR_TYPE_RGB_ALPHA, 8));
    for (const size_t kept : {file.size() / 2, file.size() - 12}) {
        const std::vector<uint8_t> cut(file.begin(), file.begin() + std::ptrdiff_t(kept));
        EXPECT_EQ(ErrorOf([&] { ReadByRows(cut, 2); }), ErrorOf([&] { DecodePng(cut); })) << kept;
        EXPECT_NE(ErrorOf([&] { ReadByRows(cut, 2); }), "no error") << kept;
    }
}

}  // namespace
}  // namespace orvane
