#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fakes/recording_timer_peer.h"
#include "compose/composition.h"
#include "desktop/wallpaper_values.h"
#include "support/shown_wallpaper_fixture.h"
#include "image/picture.h"

namespace orvane {
namespace {

class ScreenChange : public ShownWallpaperTest {
protected:
    // The wallpaper file those options make from `picture` on this screen.
    std::vector<uint8_t> ExpectedWallpaper(const std::string& picture, int width, int height) {
        CompositionRequest request;
        request.screenWidth = width;
        request.screenHeight = height;
        request.size.noBorders = false;
        request.highQuality = false;
        request.drawPreview = false;
        return EncodeBmp(ComposeWallpaper(LoadPicture(picture), request).wallpaper);
    }

    void SetScreen(int width, int height) {
        system.screenWidth = width;
        system.screenHeight = height;
    }

    // Refreshes of the desktop, through the Active Desktop or the system call.
    long Applies() const {
        return std::count_if(desktop.calls.begin(), desktop.calls.end(),
                             [](const std::string& call) { return call.rfind("spi:", 0) == 0 || call == "ad:apply"; });
    }
};

TEST_F(ScreenChange, ComposesTheCurrentPictureForTheNewSizeWithTheCurrentOptionsOnceTheScreenSettles) {
    const std::string picture = WriteVariedPicture("a.bmp", 700, 500);
    TFormMain& form = StartWithWallpaper(picture);
    const std::vector<uint8_t> before = ReadWholeFile(WallpaperFile());
    ASSERT_NE(before, ExpectedWallpaper(picture, 800, 600));

    SetScreen(800, 600);
    form.DisplayChange();
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), before);
    EXPECT_TRUE(desktop.calls.empty());

    form.TimerScreenSettled.Tick();
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), ExpectedWallpaper(picture, 800, 600));
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"ad:open", "ad:wallpaper:" + WallpaperFile(),
                                                       "ad:options:center", "ad:apply", "labels:16777215:1"}));
    EXPECT_EQ(ShownPicture(form), picture);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "WallpaperScreenWidth"), 800u);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "WallpaperScreenHeight"), 600u);
    EXPECT_FALSE(form.TimerScreenSettled.Enabled());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ScreenChange, ABurstOfChangesStartsTheQuietPeriodAgainEachTimeAndComposesOnce) {
    const std::string picture = WriteVariedPicture("a.bmp", 700, 500);
    TFormMain& form = StartWithWallpaper(picture);
    RecordingTimerPeer peer;
    form.TimerScreenSettled.AttachPeer(&peer);
    SetScreen(1280, 1024);
    form.DisplayChange();
    SetScreen(800, 600);
    form.DisplayChange();
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    form.TimerScreenSettled.Tick();
    form.TimerScreenSettled.AttachPeer(nullptr);

    EXPECT_EQ(peer.calls, (std::vector<std::string>{"stop", "start 2000", "stop", "start 2000", "stop", "start 2000",
                                                    "stop"}));
    EXPECT_EQ(Applies(), 1);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), ExpectedWallpaper(picture, 800, 600));
}

struct LeftAloneCase {
    const char* name;
    bool changedBefore;
    bool screenChanges;
    // Done after the start and its change, if any.
    std::function<void(InMemoryRegistry& registry, TFormMain& form, const std::string& wallpaperFile)> arrange;
};

void PrintTo(const LeftAloneCase& c, std::ostream* os) { *os << c.name; }

class ScreenChangeLeavesTheWallpaper : public ScreenChange, public ::testing::WithParamInterface<LeftAloneCase> {};

TEST_P(ScreenChangeLeavesTheWallpaper, AloneWithoutComposingAnything) {
    const LeftAloneCase& c = GetParam();
    const std::string picture = WriteVariedPicture("a.bmp", 700, 500);
    TFormMain& form = c.changedBefore ? StartWithWallpaper(picture) : Start();
    if (c.arrange) c.arrange(registry, form, WallpaperFile());
    desktop.calls.clear();
    std::filesystem::remove(WallpaperFile());
    const auto valuesBefore = registry.ValueNames(kUser, kKey);

    if (c.screenChanges) SetScreen(800, 600);
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    EXPECT_FALSE(std::filesystem::exists(WallpaperFile()));
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(registry.ValueNames(kUser, kKey), valuesBefore);
    EXPECT_FALSE(form.TimerScreenSettled.Enabled());
}

