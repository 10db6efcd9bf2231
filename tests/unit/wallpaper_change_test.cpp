#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "compose/composition.h"
#include "support/jpeg_test_encoder.h"
#include "support/main_window_fixture.h"
#include "image/picture.h"

namespace orvane {
namespace {

// The window's options at start: every size option on, high quality.
CompositionRequest StartingOptionsOn1024x768(bool highQuality = true) {
    CompositionRequest request;
    request.screenWidth = 1024;
    request.screenHeight = 768;
    request.highQuality = highQuality;
    return request;
}

class WallpaperChange : public MainWindowTest {};

TEST_F(WallpaperChange, WritesTheComposedWallpaperRegistersItAndStoresTheNewState) {
    const std::string picture = WritePicture("big.bmp", 1600, 1200, MakeColor(10, 20, 30));
    TFormMain& form = Start();
    desktop.calls.clear();
    form.SetWallpaper(picture, true);

    CompositionRequest request = StartingOptionsOn1024x768();
    request.drawPreview = false;
    const Composition expected = ComposeWallpaper(LoadPicture(picture), request);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), EncodeBmp(expected.wallpaper));
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"), WallpaperFile());
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), picture);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "IconBackgroundColor"), MakeColor(10, 20, 30));
    EXPECT_EQ(registry.GetDword(kUser, kKey, "IconTextColor"), 0xFFFFFFu);
    EXPECT_EQ(TipFirstLine(form), "big.bmp");
    EXPECT_TRUE(PaintedPreview(form).has_value());
    EXPECT_EQ(PaintedPreview(form).value().Width(), 152);
    EXPECT_EQ(PaintedPreview(form).value().Height(), 112);
    EXPECT_FALSE(form.WallPaperLogo.Visible());
    EXPECT_FALSE(ChangeRunning(form));
    // The file and its layout through the Active Desktop, then the labels in
    // the transparent mode.
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"ad:open", "ad:wallpaper:" + WallpaperFile(),
                                                       "ad:options:center", "ad:apply", "labels:16777215:1"}));
    EXPECT_TRUE(form.TimerSetTransparency.Enabled());
}

TEST_F(WallpaperChange, SkipsAPictureThatCannotBeLoadedWithoutAWordOrAnyChange) {
    TFormMain& form = Start();
    form.CheckBoxChangeOnTimer.UserClick();  // greyed tray icon
    const std::string broken = windowsDir + "\\broken.jpg";
    ReplaceFileContent(broken, std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    desktop.calls.clear();
    const auto valuesBefore = registry.ValueNames(kUser, kKey);

    EXPECT_FALSE(form.SetWallpaper(broken, true));
    // The picture shown stays the current one (none here).
    EXPECT_TRUE(ShownPicture(form).empty());
    EXPECT_FALSE(ChangeRunning(form));
    EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTrayGreyed);
    EXPECT_FALSE(form.NotifyIcon.Animated());
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(registry.ValueNames(kUser, kKey), valuesBefore);
    EXPECT_FALSE(registry.Has(kUser, kDesktop, "WallPaper"));
    EXPECT_FALSE(std::filesystem::exists(WallpaperFile()));
}

// A JPEG file of varied pixels, so that rescaled and stretched pixels differ.
std::vector<uint8_t> VariedJpeg(int width, int height) {
    test::JpegPicture picture = test::BlankPicture(width, height, JCS_RGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) picture.Pixel(x, y)[c] = uint8_t((x * (3 + c) + y * (7 - c)) % 251);
    return test::EncodeJpeg(picture, {.quality = 90});
}

