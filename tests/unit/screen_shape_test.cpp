// Pictures that fit the screen's shape: the rule, the choice from the
// cycle, the sizes read from the headers (Exif turns too) and their file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/file_io.h"
#include "fakes/recording_log.h"
#include "image/bmp_codec.h"
#include "screen_shape/picture_dimensions.h"
#include "screen_shape/picture_shape.h"
#include "screen_shape/picture_sizes.h"
#include "support/exif_segment_builder.h"
#include "support/jpeg_test_encoder.h"

namespace orvane {
namespace {

TEST(ScreenShape, APictureSuitsAScreenOfItsShapeOrWhenSquareOrUnknown) {
    struct Case {
        std::optional<Dimensions> picture;
        Shape screen;
        bool suits;
    };
    const Case cases[] = {
        {Dimensions{4000, 3000}, Shape::Landscape, true},
        {Dimensions{4000, 3000}, Shape::Portrait, false},
        {Dimensions{3000, 4000}, Shape::Portrait, true},
        {Dimensions{3000, 4000}, Shape::Landscape, false},
        {Dimensions{1000, 1000}, Shape::Portrait, true},
        {Dimensions{1050, 1000}, Shape::Portrait, true},   // within 5 %: square
        {Dimensions{1000, 1052}, Shape::Landscape, true},  // within 5 % of the longer side
        {Dimensions{1060, 1000}, Shape::Portrait, false},  // beyond
        {std::nullopt, Shape::Portrait, true},             // not read yet
        {Dimensions{4000, 3000}, Shape::Square, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Suits(c.picture, c.screen), c.suits)
            << (c.picture ? std::to_string(c.picture->width) + "x" + std::to_string(c.picture->height) : "unknown")
            << " on " << int(c.screen);
    }
}

// A cycle in a fixed order: the next picture a predicate takes is its
// first one still to come.
struct OrderedCycle {
    std::vector<std::string> toCome;
    CycleToCome Access() {
        return {.holds = [this](const PicturePredicate& take) { return std::any_of(toCome.begin(), toCome.end(), take); },
                .next = [this](const PicturePredicate& take) -> std::optional<std::string> {
                    const auto found = std::find_if(toCome.begin(), toCome.end(), take);
                    if (found == toCome.end()) return std::nullopt;
                    std::string path = *found;
                    toCome.erase(found);
                    return path;
                }};
    }
};

TEST(ScreenShape, EachMonitorGetsAPictureOfItsShapeWhileTheCycleHasOne) {
    const std::map<std::string, Dimensions> sizes = {
        {"wide1", {1920, 1080}}, {"wide2", {800, 600}},   {"tall1", {1080, 1920}},
        {"tall2", {600, 800}},   {"square", {1000, 980}}, {"phone", UprightDimensions({4032, 3024}, Orientation::QuarterClockwise)},
    };
    const SizeOfPicture sizeOf = [&](const std::string& path) -> std::optional<Dimensions> {
        const auto found = sizes.find(path);
        return found == sizes.end() ? std::nullopt : std::optional<Dimensions>(found->second);
    };
    const Dimensions landscape{1920, 1080}, portrait{1080, 1920}, squareScreen{1280, 1240};
    struct Case {
        const char* what;
        std::vector<Dimensions> monitors;
        bool samePicture;
        std::vector<std::string> toCome;
        std::vector<std::string> chosen;
    };
    const Case cases[] = {
        {"a landscape monitor beside a portrait one", {landscape, portrait}, false,
         {"wide1", "tall1"}, {"wide1", "tall1"}},
        {"the portrait monitor first", {portrait, landscape}, false,
         {"wide1", "wide2", "tall1"}, {"tall1", "wide1"}},
        {"a square picture suits either", {portrait, landscape}, false,
         {"wide1", "square"}, {"square", "wide1"}},
        {"a phone photo held upright is portrait", {portrait}, false,
         {"wide1", "phone"}, {"phone"}},
        {"none of the right shape left: any", {portrait, portrait}, false,
         {"wide1", "tall2", "wide2"}, {"tall2", "wide1"}},
        {"a size not known yet suits either", {portrait}, false,
         {"wide1", "unread"}, {"unread"}},
        {"the same picture on every monitor: the primary's shape", {portrait, landscape}, true,
         {"wide1", "tall2"}, {"tall2"}},
        {"a square screen takes the next", {squareScreen}, false,
         {"tall1", "wide1"}, {"tall1"}},
        {"fewer pictures than monitors", {landscape, portrait, landscape}, false,
         {"tall1"}, {"tall1"}},
    };
    for (const Case& c : cases) {
        OrderedCycle cycle{c.toCome};
        EXPECT_EQ(ChooseForShapes(WantedShapes(c.monitors, c.samePicture), sizeOf, cycle.Access()), c.chosen) << c.what;
    }
}

class PictureFiles : public ::testing::Test {
protected:
    PictureFiles() {
        folder = std::filesystem::temp_directory_path() / ("orvane-shape-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(folder);
    }
    ~PictureFiles() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::string WriteBmp(const std::string& name, int width, int height) {
        ReplaceFileContent(Path(name), EncodeBmp(Bitmap(width, height, PixelFormat::Bits24)));
        return Path(name);
    }
    std::string WriteJpeg(const std::string& name, int width, int height, int orientation) {
        std::vector<uint8_t> jpeg = test::EncodeJpeg(test::BlankPicture(width, height, JCS_RGB));
        if (orientation) jpeg = test::WithApp1(jpeg, test::OrientationSegment(orientation));
        ReplaceFileContent(Path(name), jpeg);
        return Path(name);
    }
    std::filesystem::path folder;
};

TEST_F(PictureFiles, TheirSizesComeFromTheHeadersTurnedAsExifSays) {
    EXPECT_EQ(ReadPictureDimensions(WriteBmp("a.bmp", 40, 30)), (Dimensions{40, 30}));
    EXPECT_EQ(ReadPictureDimensions(WriteJpeg("b.jpg", 64, 32, 0)), (Dimensions{64, 32}));
    EXPECT_EQ(ReadPictureDimensions(WriteJpeg("c.jpg", 64, 32, 6)), (Dimensions{32, 64}));  // 90°
    EXPECT_EQ(ReadPictureDimensions(WriteJpeg("d.jpg", 64, 32, 3)), (Dimensions{64, 32}));  // 180°
    ReplaceFileContent(Path("e.png"), std::vector<uint8_t>{'n', 'o', 't'});
    EXPECT_EQ(ReadPictureDimensions(Path("e.png")), std::nullopt);
    EXPECT_EQ(ReadPictureDimensions(Path("missing.jpg")), std::nullopt);
}

int reads = 0;
std::optional<Dimensions> CountedRead(const std::string& path) {
    ++reads;
    return ReadPictureDimensions(path);
}

TEST_F(PictureFiles, SizesAreKeptAcrossStartsAndAChangedFileIsReadAgain) {
    const std::string file = Path("PictureSizes.txt");
    RecordingLog log;
    std::vector<ScanEntry> entries = {{"a.bmp", WriteBmp("a.bmp", 40, 30), "", false, 100, 7},
                                      {"b.bmp", WriteBmp("b.bmp", 30, 40), "", false, 200, 8},
                                      {"cloud.bmp", WriteBmp("cloud.bmp", 30, 40), "", true, 300, 9}};
    reads = 0;
    PictureSizes first = PictureSizes::Load(file, log);
    EXPECT_TRUE(first.Follow(entries, &CountedRead));
    EXPECT_EQ(reads, 2);  // a cloud placeholder is never read
    EXPECT_EQ(first.Of(entries[1]), (Dimensions{30, 40}));
    EXPECT_EQ(first.Of(entries[2]), std::nullopt);
    first.Save(file);

    PictureSizes second = PictureSizes::Load(file, log);
    EXPECT_FALSE(second.Follow(entries, &CountedRead));
    EXPECT_EQ(reads, 2);  // the next start reads none again
    EXPECT_EQ(second.Of(entries[0]), (Dimensions{40, 30}));

    // a.bmp written anew, of another size: read again; b.bmp gone: forgotten.
    entries[0] = {"a.bmp", WriteBmp("a.bmp", 30, 60), "", false, 101, 9};
    entries.erase(entries.begin() + 1);
    EXPECT_TRUE(second.Follow(entries, &CountedRead));
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(second.Of(entries[0]), (Dimensions{30, 60}));
    EXPECT_EQ(second.ByPath().size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PictureFiles, ADamagedFileIsDroppedWithALineInTheLog) {
    const std::string file = Path("PictureSizes.txt");
    const std::string bmp = WriteBmp("a.bmp", 40, 30);
    for (const std::string& text : {std::string("rubbish\n"), std::string("Orvane picture sizes 1\n40 30 x 7 ") + bmp + "\n",
                                   std::string("Orvane picture sizes 1\n40 30 100\n")}) {
        ReplaceFileContent(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        RecordingLog log;
        PictureSizes sizes = PictureSizes::Load(file, log);
        EXPECT_TRUE(sizes.ByPath().empty()) << text;
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_NE(log.lines[0].find("damaged"), std::string::npos);
    }
}

}  // namespace
}  // namespace orvane
