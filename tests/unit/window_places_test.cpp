#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "desktop/window_places.h"

namespace orvane {
namespace {

Monitor MonitorCalled(const std::string& id, int x, int y, int width, int height) {
    Monitor monitor;
    monitor.id = id;
    monitor.deviceName = id;
    monitor.x = x;
    monitor.y = y;
    monitor.width = width;
    monitor.height = height;
    monitor.primary = x == 0 && y == 0;
    return monitor;
}

const std::vector<Monitor> kLaptopAndScreen = {MonitorCalled("laptop", 0, 0, 1366, 768),
                                               MonitorCalled("screen", 1366, -200, 1920, 1080)};

TEST(WindowPlaces, EachMonitorKeepsItsOwnPlaceAndTheLatestComesBack) {
    std::vector<WindowPlace> places;
    places = RememberWindowPlace(places, Bounds{100, 50, 460, 420}, kLaptopAndScreen);
    places = RememberWindowPlace(places, Bounds{1366 + 700, -200 + 300, 460, 420}, kLaptopAndScreen);
    EXPECT_EQ(places, (std::vector<WindowPlace>{{"screen", 700, 300}, {"laptop", 100, 50}}));
    EXPECT_EQ(DecodeWindowPlaces(EncodeWindowPlaces(places)), places);

    const std::optional<Bounds> docked = PlaceToRestore(places, 460, 420, kLaptopAndScreen);
    ASSERT_TRUE(docked);
    EXPECT_EQ(docked->left, 2066);
    EXPECT_EQ(docked->top, 100);

    // The screen unplugged: the laptop's own place.
    const std::optional<Bounds> undocked = PlaceToRestore(places, 460, 420, {kLaptopAndScreen.front()});
    ASSERT_TRUE(undocked);
    EXPECT_EQ(undocked->left, 100);
    EXPECT_EQ(undocked->top, 50);
}

TEST(WindowPlaces, AWindowOnAMonitorThatIsGoneIsPutBackOnScreen) {
    const std::vector<WindowPlace> places = {{"screen", 700, 300}};
    EXPECT_FALSE(PlaceToRestore(places, 460, 420, {kLaptopAndScreen.front()}));
    // The same monitor at a lower resolution: moved inside it.
    const std::optional<Bounds> smaller = PlaceToRestore(places, 460, 420, {MonitorCalled("screen", 0, 0, 1024, 600)});
    ASSERT_TRUE(smaller);
    EXPECT_EQ(smaller->left, 1024 - 460);
    EXPECT_EQ(smaller->top, 600 - 420);
    // A window larger than its monitor keeps its top-left corner on it.
    const std::optional<Bounds> tiny = PlaceToRestore(places, 460, 420, {MonitorCalled("screen", 0, 0, 400, 300)});
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->left, 0);
    EXPECT_EQ(tiny->top, 0);
}

TEST(WindowPlaces, AWindowOffEveryMonitorBelongsToTheNearest) {
    const Monitor* monitor = MonitorOfWindow(Bounds{4000, 0, 460, 420}, kLaptopAndScreen);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->id, "screen");
    EXPECT_EQ(MonitorOfWindow(Bounds{0, 0, 10, 10}, {}), nullptr);
}

TEST(WindowPlaces, LinesThatAreNoPlaceArePassedOver) {
    EXPECT_EQ(DecodeWindowPlaces("12,34,a\nrubbish\n1,x,b\n5,6,\n-7,-8,\\\\?\\DISPLAY#1,with comma\n"),
              (std::vector<WindowPlace>{{"a", 12, 34}, {"\\\\?\\DISPLAY#1,with comma", -7, -8}}));
}

}  // namespace
}  // namespace orvane

#include "support/main_window_fixture.h"

namespace orvane {
namespace {

class WindowPlaceAcrossStarts : public MainWindowTest {
protected:
    void TwoMonitors() {
        system.monitors = {Monitor{.id = "laptop",
                                   .deviceName = "\\\\.\\DISPLAY1",
                                   .x = 0,
                                   .y = 0,
                                   .width = 1024,
                                   .height = 768,
                                   .primary = true},
                           Monitor{.id = "screen",
                                   .deviceName = "\\\\.\\DISPLAY2",
                                   .x = 1024,
                                   .y = 0,
                                   .width = 1920,
                                   .height = 1080,
                                   .primary = false}};
    }
    void Restart() {
        window->FormDestroy();
        window.reset();
        application.calls.clear();
        application.windowBounds = Bounds{282, 174, 460, 420};
        Start();
    }
};

TEST_F(WindowPlaceAcrossStarts, TheWindowComesBackWhereItWasLeftOnItsMonitor) {
    TwoMonitors();
    TFormMain& form = Start();
    form.RestoreFromTray();
    application.windowBounds = Bounds{1024 + 600, 300, 460, 420};
    form.ButtonMinimizeClick();
    EXPECT_EQ(registry.GetString(kUser, kKey, "WindowPlaces"), "600,300,screen\n");

    Restart();
    EXPECT_EQ(application.windowBounds->left, 1624);
    EXPECT_EQ(application.windowBounds->top, 300);
}

TEST_F(WindowPlaceAcrossStarts, AWindowLeftOnAMonitorThatIsGoneStartsCentredOnTheScreen) {
    TwoMonitors();
    TFormMain& form = Start();
    form.RestoreFromTray();
    application.windowBounds = Bounds{1024 + 600, 300, 460, 420};
    form.ButtonMinimizeClick();

    system.monitors.pop_back();
    Restart();
    EXPECT_EQ(application.windowBounds->left, 282);
    EXPECT_EQ(application.windowBounds->top, 174);
    EXPECT_TRUE(std::none_of(application.calls.begin(), application.calls.end(),
                             [](const std::string& call) { return call.rfind("move:", 0) == 0; }));
}

}  // namespace
}  // namespace orvane