TEST_F(WallpaperChange, SkipsAJpegThatBreaksAfterItsHeaderBeforeAnyModeOrValueChanges) {
    // 100 x 100 would be tiled in the automatic mode: the size is known from
    // the header, but the mode waits for the whole picture.
    const std::vector<uint8_t> whole = VariedJpeg(100, 100);
    const std::string cut = windowsDir + "\\cut.jpg";
    ReplaceFileContent(cut, {whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)});
    TFormMain& form = Start();
    desktop.calls.clear();
    form.SetWallpaper(cut, true);
    EXPECT_TRUE(form.RadioButtonCentered.Checked());
    EXPECT_FALSE(registry.Has(kUser, kDesktop, "TileWallPaper"));
    EXPECT_FALSE(registry.Has(kUser, kDesktop, "WallPaper"));
    EXPECT_FALSE(registry.Has(kUser, kKey, "ImagePath"));
    EXPECT_FALSE(std::filesystem::exists(WallpaperFile()));
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_FALSE(ChangeRunning(form));
}

TEST_F(WallpaperChange, ComposesAJpegAsTheWholeDecodedPictureWouldBeWithEitherStretch) {
    const std::string jpeg = windowsDir + "\\photo.jpg";
    ReplaceFileContent(jpeg, VariedJpeg(640, 400));
    TFormMain& form = Start();
    for (bool highQuality : {true, false}) {
        SCOPED_TRACE(highQuality ? "high quality" : "fast stretch");
        if (form.CheckBoxHQStretch.Checked() != highQuality) form.CheckBoxHQStretch.UserClick();
        form.SetWallpaper(jpeg, true);
        const Composition expected = ComposeWallpaper(LoadPicture(jpeg), StartingOptionsOn1024x768(highQuality));
        EXPECT_EQ(ReadWholeFile(WallpaperFile()), EncodeBmp(expected.wallpaper));
        EXPECT_TRUE(PaintedPreview(form) == expected.preview);
        EXPECT_EQ(registry.GetDword(kUser, kKey, "IconBackgroundColor"), expected.iconBackgroundColor);
    }
}

TEST_F(WallpaperChange, PreparesTheWallpaperAndItsLayoutWithoutRefreshingWhenNotAppliedNow) {
    const std::string picture = WritePicture("a.bmp", 800, 600, MakeColor(200, 200, 200));
    registry.PutString(kUser, kDesktop, "WallpaperStyle", "10");  // the system's default: fill
    TFormMain& form = Start();
    desktop.calls.clear();
    form.SetWallpaper(picture, false);
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"), WallpaperFile());
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallpaperStyle"), "0");
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), "0");
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"labels:0:1"}));
}

// Every change writes the layout beside the file, whatever the user chose
// in the system's settings since, and whether or not the mode changed.
TEST_F(WallpaperChange, WritesTheLayoutWithEveryWallpaperInBothModes) {
    const std::string picture = WritePicture("a.bmp", 800, 600, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    form.CheckBoxAuto.UserClick();  // the mode stays as chosen
    for (const bool tiled : {false, true}) {
        if (tiled) form.RadioButtonTiled.UserClick();
        registry.PutString(kUser, kDesktop, "WallpaperStyle", "10");
        registry.PutString(kUser, kDesktop, "TileWallPaper", tiled ? "0" : "1");
        form.SetWallpaper(picture, true);
        EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallpaperStyle"), "0") << tiled;
        EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), tiled ? "1" : "0") << tiled;
    }
}

