#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"
#include "system/session_display.h"

namespace orvane {
namespace {

class AutomaticWork : public MainWindowTest {
protected:
    static constexpr uint64_t kThirtyMinutes = 30 * 60 * 1000;

    void SetUp() override {
        a = WritePicture("a.bmp", 300, 300, MakeColor(50, 60, 70));
        b = WritePicture("b.bmp", 200, 100, MakeColor(90, 30, 10));
    }
    long Calls(const std::string& prefix) const {
        return std::count_if(desktop.calls.begin(), desktop.calls.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }
    void ChooseOtherWallpaper() {
        registry.PutString(kUser, kDesktop, "WallPaper", "C:\\Users\\Ann\\Pictures\\sea.jpg");
    }
    std::string a, b;
};

// The desktop's wallpaper is the user's once another is chosen: what the
// program does on its own to keep its wallpaper and labels right stops,
// and starts again with its next change.
TEST_F(AutomaticWork, AnotherWallpaperIsLeftAloneByEveryTrigger) {
    struct Trigger {
        const char* name;
        std::function<void(TFormMain&)> fire;
    };
    const std::vector<Trigger> triggers = {
        {"label timer", [](TFormMain& form) { form.TimerSetTransparency.Tick(); }},
        {"resume", [](TFormMain& form) { form.ShowWallpaperAgain(); }},
        {"taskbar created", [](TFormMain& form) { form.NotifyIcon.OnTaskbarCreated(); }},
        {"display change", [this](TFormMain& form) {
             system.screenWidth = 800;
             form.DisplayChange();
             form.TimerScreenSettled.Tick();
         }},
    };
    for (const bool ours : {true, false}) {
        for (const Trigger& trigger : triggers) {
            SCOPED_TRACE(std::string(trigger.name) + (ours ? ", our wallpaper" : ", another wallpaper"));
            system.screenWidth = 1024;
            TFormMain& form = Start();
            form.SetWallpaper(a, true);
            ASSERT_TRUE(form.TimerSetTransparency.Enabled());
            if (!ours) ChooseOtherWallpaper();
            desktop.calls.clear();
            trigger.fire(form);
            EXPECT_EQ(Calls("spi:") + Calls("labels:") + Calls("background:") > 0, ours);
            EXPECT_EQ(Calls("system-colors"), !ours && std::string(trigger.name) == "label timer" ? 1 : 0);
            EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"),
                      ours ? WallpaperFile() : "C:\\Users\\Ann\\Pictures\\sea.jpg");
            window.reset();
        }
    }
}

TEST_F(AutomaticWork, TheLabelsGoBackToTheSystemOnceThenFollowTheNextChange) {
    TFormMain& form = Start();
    form.SetWallpaper(a, true);
    ChooseOtherWallpaper();
    desktop.calls.clear();
    form.TimerSetTransparency.Tick();
    EXPECT_FALSE(form.TimerSetTransparency.Enabled());
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"system-colors"}));
    PressHotKey(form, kActionChangeNow);
    EXPECT_TRUE(form.TimerSetTransparency.Enabled());
    desktop.calls.clear();
    form.TimerSetTransparency.Tick();
    EXPECT_EQ(Calls("labels:"), 1);
}

// While the user works in full screen the timer's changes wait: the ticks
// missed make one change once it ends. F8 and the menu act at once.
TEST_F(AutomaticWork, TimerChangesWaitForFullScreenWorkThenMakeOne) {
    TFormMain& form = Start();
    system.fullScreenWorkRunning = true;
    for (int tick = 0; tick < 3; ++tick) form.TimerChangeWallPaper.Tick();
    EXPECT_TRUE(ShownPicture(form).empty());
    EXPECT_TRUE(form.TimerFullScreenEnded.Enabled());
    form.TimerFullScreenEnded.Tick();
    EXPECT_TRUE(ShownPicture(form).empty());

    PressHotKey(form, kActionChangeNow);
    EXPECT_FALSE(ShownPicture(form).empty());
    WatchForAChange();
    form.NotifyIcon.OnDblClick();
    EXPECT_TRUE(AChangeWasMade());
    WatchForAChange();

    system.fullScreenWorkRunning = false;
    desktop.calls.clear();
    form.TimerFullScreenEnded.Tick();
    EXPECT_FALSE(form.TimerFullScreenEnded.Enabled());
    EXPECT_TRUE(AChangeWasMade());
    EXPECT_EQ(Calls("spi:") + Calls("ad:apply"), 1);
    WatchForAChange();
    form.TimerFullScreenEnded.Tick();
    EXPECT_FALSE(AChangeWasMade());
}

