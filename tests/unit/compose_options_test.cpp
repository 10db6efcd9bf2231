#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "platform/error.h"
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
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen"}),
    [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
        std::string line;
        for (const std::string& argument : info.param) line += (line.empty() ? "" : " ") + argument;
        return line.empty() ? std::string("NoArguments") : test::CaseName(line);
    });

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
