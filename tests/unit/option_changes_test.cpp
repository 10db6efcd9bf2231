// The size and quality options act on the wallpaper shown at once, as a
// new screen size does, without touching the history or the cycle.

#include <ostream>
#include <string>
#include <vector>

#include "compose/composition.h"
#include "desktop/wallpaper_values.h"
#include "support/shown_wallpaper_fixture.h"
#include "image/picture.h"

namespace orvane {
namespace {

class OptionChange : public ShownWallpaperTest {
protected:
    // The wallpaper file the window's options of now make from `picture`.
    std::vector<uint8_t> ExpectedWallpaper(const TFormMain& form, const std::string& picture) {
        CompositionRequest request = form.ChangeRequest();
        request.drawPreview = false;
        return EncodeBmp(ComposeWallpaper(LoadPicture(picture), request).wallpaper);
    }
};

struct OptionCase {
    const char* name;
    CheckBox& (*box)(TFormMain&);
    // A picture whose wallpaper the option changes.
    int pictureWidth;
    int pictureHeight;
};

void PrintTo(const OptionCase& option, std::ostream* out) { *out << option.name; }

class EachOption : public OptionChange, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(EachOption, ComposesTheShownPictureAgainWithTheNewOptionAndKeepsTheHistory) {
    const OptionCase& option = GetParam();
    const std::string earlier = WriteVariedPicture("earlier.bmp", 300, 200);
    const std::string picture = WriteVariedPicture("shown.bmp", option.pictureWidth, option.pictureHeight);
    TFormMain& form = StartWithWallpaper(earlier);
    ASSERT_TRUE(form.SetWallpaper(picture, true));
    const size_t historySize = form.cycleAndHistory.History().Size();
    const size_t cycleShown = form.cycleAndHistory.Cycle().ShownCount();
    const std::vector<uint8_t> before = ReadWholeFile(WallpaperFile());
    desktop.calls.clear();

    option.box(form).UserClick();

    const std::vector<uint8_t> after = ReadWholeFile(WallpaperFile());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, ExpectedWallpaper(form, picture));
    EXPECT_EQ(ShownPicture(form), picture);
    EXPECT_EQ(desktop.calls.front(), "ad:open");
    EXPECT_EQ(desktop.calls.at(1), "ad:wallpaper:" + WallpaperFile());
    EXPECT_EQ(form.cycleAndHistory.History().Size(), historySize);
    EXPECT_EQ(form.cycleAndHistory.Cycle().ShownCount(), cycleShown);
    EXPECT_EQ(registry.GetDword(kUser, kKey, option.box(form).Name()), option.box(form).Checked() ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SizeAndQuality, EachOption,
    ::testing::Values(OptionCase{"NoBorders", [](TFormMain& f) -> CheckBox& { return f.CheckBoxNoBorders; }, 700, 500},
                      OptionCase{"HighQuality", [](TFormMain& f) -> CheckBox& { return f.CheckBoxHQStretch; }, 700, 500},
                      OptionCase{"Enlarge", [](TFormMain& f) -> CheckBox& { return f.CheckBoxEnlargeToScreen; }, 700, 500},
                      OptionCase{"Shrink", [](TFormMain& f) -> CheckBox& { return f.CheckBoxShrinkToScreen; }, 1600, 1000}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST_F(OptionChange, LeavesAWallpaperThatIsNoLongerOursAsItIs) {
    const std::string picture = WriteVariedPicture("shown.bmp", 700, 500);
    TFormMain& form = StartWithWallpaper(picture);
    registry.PutString(kUser, kDesktop, "WallPaper", "C:\\Users\\me\\theirs.bmp");
    const std::vector<uint8_t> before = ReadWholeFile(WallpaperFile());

    form.CheckBoxNoBorders.UserClick();

    EXPECT_EQ(ReadWholeFile(WallpaperFile()), before);
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(OptionChange, TheStoredOptionsPutBackAtStartUpComposeNothing) {
    const std::string picture = WriteVariedPicture("shown.bmp", 700, 500);
    registry.PutString(kUser, kKey, "ImagePath", picture);
    registry.PutDword(kUser, kKey, "CheckBoxNoBorders", 0);
    registry.PutDword(kUser, kKey, "CheckBoxHQStretch", 0);
    registry.PutString(kUser, kDesktop, "WallPaper", WallpaperFile());

    Start();

    EXPECT_FALSE(files.FileExists(WallpaperFile()));
    for (const std::string& call : desktop.calls) EXPECT_TRUE(call.rfind("spi:", 0) != 0 && call != "ad:apply") << call;
}

}  // namespace
}  // namespace orvane
