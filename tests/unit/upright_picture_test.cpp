#include "image/upright_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace orvane {
namespace {

// A picture drawn as letters, one per pixel, rows separated by '/'.
std::string Letters(const Bitmap& bitmap) {
    std::string text;
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (y) text += '/';
        const int bytes = bitmap.BitsPerPixel() / 8;
        for (int x = 0; x < bitmap.Width(); ++x) text += char(bitmap.Row(y)[x * bytes]);
    }
    return text;
}

Bitmap FromLetters(int width, int height, PixelFormat format, const std::string& letters) {
    Bitmap bitmap(width, height, format);
    const int bytes = bitmap.BitsPerPixel() / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bytes; ++b) bitmap.Row(y)[x * bytes + b] = uint8_t(letters[size_t(y * width + x)] + b);
    return bitmap;
}

struct OrientationCase {
    Orientation orientation;
    const char* name;
    const char* upright;  // of the stored "abc/def"
};

void PrintTo(const OrientationCase& c, std::ostream* out) { *out << c.name; }

class UprightPictureTest : public testing::TestWithParam<OrientationCase> {};

TEST_P(UprightPictureTest, PlacesEveryStoredPixel) {
    for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits32, PixelFormat::Bits8}) {
        Bitmap stored = FromLetters(3, 2, format, "abcdef");
        if (format == PixelFormat::Bits8) stored.SetPalette(std::vector<PaletteEntry>(256, {1, 2, 3, 0}));
        const Bitmap upright = UprightPicture(stored, GetParam().orientation);
        EXPECT_EQ(Letters(upright), GetParam().upright);
        EXPECT_EQ(upright.Format(), format);
        EXPECT_EQ(upright.Palette(), stored.Palette());
        // Every byte of a pixel moves with it.
        const int bytes = upright.BitsPerPixel() / 8;
        for (int y = 0; y < upright.Height(); ++y)
            for (int x = 0; x < upright.Width(); ++x)
                for (int b = 1; b < bytes; ++b)
                    EXPECT_EQ(upright.Row(y)[x * bytes + b], upright.Row(y)[x * bytes] + b);
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, UprightPictureTest,
                         testing::Values(OrientationCase{Orientation::AsStored, "as stored", "abc/def"},
                                         OrientationCase{Orientation::MirroredLeftRight, "mirrored", "cba/fed"},
                                         OrientationCase{Orientation::HalfTurn, "half turn", "fed/cba"},
                                         OrientationCase{Orientation::MirroredTopBottom, "flipped", "def/abc"},
                                         OrientationCase{Orientation::Transposed, "transposed", "ad/be/cf"},
                                         OrientationCase{Orientation::QuarterClockwise, "clockwise", "da/eb/fc"},
                                         OrientationCase{Orientation::Transversed, "transversed", "fc/eb/da"},
                                         OrientationCase{Orientation::QuarterAnticlockwise, "anticlockwise",
                                                         "cf/be/ad"}),
                         [](const auto& info) { return test::CaseName(info.param.name); });

}  // namespace
}  // namespace orvane