// A game that switches the display mode for its full screen and back: the
// wallpaper made for the screen before is still right, nothing composed.
TEST_F(AutomaticWork, AFullScreenGamesModeChangesComposeNothing) {
    TFormMain& form = Start();
    form.SetWallpaper(a, true);
    desktop.calls.clear();
    system.fullScreenWorkRunning = true;
    system.screenWidth = 640;
    system.screenHeight = 480;
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    EXPECT_EQ(WallpaperScreenWidth(), 1024);
    system.screenWidth = 1024;
    system.screenHeight = 768;
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    system.fullScreenWorkRunning = false;
    form.TimerFullScreenEnded.Tick();
    form.TimerScreenSettled.Tick();
    EXPECT_EQ(Calls("spi:") + Calls("ad:"), 0);

    // A mode still changed when the game ends is followed once.
    system.fullScreenWorkRunning = true;
    system.screenWidth = 800;
    system.screenHeight = 600;
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    EXPECT_EQ(WallpaperScreenWidth(), 1024);
    system.fullScreenWorkRunning = false;
    form.TimerFullScreenEnded.Tick();
    EXPECT_TRUE(form.TimerScreenSettled.Enabled());
    form.TimerScreenSettled.Tick();
    EXPECT_EQ(WallpaperScreenWidth(), 800);
}

// A state that says full screen for good (an overlay keeps some so) holds
// the timer's changes 30 minutes at most: the missed change is made then,
// and the next waits again.
TEST_F(AutomaticWork, AWaitForFullScreenWorkEndsAfterThirtyMinutes) {
    TFormMain& form = Start();
    system.fullScreenWorkRunning = true;
    const uint64_t began = system.milliseconds;
    form.TimerChangeWallPaper.Tick();
    for (uint64_t at = began; at < began + kThirtyMinutes; at += 5000) {
        system.milliseconds = at;
        form.TimerFullScreenEnded.Tick();
    }
    EXPECT_TRUE(ShownPicture(form).empty());
    EXPECT_TRUE(form.TimerFullScreenEnded.Enabled());

    system.milliseconds = began + kThirtyMinutes;
    form.TimerFullScreenEnded.Tick();
    EXPECT_FALSE(ShownPicture(form).empty());
    EXPECT_EQ(Calls("spi:") + Calls("ad:apply"), 1);
    EXPECT_FALSE(form.TimerFullScreenEnded.Enabled());

    WatchForAChange();
    form.TimerChangeWallPaper.Tick();
    EXPECT_FALSE(AChangeWasMade());
    EXPECT_TRUE(form.TimerFullScreenEnded.Enabled());
}

TEST_F(AutomaticWork, ADisplayChangeWaitingForFullScreenWorkIsFollowedAfterThirtyMinutes) {
    TFormMain& form = Start();
    form.SetWallpaper(a, true);
    system.fullScreenWorkRunning = true;
    system.screenWidth = 800;
    system.screenHeight = 600;
    const uint64_t began = system.milliseconds;
    form.DisplayChange();
    form.TimerScreenSettled.Tick();
    system.milliseconds = began + kThirtyMinutes - 1;
    form.TimerFullScreenEnded.Tick();
    EXPECT_EQ(WallpaperScreenWidth(), 1024);

    system.milliseconds = began + kThirtyMinutes;
    form.TimerFullScreenEnded.Tick();
    EXPECT_EQ(WallpaperScreenWidth(), 800);
    EXPECT_FALSE(form.TimerFullScreenEnded.Enabled());
}

