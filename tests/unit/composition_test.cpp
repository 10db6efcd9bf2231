#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "compose/composition.h"
#include "compose/icon_colors.h"
#include "base/error.h"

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
    // The wallpaper fills the screen, its preview the whole box.
    EXPECT_EQ(result.previewWidth, 152);
    EXPECT_EQ(result.previewHeight, 112);
    EXPECT_EQ(result.preview.Width(), 152);
}

// A 256-colour display: the wallpaper is composed in 24 bits, which the
// system renders on the palette, and the preview averaged (halftone).
TEST(Composition, ComposesIn24BitsWithAHalftonePreviewOnAPaletteDisplay) {
    for (const bool highQuality : {false, true}) {
        SCOPED_TRACE(highQuality ? "high quality" : "fast");
        CompositionRequest request = FastRequest();
        request.highQuality = highQuality;
        request.displayBits = 8;
        // Black and white columns: sampled, the preview would show one of the
        // two; averaged, it is grey.
        Bitmap stripes(1600, 1200, PixelFormat::Bits24);
        for (int y = 0; y < 1200; ++y)
            for (int x = 0; x < 1600; ++x) std::fill_n(stripes.Row(y) + 3 * x, 3, uint8_t(x % 2 ? 255 : 0));
        const Composition result = ComposeWallpaper(stripes, request);
        EXPECT_EQ(result.wallpaper.BitsPerPixel(), 24);
        EXPECT_EQ(result.preview.Format(), PixelFormat::Bits24);
        EXPECT_EQ(result.preview.Width(), result.previewWidth);
        const ColorRef grey = result.preview.PixelColor(10, 10);
        // 10 or 11 columns a preview pixel: between 5/11 and 6/11 of white.
        EXPECT_GE(grey & 0xFF, 115u);
        EXPECT_LE(grey & 0xFF, 140u);
    }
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

void PrintTo(const ExtremeSizeCase& c, std::ostream* os) {
    *os << c.name << ": " << c.pictureWidth << "x" << c.pictureHeight << " on " << c.screenWidth << "x"
        << c.screenHeight << (c.noBorders ? " without" : " with") << " borders -> " << c.width << "x" << c.height
        << ", preview " << c.previewWidth << "x" << c.previewHeight;
}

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
        // 19737.6 x 768 is cut to 16384 wide and stays 768 high: the screen is
        // still covered. The preview, its share of
        // the screen, is 2432 x 112.
        ExtremeSizeCase{"Wide257x10WithoutBorders", 1024, 768, 257, 10, true, 16384, 768, 2432, 112},
        ExtremeSizeCase{"Wide10000x1WithoutBorders", 1024, 768, 10000, 1, true, 16384, 768, 2432, 112},
        ExtremeSizeCase{"Tall1x10000WithoutBorders", 1024, 768, 1, 10000, true, 1024, 16384, 152, 2389},
        // 1536 x 10^10 and a preview of 152 x 2.28 x 10^9: bounded before
        // they become integers.
        ExtremeSizeCase{"Line1x15000000WithoutBorders", 1024, 768, 1, 15000000, true, 1024, 16384, 152, 2389},
        // Ordinary pictures keep the size the fit rule gives them.
        ExtremeSizeCase{"FourScreensWide", 1024, 768, 4000, 750, true, 4096, 768, 608, 112},
        ExtremeSizeCase{"Panorama2000x1000", 1024, 768, 2000, 1000, true, 1536, 768, 228, 112},
        ExtremeSizeCase{"Portrait333x777On1080p", 1920, 1080, 333, 777, true, 1920, 4480, 152, 465},
        ExtremeSizeCase{"Portrait3x4On4k", 3840, 2160, 3000, 4000, true, 3840, 5120, 152, 265},
        // 115200 x 2880 on a 5K screen: cut to 16384 wide.
        ExtremeSizeCase{"WideOnA5kScreen", 5120, 2880, 40000, 1000, true, 16384, 2880, 486, 112},
        // A screen wider than the bound bounds by its own width.
        ExtremeSizeCase{"WideOnAScreenWiderThanTheBound", 20000, 1000, 40000, 100, true, 20000, 1000, 152, 112}),
    [](const ::testing::TestParamInfo<ExtremeSizeCase>& info) { return info.param.name; });

TEST(Composition, MakesBoundedWallpapersOfExtremePicturesWithBothRescalers) {
    for (bool highQuality : {false, true}) {
        for (bool noBorders : {false, true}) {
            SCOPED_TRACE(std::string(highQuality ? "high quality" : "fast") + (noBorders ? ", no borders" : ""));
            CompositionRequest request = FastRequest();
            request.highQuality = highQuality;
            request.size.noBorders = noBorders;
            const Composition result = ComposeWallpaper(Picture(10000, 1, MakeColor(1, 2, 3)), request);
            EXPECT_EQ(result.wallpaper.Width(), noBorders ? 16384 : 1024);
            EXPECT_EQ(result.wallpaper.Height(), noBorders ? 768 : 1);
            EXPECT_EQ(result.preview.Width(), noBorders ? 2432 : 152);
            EXPECT_EQ(result.preview.Height(), noBorders ? 112 : 1);
        }
    }
}

TEST(BoundedFittedSize, CutsEachSideOnItsOwnAndKeepsTheBoxWhenItIsLargerThanTheBound) {
    EXPECT_EQ(BoundedFittedSize(40000, 10, 20000, 100), (PixelSize{20000, 10}));
    EXPECT_EQ(BoundedFittedSize(0.5L, 0.25L, 1024, 768), (PixelSize{1, 1}));
    EXPECT_EQ(BoundedFittedSize(5000, 5000, 1024, 768), (PixelSize{5000, 5000}));
    EXPECT_EQ(BoundedFittedSize(16384.9L, 1e30L, 1024, 768), (PixelSize{16384, 16384}));
}

}  // namespace
}  // namespace orvane