TEST_F(WallpaperChange, WritesTheFileIntoTheUsersOwnFolderCreatingIt) {
    const std::string picture = WritePicture("a.bmp", 800, 600, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    const std::string folder = system.localAppDataFolder + "\\Orvane";
    EXPECT_EQ(form.state.wallpaperBmpPath, folder + "\\OrvaneBg.bmp");
    EXPECT_FALSE(files.DirectoryExists(folder));
    form.SetWallpaper(picture, true);
    EXPECT_TRUE(files.DirectoryExists(folder));
    EXPECT_TRUE(std::filesystem::exists(WallpaperFile()));
    EXPECT_FALSE(std::filesystem::exists(windowsDir + "\\OrvaneBg.bmp"));
}

TEST_F(WallpaperChange, ReportsAWallpaperFolderThatCannotBeCreatedAndRegistersNothing) {
    const std::string picture = WritePicture("a.bmp", 800, 600, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    files.RefuseFolderCreation();
    desktop.calls.clear();
    EXPECT_THROW(form.SetWallpaper(picture, true), Error);
    EXPECT_FALSE(registry.Has(kUser, kDesktop, "WallPaper"));
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_FALSE(ChangeRunning(form));
}

TEST_F(WallpaperChange, WorksOnA256ColourDisplay) {
    const std::string picture = WritePicture("a.bmp", 800, 600, MakeColor(1, 2, 3));
    system.displayBits = 8;
    TFormMain& form = Start();
    for (const bool highQuality : {true, false}) {
        if (!highQuality) form.CheckBoxHQStretch.UserClick();
        form.SetWallpaper(picture, true);
        EXPECT_TRUE(dialogs.errors.empty());
        EXPECT_EQ(LoadPicture(WallpaperFile()).BitsPerPixel(), 24) << highQuality;
        EXPECT_TRUE(PaintedPreview(form).has_value());
    }
}

TEST_F(WallpaperChange, KeepsTheWindowsDirectoryWhenTheSystemGivesNoLocalFolder) {
    system.localAppDataFolder.clear();
    EXPECT_EQ(Start().state.wallpaperBmpPath, windowsDir + "\\OrvaneBg.bmp");
}

// The calls of one refresh; "{file}" stands for the wallpaper file.
struct RefreshCase {
    const char* name;
    const char* activeDesktopFailsAt;
    bool tiled;
    std::vector<std::string> calls;
};

void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name << ":";
    if (c.activeDesktopFailsAt && *c.activeDesktopFailsAt)
        *os << ", active desktop fails at " << c.activeDesktopFailsAt;
    *os << (c.tiled ? ", tiled" : ", centred") << " -> " << ::testing::PrintToString(c.calls);
}

class DesktopRefresh : public WallpaperChange, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(DesktopRefresh, GivesTheActiveDesktopFileAndLayoutBeforeApplyingAndFallsBackToTheSystemCall) {
    const RefreshCase& c = GetParam();
    desktop.activeDesktopFailsAt = c.activeDesktopFailsAt;
    TFormMain& form = Start();
    if (c.tiled) form.RadioButtonTiled.UserClick();
    desktop.calls.clear();
    form.RefreshDesktopWallpaper();

    std::vector<std::string> expected;
    for (std::string call : c.calls) {
        const size_t at = call.find("{file}");
        if (at != std::string::npos) call.replace(at, 6, WallpaperFile());
        expected.push_back(call);
    }
    EXPECT_EQ(desktop.calls, expected);
}

const std::vector<std::string> kActiveDesktopCentred{"ad:open", "ad:wallpaper:{file}", "ad:options:center",
                                                     "ad:apply"};

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopRefresh,
    ::testing::Values(
        RefreshCase{"Centred", "", false, kActiveDesktopCentred},
        RefreshCase{"Tiled", "", true, {"ad:open", "ad:wallpaper:{file}", "ad:options:tile", "ad:apply"}},
        RefreshCase{"NoActiveDesktopObject", "open", false, {"ad:open", "spi:{file}"}},
        RefreshCase{"WallpaperRefused", "wallpaper", false, {"ad:open", "ad:wallpaper:{file}", "spi:{file}"}},
        RefreshCase{"LayoutRefused", "options", false,
                    {"ad:open", "ad:wallpaper:{file}", "ad:options:center", "spi:{file}"}},
        RefreshCase{"ApplyRefused", "apply", false,
                    {"ad:open", "ad:wallpaper:{file}", "ad:options:center", "ad:apply", "spi:{file}"}}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

// Every shell of Windows 10 has the Active Desktop: the shell library is
// not looked at, so one that cannot be found or gives no version changes
// nothing.
TEST_F(WallpaperChange, GoesThroughTheActiveDesktopWithoutLookingAtTheShellLibrary) {
    TFormMain& form = Start();
    desktop.calls.clear();
    EXPECT_NO_THROW(form.RefreshDesktopWallpaper());
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"ad:open", "ad:wallpaper:" + WallpaperFile(),
                                                       "ad:options:center", "ad:apply"}));
}

