// The rules the span and the single screen share: a centred wallpaper's
// place on its screen, and the display depth a wallpaper's pixels stand for.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "compose/centred_row.h"
#include "image/bitmap.h"

namespace orvane {
namespace {

struct RowCase {
    const char* name;
    std::string wallpaper;  // one byte a pixel
    int screenWidth;
    std::string laid;  // the screen row after, '.' where it was left alone
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.wallpaper << "\" on " << c.screenWidth << " -> \"" << c.laid << "\"";
}

class CentredRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(CentredRow, LiesFloorHalfTheDifferenceFromTheScreensLeftEdge) {
    const RowCase& c = GetParam();
    std::string screen(size_t(c.screenWidth), '.');
    const bool laid = LayCentredRow(reinterpret_cast<const uint8_t*>(c.wallpaper.data()), int(c.wallpaper.size()),
                                    c.screenWidth, 1, reinterpret_cast<uint8_t*>(screen.data()));
    EXPECT_EQ(screen, c.laid);
    EXPECT_EQ(laid, c.laid.find_first_not_of('.') != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, CentredRow,
                         ::testing::Values(RowCase{"Narrower", "ab", 6, "..ab.."},
                                           RowCase{"NarrowerByAnOddCount", "ab", 5, ".ab.."},
                                           RowCase{"AsWide", "abcd", 4, "abcd"},
                                           RowCase{"WiderCroppedEvenly", "abcdef", 4, "bcde"},
                                           RowCase{"WiderByAnOddCountLosesMoreOnTheLeft", "abcde", 2, "cd"},
                                           RowCase{"NoScreen", "abc", 0, ""}),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(CentredOffset, RoundsTowardMinusInfinity) {
    EXPECT_EQ(CentredOffset(5, 2), 1);
    EXPECT_EQ(CentredOffset(2, 5), -2);
    EXPECT_EQ(CentredOffset(768, 768), 0);
}

struct DepthCase {
    const char* name;
    Bitmap bitmap;
    int displayBits;
};

class DisplayBits : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DisplayBits, Are15OnlyFor555Pixels) { EXPECT_EQ(DisplayBitsOf(GetParam().bitmap), GetParam().displayBits); }

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayBits,
    ::testing::Values(DepthCase{"Bits15", Bitmap(1, 1, PixelFormat::Bits15), 15},
                      DepthCase{"Bits16", Bitmap(1, 1, PixelFormat::Bits16), 16},
                      DepthCase{"DeviceOn15Bits", Bitmap(1, 1, PixelFormat::Device, 15), 15},
                      DepthCase{"DeviceOn16Bits", Bitmap(1, 1, PixelFormat::Device, 16), 16},
                      DepthCase{"DeviceOn32Bits", Bitmap(1, 1, PixelFormat::Device, 32), 32},
                      DepthCase{"Bits24", Bitmap(1, 1, PixelFormat::Bits24), 24},
                      DepthCase{"Custom16", Bitmap::WithMasks(1, 1, 16, {0x7C00, 0x03E0, 0x000F}), 16}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