void PutDesktopWallpaper(InMemoryRegistry& registry, const std::string& path) {
    registry.PutString(RegistryRoot::CurrentUser, kDesktopKeyPath, "WallPaper", path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenChangeLeavesTheWallpaper,
    ::testing::Values(
        LeftAloneCase{"SameSize", true, false, {}},
        // The desktop names the file (kept from an earlier install), but no
        // picture was ever chosen.
        LeftAloneCase{"NoPictureYet", false, true,
                      [](InMemoryRegistry& registry, TFormMain&, const std::string& wallpaperFile) {
                          PutDesktopWallpaper(registry, wallpaperFile);
                      }},
        LeftAloneCase{"NoneChosenInTheTrayMenu", true, true,
                      [](InMemoryRegistry&, TFormMain& form, const std::string&) {
                          const auto& items = form.PopupMenuTray.Items();
                          for (size_t i = 0; i < items.size(); ++i)
                              if (items[i]->caption == "&None") form.PopupMenuTray.Choose(i);
                      }},
        LeftAloneCase{"AnotherWallpaperChosenInTheSystem", true, true,
                      [](InMemoryRegistry& registry, TFormMain&, const std::string&) {
                          PutDesktopWallpaper(registry, "C:\\Users\\Ann\\Pictures\\beach.jpg");
                      }}),
    [](const ::testing::TestParamInfo<LeftAloneCase>& info) { return std::string(info.param.name); });

// The size the wallpaper was made for is kept with the settings: a message
// after a restart that leaves the screen as it was costs nothing.
TEST_F(ScreenChange, KnowsTheSizeTheWallpaperWasComposedForAfterARestart) {
    const std::string picture = WriteVariedPicture("a.bmp", 700, 500);
    StartWithWallpaper(picture);
    window.reset();
    TFormMain& form = Start();
    desktop.calls.clear();
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    EXPECT_EQ(Applies(), 0);

    SetScreen(800, 600);
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    EXPECT_EQ(Applies(), 1);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), ExpectedWallpaper(picture, 800, 600));
}

TEST_F(ScreenChange, ComposesAgainAfterAStartOnAScreenThatChangedWhileTheProgramWasNotRunning) {
    const std::string picture = WriteVariedPicture("a.bmp", 700, 500);
    StartWithWallpaper(picture);
    window.reset();
    SetScreen(800, 600);
    TFormMain& form = Start();
    desktop.calls.clear();
    EXPECT_TRUE(form.TimerScreenSettled.Enabled());
    form.TimerScreenSettled.Tick();
    EXPECT_EQ(Applies(), 1);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), ExpectedWallpaper(picture, 800, 600));
}

TEST_F(ScreenChange, TakesASizeStoredAsAnotherTypeAsUnknownWithoutAWord) {
    const std::string picture = WriteVariedPicture("a.bmp", 700, 500);
    StartWithWallpaper(picture);
    window.reset();
    registry.PutString(kUser, kKey, "WallpaperScreenWidth", "1024");
    TFormMain& form = Start();
    EXPECT_TRUE(dialogs.errors.empty());
    desktop.calls.clear();
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    EXPECT_EQ(Applies(), 1);
}

struct LostPictureCase {
    const char* name;
    std::function<void(const std::string& path)> spoil;
};

void PrintTo(const LostPictureCase& c, std::ostream* os) { *os << c.name; }

class ScreenChangeWithoutItsPicture : public ScreenChange, public ::testing::WithParamInterface<LostPictureCase> {};