TEST_F(WallpaperChange, AutomaticModeTilesSmallPicturesWithoutRefreshingBeforeTheFileExists) {
    const std::string small = WritePicture("small.bmp", 256, 256, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    desktop.calls.clear();
    form.SetWallpaper(small, true);
    EXPECT_TRUE(form.RadioButtonTiled.Checked());
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), "1");
    EXPECT_EQ(desktop.calls.front(), "ad:open");  // the mode change itself refreshed nothing
    EXPECT_NE(std::find(desktop.calls.begin(), desktop.calls.end(), "ad:options:tile"), desktop.calls.end());
    const Bitmap written = LoadPicture(WallpaperFile());
    EXPECT_EQ(written.Width(), 256);
    EXPECT_EQ(PaintedPreview(form).value().Width(), 152);
    EXPECT_EQ(PaintedPreview(form).value().Height(), 112);

    const std::string wide = WritePicture("wide.bmp", 257, 10, MakeColor(1, 2, 3));
    form.CheckBoxNoBorders.UserClick();
    form.SetWallpaper(wide, true);
    EXPECT_TRUE(form.RadioButtonCentered.Checked());
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), "0");
}

// The mode Auto chose is shown, not clicked: a handler run during the
// change would write the desktop's layout a second time.
TEST_F(WallpaperChange, AutomaticModeShowsTheChosenModeWithoutRunningTheModeHandlers) {
    const std::string small = WritePicture("small.bmp", 256, 256, MakeColor(1, 2, 3));
    const std::string wide = WritePicture("wide.bmp", 257, 10, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    form.CheckBoxNoBorders.UserClick();
    int handlerRuns = 0;
    for (RadioButton* radio : {&form.RadioButtonTiled, &form.RadioButtonCentered})
        radio->OnClick = [&handlerRuns, handler = radio->OnClick] {
            ++handlerRuns;
            handler();
        };
    for (const auto& [picture, tiled] : {std::pair{small, true}, std::pair{wide, false}}) {
        form.SetWallpaper(picture, true);
        EXPECT_EQ(form.RadioButtonTiled.Checked(), tiled) << picture;
        EXPECT_EQ(form.RadioButtonCentered.Checked(), !tiled) << picture;
        EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), tiled ? "1" : "0") << picture;
    }
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(WallpaperChange, KeepsTheLogoAndPreviewWhenThumbnailsAreOff) {
    const std::string picture = WritePicture("a.bmp", 400, 300, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    form.CheckBoxDisableThumbnail.UserClick();
    form.SetWallpaper(picture, true);
    EXPECT_TRUE(form.WallPaperLogo.Visible());
    EXPECT_FALSE(PaintedPreview(form).has_value());
}

TEST_F(WallpaperChange, PutsTheTrayIconAndFlagBackWhenALaterStepFails) {
    const std::string picture = WritePicture("a.bmp", 400, 300, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    registry.MakeReadOnly(kUser, kKey);
    EXPECT_THROW(form.SetWallpaper(picture, true), Error);
    EXPECT_FALSE(ChangeRunning(form));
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
    EXPECT_TRUE(ShownPicture(form).empty());
    EXPECT_FALSE(registry.Has(kUser, kDesktop, "WallPaper"));
}

TEST_F(RandomChange, PicksFromTheSortedCollectionWithTheSeededGenerator) {
    for (const char* name : {"c.bmp", "a.bmp", "b.bmp"}) WritePicture(name, 300, 300, MakeColor(9, 9, 9));
    system.clockTicks = 0;  // the tests' seed: the first pick is the first path
    TFormMain& form = Start();
    form.ChangeToRandomWallpaper(1);
    EXPECT_EQ(ShownPicture(form), windowsDir + "\\a.bmp");
}

}  // namespace
}  // namespace orvane
