#include <gtest/gtest.h>

#include <string>

#include "compose/composition.h"
#include "compose/icon_colors.h"
#include "platform/error.h"

namespace orvane {
namespace {

// A 24-bit picture of one colour with a distinct top-left pixel.
Bitmap Picture(int width, int height, ColorRef topLeft = MakeColor(10, 20, 30)) {
    Bitmap picture(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Row(y) + 3 * x;
            p[0] = p[1] = p[2] = 200;
        }
    uint8_t* corner = picture.Row(0);
    corner[0] = uint8_t(topLeft >> 16);
    corner[1] = uint8_t(topLeft >> 8);
    corner[2] = uint8_t(topLeft);
    return picture;
}

CompositionRequest FastRequest(int screenWidth = 1024, int screenHeight = 768) {
    CompositionRequest request;
    request.screenWidth = screenWidth;
    request.screenHeight = screenHeight;
    request.highQuality = false;
    return request;
}

TEST(Composition, FitsALargePictureAndKeepsTheDisplayFormatWithTheFastStretch) {
    CompositionRequest request = FastRequest();
    request.size.noBorders = false;
    const Composition result = ComposeWallpaper(Picture(1600, 1200), request);
    EXPECT_EQ(result.mode, DisplayMode::Centered);
    EXPECT_EQ(result.wallpaper.Width(), 1024);
    EXPECT_EQ(result.wallpaper.Height(), 768);
    EXPECT_EQ(result.wallpaper.Format(), PixelFormat::Device);
    EXPECT_EQ(result.wallpaper.BitsPerPixel(), 32);
    EXPECT_EQ(result.previewWidth, 149);
    EXPECT_EQ(result.previewHeight, 112);
    EXPECT_EQ(result.preview.Width(), 149);
}

TEST(Composition, TakesTheLabelColoursFromTheTopLeftPixelOfTheWallpaper) {
    const Composition dark = ComposeWallpaper(Picture(400, 300, MakeColor(120, 120, 119)), FastRequest());
    EXPECT_EQ(dark.iconBackgroundColor, MakeColor(120, 120, 119));
    EXPECT_EQ(dark.iconTextColor, kWhite);
    const Composition light = ComposeWallpaper(Picture(400, 300, MakeColor(120, 120, 120)), FastRequest());
    EXPECT_EQ(light.iconTextColor, kBlack);
}

TEST(Composition, TilesSmallPicturesAtTheirOwnSizeWithTheWholePreviewBox) {
    const Composition result = ComposeWallpaper(Picture(256, 256), FastRequest());
    EXPECT_EQ(result.mode, DisplayMode::Tiled);
    EXPECT_EQ(result.wallpaper.Width(), 256);
    EXPECT_EQ(result.wallpaper.Height(), 256);
    EXPECT_EQ(result.preview.Width(), kPreviewBoxWidth);
    EXPECT_EQ(result.preview.Height(), kPreviewBoxHeight);
}

TEST(Composition, UsesTheRequestedModeWhenAutomaticModeIsOff) {
    CompositionRequest request = FastRequest();
    request.autoMode = false;
    request.mode = DisplayMode::Tiled;
    const Composition result = ComposeWallpaper(Picture(1600, 1200), request);
    EXPECT_EQ(result.mode, DisplayMode::Tiled);
    EXPECT_EQ(result.wallpaper.Width(), 1600);
}

TEST(Composition, LeavesThePreviewEmptyWhenItIsNotDrawn) {
    CompositionRequest request = FastRequest();
    request.drawPreview = false;
    const Composition result = ComposeWallpaper(Picture(400, 300), request);
    EXPECT_TRUE(result.preview.Empty());
    EXPECT_EQ(result.previewWidth, kPreviewBoxWidth);
}

// Fitted sides are at least one pixel, and at most four screens (or preview
// boxes) long with the aspect kept; sizes within the bounds are untouched.
struct ExtremeSizeCase {
    const char* name;
    int screenWidth, screenHeight, pictureWidth, pictureHeight;
    bool noBorders;
    int width, height, previewWidth, previewHeight;
};

class ExtremeFittedSizes : public ::testing::TestWithParam<ExtremeSizeCase> {};

TEST_P(ExtremeFittedSizes, AreBoundedInsteadOfRefused) {
    const ExtremeSizeCase& c = GetParam();
    CompositionRequest request = FastRequest(c.screenWidth, c.screenHeight);
    request.size.noBorders = c.noBorders;
    const WallpaperLayout layout = LayOutWallpaper(c.pictureWidth, c.pictureHeight, request);
    EXPECT_EQ(layout.mode, DisplayMode::Centered);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(layout.previewWidth, c.previewWidth);
    EXPECT_EQ(layout.previewHeight, c.previewHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeFittedSizes,
    ::testing::Values(
        // 1024 x 0.34 and 1024 x 0.1: one pixel high, as is the preview.
        ExtremeSizeCase{"Wide3000x1WithBorders", 1024, 768, 3000, 1, false, 1024, 1, 152, 1},
        ExtremeSizeCase{"Wide10000x1WithBorders", 1024, 768, 10000, 1, false, 1024, 1, 152, 1},
        ExtremeSizeCase{"Tall1x10000WithBorders", 1024, 768, 1, 10000, false, 1, 768, 1, 112},
        // 19737.6 x 768 is brought to 4096 wide: 768 x 4096 / 19737 = 159.4;
        // the preview, 2878 x 112, to 608 x 23.
        ExtremeSizeCase{"Wide257x10WithoutBorders", 1024, 768, 257, 10, true, 4096, 159, 608, 23},
        ExtremeSizeCase{"Wide10000x1WithoutBorders", 1024, 768, 10000, 1, true, 4096, 1, 608, 1},
        ExtremeSizeCase{"Tall1x10000WithoutBorders", 1024, 768, 1, 10000, true, 1, 3072, 1, 448},
        // Four screens and a little less are kept as they are.
        ExtremeSizeCase{"FourScreensWide", 1024, 768, 4000, 750, true, 4096, 768, 597, 112},
        ExtremeSizeCase{"Panorama2000x1000", 1024, 768, 2000, 1000, true, 1536, 768, 224, 112},
        // A large screen is bounded by 16384 pixels a side: 2880 x 16384 / 115200.
        ExtremeSizeCase{"WideOnA5kScreen", 5120, 2880, 40000, 1000, true, 16384, 409, 608, 15}),
    [](const ::testing::TestParamInfo<ExtremeSizeCase>& info) { return info.param.name; });

TEST(Composition, MakesBoundedWallpapersOfExtremePicturesWithBothRescalers) {
    for (bool highQuality : {false, true}) {
        for (bool noBorders : {false, true}) {
            SCOPED_TRACE(std::string(highQuality ? "high quality" : "fast") + (noBorders ? ", no borders" : ""));
            CompositionRequest request = FastRequest();
            request.highQuality = highQuality;
            request.size.noBorders = noBorders;
            const Composition result = ComposeWallpaper(Picture(10000, 1, MakeColor(1, 2, 3)), request);
            EXPECT_EQ(result.wallpaper.Width(), noBorders ? 4096 : 1024);
            EXPECT_EQ(result.wallpaper.Height(), 1);
            EXPECT_EQ(result.preview.Width(), noBorders ? 608 : 152);
            EXPECT_EQ(result.preview.Height(), 1);
        }
    }
}

TEST(BoundedFittedSize, KeepsTheBoxWhenItIsLargerThanTheAbsoluteBound) {
    EXPECT_EQ(BoundedFittedSize(40000, 10, 20000, 100), (PixelSize{20000, 5}));
    EXPECT_EQ(BoundedFittedSize(0.5L, 0.25L, 1024, 768), (PixelSize{1, 1}));
    EXPECT_EQ(BoundedFittedSize(5000, 5000, 1024, 768), (PixelSize{3072, 3072}));
}

}  // namespace
}  // namespace orvane
