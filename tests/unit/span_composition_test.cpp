#include "compose/span_composition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "compose/streaming_composition.h"
#include "support/jpeg_test_encoder.h"
#include "support/picture_files.h"
#include "image/bmp_codec.h"
#include "base/error.h"
#include "base/file_io.h"

namespace orvane {
namespace {

// Noisy pixels, so that a region shifted by one pixel differs.
std::vector<uint8_t> NoisyBmp(int width, int height, uint32_t seed) {
    Bitmap picture(width, height, PixelFormat::Bits24);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) picture.Row(y)[x] = uint8_t(30 + (x * 7 + y * 11) % 150 + random() % 70);
    return EncodeBmp(picture);
}

// A palette picture whose index 0 is not black: black around it must not
// be written as index 0.
std::vector<uint8_t> PaletteBmp(int width, int height) {
    Bitmap picture(width, height, PixelFormat::Bits8);
    std::vector<PaletteEntry> palette(256);
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(255 - i), uint8_t(i), uint8_t(128 + i / 2), 0};
    picture.SetPalette(palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.Row(y)[x] = uint8_t((x * 13 + y * 29) % 256);
    return EncodeBmp(picture);
}

std::vector<uint8_t> GreyJpeg(int width, int height) {
    test::JpegPicture picture = test::BlankPicture(width, height, JCS_GRAYSCALE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *picture.Pixel(x, y) = uint8_t(20 + (x * 5 + y * 3) % 200);
    return test::EncodeJpeg(picture, {.quality = 90});
}

struct Options {
    bool highQuality = true;
    bool autoMode = true;
    DisplayMode mode = DisplayMode::Centered;
    bool noBorders = true;
    int displayBits = 32;
};

CompositionRequest RequestWith(const Options& options) {
    CompositionRequest request;
    request.highQuality = options.highQuality;
    request.autoMode = options.autoMode;
    request.mode = options.mode;
    request.size.noBorders = options.noBorders;
    request.displayBits = options.displayBits;
    request.drawPreview = false;
    return request;
}

int FloorHalf(int value) { return int(std::floor(value / 2.0)); }

// The colour the desktop shows at (x, y) of a monitor for a wallpaper laid
// on it in `mode`.
ColorRef ShownOnMonitor(const Bitmap& wallpaper, DisplayMode mode, const Monitor& monitor, int x, int y) {
    if (mode == DisplayMode::Tiled) return wallpaper.PixelColor(x % wallpaper.Width(), y % wallpaper.Height());
    const int wallpaperX = x - FloorHalf(monitor.width - wallpaper.Width());
    const int wallpaperY = y - FloorHalf(monitor.height - wallpaper.Height());
    const bool inside =
        wallpaperX >= 0 && wallpaperY >= 0 && wallpaperX < wallpaper.Width() && wallpaperY < wallpaper.Height();
    return inside ? wallpaper.PixelColor(wallpaperX, wallpaperY) : 0;
}

struct SpanCase {
    const char* name;
    const char* monitors;
    std::vector<std::string> pictures;
    Options options;
    int bits;                       // of the file
    bool croppedEverywhere = false;  // every wallpaper larger than its monitor
};

void PrintTo(const SpanCase& span, std::ostream* out) { *out << span.name; }

class SpanWallpaper : public test::PictureFilesTest, public ::testing::WithParamInterface<SpanCase> {
protected:
    void SetUp() override {
        paths_["tile"] = Write("tile.bmp", NoisyBmp(23, 17, 1));
        paths_["photo"] = Write("photo.bmp", NoisyBmp(301, 200, 2));
        paths_["other photo"] = Write("other.bmp", NoisyBmp(270, 330, 3));
        paths_["palette"] = Write("palette.bmp", PaletteBmp(19, 13));
        paths_["grey"] = Write("grey.jpg", GreyJpeg(120, 90));
    }
    std::vector<std::string> Paths(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(paths_.at(name));
        return paths;
    }
    std::map<std::string, std::string> paths_;
};

TEST_P(SpanWallpaper, ShowsOnEachMonitorItsOwnWallpaperLaidAsTheDesktopLaysItAndBlackElsewhere) {
    const SpanCase& span = GetParam();
    const std::vector<Monitor> monitors = ParseMonitors(span.monitors);
    const std::vector<std::string> pictures = Paths(span.pictures);
    const CompositionRequest request = RequestWith(span.options);
    const std::string out = (folder_ / "span.bmp").string();
    const SpanComposition result = ComposeSpanToBmp(pictures, monitors, request, out);

    const Monitor box = BoundingBox(monitors);
    EXPECT_EQ(result.box, box);
    EXPECT_EQ(result.bits, span.bits);
    std::vector<ColorRef> expected(size_t(box.width) * size_t(box.height), 0);
    ASSERT_EQ(result.monitors.size(), monitors.size());
    for (size_t i = 0; i < monitors.size(); ++i) {
        const Monitor& monitor = monitors[i];
        CompositionRequest own = request;
        own.screenWidth = monitor.width;
        own.screenHeight = monitor.height;
        const Composition single = ComposePictureFile(pictures[pictures.size() == 1 ? 0 : i], own);
        EXPECT_EQ(result.monitors[i].area, monitor);
        EXPECT_EQ(result.monitors[i].composition.mode, single.mode);
        EXPECT_EQ(result.monitors[i].composition.iconBackgroundColor, single.iconBackgroundColor);
        EXPECT_EQ(result.monitors[i].composition.iconTextColor, single.iconTextColor);
        if (span.croppedEverywhere) {
            EXPECT_TRUE(single.wallpaperWidth > monitor.width || single.wallpaperHeight > monitor.height);
        }
        for (int y = 0; y < monitor.height; ++y)
            for (int x = 0; x < monitor.width; ++x)
                expected[size_t(monitor.y - box.y + y) * size_t(box.width) + size_t(monitor.x - box.x + x)] =
                    ShownOnMonitor(single.wallpaper, single.mode, monitor, x, y);
    }

    const std::vector<uint8_t> file = ReadWholeFile(out);
    uint32_t declaredSize = 0;
    std::memcpy(&declaredSize, file.data() + 2, 4);
    EXPECT_EQ(declaredSize, file.size());
    const Bitmap written = DecodeBmp(file);
    ASSERT_EQ(written.Width(), box.width);
    ASSERT_EQ(written.Height(), box.height);
    EXPECT_EQ(written.BitsPerPixel(), span.bits);
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            ASSERT_EQ(written.PixelColor(x, y), expected[size_t(y) * size_t(box.width) + size_t(x)])
                << "at (" << x << ", " << y << ") of the span";
}

constexpr Options kBordersAllowed{.noBorders = false};
constexpr Options kCentred{.autoMode = false};
constexpr Options kTiled{.autoMode = false, .mode = DisplayMode::Tiled};

INSTANTIATE_TEST_SUITE_P(
    Table, SpanWallpaper,
    ::testing::Values(
        SpanCase{"one small picture tiled on both", "64x48+0+0,32x40+-32+-10", {"tile"}, {}, 24},
        SpanCase{"a portrait monitor left of the primary, borders", "64x48+0+0,32x40+-32+-10", {"photo"},
                 kBordersAllowed, 24},
        SpanCase{"side by side, no borders: cropped with odd differences", "63x48+0+0,32x41+63+0", {"photo"}, {},
                 24, true},
        SpanCase{"a large picture forced to tile is cut at the right and bottom", "64x48+0+0,32x40+64+-40",
                 {"photo"}, kTiled, 24, true},
        SpanCase{"one picture each, three monitors with a gap, mixed formats", "64x48+0+0,32x40+80+0,40x30+8+60",
                 {"tile", "photo", "palette"}, {}, 24},
        SpanCase{"one picture each, borders", "64x48+0+0,48x64+64+-16", {"photo", "other photo"},
                 kBordersAllowed, 24},
        SpanCase{"a palette picture is written in 24 bits", "64x48+0+0,32x40+64+0", {"palette"}, {}, 24},
        SpanCase{"a grey picture rescaled in 32 bits", "64x48+0+0,32x40+64+0", {"grey"}, kCentred, 32},
        SpanCase{"32 and 24 bits together in 24", "64x48+0+0,32x40+64+0", {"grey", "photo"}, kCentred, 24},
        SpanCase{"the same picture given for each of two equal monitors", "32x40+0+0,32x40+-32+0",
                 {"photo", "photo"}, kBordersAllowed, 24},
        SpanCase{"fast stretch on a 32-bit display", "64x48+0+0,32x40+-32+-10", {"photo"},
                 {.highQuality = false, .noBorders = false}, 32},
        SpanCase{"fast stretch on a 24-bit display", "64x48+0+0,32x40+64+0", {"photo", "tile"},
                 {.highQuality = false, .displayBits = 24}, 24},
        SpanCase{"fast stretch on a 16-bit display", "64x48+0+0,32x40+64+8", {"photo"},
                 {.highQuality = false, .displayBits = 16}, 16, true},
        SpanCase{"fast stretch on a 15-bit display", "64x48+0+0,32x40+64+8", {"tile", "photo"},
                 {.highQuality = false, .noBorders = false, .displayBits = 15}, 16},
        SpanCase{"fast stretch on a palette display", "64x48+0+0,32x40+64+8", {"photo"},
                 {.highQuality = false, .displayBits = 8}, 24}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return test::CaseName(info.param.name); });

struct RefusedSpan {
    const char* name;
    const char* monitors;
    int pictures;
};

void PrintTo(const RefusedSpan& span, std::ostream* out) { *out << span.name; }

class RefusedSpanWallpaper : public test::PictureFilesTest, public ::testing::WithParamInterface<RefusedSpan> {};

TEST_P(RefusedSpanWallpaper, LeavesTheOldFileAsItWas) {
    const std::string picture = Write("photo.bmp", NoisyBmp(40, 30, 4));
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    const std::string out = Write("span.bmp", old);
    std::vector<Monitor> monitors;
    if (*GetParam().monitors) monitors = ParseMonitors(GetParam().monitors);
    const std::vector<std::string> pictures(size_t(GetParam().pictures), picture);
    EXPECT_THROW(ComposeSpanToBmp(pictures, monitors, RequestWith({}), out), Error);
    EXPECT_EQ(ReadWholeFile(out), old);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSpanWallpaper,
    ::testing::Values(RefusedSpan{"overlapping monitors", "64x48+0+0,32x40+63+0", 1},
                      RefusedSpan{"no monitor", "", 1},
                      RefusedSpan{"a monitor of no pixels", "64x48+0+0,0x40+64+0", 1},
                      RefusedSpan{"a box wider than a BMP is shown", "64x48+0+0,32x40+32736+0", 1},
                      RefusedSpan{"two pictures for three monitors", "64x48+0+0,32x40+64+0,32x40+96+0", 2},
                      RefusedSpan{"three pictures for two monitors", "64x48+0+0,32x40+64+0", 3},
                      RefusedSpan{"no picture", "64x48+0+0", 0}),
    [](const ::testing::TestParamInfo<RefusedSpan>& info) { return test::CaseName(info.param.name); });

class SpanWallpaperFile : public test::PictureFilesTest {};

TEST_F(SpanWallpaperFile, IsLeftAsItWasWhenAMonitorsPictureCannotBeRead) {
    const std::string picture = Write("photo.bmp", NoisyBmp(40, 30, 5));
    const std::string broken = Write("broken.jpg", {0xFF, 0xD8, 0xFF});
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    const std::string out = Write("span.bmp", old);
    EXPECT_THROW(ComposeSpanToBmp({picture, broken}, ParseMonitors("64x48+0+0,32x40+64+0"), RequestWith({}), out),
                 PictureError);
    EXPECT_EQ(ReadWholeFile(out), old);
}

}  // namespace
}  // namespace orvane
