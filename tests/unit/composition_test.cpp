#include <gtest/gtest.h>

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

TEST(Composition, RefusesAWallpaperDimensionThatTruncatesToZero) {
    CompositionRequest request = FastRequest();
    request.size.noBorders = false;
    EXPECT_THROW(ComposeWallpaper(Picture(3000, 1), request), Error);  // 1024 x 0.34
}

}  // namespace
}  // namespace orvane
