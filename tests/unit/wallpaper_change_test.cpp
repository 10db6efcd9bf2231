#include "compose/composition.h"
#include "main_window_fixture.h"
#include "platform/picture.h"

namespace orvane {
namespace {

class WallpaperChange : public MainWindowTest {
protected:
    void SetUp() override {
        shell = system.systemDirectory + "\\shell32.dll";
        files.AddFile(shell);
        system.fileVersions[shell] = {6, 0, 0, 0};
    }

    std::string shell;
};

TEST_F(WallpaperChange, WritesTheComposedWallpaperRegistersItAndStoresTheNewState) {
    const std::string picture = WritePicture("big.bmp", 1600, 1200, MakeColor(10, 20, 30));
    TFormMain& form = Start();
    desktop.calls.clear();
    form.SetWallpaper(picture, true);

    CompositionRequest request;
    request.screenWidth = 1024;
    request.screenHeight = 768;
    request.drawPreview = false;
    const Composition expected = ComposeWallpaper(LoadPicture(picture), request);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), EncodeBmp(expected.wallpaper));
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"), WallpaperFile());
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), picture);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "IconBackgroundColor"), MakeColor(10, 20, 30));
    EXPECT_EQ(registry.GetDword(kUser, kKey, "IconTextColor"), 0xFFFFFFu);
    EXPECT_EQ(form.NotifyIcon.Hint(), "big.bmp");
    EXPECT_TRUE(form.state.thumbnailShown);
    EXPECT_EQ(form.state.thumbnailBitmap.Width(), 152);
    EXPECT_EQ(form.state.thumbnailBitmap.Height(), 113);
    EXPECT_FALSE(form.WallPaperLogo.Visible());
    EXPECT_FALSE(form.state.changeInProgress);
    EXPECT_FALSE(form.NotifyIcon.Animated());
    // Active Desktop first, then the labels in the transparent mode.
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"activedesktop", "labels:16777215:1"}));
    EXPECT_TRUE(form.TimerSetTransparency.Enabled());
}

TEST_F(WallpaperChange, SkipsAPictureThatCannotBeLoadedWithoutAWordOrAnyChange) {
    TFormMain& form = Start();
    form.CheckBoxChangeOnTimer.UserClick();  // greyed tray icon
    const std::string broken = windowsDir + "\\broken.jpg";
    ReplaceFileContent(broken, std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    desktop.calls.clear();
    const auto valuesBefore = registry.ValueNames(kUser, kKey);

    form.SetWallpaper(broken, true);
    EXPECT_EQ(form.state.imagePath, broken);
    EXPECT_FALSE(form.state.changeInProgress);
    EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTrayGreyed);
    EXPECT_FALSE(form.NotifyIcon.Animated());
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(registry.ValueNames(kUser, kKey), valuesBefore);
    EXPECT_FALSE(registry.Has(kUser, kDesktop, "WallPaper"));
    EXPECT_FALSE(std::filesystem::exists(WallpaperFile()));
}

TEST_F(WallpaperChange, PreparesTheWallpaperWithoutRefreshingWhenNotAppliedNow) {
    const std::string picture = WritePicture("a.bmp", 800, 600, MakeColor(200, 200, 200));
    TFormMain& form = Start();
    desktop.calls.clear();
    form.SetWallpaper(picture, false);
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"), WallpaperFile());
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"labels:0:1"}));
}

struct ShellCase {
    bool present;
    FileVersion version;
    bool activeDesktopThrows;
    bool activeDesktopSucceeds;
    std::vector<std::string> calls;
};

