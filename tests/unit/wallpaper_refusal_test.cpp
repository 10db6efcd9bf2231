// A wallpaper the organisation sets is left alone: no composition, the
// reason said at the tray icon once; and a wallpaper the system refuses is
// an error of its change, told once over the automatic changes.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/wallpaper_policy.h"
#include "fakes/counted_balloons.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

constexpr const char* kSetByOrganisation = "The wallpaper is set by your organisation";

struct Policy {
    const char* name;
    RegistryRoot root;
    std::function<void(InMemoryRegistry&, RegistryRoot)> put;
    std::function<void(InMemoryRegistry&, RegistryRoot)> remove;
};

const std::vector<Policy> kPolicies = {
    {"UserForbidsChanges", RegistryRoot::CurrentUser,
     [](InMemoryRegistry& r, RegistryRoot root) {
         r.PutDword(root, kActiveDesktopPolicyKeyPath, "NoChangingWallPaper", 1);
     },
     [](InMemoryRegistry& r, RegistryRoot root) {
         r.Remove(root, kActiveDesktopPolicyKeyPath, "NoChangingWallPaper");
     }},
    {"MachineFixesWallpaper", RegistryRoot::LocalMachine,
     [](InMemoryRegistry& r, RegistryRoot root) {
         r.PutString(root, kSystemPolicyKeyPath, "Wallpaper", "C:\\Corp\\wallpaper.bmp");
         r.PutString(root, kSystemPolicyKeyPath, "WallpaperStyle", "2");
     },
     [](InMemoryRegistry& r, RegistryRoot root) {
         r.Remove(root, kSystemPolicyKeyPath, "Wallpaper");
         r.Remove(root, kSystemPolicyKeyPath, "WallpaperStyle");
     }},
};

void PrintTo(const Policy& policy, std::ostream* os) { *os << policy.name; }

class WallpaperRefusalTest : public MainWindowTest {
protected:
    void SetUp() override {
        a = WritePicture("a.bmp", 300, 300, MakeColor(50, 60, 70));
        b = WritePicture("b.bmp", 200, 100, MakeColor(90, 30, 10));
    }
    TFormMain& StartWatchingBalloons() {
        window = std::make_unique<TFormMain>(services);
        window->NotifyIcon.AttachPeer(&balloons);
        window->FormCreate();
        return *window;
    }
    long Calls(const std::string& prefix) const {
        return std::count_if(desktop.calls.begin(), desktop.calls.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }
    // Every trigger of a change the user or the program has.
    void TryEveryChange(TFormMain& form) {
        for (int tick = 0; tick < 3; ++tick) form.TimerChangeWallPaper.Tick();
        PressHotKey(form, kActionChangeNow);
        form.NotifyIcon.OnDblClick();
        form.ChoosePicture(b);
        form.ShowPreviousWallpaper();
    }
    CountedBalloons balloons;
    std::string a, b;
};

class UnderAPolicy : public WallpaperRefusalTest, public ::testing::WithParamInterface<Policy> {};

// The timer, F8, the double click and the menu compose nothing: the
// wallpaper file, the preview and the picture shown stay, one balloon says
// why and the tip goes on saying it. Once the policy is lifted and a
// setting change tells so, the changes come back.
TEST_P(UnderAPolicy, NothingIsComposedOneBalloonSaysWhyUntilItIsLifted) {
    TFormMain& form = StartWatchingBalloons();
    ASSERT_TRUE(form.SetWallpaper(a, true));
    const std::vector<uint8_t> fileBefore = ReadWholeFile(WallpaperFile());
    const std::optional<Bitmap> previewBefore = PaintedPreview(form);
    ASSERT_TRUE(previewBefore);

    GetParam().put(registry, GetParam().root);
    desktop.calls.clear();
    WatchForAChange();
    TryEveryChange(form);
    form.SettingOrSessionChanged(false);  // a policy refresh, nothing new

    EXPECT_FALSE(AChangeWasMade());
    EXPECT_EQ(Calls("spi:") + Calls("ad:") + Calls("mw:"), 0);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), fileBefore);
    EXPECT_EQ(ShownPicture(form), a);
    const std::optional<Bitmap> previewAfter = PaintedPreview(form);
    ASSERT_TRUE(previewAfter);
    EXPECT_TRUE(*previewAfter == *previewBefore);
    EXPECT_EQ(balloons.shown, std::vector<std::string>{kSetByOrganisation});
    EXPECT_EQ(form.NotifyIcon.Hint(), kSetByOrganisation);
    EXPECT_FALSE(ChangeRunning(form));
    EXPECT_TRUE(dialogs.errors.empty());

    GetParam().remove(registry, GetParam().root);
    form.SettingOrSessionChanged(false);
    EXPECT_EQ(TipFirstLine(form), "a.bmp");
    form.TimerChangeWallPaper.Tick();
    EXPECT_TRUE(AChangeWasMade());
    EXPECT_EQ(ShownPicture(form), b);
    EXPECT_NE(ReadWholeFile(WallpaperFile()), fileBefore);
    EXPECT_EQ(balloons.shown.size(), 1u);

    // In force again: told again, once.
    GetParam().put(registry, GetParam().root);
    form.SettingOrSessionChanged(false);
    TryEveryChange(form);
    EXPECT_EQ(balloons.shown.size(), 2u);
}

