#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "base/error.h"
#include "tools/compose_options.h"

namespace orvane {
namespace {

TEST(ComposeArguments, DefaultToTheProgramsDefaultOptions) {
    const ComposeCommand command = ParseComposeArguments({"in.jpg", "out.bmp", "--screen", "1024x768"});
    EXPECT_EQ(command.picturePath, "in.jpg");
    EXPECT_EQ(command.outputPath, "out.bmp");
    EXPECT_EQ(command.request.screenWidth, 1024);
    EXPECT_EQ(command.request.screenHeight, 768);
    EXPECT_TRUE(command.request.size.shrinkToScreen);
    EXPECT_TRUE(command.request.size.enlargeToScreen);
    EXPECT_TRUE(command.request.size.noBorders);
    EXPECT_TRUE(command.request.autoMode);
    EXPECT_TRUE(command.request.highQuality);
    EXPECT_EQ(command.request.mode, DisplayMode::Centered);
    EXPECT_EQ(command.request.displayBits, 32);
}

TEST(ComposeArguments, SetEveryOption) {
    const ComposeCommand command = ParseComposeArguments(
        {"--screen", "1280x1024", "a.bmp", "--shrink", "off", "--enlarge", "off", "--no-borders", "off", "--auto",
         "off", "--mode", "tiled", "--hq", "off", "--display-bpp", "16", "b.bmp"});
    EXPECT_EQ(command.picturePath, "a.bmp");
    EXPECT_EQ(command.outputPath, "b.bmp");
    EXPECT_FALSE(command.request.size.shrinkToScreen);
    EXPECT_FALSE(command.request.size.enlargeToScreen);
    EXPECT_FALSE(command.request.size.noBorders);
    EXPECT_FALSE(command.request.autoMode);
    EXPECT_FALSE(command.request.highQuality);
    EXPECT_EQ(command.request.mode, DisplayMode::Tiled);
    EXPECT_EQ(command.request.displayBits, 16);
}

TEST(ComposeArguments, TakeTheSinglePictureAsTheOnlyOneWithoutMonitors) {
    const ComposeCommand command = ParseComposeArguments({"in.jpg", "out.bmp", "--screen", "1024x768"});
    EXPECT_EQ(command.picturePaths, std::vector<std::string>{"in.jpg"});
    EXPECT_TRUE(command.monitors.empty());
}

struct MonitorArguments {
    std::vector<std::string> arguments;
    std::vector<std::string> pictures;
    std::vector<Monitor> monitors;
};

void PrintTo(const MonitorArguments& arguments, std::ostream* out) {
    for (const std::string& argument : arguments.arguments) *out << argument << ' ';
}

class ComposeMonitorArguments : public ::testing::TestWithParam<MonitorArguments> {};

TEST_P(ComposeMonitorArguments, GiveThePicturesInOrderTheOutputAndTheMonitors) {
    const ComposeCommand command = ParseComposeArguments(GetParam().arguments);
    EXPECT_EQ(command.picturePaths, GetParam().pictures);
    EXPECT_EQ(command.picturePath, GetParam().pictures.front());
    EXPECT_EQ(command.outputPath, "out.bmp");
    EXPECT_EQ(command.monitors, GetParam().monitors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComposeMonitorArguments,
    ::testing::Values(MonitorArguments{{"a.jpg", "out.bmp", "--monitors", "1920x1080+0+0,1080x1920+-1080+-420"},
                                       {"a.jpg"},
                                       {{.x = 0, .y = 0, .width = 1920, .height = 1080},
                                        {.x = -1080, .y = -420, .width = 1080, .height = 1920}}},
                      MonitorArguments{
                          {"--monitors", "1920x1080+0+0,1080x1920+-1080+-420", "a.jpg", "b.png", "out.bmp"},
                          {"a.jpg", "b.png"},
                          {{.x = 0, .y = 0, .width = 1920, .height = 1080},
                           {.x = -1080, .y = -420, .width = 1080, .height = 1920}}},
                      MonitorArguments{{"a.jpg", "b.png", "c.bmp", "out.bmp", "--hq", "off", "--monitors",
                                        "1280x1024+0+0,1280x1024+1380+0,800x600+0+1024"},
                                       {"a.jpg", "b.png", "c.bmp"},
                                       {{.x = 0, .y = 0, .width = 1280, .height = 1024},
                                        {.x = 1380, .y = 0, .width = 1280, .height = 1024},
                                        {.x = 0, .y = 1024, .width = 800, .height = 600}}}),
    [](const ::testing::TestParamInfo<MonitorArguments>& info) {
        return std::to_string(info.param.pictures.size()) + "PicturesFor" +
               std::to_string(info.param.monitors.size()) + "Monitors";
    });

class BadComposeArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadComposeArguments, AreRefusedWithAnError) {
    EXPECT_THROW(ParseComposeArguments(GetParam()), Error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadComposeArguments,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"in.jpg", "out.bmp"},
                      std::vector<std::string>{"in.jpg", "--screen", "1024x768"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "x.bmp", "--screen", "1024x768"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "1024"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "0x768"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "-5x768"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "1024x768x2"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "1024x768", "--hq", "yes"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "1024x768", "--mode", "stretch"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "1024x768", "--display-bpp", "8"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "1024x768", "--colour", "on"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--monitors"},
                      std::vector<std::string>{"out.bmp", "--monitors", "1920x1080+0+0"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "1920x1080", "--monitors",
                                               "1920x1080+0+0"},
                      std::vector<std::string>{"a.jpg", "b.jpg", "out.bmp", "--monitors", "1920x1080+0+0"},
                      std::vector<std::string>{"a.jpg", "b.jpg", "out.bmp", "--monitors",
                                               "1920x1080+0+0,1920x1080+1920+0,1920x1080+3840+0"},
                      std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "out.bmp", "--monitors",
                                               "1920x1080+0+0,1920x1080+1920+0"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--monitors", "1920x1080+0+0,1920x1080+1000+0"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--monitors", "1920x1080+0+0,0x1080+1920+0"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--monitors", "30000x1080+0+0,3000x1080+30000+0"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--monitors", "1920x1080"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--monitors", ""}),
    [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
        std::string line;
        for (const std::string& argument : info.param) line += (line.empty() ? "" : " ") + argument;
        return line.empty() ? std::string("NoArguments") : test::CaseName(line);
    });

TEST(ComposeDescription, OfASpanIsOneJsonLineWithTheBoxThenEachMonitorInOrder) {
    SpanComposition span;
    span.box = {.x = -1080, .y = -420, .width = 3000, .height = 1920};
    span.bits = 24;
    SpanMonitor primary{{.x = 0, .y = 0, .width = 1920, .height = 1080}, {}};
    primary.composition.wallpaperWidth = 1920;  // not described: the monitor's own size is
    primary.composition.mode = DisplayMode::Centered;
    primary.composition.iconBackgroundColor = 0x00FF8040;
    primary.composition.iconTextColor = 0;
    SpanMonitor portrait{{.x = -1080, .y = -420, .width = 1080, .height = 1920}, {}};
    portrait.composition.mode = DisplayMode::Tiled;
    portrait.composition.iconBackgroundColor = 0x102030;
    portrait.composition.iconTextColor = 0xFFFFFF;
    span.monitors = {primary, portrait};
    EXPECT_EQ(DescribeSpan(span),
              "{\"width\":3000,\"height\":1920,\"x\":-1080,\"y\":-420,\"bpp\":24,\"monitors\":["
              "{\"width\":1920,\"height\":1080,\"x\":0,\"y\":0,\"mode\":\"centered\","
              "\"icon_background_color\":16744512,\"icon_text_color\":0},"
              "{\"width\":1080,\"height\":1920,\"x\":-1080,\"y\":-420,\"mode\":\"tiled\","
              "\"icon_background_color\":1056816,\"icon_text_color\":16777215}]}");
}

TEST(ComposeDescription, IsOneJsonLineWithTheFieldsInOrder) {
    Composition composition;
    composition.wallpaperWidth = 1024;  // written to a file: no bitmap
    composition.wallpaperHeight = 682;
    composition.wallpaperBits = 24;
    composition.previewWidth = 152;
    composition.previewHeight = 101;
    composition.mode = DisplayMode::Tiled;
    composition.iconBackgroundColor = 0x00FF8040;
    composition.iconTextColor = 0xFFFFFF;
    EXPECT_EQ(DescribeComposition(composition),
              "{\"width\":1024,\"height\":682,\"bpp\":24,\"preview_width\":152,\"preview_height\":101,"
              "\"mode\":\"tiled\",\"icon_background_color\":16744512,\"icon_text_color\":16777215}");
}

}  // namespace
}  // namespace orvane