class DesktopRefresh : public WallpaperChange, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(DesktopRefresh, UsesTheActiveDesktopFrom471AndFallsBackToTheSystemCall) {
    const ShellCase& c = GetParam();
    if (c.present)
        system.fileVersions[shell] = c.version;
    else
        files = FakeFileSystem();
    desktop.activeDesktopThrows = c.activeDesktopThrows;
    desktop.activeDesktopSucceeds = c.activeDesktopSucceeds;
    TFormMain& form = Start();
    desktop.calls.clear();
    form.RefreshDesktopWallpaper();
    EXPECT_EQ(desktop.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopRefresh,
    ::testing::Values(ShellCase{true, {4, 71, 0, 0}, false, true, {"activedesktop"}},
                      ShellCase{true, {5, 0, 0, 0}, false, true, {"activedesktop"}},
                      ShellCase{true, {4, 70, 0, 0}, false, true, {"reload"}},
                      ShellCase{false, {6, 0, 0, 0}, false, true, {"reload"}},
                      ShellCase{true, {6, 0, 0, 0}, false, false, {"activedesktop", "reload"}},
                      ShellCase{true, {6, 0, 0, 0}, true, true, {"activedesktop", "reload"}}));

TEST_F(WallpaperChange, ReportsAShellLibraryWithoutVersionInformation) {
    system.fileVersions.erase(shell);
    TFormMain& form = Start();
    EXPECT_THROW(form.RefreshDesktopWallpaper(), Error);
}

TEST_F(WallpaperChange, AutomaticModeTilesSmallPicturesWithoutRefreshingBeforeTheFileExists) {
    const std::string small = WritePicture("small.bmp", 256, 256, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    desktop.calls.clear();
    form.SetWallpaper(small, true);
    EXPECT_TRUE(form.RadioButtonTiled.Checked());
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), "1");
    EXPECT_EQ(desktop.calls.front(), "activedesktop");  // the mode change itself refreshed nothing
    const Bitmap written = LoadPicture(WallpaperFile());
    EXPECT_EQ(written.Width(), 256);
    EXPECT_EQ(form.state.thumbnailBitmap.Width(), 152);
    EXPECT_EQ(form.state.thumbnailBitmap.Height(), 112);

    const std::string wide = WritePicture("wide.bmp", 257, 10, MakeColor(1, 2, 3));
    form.CheckBoxNoBorders.UserClick();
    form.SetWallpaper(wide, true);
    EXPECT_TRUE(form.RadioButtonCentered.Checked());
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), "0");
}

TEST_F(WallpaperChange, KeepsTheLogoAndPreviewWhenThumbnailsAreOff) {
    const std::string picture = WritePicture("a.bmp", 400, 300, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    form.CheckBoxDisableThumbnail.UserClick();
    form.SetWallpaper(picture, true);
    EXPECT_TRUE(form.WallPaperLogo.Visible());
    EXPECT_FALSE(form.state.thumbnailShown);
}

TEST_F(WallpaperChange, PutsTheTrayIconAndFlagBackWhenALaterStepFails) {
    const std::string picture = WritePicture("a.bmp", 400, 300, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    registry.MakeReadOnly(kUser, kKey);
    EXPECT_THROW(form.SetWallpaper(picture, true), Error);
    EXPECT_FALSE(form.state.changeInProgress);
    EXPECT_FALSE(form.NotifyIcon.Animated());
    EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTray);
}

TEST_F(WallpaperChange, AdaptiveModeSetsTheDesktopColourAndStopsTheLabelTimer) {
    const std::string picture = WritePicture("a.bmp", 400, 300, MakeColor(10, 20, 30));
    TFormMain& form = Start();
    form.RadioButtonAdaptativeColor.UserClick();
    desktop.calls.clear();
    form.SetWallpaper(picture, false);
    EXPECT_FALSE(form.TimerSetTransparency.Enabled());
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"background:" + std::to_string(MakeColor(10, 20, 30))}));
}

class RandomChange : public MainWindowTest {};

TEST_F(RandomChange, DoesNothingWithoutPictures) {
    TFormMain& form = Start();
    form.ChangeToRandomWallpaper(1);
    EXPECT_TRUE(form.state.imagePath.empty());
    EXPECT_FALSE(registry.Has(kUser, kDesktop, "WallPaper"));
}

TEST_F(RandomChange, PicksFromTheSortedCollectionWithTheSeededGenerator) {
    for (const char* name : {"c.bmp", "a.bmp", "b.bmp"}) WritePicture(name, 300, 300, MakeColor(9, 9, 9));
    system.clockTicks = 0;  // the tests' seed: the first pick is the first path
    TFormMain& form = Start();
    form.ChangeToRandomWallpaper(1);
    EXPECT_EQ(form.state.imagePath, windowsDir + "\\a.bmp");
}

}  // namespace
}  // namespace orvane
