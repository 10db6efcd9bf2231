#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "collection/wallpaper_history.h"

namespace orvane {
namespace {

using Wallpaper = WallpaperHistory::Wallpaper;

const auto kAll = [](const std::string&) { return true; };

TEST(WallpaperHistory, StepsBackFromTheLastAndForgetsWhatItGaveBack) {
    WallpaperHistory history;
    history.Remember({"C:\\p\\a.jpg"});
    history.Remember({"C:\\p\\b.jpg", "C:\\p\\c.jpg"});
    EXPECT_EQ(history.StepBack(kAll), (Wallpaper{"C:\\p\\b.jpg", "C:\\p\\c.jpg"}));
    EXPECT_EQ(history.StepBack(kAll), (Wallpaper{"C:\\p\\a.jpg"}));
    EXPECT_EQ(history.StepBack(kAll), std::nullopt);
    EXPECT_TRUE(history.Empty());
}

TEST(WallpaperHistory, KeepsTheLastFiftyAndNothingForNoPicture) {
    WallpaperHistory history;
    history.Remember({});
    history.Remember({""});
    EXPECT_TRUE(history.Empty());
    for (int i = 0; i < 60; ++i) history.Remember({"C:\\p\\" + std::to_string(i) + ".jpg"});
    EXPECT_EQ(history.Size(), 50u);
    std::vector<std::string> back;
    while (auto wallpaper = history.StepBack(kAll)) back.push_back(wallpaper->front());
    EXPECT_EQ(back.front(), "C:\\p\\59.jpg");
    EXPECT_EQ(back.back(), "C:\\p\\10.jpg");
}

TEST(WallpaperHistory, PassesOverWallpapersWhosePicturesAreAllGone) {
    WallpaperHistory history;
    history.Remember({"C:\\p\\a.jpg"});
    history.Remember({"C:\\gone\\b.jpg", "C:\\p\\c.jpg"});  // one picture left: still shown
    history.Remember({"C:\\gone\\d.jpg"});
    history.Remember({"C:\\gone\\e.jpg", "C:\\gone\\f.jpg"});
    const auto present = [](const std::string& path) { return path.rfind("C:\\p\\", 0) == 0; };
    EXPECT_EQ(history.StepBack(present), (Wallpaper{"C:\\gone\\b.jpg", "C:\\p\\c.jpg"}));
    EXPECT_EQ(history.StepBack(present), (Wallpaper{"C:\\p\\a.jpg"}));
    EXPECT_EQ(history.StepBack(present), std::nullopt);
}

TEST(WallpaperHistory, ComesBackFromItsTextAsItWas) {
    WallpaperHistory history;
    history.Remember({"C:\\Users\\Zoé\\Images\\été 2026.jpg"});
    history.Remember({"\\\\server\\share\\a.png", "C:\\p\\b.webp", "C:\\p\\c.bmp"});
    const std::string text = history.Encode();
    WallpaperHistory back = WallpaperHistory::Read(LinesOf(text));
    EXPECT_EQ(back.Encode(), history.Encode());
    EXPECT_EQ(back.StepBack(kAll), (Wallpaper{"\\\\server\\share\\a.png", "C:\\p\\b.webp", "C:\\p\\c.bmp"}));
    EXPECT_EQ(back.StepBack(kAll), (Wallpaper{"C:\\Users\\Zoé\\Images\\été 2026.jpg"}));
}

struct DamagedText {
    const char* name;
    std::string text;
};

class DamagedHistoryText : public ::testing::TestWithParam<DamagedText> {};

TEST_P(DamagedHistoryText, GivesAnEmptyHistory) {
    EXPECT_TRUE(WallpaperHistory::Read(LinesOf(GetParam().text)).Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedHistoryText,
    ::testing::Values(DamagedText{"Empty", ""}, DamagedText{"OtherHeader", "Orvane picture cycle 1\n0\n"},
                      DamagedText{"CutShort", "Orvane wallpaper history 1\nC:\\a.jpg\nC:\\b.j"},
                      DamagedText{"EmptyLine", "Orvane wallpaper history 1\nC:\\a.jpg\n\n"},
                      DamagedText{"EmptyPicture", "Orvane wallpaper history 1\nC:\\a.jpg\t\n"},
                      DamagedText{"Binary", std::string("\xFF\xFE\0\n", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
