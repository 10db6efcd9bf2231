// Thumbnails made from picture files of every format and shape: their size
// keeps the picture's shape within the side asked for, their quarters keep
// the picture's colours, upright as the Exif orientation says; and the
// area average counts the source pixels its edges cut in part.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "image/picture_error.h"
#include "support/picture_files.h"
#include "support/quarter_pictures.h"
#include "thumbnails/area_average.h"
#include "thumbnails/thumbnail.h"
#include "thumbnails/thumbnail_size.h"

namespace orvane {
namespace {

using test::QuarterFormat;

struct ThumbnailCase {
    const char* name;
    QuarterFormat format;
    int width;
    int height;
    int side;
    int orientation;
    int thumbnailWidth;
    int thumbnailHeight;
};

void PrintTo(const ThumbnailCase& c, std::ostream* os) { *os << c.name; }

const ThumbnailCase kCases[] = {
    {"Jpeg24Megapixels", QuarterFormat::Jpeg, 6000, 4000, 128, 1, 128, 85},
    {"JpegReducedOnlyByTwo", QuarterFormat::Jpeg, 300, 200, 128, 1, 128, 85},
    {"JpegVeryWide", QuarterFormat::Jpeg, 6400, 100, 128, 1, 128, 2},
    {"JpegVeryTall", QuarterFormat::Jpeg, 100, 6400, 128, 1, 2, 128},
    {"JpegOfOnePixel", QuarterFormat::Jpeg, 1, 1, 128, 1, 1, 1},
    {"JpegSmallerThanTheSide", QuarterFormat::Jpeg, 100, 60, 128, 1, 100, 60},
    {"GreyJpeg", QuarterFormat::GreyJpeg, 800, 600, 96, 1, 96, 72},
    {"ProgressiveJpeg", QuarterFormat::ProgressiveJpeg, 1600, 1200, 128, 1, 128, 96},
    {"JpegTurnedAQuarterClockwise", QuarterFormat::Jpeg, 800, 600, 128, 6, 96, 128},
    {"JpegTurnedAQuarterAnticlockwise", QuarterFormat::Jpeg, 800, 600, 128, 8, 96, 128},
    {"JpegTurnedHalfATurn", QuarterFormat::Jpeg, 800, 600, 128, 3, 128, 96},
    {"JpegMirrored", QuarterFormat::Jpeg, 800, 600, 128, 2, 128, 96},
    {"JpegTransposed", QuarterFormat::Jpeg, 800, 600, 128, 5, 96, 128},
    {"Png", QuarterFormat::Png, 1000, 750, 128, 1, 128, 96},
    {"PngVeryWide", QuarterFormat::Png, 4000, 20, 128, 1, 128, 1},
    {"PngSmallerThanTheSide", QuarterFormat::Png, 30, 50, 128, 1, 30, 50},
    {"InterlacedPng", QuarterFormat::InterlacedPng, 640, 480, 128, 1, 128, 96},
    {"Bmp", QuarterFormat::Bmp, 500, 250, 128, 1, 128, 64},
    {"BmpOfOnePixel", QuarterFormat::Bmp, 1, 1, 64, 1, 1, 1},
    {"LossyWebp", QuarterFormat::LossyWebp, 640, 480, 128, 1, 128, 96},
    {"LosslessWebpVeryTall", QuarterFormat::LosslessWebp, 60, 3000, 100, 1, 2, 100},
    {"HalfTransparentWebpOverBlack", QuarterFormat::HalfTransparentWebp, 400, 400, 64, 1, 64, 64},
};

class ThumbnailsOfPictures : public test::PictureFilesTest, public ::testing::WithParamInterface<ThumbnailCase> {};

test::Rgb Expected(const ThumbnailCase& c, int quarter) {
    test::Rgb color = test::UprightQuarterColors(c.orientation)[size_t(quarter)];
    if (c.format == QuarterFormat::GreyJpeg) color = {color.green, color.green, color.green};
    if (c.format == QuarterFormat::HalfTransparentWebp)
        color = {color.red * 128 / 255, color.green * 128 / 255, color.blue * 128 / 255};
    return color;
}

TEST_P(ThumbnailsOfPictures, KeepTheShapeAndTheColoursOfTheUprightPicture) {
    const ThumbnailCase& c = GetParam();
    const std::string path =
        Write(std::string("picture") + test::ExtensionOf(c.format), test::QuarterFile(c.format, c.width, c.height, c.orientation));

    const Thumbnail thumbnail = MakeThumbnail(path, c.side);

    const bool swaps = c.orientation >= 5;
    EXPECT_EQ(thumbnail.pictureWidth, swaps ? c.height : c.width);
    EXPECT_EQ(thumbnail.pictureHeight, swaps ? c.width : c.height);
    ASSERT_EQ(thumbnail.bitmap.Format(), PixelFormat::Bits24);
    ASSERT_EQ(thumbnail.bitmap.Width(), c.thumbnailWidth);
    ASSERT_EQ(thumbnail.bitmap.Height(), c.thumbnailHeight);
    // A quarter of a thumbnail of one or two pixels across is the mix of
    // its neighbours: only the flat quarters are compared.
    const bool quartersShow = c.thumbnailWidth >= 8 && c.thumbnailHeight >= 8;
    for (int quarter = 0; quartersShow && quarter < 4; ++quarter) {
        const test::Rgb expected = Expected(c, quarter);
        const test::Rgb mean = test::MeanOfQuarter(thumbnail.bitmap, quarter);
        EXPECT_NEAR(mean.red, expected.red, 10) << "quarter " << quarter;
        EXPECT_NEAR(mean.green, expected.green, 10) << "quarter " << quarter;
        EXPECT_NEAR(mean.blue, expected.blue, 10) << "quarter " << quarter;
    }
    if (c.width == 1 && c.height == 1) {
        // The one pixel is in the bottom right quarter.
        const uint8_t* only = thumbnail.bitmap.Row(0);
        EXPECT_NEAR(only[2], test::kQuarterColors[3].red, 10);
        EXPECT_NEAR(only[0], test::kQuarterColors[3].blue, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ThumbnailsOfPictures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ThumbnailCase>& info) { return info.param.name; });

class ThumbnailsOfFiles : public test::PictureFilesTest {};

TEST_F(ThumbnailsOfFiles, OfAFileThatIsNoPictureRaiseAPictureErrorNamingIt) {
    const std::string damaged = Write("damaged.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    const std::string missing = (folder_ / "missing.png").string();
    for (const std::string& path : {damaged, missing, Write("notes.txt", {1, 2, 3})}) {
        try {
            MakeThumbnail(path, 64);
            ADD_FAILURE() << path << " gave a thumbnail";
        } catch (const PictureError& error) {
            EXPECT_EQ(error.Path(), path);
        }
    }
}

// Three source pixels to two: the middle one falls half in each output
// pixel, which are (2 x 0 + 90) / 3 and (90 + 2 x 180) / 3; the same down
// the picture.
TEST(AreaAverage, CountsTheSourcePixelsItsEdgesCutInPart) {
    const std::vector<PaletteEntry> grey = [] {
        std::vector<PaletteEntry> palette(256);
        for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
        return palette;
    }();
    AreaAverage across(3, 1, PixelFormat::Bits8, grey, 2, 1);
    const uint8_t row[3] = {0, 90, 180};
    across.AddRow(row);
    const Bitmap wide = across.Take();
    EXPECT_EQ(wide.Row(0)[0], 30);
    EXPECT_EQ(wide.Row(0)[3], 150);

    AreaAverage down(1, 3, PixelFormat::Bits8, grey, 1, 2);
    for (uint8_t value : row) down.AddRow(&value);
    const Bitmap tall = down.Take();
    EXPECT_EQ(tall.Row(0)[1], 30);
    EXPECT_EQ(tall.Row(1)[1], 150);
}

TEST(ThumbnailSize, KeepsTheShapeAndTheLargestJpegReductionLeavesAtLeastTheSide) {
    EXPECT_EQ(ThumbnailSizeFor(6000, 4000, 128), (ThumbnailSize{128, 85}));
    EXPECT_EQ(ThumbnailSizeFor(65535, 4, 128), (ThumbnailSize{128, 1}));
    EXPECT_EQ(ThumbnailSizeFor(50, 40, 128), (ThumbnailSize{50, 40}));
    EXPECT_EQ(JpegReductionFor(6000, 4000, 128), 8);
    EXPECT_EQ(JpegReductionFor(1024, 768, 128), 8);
    EXPECT_EQ(JpegReductionFor(1015, 768, 128), 4);
    EXPECT_EQ(JpegReductionFor(300, 200, 128), 2);
    EXPECT_EQ(JpegReductionFor(254, 200, 128), 1);
    EXPECT_EQ(JpegReductionFor(1, 1, 128), 1);
}

}  // namespace
}  // namespace orvane