TEST_P(ScreenChangeWithoutItsPicture, TakesARandomPictureWithoutAWord) {
    const std::string other = WriteVariedPicture("a.bmp", 640, 480);
    const std::string picture = WriteVariedPicture("b.bmp", 700, 500);
    TFormMain& form = StartWithWallpaper(picture);
    GetParam().spoil(picture);

    SetScreen(800, 600);
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    // The tests' seed picks the first of the sorted paths.
    EXPECT_EQ(ShownPicture(form), other);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), ExpectedWallpaper(other, 800, 600));
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), other);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Applies(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenChangeWithoutItsPicture,
    ::testing::Values(LostPictureCase{"Deleted", [](const std::string& path) { std::filesystem::remove(path); }},
                      LostPictureCase{"NoLongerDecodes",
                                      [](const std::string& path) {
                                          ReplaceFileContent(path, std::vector<uint8_t>{'B', 'M', 1, 2, 3});
                                      }}),
    [](const ::testing::TestParamInfo<LostPictureCase>& info) { return std::string(info.param.name); });

// The system's messages reach the window while a change applies its
// wallpaper; the quiet period may end then.
TEST_F(ScreenChange, WaitsAnotherPeriodWhenAChangeRunsAsTheScreenSettles) {
    const std::string picture = WriteVariedPicture("a.bmp", 700, 500);
    TFormMain& form = StartWithWallpaper(picture);
    bool ticked = false;
    desktop.whileApplying = [&] {
        if (ticked) return;
        ticked = true;
        SetScreen(800, 600);
        form.DisplayChange();
        form.TimerScreenSettled.Tick();
    };
    PressHotKey(form, kActionChangeNow);
    EXPECT_EQ(Applies(), 1);
    EXPECT_TRUE(form.TimerScreenSettled.Enabled());

    form.TimerScreenSettled.Tick();
    EXPECT_EQ(Applies(), 2);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), ExpectedWallpaper(picture, 800, 600));
    EXPECT_FALSE(form.TimerScreenSettled.Enabled());
}

struct ComebackCase {
    const char* name;
    std::function<void(TFormMain& form)> trigger;
    bool adaptiveLabels;
};

void PrintTo(const ComebackCase& c, std::ostream* os) {
    *os << c.name << (c.adaptiveLabels ? ", labels over a desktop colour" : ", transparent labels");
}

class DesktopComesBack : public ScreenChange, public ::testing::WithParamInterface<ComebackCase> {};

TEST_P(DesktopComesBack, ShowsTheWallpaperFileAndLabelColoursAgainWithoutComposing) {
    const ComebackCase& c = GetParam();
    const std::string picture = WriteVariedPicture("a.bmp", 700, 500);
    TFormMain& form = StartWithWallpaper(picture);
    if (c.adaptiveLabels) form.RadioButtonAdaptativeColor.UserClick();
    desktop.calls.clear();
    std::filesystem::remove(WallpaperFile());
    SetScreen(800, 600);  // a new size alone waits for its own message

    c.trigger(form);
    const auto stored = [&](const char* name) { return std::to_string(registry.GetDword(kUser, kKey, name)); };
    const std::string labels =
        c.adaptiveLabels ? "background:" + stored("IconBackgroundColor") : "labels:" + stored("IconTextColor") + ":1";
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"spi:" + WallpaperFile(), labels}));
    EXPECT_FALSE(std::filesystem::exists(WallpaperFile()));
    EXPECT_EQ(ShownPicture(form), picture);
    EXPECT_TRUE(dialogs.errors.empty());
}

// The routes of the two events: the window's resume message, the tray
// icon's new task bar.
void Resume(TFormMain& form) { form.ShowWallpaperAgain(); }
void TaskbarCreated(TFormMain& form) { form.NotifyIcon.OnTaskbarCreated(); }

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopComesBack,
    ::testing::Values(ComebackCase{"Resume", Resume, false}, ComebackCase{"Resume", Resume, true},
                      ComebackCase{"TaskbarCreated", TaskbarCreated, false},
                      ComebackCase{"TaskbarCreated", TaskbarCreated, true}),
    [](const ::testing::TestParamInfo<ComebackCase>& info) {
        return std::string(info.param.name) + (info.param.adaptiveLabels ? "_AdaptiveLabels" : "_TransparentLabels");
    });

}  // namespace
}  // namespace orvane
