#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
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
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "32768x768"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "1024x32768"},
                      std::vector<std::string>{"in.jpg", "out.bmp", "--screen", "99999999x99999999"},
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

TEST(ComposeArguments, TakeAScreenAsLargeAsTheLargestSpan) {
    const ComposeCommand command = ParseComposeArguments({"in.jpg", "out.bmp", "--screen", "32767x32767"});
    EXPECT_EQ(command.request.screenWidth, 32767);
    EXPECT_EQ(command.request.screenHeight, 32767);
    try {
        ParseComposeArguments({"in.jpg", "out.bmp", "--screen", "99999999x99999999"});
        ADD_FAILURE() << "a screen of 99999999 pixels a side was taken";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "--screen takes at most 32767 pixels a side, not \"99999999x99999999\"");
    }
}

// What the stand-in of the file system says of a path: the name itself,
// then what it leads to (the same but for a link).
struct PathFacts {
    FileFacts itself;
    FileFacts through;
};

constexpr FileFacts kPicture{.kind = FileKind::Regular, .volume = 1, .index = 10};
constexpr FileFacts kOldWallpaper{.kind = FileKind::Regular, .volume = 1, .index = 20};
constexpr FileFacts kSameIndexOtherVolume{.kind = FileKind::Regular, .volume = 2, .index = 10};
constexpr FileFacts kMissing{};

const std::map<std::string, PathFacts> kFiles = {
    {"in.jpg", {kPicture, kPicture}},
    {"second.jpg", {kOldWallpaper, kOldWallpaper}},
    {"hard-link-to-in.jpg", {kPicture, kPicture}},
    {"old.bmp", {kOldWallpaper, kOldWallpaper}},
    {"other-volume.bmp", {kSameIndexOtherVolume, kSameIndexOtherVolume}},
    {"/dev/full", {{.kind = FileKind::Device}, {.kind = FileKind::Device}}},
    {"fifo", {{.kind = FileKind::Pipe}, {.kind = FileKind::Pipe}}},
    {"folder", {{.kind = FileKind::Folder}, {.kind = FileKind::Folder}}},
    {"link-to-old.bmp", {{.kind = FileKind::Link}, kOldWallpaper}},
    {"socket", {{.kind = FileKind::Other}, {.kind = FileKind::Other}}},
};

FileFacts LookInTable(const std::string& path, bool throughLinks) {
    const auto found = kFiles.find(path);
    if (found == kFiles.end()) return kMissing;
    return throughLinks ? found->second.through : found->second.itself;
}

struct FilesCase {
    std::vector<std::string> arguments;
    std::string refusal;  // empty: taken
};

void PrintTo(const FilesCase& files, std::ostream* out) {
    for (const std::string& argument : files.arguments) *out << argument << ' ';
}

class ComposeFiles : public ::testing::TestWithParam<FilesCase> {};

TEST_P(ComposeFiles, AreTakenOrRefusedWithTheReason) {
    const ComposeCommand command = ParseComposeArguments(GetParam().arguments);
    try {
        CheckComposeFiles(command, LookInTable);
        EXPECT_EQ(GetParam().refusal, "") << "taken";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), GetParam().refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComposeFiles,
    ::testing::Values(
        FilesCase{{"in.jpg", "new.bmp", "--screen", "100x100"}, ""},
        FilesCase{{"in.jpg", "old.bmp", "--screen", "100x100"}, ""},
        FilesCase{{"in.jpg", "other-volume.bmp", "--screen", "100x100"}, ""},
        FilesCase{{"absent.jpg", "new.bmp", "--screen", "100x100"}, ""},  // opening it says so
        FilesCase{{"in.jpg", "/dev/full", "--screen", "100x100"},
                  "the output /dev/full is a device: only a regular file is replaced"},
        FilesCase{{"in.jpg", "fifo", "--screen", "100x100"}, "the output fifo is a pipe: only a regular file is replaced"},
        FilesCase{{"in.jpg", "folder", "--screen", "100x100"},
                  "the output folder is a folder: only a regular file is replaced"},
        FilesCase{{"in.jpg", "link-to-old.bmp", "--screen", "100x100"},
                  "the output link-to-old.bmp is a symbolic link: only a regular file is replaced"},
        FilesCase{{"in.jpg", "socket", "--screen", "100x100"},
                  "the output socket is not a regular file: only a regular file is replaced"},
        FilesCase{{"in.jpg", "in.jpg", "--screen", "100x100"},
                  "the output in.jpg is the picture in.jpg: it would be overwritten"},
        FilesCase{{"in.jpg", "hard-link-to-in.jpg", "--screen", "100x100"},
                  "the output hard-link-to-in.jpg is the picture in.jpg: it would be overwritten"},
        FilesCase{{"in.jpg", "second.jpg", "old.bmp", "--monitors", "100x100+0+0,100x100+100+0"},
                  "the output old.bmp is the picture second.jpg: it would be overwritten"},
        FilesCase{{"fifo", "new.bmp", "--screen", "100x100"}, "the picture fifo is a pipe, not a picture file"},
        FilesCase{{"folder", "new.bmp", "--screen", "100x100"}, "the picture folder is a folder, not a picture file"},
        FilesCase{{"in.jpg", "folder", "new.bmp", "--monitors", "100x100+0+0,100x100+100+0"},
                  "the picture folder is a folder, not a picture file"},
        FilesCase{{"link-to-old.bmp", "new.bmp", "--screen", "100x100"}, ""}),
    [](const ::testing::TestParamInfo<FilesCase>& info) {
        std::string line;
        for (const std::string& argument : info.param.arguments) line += (line.empty() ? "" : " ") + argument;
        return test::CaseName(line);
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
