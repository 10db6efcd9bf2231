// A PNG or WebP picture enters the composition where any decoded picture
// does: its wallpaper, preview and label colours are those of a BMP file of
// the same pixels (transparent ones shown over black), with either rescaler.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/picture_files.h"
#include "compose/streaming_composition.h"
#include "image/alpha_over_black.h"
#include "image/bmp_codec.h"
#include "image/picture.h"
#include "base/file_io.h"
#include "support/png_test_encoder.h"
#include "support/webp_test_encoder.h"

namespace orvane {
namespace {

using test::ErrorOf;

// Red, green, blue, alpha pixels with edges and a gradient; the alpha of
// an opaque picture is 255 throughout.
test::RgbaPicture Pattern(int width, int height, bool transparent) {
    test::RgbaPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t((x / 17 + y / 13) % 2 ? 230 : 20);
            p[2] = uint8_t(y * 255 / height);
            p[3] = transparent ? uint8_t((x * 7 + y * 3) % 256) : 255;
        }
    return picture;
}

// The pixels shown over black in a 24-bit bitmap, as a BMP file holds them.
Bitmap ShownOverBlack(const test::RgbaPicture& picture) {
    Bitmap bitmap(picture.width, picture.height, PixelFormat::Bits24);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            uint8_t* out = bitmap.Row(y) + 3 * x;
            out[0] = OverBlack(p[2], p[3]);
            out[1] = OverBlack(p[1], p[3]);
            out[2] = OverBlack(p[0], p[3]);
        }
    return bitmap;
}

test::PngPicture AsPng(const test::RgbaPicture& picture, bool withAlpha, bool interlaced = false) {
    test::PngPicture png;
    png.interlaced = interlaced;
    png.width = picture.width;
    png.height = picture.height;
    png.colorType = withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    for (size_t i = 0; i < picture.rgba.size(); ++i)
        if (withAlpha || i % 4 != 3) png.samples.push_back(picture.rgba[i]);
    return png;
}

class PictureComposition : public test::PictureFilesTest {
protected:
    // The composition of each file against the BMP's, and the wallpaper
    // files they write, on a screen that enlarges the picture, one that
    // shrinks it and one where it keeps its size, with either rescaler, and
    // on a 256-colour display.
    void ExpectComposedAsTheBmp(const std::vector<std::string>& files, const std::string& bmp) {
        struct Screen {
            int width;
            bool highQuality;
            int displayBits = 32;
        };
        for (const Screen& screen : {Screen{1024, true}, Screen{1024, false}, Screen{200, true}, Screen{200, false},
                                     Screen{301, true}, Screen{640, true, 8}}) {
            const int screenWidth = screen.width;
            const bool highQuality = screen.highQuality;
            CompositionRequest request;
            request.screenWidth = screenWidth;
            request.screenHeight = screenWidth * 3 / 4;
            request.highQuality = highQuality;
            request.displayBits = screen.displayBits;
            request.size.enlargeToScreen = screenWidth != 301;
            const Composition expected = ComposePictureFile(bmp, request);
            const std::string expectedFile = (folder_ / "expected.bmp").string();
            ComposePictureFileToBmp(bmp, request, expectedFile);
            for (const std::string& file : files) {
                SCOPED_TRACE(file + ", screen width " + std::to_string(screenWidth) +
                             (highQuality ? ", high quality" : ", fast stretch") + ", " +
                             std::to_string(screen.displayBits) + " bits");
                const Composition actual = ComposePictureFile(file, request);
                EXPECT_EQ(actual.mode, expected.mode);
                EXPECT_EQ(actual.iconBackgroundColor, expected.iconBackgroundColor);
                EXPECT_EQ(actual.iconTextColor, expected.iconTextColor);
                EXPECT_TRUE(actual.wallpaper == expected.wallpaper) << "wallpaper";
                EXPECT_TRUE(actual.preview == expected.preview) << "preview";
                const std::string written = (folder_ / "written.bmp").string();
                ComposePictureFileToBmp(file, request, written);
                EXPECT_EQ(ReadWholeFile(written), ReadWholeFile(expectedFile)) << "wallpaper file";
            }
        }
    }

};

TEST_F(PictureComposition, OfAnOpaquePngOrLosslessWebpIsTheBmpsOfTheSamePixels) {
    const test::RgbaPicture picture = Pattern(301, 203, false);
    ExpectComposedAsTheBmp({Write("opaque.png", test::EncodePng(AsPng(picture, false))),
                            Write("opaque-alpha.png", test::EncodePng(AsPng(picture, true))),
                            Write("opaque-interlaced.png", test::EncodePng(AsPng(picture, false, true))),
                            Write("opaque.webp", test::EncodeWebpRgb(picture, test::WebpKind::Lossless))},
                           Write("opaque.bmp", EncodeBmp(ShownOverBlack(picture))));
}

TEST_F(PictureComposition, OfATransparentPngOrLosslessWebpIsTheBmpsOfItsPixelsOverBlack) {
    const test::RgbaPicture picture = Pattern(301, 203, true);
    ExpectComposedAsTheBmp({Write("transparent.png", test::EncodePng(AsPng(picture, true))),
                            Write("transparent-interlaced.png", test::EncodePng(AsPng(picture, true, true))),
                            Write("transparent.webp", test::EncodeWebpRgba(picture, test::WebpKind::Lossless))},
                           Write("transparent.bmp", EncodeBmp(ShownOverBlack(picture))));
}

// A PNG is composed while its rows are decoded; one that breaks on the way
// is told as loading it whole tells it, and leaves the old wallpaper file.
TEST_F(PictureComposition, OfAPngCutShortFailsAsLoadingItWholeWouldAndWritesNothing) {
    const test::RgbaPicture picture = Pattern(301, 203, true);
    for (bool interlaced : {false, true}) {
        const std::vector<uint8_t> png = test::EncodePng(AsPng(picture, true, interlaced));
        for (size_t size : {png.size() / 2, png.size() - 12, size_t(40)}) {
            SCOPED_TRACE((interlaced ? "interlaced, " : "") + std::to_string(size) + " bytes");
            const std::string cut = Write("cut.png", {png.begin(), png.begin() + std::ptrdiff_t(size)});
            const std::string out = Write("out.bmp", {1, 2, 3});
            CompositionRequest request;
            request.screenWidth = 1024;
            request.screenHeight = 768;
            const std::string expected = ErrorOf([&] { LoadPicture(cut); });
            EXPECT_NE(expected, "no error");
            EXPECT_EQ(ErrorOf([&] { ComposePictureFile(cut, request); }), expected);
            EXPECT_EQ(ErrorOf([&] { ComposePictureFileToBmp(cut, request, out); }), expected);
            EXPECT_EQ(ReadWholeFile(out), (std::vector<uint8_t>{1, 2, 3}));
        }
    }
}

}  // namespace
}  // namespace orvane
