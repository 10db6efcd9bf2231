#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "compose/rescaler/fast_stretch.h"

namespace orvane {
namespace {

// A 24-bit bitmap whose pixel (x, y) has red x, green y and blue 7.
Bitmap CoordinateBitmap(int width, int height) {
    Bitmap bitmap(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = bitmap.Row(y) + 3 * x;
            p[0] = 7;
            p[1] = uint8_t(y);
            p[2] = uint8_t(x);
        }
    return bitmap;
}

struct PickCase {
    int sourceLength, targetLength;
    std::vector<int> expected;
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.sourceLength << "x" << c.sourceLength << " to " << c.targetLength << "x" << c.targetLength
        << ", picking " << ::testing::PrintToString(c.expected);
}

class FastStretchPicks : public ::testing::TestWithParam<PickCase> {};

TEST_P(FastStretchPicks, TakeTheSourcePixelUnderEachTargetCentre) {
    const PickCase& c = GetParam();
    const Bitmap stretched = FastStretch(CoordinateBitmap(c.sourceLength, c.sourceLength), c.targetLength,
                                         c.targetLength, 32);
    for (int i = 0; i < c.targetLength; ++i) {
        const uint8_t first = uint8_t(c.expected[0]);
        EXPECT_EQ(stretched.PixelColor(i, 0), MakeColor(uint8_t(c.expected[i]), first, 7)) << "column " << i;
        EXPECT_EQ(stretched.PixelColor(0, i), MakeColor(first, uint8_t(c.expected[i]), 7)) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FastStretchPicks,
                         ::testing::Values(PickCase{4, 4, {0, 1, 2, 3}}, PickCase{4, 2, {1, 3}},
                                           PickCase{3, 6, {0, 0, 1, 1, 2, 2}}, PickCase{5, 3, {0, 2, 4}},
                                           PickCase{2, 5, {0, 0, 1, 1, 1}}, PickCase{7, 1, {3}}),
                         [](const ::testing::TestParamInfo<PickCase>& info) {
                             return "From" + std::to_string(info.param.sourceLength) + "To" +
                                    std::to_string(info.param.targetLength);
                         });

TEST(FastStretch, WritesTheDisplayFormatAtEachDepth) {
    Bitmap source(1, 1, PixelFormat::Bits24);
    source.Row(0)[0] = 0x18;  // blue
    source.Row(0)[1] = 0x9C;  // green
    source.Row(0)[2] = 0xF7;  // red

    const Bitmap deep = FastStretch(source, 2, 1, 32);
    EXPECT_EQ(deep.Format(), PixelFormat::Device);
    EXPECT_EQ(deep.BitsPerPixel(), 32);
    EXPECT_EQ(std::vector<uint8_t>(deep.Row(0), deep.Row(0) + 8),
              (std::vector<uint8_t>{0x18, 0x9C, 0xF7, 0, 0x18, 0x9C, 0xF7, 0}));

    const Bitmap high = FastStretch(source, 1, 1, 16);  // 5-6-5: 11110 100111 00011
    EXPECT_EQ(high.BitsPerPixel(), 16);
    EXPECT_EQ(high.Row(0)[0] | (high.Row(0)[1] << 8), (0x1E << 11) | (0x27 << 5) | 0x03);

    const Bitmap fifteen = FastStretch(source, 1, 1, 15);  // 5-5-5: 11110 10011 00011
    EXPECT_EQ(fifteen.Row(0)[0] | (fifteen.Row(0)[1] << 8), (0x1E << 10) | (0x13 << 5) | 0x03);

    const Bitmap true24 = FastStretch(source, 1, 1, 24);
    EXPECT_EQ(true24.BitsPerPixel(), 24);
    EXPECT_EQ(true24.PixelColor(0, 0), MakeColor(0xF7, 0x9C, 0x18));
}

TEST(FastStretch, ReadsPaletteSourcesThroughTheirPalette) {
    Bitmap source(2, 1, PixelFormat::Bits8);
    std::vector<PaletteEntry> palette(256);
    palette[5] = {10, 20, 30, 0};
    palette[9] = {200, 100, 50, 0};
    source.SetPalette(palette);
    source.Row(0)[0] = 5;
    source.Row(0)[1] = 9;
    const Bitmap stretched = FastStretch(source, 4, 2, 32);
    EXPECT_EQ(stretched.PixelColor(0, 1), MakeColor(30, 20, 10));
    EXPECT_EQ(stretched.PixelColor(3, 0), MakeColor(50, 100, 200));
}

TEST(FastStretch, GivesAnEmptyBitmapForAnEmptyTarget) {
    EXPECT_TRUE(FastStretch(CoordinateBitmap(3, 3), 0, 5, 32).Empty());
}

TEST(HalftoneStretch, AveragesTheSourcePixelsOfEachTargetPixel) {
    Bitmap source(4, 2, PixelFormat::Bits24);
    const uint8_t values[2][4] = {{0, 100, 200, 40}, {20, 80, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) std::fill_n(source.Row(y) + 3 * x, 3, values[y][x]);
    const Bitmap halved = HalftoneStretch(source, 2, 1);
    EXPECT_EQ(halved.Format(), PixelFormat::Bits24);
    EXPECT_EQ(halved.PixelColor(0, 0), MakeColor(50, 50, 50));  // (0 + 100 + 20 + 80) / 4
    EXPECT_EQ(halved.PixelColor(1, 0), MakeColor(60, 60, 60));  // (200 + 40 + 0 + 0) / 4
    // Enlarged: each target pixel takes the source pixel under its centre.
    const Bitmap doubled = HalftoneStretch(source, 8, 4);
    EXPECT_EQ(doubled.PixelColor(2, 0), MakeColor(100, 100, 100));
    EXPECT_EQ(doubled.PixelColor(7, 3), MakeColor(0, 0, 0));
}

TEST(FastStretch, RefusesAnUnsupportedDisplayDepth) {
    EXPECT_ANY_THROW(FastStretch(CoordinateBitmap(3, 3), 2, 2, 8));
}

}  // namespace
}  // namespace orvane