// The timer ticks inside an open box's modal loop: a failing change there
// would stack a second box. A failure repeated by later automatic changes
// is told once, until a change succeeds.
TEST_F(AutomaticWork, AnAutomaticChangesErrorIsShownOnceAtATime) {
    TFormMain& form = Start();
    files.RefuseFolderCreation();
    int ticksWhileOpen = 0;
    dialogs.whileOpen = [&] {
        ++ticksWhileOpen;
        form.TimerChangeWallPaper.Tick();
    };
    const auto tick = [&] {
        try {
            form.TimerChangeWallPaper.Tick();
        } catch (const Error& error) {
            dialogs.ShowError(error.what());  // the general error handler
        }
    };
    tick();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(ticksWhileOpen, 1);
    tick();
    tick();
    EXPECT_EQ(dialogs.errors.size(), 1u);

    // The user's own F8 still says it.
    EXPECT_THROW(PressHotKey(form, kActionChangeNow), Error);

    // A change that succeeds (into another folder) ends the silence: the
    // same failure is told again.
    const std::string refusedFile = form.state.wallpaperBmpPath;
    files.RefuseFolderCreation(false);
    form.state.wallpaperBmpPath = system.localAppDataFolder + "\\Other\\OrvaneBg.bmp";
    tick();
    EXPECT_FALSE(ShownPicture(form).empty());
    files.RefuseFolderCreation();
    form.state.wallpaperBmpPath = refusedFile;
    tick();
    EXPECT_EQ(dialogs.errors.size(), 2u);
    EXPECT_EQ(dialogs.errors.back(), dialogs.errors.front());
}

struct DisplayStates {
    const char* name;
    std::vector<uint32_t> states;  // 0 off, 1 on, 2 dimmed
    std::vector<bool> cameOn;
};

void PrintTo(const DisplayStates& c, std::ostream* os) { *os << c.name; }

class SessionDisplay : public ::testing::TestWithParam<DisplayStates> {};

// Modern Standby wakes with the display coming on, not with a resume.
TEST_P(SessionDisplay, AWakeFromModernStandbyIsTheDisplayComingOnAfterBeingOff) {
    SessionDisplayWatch watch(true);
    EXPECT_TRUE(watch.Follows());
    std::vector<bool> woke;
    for (const uint32_t state : GetParam().states) woke.push_back(watch.Woke(state));
    EXPECT_EQ(woke, GetParam().cameOn);
}

// Elsewhere an idle monitor goes off and on again over a wallpaper that
// stayed: nothing is shown again, and nothing is registered for.
TEST_P(SessionDisplay, WithoutModernStandbyNoSequenceIsAWake) {
    SessionDisplayWatch watch(false);
    EXPECT_FALSE(watch.Follows());
    for (const uint32_t state : GetParam().states) EXPECT_FALSE(watch.Woke(state));
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, SessionDisplay,
    ::testing::Values(DisplayStates{"RegisteredWhileOn", {1}, {false}},
                      DisplayStates{"OffThenOn", {1, 0, 1}, {false, false, true}},
                      DisplayStates{"DimmedAndBack", {1, 2, 1}, {false, false, false}},
                      DisplayStates{"OffThenDimmed", {0, 2, 1}, {false, true, false}},
                      DisplayStates{"RepeatedOn", {0, 1, 1}, {false, true, false}},
                      DisplayStates{"TwoWakes", {1, 0, 1, 2, 0, 1}, {false, false, true, false, false, true}},
                      DisplayStates{"OffStaysOff", {1, 0, 0}, {false, false, false}}),
    [](const ::testing::TestParamInfo<DisplayStates>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
