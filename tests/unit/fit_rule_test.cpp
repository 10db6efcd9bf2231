/*
 * Checks, mostly from tables, how a picture is sized for a screen: whether it is fitted at all,
 * which side is fitted, and the size of its small preview. Each table row becomes a test of its
 * own, with one function building its name and another describing its values when it fails. Single
 * tests then pin exact floating-point results, the picture that keeps its size, equal aspect
 * ratios, and the choice between tiling and centring.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "compose/fit_rule.h"

namespace orvane {
namespace {

// The inputs of one row, then the expected sizes in whole pixels.
struct FitCase {
    int screenWidth, screenHeight, pictureWidth, pictureHeight;
    bool noBorders;
    int wallpaperWidth, wallpaperHeight, previewWidth, previewHeight;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// same namespace as FitCase; otherwise a failure would print raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.pictureWidth << "x" << c.pictureHeight << " on " << c.screenWidth << "x" << c.screenHeight
        << (c.noBorders ? " without" : " with") << " borders -> " << c.wallpaperWidth << "x" << c.wallpaperHeight
        << ", preview " << c.previewWidth << "x" << c.previewHeight;
}

// Test names must be unique and hold only letters, digits and underscores. The border suffix is
// needed because the same two sizes occur both with and without borders.
std::string FitCaseName(const ::testing::TestParamInfo<FitCase>& info) {
    const FitCase& c = info.param;
    return "Screen" + std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + "_Picture" +
           std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight) +
           (c.noBorders ? "_NoBorders" : "_WithBorders");
}

class FitRuleExamples : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitRuleExamples, GiveTheWallpaperAndPreviewSizesOfTheTable) {
    const FitCase& c = GetParam();
    // Only the border option is set; shrinking and enlarging keep their defaults.
    SizeOptions options;
    options.noBorders = c.noBorders;
    const FittedSize size = FitToScreen(c.pictureWidth, c.pictureHeight, c.screenWidth, c.screenHeight, options);
    // The cast drops the fraction instead of rounding: 300x200 on 1024x768 has a height of 1024 /
    // 1.5 = 682.67, which counts as 682.
    EXPECT_EQ(static_cast<int>(size.width), c.wallpaperWidth);
    EXPECT_EQ(static_cast<int>(size.height), c.wallpaperHeight);
    EXPECT_EQ(static_cast<int>(size.previewWidth), c.previewWidth);
    EXPECT_EQ(static_cast<int>(size.previewHeight), c.previewHeight);
}

// With borders the whole picture fits inside the screen; without, it covers the screen and may run
// past it. For 2000x1000 on 1024x768 that means 1024x512 against 1536x768, and the preview follows
// the same side: 152x76 against 224x112. The 1024x700 picture has one side equal to the screen's,
// so it is not fitted and gets the full 152x112 preview. Some 4:3 rows expect a preview height of
// 113 where exact arithmetic, 152 x 3/4, gives 114.
INSTANTIATE_TEST_SUITE_P(Table, FitRuleExamples,
                         ::testing::Values(FitCase{1024, 768, 1600, 1200, false, 1024, 768, 149, 112},
                                           FitCase{1024, 768, 1600, 1200, true, 1024, 768, 152, 113},
                                           FitCase{1280, 1024, 1024, 768, false, 1280, 960, 152, 113},
                                           FitCase{1280, 1024, 1024, 768, true, 1365, 1024, 149, 112},
                                           FitCase{1024, 768, 2000, 1000, false, 1024, 512, 152, 76},
                                           FitCase{1024, 768, 2000, 1000, true, 1536, 768, 224, 112},
                                           FitCase{1024, 768, 1000, 2000, false, 384, 768, 56, 112},
                                           FitCase{1024, 768, 1000, 2000, true, 1024, 2048, 152, 304},
                                           FitCase{1024, 768, 300, 200, false, 1024, 682, 152, 101},
                                           FitCase{1024, 768, 1024, 700, false, 1024, 700, 152, 112},
                                           FitCase{1024, 768, 1024, 700, true, 1024, 700, 152, 112},
                                           // A portrait photo on a 16:9 screen, without borders:
                                           // the width is fitted and the height runs on.
                                           FitCase{1920, 1080, 333, 777, true, 1920, 4480, 152, 354},
                                           // 2160 x rp, rp rounded down to single precision,
                                           // is just under 4333.
                                           FitCase{3840, 2160, 4333, 2160, true, 4332, 2160, 224, 112}),
                         FitCaseName);

TEST(FitRule, FourThirdsHeightIsExactlyTheScreenHeightAfterRoundingToSingle) {
    const FittedSize size = FitToScreen(1600, 1200, 1024, 768, SizeOptions{true, true, true});
    // Compared without a cast, so a result slightly below 768, which the table's truncation would
    // turn into 767, fails here.
    EXPECT_EQ(size.height, 768.0f);
    EXPECT_EQ(size.width, 1024.0f);
}

// One picture size, the two size options and whether fitting is expected.
struct FitDecisionCase {
    int pictureWidth, pictureHeight;
    bool shrink, enlarge, expected;
};

void PrintTo(const FitDecisionCase& c, std::ostream* os) {
    *os << c.pictureWidth << "x" << c.pictureHeight << ", shrink " << (c.shrink ? "on" : "off") << ", enlarge "
        << (c.enlarge ? "on" : "off") << " -> " << (c.expected ? "fitted" : "kept");
}

// The option suffixes keep names unique, as 1025x700 and 800x600 each occur twice with different
// options.
std::string FitDecisionCaseName(const ::testing::TestParamInfo<FitDecisionCase>& info) {
    const FitDecisionCase& c = info.param;
    return "Picture" + std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight) +
           (c.shrink ? "_ShrinkOn" : "_ShrinkOff") + (c.enlarge ? "_EnlargeOn" : "_EnlargeOff");
}

class FitDecision : public ::testing::TestWithParam<FitDecisionCase> {};

TEST_P(FitDecision, FollowsTheSizeOptionsOnA1024x768Screen) {
    const FitDecisionCase& c = GetParam();
    EXPECT_EQ(ShouldFit(c.pictureWidth, c.pictureHeight, 1024, 768, SizeOptions{c.shrink, c.enlarge, false}),
              c.expected);
}

// One side larger than the screen is enough to shrink, as 800x769 shows, but enlarging needs both
// sides smaller. 900x768 is therefore kept even with both options on, because its height already
// equals the screen's.
INSTANTIATE_TEST_SUITE_P(Table, FitDecision,
                         ::testing::Values(FitDecisionCase{1024, 768, true, true, false},   // same size
                                           FitDecisionCase{1025, 700, true, true, true},    // wider
                                           FitDecisionCase{1025, 700, false, true, false},  // no shrink
                                           FitDecisionCase{800, 769, true, false, true},    // taller
                                           FitDecisionCase{800, 600, false, true, true},    // smaller
                                           FitDecisionCase{800, 600, true, false, false},   // no enlarge
                                           FitDecisionCase{1024, 700, true, true, false},   // one side equal
                                           FitDecisionCase{900, 768, true, true, false}),
                         FitDecisionCaseName);

TEST(FitRule, PictureThatIsNotFittedKeepsItsSizeAndTheFullPreviewBox) {
    // The picture is smaller than the screen and enlarging is off, so asking for no borders has no
    // effect.
    const FittedSize size = FitToScreen(800, 600, 1024, 768, SizeOptions{true, false, true});
    EXPECT_EQ(size.width, 800.0f);
    EXPECT_EQ(size.height, 600.0f);
    EXPECT_EQ(size.previewWidth, kPreviewBoxWidth);
    EXPECT_EQ(size.previewHeight, kPreviewBoxHeight);
}

TEST(FitRule, EqualAspectRatiosFitTheHeightWithBordersAndTheWidthWithout) {
    // 4:3 on 4:3: equal ratios are not "wide", so the height is fitted; with
    // no borders the width is fitted instead. Both give the screen size.
    const FittedSize withBorders = FitToScreen(800, 600, 1024, 768, SizeOptions{true, true, false});
    const FittedSize noBorders = FitToScreen(800, 600, 1024, 768, SizeOptions{true, true, true});
    // The wallpaper size is the same either way, so only the preview tells which side was fitted:
    // that side fills its box.
    EXPECT_EQ(withBorders.previewHeight, kPreviewBoxHeight);
    EXPECT_EQ(noBorders.previewWidth, kPreviewBoxWidth);
    EXPECT_EQ(withBorders.width, 1024.0f);
    EXPECT_EQ(noBorders.height, 768.0f);
}

// The limit of 256 is inclusive and holds for both sides: one side of 257 is enough to centre,
// however small the other is.
TEST(AutoDisplayMode, TilesPicturesUpTo256AndCentresLargerOnes) {
    EXPECT_EQ(AutoDisplayMode(256, 256), DisplayMode::Tiled);
    EXPECT_EQ(AutoDisplayMode(1, 1), DisplayMode::Tiled);
    EXPECT_EQ(AutoDisplayMode(257, 10), DisplayMode::Centered);
    EXPECT_EQ(AutoDisplayMode(10, 257), DisplayMode::Centered);
}

}  // namespace
}  // namespace orvane
