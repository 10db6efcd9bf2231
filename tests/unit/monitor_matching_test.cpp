#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/monitor_matching.h"

namespace orvane {
namespace {

struct MatchCase {
    std::string name;
    std::vector<Monitor> before;
    std::vector<Monitor> now;
    std::vector<std::optional<size_t>> expected;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

const Monitor kLaptop{.id = "laptop", .x = 0, .y = 0, .width = 1920, .height = 1080};
const Monitor kExternal{.id = "external", .x = 1920, .y = 0, .width = 2560, .height = 1440};
const Monitor kPortrait{.id = "portrait", .x = -1080, .y = -420, .width = 1080, .height = 1920};

Monitor WithId(Monitor monitor, std::string id) {
    monitor.id = std::move(id);
    return monitor;
}

Monitor Resized(Monitor monitor, int width, int height) {
    monitor.width = width;
    monitor.height = height;
    return monitor;
}

std::vector<MatchCase> Cases() {
    const std::optional<size_t> none;
    return {
        {"TheSameMonitorsInAnotherOrder", {kLaptop, kExternal, kPortrait}, {kPortrait, kLaptop, kExternal}, {2, 0, 1}},
        {"IdsWinOverRectangles", {kLaptop, kExternal},
         {WithId(kExternal, "laptop"), WithId(kLaptop, "external")}, {0, 1}},
        {"NewIdsAfterABootAreMatchedByRectangle", {kLaptop, kExternal},
         {WithId(kExternal, "b"), WithId(kLaptop, "a")}, {1, 0}},
        {"ANewIdAndANewResolutionAreMatchedByCorner", {kLaptop, kExternal},
         {kLaptop, WithId(Resized(kExternal, 3840, 2160), "x")}, {0, 1}},
        {"ARectangleMatchGoesBeforeACornerMatch", {Resized(kLaptop, 1280, 720), kLaptop},
         {WithId(kLaptop, "x")}, {1}},
        {"AMonitorPluggedInIsNew", {kLaptop}, {kLaptop, kExternal}, {0, none}},
        {"AMonitorUnpluggedIsLeftOut", {kLaptop, kExternal, kPortrait}, {kPortrait, kLaptop}, {2, 0}},
        {"AMonitorSeenBeforeIsTakenOnce", {kLaptop},
         {WithId(kLaptop, "a"), WithId(Resized(kLaptop, 800, 600), "b")}, {0, none}},
        {"EmptyIdsAreNoId", {WithId(kLaptop, "")}, {WithId(kExternal, "")}, {none}},
        {"NothingSeenBefore", {}, {kLaptop, kExternal}, {none, none}},
        {"NoMonitorNow", {kLaptop}, {}, {}},
    };
}

class MonitorMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MonitorMatching, KnowsAMonitorByItsIdThenItsRectangleThenItsCorner) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchMonitors(c.before, c.now), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MonitorMatching, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane
