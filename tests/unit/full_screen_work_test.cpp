#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "system/full_screen_work.h"

namespace orvane {
namespace {

constexpr ScreenRectangle kPrimary{0, 0, 1920, 1080};
constexpr ScreenRectangle kRightOfIt{1920, -200, 4480, 1240};

ForegroundWindow Window(ScreenRectangle window, ScreenRectangle monitor, bool desktopOrShell = false) {
    return {desktopOrShell, window, monitor};
}

struct StateCase {
    const char* name;
    NotificationState state;
    std::optional<ForegroundWindow> foreground;
    bool fullScreen;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class FullScreenWork : public ::testing::TestWithParam<StateCase> {};

TEST_P(FullScreenWork, BusyCountsOnlyWhileTheForegroundWindowCoversItsMonitor) {
    EXPECT_EQ(FullScreenWorkRuns(GetParam().state, GetParam().foreground), GetParam().fullScreen);
}

INSTANTIATE_TEST_SUITE_P(
    States, FullScreenWork,
    ::testing::Values(
        StateCase{"BusyExactlyCovering", NotificationState::Busy, Window(kPrimary, kPrimary), true},
        StateCase{"BusyCoveringTheSecondMonitor", NotificationState::Busy, Window(kRightOfIt, kRightOfIt), true},
        // A borderless window a little larger than its monitor.
        StateCase{"BusyOverlapping", NotificationState::Busy, Window({-8, -8, 1928, 1088}, kPrimary), true},
        StateCase{"BusyMaximisedAboveTheTaskBar", NotificationState::Busy, Window({-8, -8, 1928, 1040}, kPrimary),
                  false},
        StateCase{"BusyNarrowerByOnePixel", NotificationState::Busy, Window({1, 0, 1920, 1080}, kPrimary), false},
        StateCase{"BusyOnTheOtherMonitorOnly", NotificationState::Busy, Window(kPrimary, kRightOfIt), false},
        StateCase{"BusyOverTheDesktop", NotificationState::Busy, Window(kPrimary, kPrimary, true), false},
        StateCase{"BusyWithoutForegroundWindow", NotificationState::Busy, std::nullopt, false},
        StateCase{"Direct3DWithoutForegroundWindow", NotificationState::Direct3DFullScreen, std::nullopt, true},
        StateCase{"Direct3DOverTheDesktop", NotificationState::Direct3DFullScreen, Window(kPrimary, kPrimary, true),
                  true},
        StateCase{"PresentationInAWindow", NotificationState::PresentationMode,
                  Window({100, 100, 800, 600}, kPrimary), true},
        StateCase{"OtherStateCovering", NotificationState::Other, Window(kPrimary, kPrimary), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
