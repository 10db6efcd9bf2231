// "Not on battery": while it is checked and the machine runs on its battery
// the timer changes nothing; the mains power back after a tick passed over
// makes one change.

#include <ostream>
#include <string>

#include "support/main_window_fixture.h"

namespace orvane {
namespace {

class NotOnBattery : public MainWindowTest {
protected:
    void SetUp() override { WritePicture("a.bmp", 300, 300, MakeColor(50, 60, 70)); }
    TFormMain& StartWithBox(bool checked) {
        registry.PutDword(kUser, kKey, "CheckBoxNotOnBattery", checked ? 1 : 0);
        return Start();
    }
    bool TickChanges(TFormMain& form) {
        WatchForAChange();
        form.TimerChangeWallPaper.Tick();
        return AChangeWasMade();
    }
    bool PowerChangeChanges(TFormMain& form) {
        WatchForAChange();
        form.PowerStatusChanged();
        return AChangeWasMade();
    }
};

// The system's answer as the Win32 binding reads it: ACLineStatus 0 is the
// battery, 1 mains, 255 (unknown) counts as mains.
struct PowerCase {
    const char* name;
    bool boxChecked;
    bool onBattery;
    bool tickChanges;
};

void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }

class NotOnBatteryTicks : public NotOnBattery, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(NotOnBatteryTicks, TheTimerChangesOnlyOffTheBatteryOrWithTheBoxOff) {
    const PowerCase& c = GetParam();
    power.onBattery = c.onBattery;
    TFormMain& form = StartWithBox(c.boxChecked);
    EXPECT_EQ(TickChanges(form), c.tickChanges);
    EXPECT_EQ(TickChanges(form), c.tickChanges);
}

INSTANTIATE_TEST_SUITE_P(PowerStates, NotOnBatteryTicks,
                         ::testing::Values(PowerCase{"BoxOnMains", true, false, true},
                                           PowerCase{"BoxOnBattery", true, true, false},
                                           PowerCase{"BoxOffOnBattery", false, true, true},
                                           PowerCase{"BoxOffOnMains", false, false, true}),
                         [](const ::testing::TestParamInfo<PowerCase>& info) { return std::string(info.param.name); });

TEST_F(NotOnBattery, MainsBackAfterAMissedTickMakesOneChangeAndNoMore) {
    power.onBattery = true;
    TFormMain& form = StartWithBox(true);
    EXPECT_FALSE(TickChanges(form));
    EXPECT_FALSE(TickChanges(form));
    // The battery's level changing is no return of the mains.
    EXPECT_FALSE(PowerChangeChanges(form));
    power.onBattery = false;
    EXPECT_TRUE(PowerChangeChanges(form));
    EXPECT_FALSE(PowerChangeChanges(form));
    EXPECT_TRUE(TickChanges(form));
}

TEST_F(NotOnBattery, MainsBackWithNoTickMissedChangesNothing) {
    power.onBattery = true;
    TFormMain& form = StartWithBox(true);
    power.onBattery = false;
    EXPECT_FALSE(PowerChangeChanges(form));
}

TEST_F(NotOnBattery, TheBoxUncheckedOnBatteryForgetsTheMissedTick) {
    power.onBattery = true;
    TFormMain& form = StartWithBox(true);
    EXPECT_FALSE(TickChanges(form));
    form.CheckBoxNotOnBattery.SetChecked(false);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxNotOnBattery"), 0u);
    power.onBattery = false;
    EXPECT_FALSE(PowerChangeChanges(form));
}

TEST_F(NotOnBattery, IsOffByDefaultAndStoredWhenClicked) {
    power.onBattery = true;
    TFormMain& form = Start();
    EXPECT_FALSE(form.CheckBoxNotOnBattery.Checked());
    EXPECT_TRUE(TickChanges(form));
    form.CheckBoxNotOnBattery.UserClick();
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxNotOnBattery"), 1u);
    EXPECT_FALSE(TickChanges(form));
}

TEST_F(NotOnBattery, TheAutomaticChangeOffMissesNoTick) {
    power.onBattery = true;
    TFormMain& form = StartWithBox(true);
    form.ToggleChangeOnTimer();
    EXPECT_FALSE(TickChanges(form));
    power.onBattery = false;
    EXPECT_FALSE(PowerChangeChanges(form));
}

}  // namespace
}  // namespace orvane
