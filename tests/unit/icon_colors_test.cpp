#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "compose/icon_colors.h"

namespace orvane {
namespace {

struct TextColorCase {
    uint8_t red, green, blue;
    ColorRef expected;
};

void PrintTo(const TextColorCase& c, std::ostream* os) {
    *os << "red " << int(c.red) << ", green " << int(c.green) << ", blue " << int(c.blue) << " -> "
        << (c.expected == kWhite ? "white" : c.expected == kBlack ? "black" : "another colour");
}

class IconTextColor : public ::testing::TestWithParam<TextColorCase> {};

TEST_P(IconTextColor, IsWhiteBelowAChannelMeanOf120AndBlackFromIt) {
    const TextColorCase& c = GetParam();
    EXPECT_EQ(IconTextColorFor(MakeColor(c.red, c.green, c.blue)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, IconTextColor,
                         ::testing::Values(TextColorCase{120, 120, 119, kWhite},  // mean 119
                                           TextColorCase{120, 120, 120, kBlack},  // mean 120
                                           TextColorCase{0, 0, 0, kWhite},
                                           TextColorCase{255, 255, 255, kBlack},
                                           TextColorCase{255, 104, 0, kWhite},    // 359 / 3 = 119
                                           TextColorCase{0, 105, 255, kBlack},    // 360 / 3 = 120
                                           TextColorCase{0, 0, 255, kWhite}),     // blue alone is dark
                         [](const ::testing::TestParamInfo<TextColorCase>& info) {
                             const TextColorCase& c = info.param;
                             return "Red" + std::to_string(c.red) + "_Green" + std::to_string(c.green) + "_Blue" +
                                    std::to_string(c.blue);
                         });

TEST(IconTextColor, ReadsBlueFromBits16To23) {
    EXPECT_EQ(IconTextColorFor(0xFF0000), kWhite);     // blue 255: mean 85
    EXPECT_EQ(IconTextColorFor(0xFFFF00), kBlack);     // blue and green: mean 170
}

}  // namespace
}  // namespace orvane
