#include "compose/monitor_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "base/error.h"

namespace orvane {
namespace {

struct LayoutCase {
    const char* text;
    std::vector<Monitor> monitors;
    Monitor box;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.text; }

class AcceptedLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AcceptedLayout, IsReadInOrderAndBoundedByTheBoxOfAllItsMonitors) {
    const std::vector<Monitor> monitors = ParseMonitors(GetParam().text);
    EXPECT_EQ(monitors, GetParam().monitors);
    EXPECT_NO_THROW(CheckMonitorLayout(monitors));
    EXPECT_EQ(BoundingBox(monitors), GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(Table, AcceptedLayout,
                         ::testing::Values(LayoutCase{"1920x1080+0+0",
                                                      {{.x = 0, .y = 0, .width = 1920, .height = 1080}},
                                                      {.x = 0, .y = 0, .width = 1920, .height = 1080}},
                                           LayoutCase{"1920x1080+0+0,1920x1080+1920+0",
                                                      {{.x = 0, .y = 0, .width = 1920, .height = 1080},
                                                       {.x = 1920, .y = 0, .width = 1920, .height = 1080}},
                                                      {.x = 0, .y = 0, .width = 3840, .height = 1080}},
                                           LayoutCase{"1920x1080+0+0,1080x1920+-1080+-420",
                                                      {{.x = 0, .y = 0, .width = 1920, .height = 1080},
                                                       {.x = -1080, .y = -420, .width = 1080, .height = 1920}},
                                                      {.x = -1080, .y = -420, .width = 3000, .height = 1920}},
                                           LayoutCase{"1920x1080+0+0,1080x1920-1080-420",
                                                      {{.x = 0, .y = 0, .width = 1920, .height = 1080},
                                                       {.x = -1080, .y = -420, .width = 1080, .height = 1920}},
                                                      {.x = -1080, .y = -420, .width = 3000, .height = 1920}},
                                           LayoutCase{"1280x1024+0+0,1280x1024+1380+0,800x600+200+1124",
                                                      {{.x = 0, .y = 0, .width = 1280, .height = 1024},
                                                       {.x = 1380, .y = 0, .width = 1280, .height = 1024},
                                                       {.x = 200, .y = 1124, .width = 800, .height = 600}},
                                                      {.x = 0, .y = 0, .width = 2660, .height = 1724}},
                                           LayoutCase{"1920x1080+0+540,3840x2160+1920+0",
                                                      {{.x = 0, .y = 540, .width = 1920, .height = 1080},
                                                       {.x = 1920, .y = 0, .width = 3840, .height = 2160}},
                                                      {.x = 0, .y = 0, .width = 5760, .height = 2160}},
                                           LayoutCase{"1920x1080+0+0,3840x2160+1920+-540",
                                                      {{.x = 0, .y = 0, .width = 1920, .height = 1080},
                                                       {.x = 1920, .y = -540, .width = 3840, .height = 2160}},
                                                      {.x = 0, .y = -540, .width = 5760, .height = 2160}},
                                           LayoutCase{"32767x100+0+0",
                                                      {{.x = 0, .y = 0, .width = 32767, .height = 100}},
                                                      {.x = 0, .y = 0, .width = 32767, .height = 100}},
                                           LayoutCase{"100x100+2147483547+0,100x100+2147483447+0",
                                                      {{.x = 2147483547, .y = 0, .width = 100, .height = 100},
                                                       {.x = 2147483447, .y = 0, .width = 100, .height = 100}},
                                                      {.x = 2147483447, .y = 0, .width = 200, .height = 100}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return test::CaseName(info.param.text);
                         });

class MalformedMonitors : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedMonitors, AreRefusedWithAnError) { EXPECT_THROW(ParseMonitors(GetParam()), Error); }

INSTANTIATE_TEST_SUITE_P(Table, MalformedMonitors,
                         ::testing::Values("", "1920x1080", "1920x1080+0", "1920x1080+0+0+0", "1920*1080+0+0",
                                           "1920X1080+0+0", "1920x1080+0+0,", ",1920x1080+0+0",
                                           "1920x1080+0+0,,800x600+1920+0", "1920x1080++0+0", "1920x1080+--1+0",
                                           "1920x1080+0+ 0", " 1920x1080+0+0", "1920x1080+0+0 ", "x1080+0+0",
                                           "+1920x1080+0+0", "1920x1080+0+0;800x600+1920+0", "1920.5x1080+0+0",
                                           "1920x1080+0+99999999999"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Texts that differ only in punctuation would share a name.
                             return std::to_string(info.index) + "_" + test::CaseName(info.param);
                         });

class RefusedLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedLayout, IsReadButRefusedWithAnError) {
    const std::vector<Monitor> monitors = ParseMonitors(GetParam());
    EXPECT_THROW(CheckMonitorLayout(monitors), Error);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedLayout,
                         ::testing::Values("1920x1080+0+0,1920x1080+1919+0", "1920x1080+0+0,1920x1080+0+1079",
                                           "1920x1080+0+0,800x600+100+100", "1920x1080+0+0,1920x1080+0+0",
                                           "1920x1080+0+0,1080x1920+-1079+-420", "0x1080+0+0", "1920x0+0+0",
                                           "1920x1080+0+0,0x0+1920+0", "-5x1080+0+0", "32768x100+0+0",
                                           "16384x100+0+0,16384x100+16384+0", "100x100+0+0,100x100+0+32668",
                                           "100x100+-2147483648+0,100x100+2147483547+0"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return test::CaseName(info.param);
                         });

TEST(MonitorLayout, WithoutAnyMonitorIsRefused) { EXPECT_THROW(CheckMonitorLayout({}), Error); }

}  // namespace
}  // namespace orvane