// In force from the start: the program's file is never written.
TEST_P(UnderAPolicy, InForceAtStartNoFileIsEverWritten) {
    GetParam().put(registry, GetParam().root);
    TFormMain& form = StartWatchingBalloons();
    EXPECT_EQ(form.NotifyIcon.Hint(), kSetByOrganisation);
    TryEveryChange(form);
    form.EndSession(true);
    EXPECT_FALSE(files.FileExists(WallpaperFile()));
    EXPECT_FALSE(std::filesystem::exists(temporary / "appdata" / "Orvane" / "OrvaneBg.bmp"));
    EXPECT_TRUE(ShownPicture(form).empty());
    EXPECT_EQ(balloons.shown, std::vector<std::string>{kSetByOrganisation});
    EXPECT_TRUE(dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Policies, UnderAPolicy, ::testing::ValuesIn(kPolicies),
                         [](const ::testing::TestParamInfo<Policy>& info) { return info.param.name; });

// The session never learns whether a Remote Desktop client draws the
// wallpaper: a remote session changes as any other, and the log says so.
TEST_F(WallpaperRefusalTest, ARemoteSessionChangesAsAnyOther) {
    system.remoteSession = true;
    TFormMain& form = StartWatchingBalloons();
    PressHotKey(form, kActionChangeNow);
    EXPECT_FALSE(ShownPicture(form).empty());
    EXPECT_TRUE(balloons.shown.empty());
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.find("Remote Desktop") != std::string::npos; }));
}

struct Screens {
    const char* name;
    std::vector<Monitor> monitors;
};

const std::vector<Screens> kScreens = {
    {"OneMonitor", {{.id = "one", .deviceName = "\\\\.\\DISPLAY1", .width = 1024, .height = 768, .primary = true}}},
    {"TwoMonitorsAsASpan",
     {{.id = "one", .deviceName = "\\\\.\\DISPLAY1", .width = 1024, .height = 768, .primary = true},
      {.id = "two", .deviceName = "\\\\.\\DISPLAY2", .x = 1024, .width = 800, .height = 600}}},
};

void PrintTo(const Screens& screens, std::ostream* os) { *os << screens.name; }

class RefusedBySystem : public WallpaperRefusalTest, public ::testing::WithParamInterface<Screens> {};

// The Active Desktop and then the system call refuse the file: each
// automatic change fails, told once over three of them, and the picture is
// not taken as shown.
TEST_P(RefusedBySystem, ARefusedWallpaperIsAnErrorToldOnceOverTheTimersChanges) {
    system.monitors = GetParam().monitors;
    system.screenWidth = 1024;
    system.screenHeight = 768;
    desktop.activeDesktopFailsAt = "apply";
    desktop.deskWallpaperSucceeds = false;
    TFormMain& form = Start();
    for (int tick = 0; tick < 3; ++tick) {
        try {
            form.TimerChangeWallPaper.Tick();
        } catch (const Error& error) {
            dialogs.ShowError(error.what());  // the general error handler
        }
    }
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors.front(),
              "Windows refused the wallpaper \"" + WallpaperFile() + "\": the desktop stays as it was.");
    EXPECT_GE(Calls("spi:"), 3);
    EXPECT_TRUE(ShownPicture(form).empty());
    EXPECT_FALSE(ChangeRunning(form));

    // The user's own F8 still says it.
    EXPECT_THROW(PressHotKey(form, kActionChangeNow), Error);
    desktop.deskWallpaperSucceeds = true;
    form.TimerChangeWallPaper.Tick();
    EXPECT_FALSE(ShownPicture(form).empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusedBySystem, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screens>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane
