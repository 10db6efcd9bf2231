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
    std::vector<SeenMonitor> before;
    std::vector<SeenMonitor> now;
    std::vector<std::optional<size_t>> expected;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

const SeenMonitor kLaptop{"laptop", 0, 0, 1920, 1080};
const SeenMonitor kExternal{"external", 1920, 0, 2560, 1440};
const SeenMonitor kPortrait{"portrait", -1080, -420, 1080, 1920};

SeenMonitor WithId(SeenMonitor monitor, std::string id) {
    monitor.id = std::move(id);
    return monitor;
}

SeenMonitor Resized(SeenMonitor monitor, int width, int height) {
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
