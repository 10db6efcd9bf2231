#include "desktop/monitor_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "collection/random_pick.h"
#include "compose/span_composition.h"
#include "compose/streaming_composition.h"
#include "support/jpeg_test_encoder.h"
#include "support/picture_files.h"
#include "image/bmp_codec.h"
#include "base/file_io.h"

namespace orvane {
namespace {

TEST(MonitorPictures, SurviveTheirStoredFormWithNegativeEdgesAndSpacesInPaths) {
    const std::vector<MonitorPicture> pictures = {
        {{.id = "\\\\?\\DISPLAY#DEL4109#5&1a2b&0&UID4352#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}",
          .x = 0,
          .y = 0,
          .width = 1920,
          .height = 1080},
         "C:\\Users\\Ann\\Pictures\\Été 2026\\plage.jpg"},
        {{.id = "\\\\.\\DISPLAY2", .x = -1080, .y = -420, .width = 1080, .height = 1920}, "\\\\nas\\photos\\a b.png"},
    };
    EXPECT_EQ(DecodeMonitorPictures(EncodeMonitorPictures(pictures)), pictures);
    EXPECT_TRUE(DecodeMonitorPictures("").empty());
}

TEST(MonitorPictures, LeaveOutLinesOfAnyOtherShape) {
    const std::string good = "id\t0\t0\t800\t600\tC:\\a.jpg";
    const std::vector<std::string> bad = {
        "id\t0\t0\t800\tC:\\a.jpg",         // a field missing
        "id\t0\t0\t800\t600\tC:\\a\tb.jpg",  // one too many
        "\t0\t0\t800\t600\tC:\\a.jpg",      // no id
        "id\t0\t0\t800\t600\t",             // no picture
        "id\tx\t0\t800\t600\tC:\\a.jpg",    // not a number
        "id\t0\t0\t800 \t600\tC:\\a.jpg",   // trailing space
        "id\t0\t0\t0\t600\tC:\\a.jpg",      // no width
        "id\t0\t0\t800\t-600\tC:\\a.jpg",   // negative height
        "id\t0\t99999999999\t800\t600\tC:\\a.jpg",
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        const std::vector<MonitorPicture> decoded = DecodeMonitorPictures(line + "\n" + good + "\n");
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(decoded[0].picture, "C:\\a.jpg");
    }
}

TEST(MonitorWallpaperPath, NumbersTheMonitorsFilesOfEitherTurnBesideTheWallpaper) {
    const MonitorFileTurn first = MonitorFileTurn::First, second = MonitorFileTurn::Second;
    EXPECT_EQ(MonitorWallpaperPath("C:\\Users\\Ann\\AppData\\Local\\Orvane\\OrvaneBg.bmp", 0, first),
              "C:\\Users\\Ann\\AppData\\Local\\Orvane\\OrvaneBg-1a.bmp");
    EXPECT_EQ(MonitorWallpaperPath("C:\\Windows\\OrvaneBg.bmp", 2, second), "C:\\Windows\\OrvaneBg-3b.bmp");
    EXPECT_EQ(MonitorWallpaperPath("C:\\dir.d\\wall", 0, first), "C:\\dir.d\\wall-1a.bmp");
    // The single name older versions gave each monitor.
    EXPECT_EQ(OldMonitorWallpaperPath("C:\\Users\\Ann\\AppData\\Local\\Orvane\\OrvaneBg.bmp", 0),
              "C:\\Users\\Ann\\AppData\\Local\\Orvane\\OrvaneBg-1.bmp");
    EXPECT_EQ(OldMonitorWallpaperPath("C:\\Windows\\OrvaneBg.bmp", 2), "C:\\Windows\\OrvaneBg-3.bmp");
    EXPECT_EQ(OldMonitorWallpaperPath("C:\\dir.d\\wall", 0), "C:\\dir.d\\wall-1.bmp");
}

TEST(MonitorPictures, KeepTheFileEachMonitorWasGivenAndReadTheOlderFormWithout) {
    const Monitor first = {.id = "A", .x = 0, .y = 0, .width = 800, .height = 600};
    const Monitor second = {.id = "B", .x = 800, .y = 0, .width = 640, .height = 480};
    const std::vector<MonitorPicture> pictures = {{first, "C:\\p\\a.jpg", "C:\\W\\OrvaneBg-1b.bmp"},
                                                  {second, "C:\\p\\b.jpg", ""}};
    EXPECT_EQ(DecodeMonitorPictures(EncodeMonitorPictures(pictures)), pictures);

    const std::vector<MonitorPicture> old = DecodeMonitorPictures("A\t0\t0\t800\t600\tC:\\p\\a.jpg\n");
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].picture, "C:\\p\\a.jpg");
    EXPECT_FALSE(old[0].file.has_value());
    EXPECT_EQ(MonitorFileOf(old, 0, "C:\\W\\OrvaneBg.bmp"), "C:\\W\\OrvaneBg-1.bmp");
}

TEST(NextMonitorFile, IsTheTurnNoMonitorShowsNow) {
    const std::string wallpaper = "C:\\W\\OrvaneBg.bmp";
    const Monitor first = {.id = "A", .x = 0, .y = 0, .width = 800, .height = 600};
    const Monitor second = {.id = "B", .x = 800, .y = 0, .width = 640, .height = 480};
    struct Case {
        const char* what;
        std::vector<MonitorPicture> shown;
        std::string first, second;
    };
    const Case cases[] = {
        {"nothing shown", {}, "C:\\W\\OrvaneBg-1a.bmp", "C:\\W\\OrvaneBg-2a.bmp"},
        {"the first turns shown",
         {{first, "a", "C:\\W\\OrvaneBg-1a.bmp"}, {second, "b", "C:\\W\\OrvaneBg-2a.bmp"}},
         "C:\\W\\OrvaneBg-1b.bmp",
         "C:\\W\\OrvaneBg-2b.bmp"},
        {"the second turns shown",
         {{first, "a", "C:\\W\\OrvaneBg-1b.bmp"}, {second, "b", "C:\\W\\OrvaneBg-2b.bmp"}},
         "C:\\W\\OrvaneBg-1a.bmp",
         "C:\\W\\OrvaneBg-2a.bmp"},
        // The monitors came in another order: the file is the name's, not the entry's.
        {"swapped", {{second, "b", "C:\\W\\OrvaneBg-2a.bmp"}, {first, "a", "C:\\W\\OrvaneBg-1b.bmp"}},
         "C:\\W\\OrvaneBg-1a.bmp",
         "C:\\W\\OrvaneBg-2b.bmp"},
        {"the span shown", {{first, "a", ""}, {second, "b", ""}}, "C:\\W\\OrvaneBg-1a.bmp", "C:\\W\\OrvaneBg-2a.bmp"},
        {"older version's names", {{first, "a"}, {second, "b"}}, "C:\\W\\OrvaneBg-1a.bmp", "C:\\W\\OrvaneBg-2a.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextMonitorFile(c.shown, 0, wallpaper), c.first) << c.what;
        EXPECT_EQ(NextMonitorFile(c.shown, 1, wallpaper), c.second) << c.what;
    }
}

std::vector<uint8_t> NoisyBmp(int width, int height, uint32_t seed) {
    Bitmap picture(width, height, PixelFormat::Bits24);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) picture.Row(y)[x] = uint8_t(random());
    return EncodeBmp(picture);
}

// A monitor's own file and its region of the span are the same pixels.
using MonitorFiles = test::PictureFilesTest;

bool RegionEquals(const Bitmap& span, const Monitor& box, const Monitor& monitor, const Bitmap& own) {
    const size_t pixelBytes = size_t(own.BitsPerPixel() / 8);
    if (own.Width() != monitor.width || own.Height() != monitor.height) return false;
    for (int y = 0; y < monitor.height; ++y)
        if (std::memcmp(span.Row(monitor.y - box.y + y) + size_t(monitor.x - box.x) * pixelBytes, own.Row(y),
                        size_t(monitor.width) * pixelBytes) != 0)
            return false;
    return true;
}

// Pictures that fill their monitors (written as they are decoded), and
// pictures bordered or tiled on theirs (laid out whole), both ways of
// resampling.
TEST_F(MonitorFiles, AreEachMonitorsRegionOfTheSpanAtExactlyItsSize) {
    const std::string landscape = Write("landscape.bmp", NoisyBmp(1200, 700, 3));
    const std::string small = Write("small.bmp", NoisyBmp(90, 70, 4));
    test::JpegPicture photo = test::BlankPicture(1000, 640, JCS_RGB);
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1000; ++x)
            for (int c = 0; c < 3; ++c) photo.Pixel(x, y)[c] = uint8_t((x * (5 + c) + y * (3 + 2 * c)) % 256);
    const std::string jpeg = Write("photo.jpg", test::EncodeJpeg(photo, {.quality = 90}));
    const std::vector<Monitor> monitors = {{.x = 0, .y = 0, .width = 800, .height = 600},
                                           {.x = -300, .y = -120, .width = 300, .height = 500},
                                           {.x = 900, .y = 50, .width = 640, .height = 480}};
    const std::vector<std::vector<std::string>> pictureSets = {{landscape, small, small}, {jpeg, jpeg, landscape}};
    for (const bool noBorders : {false, true})
        for (const bool highQuality : {true, false})
            for (const auto& pictures : pictureSets) {
                SCOPED_TRACE(testing::Message() << "no borders " << noBorders << ", high quality " << highQuality
                                                << ", first picture " << pictures[0]);
                CompositionRequest request;
                request.drawPreview = false;
                request.highQuality = highQuality;
                request.size = {true, true, noBorders};
                const std::string span = (folder_ / "span.bmp").string();
                ComposeSpanToBmp(pictures, monitors, request, span);
                std::vector<std::string> files;
                for (const char* name : {"m1.bmp", "m2.bmp", "m3.bmp"}) files.push_back((folder_ / name).string());
                const std::vector<Composition> compositions =
                    ComposeMonitorFilesToBmp(pictures, monitors, request, files);

                ASSERT_EQ(compositions.size(), 3u);
                const Bitmap spanBitmap = DecodeBmp(ReadWholeFile(span));
                const Monitor box = BoundingBox(monitors);
                for (size_t i = 0; i < monitors.size(); ++i) {
                    SCOPED_TRACE(i);
                    EXPECT_TRUE(RegionEquals(spanBitmap, box, monitors[i], DecodeBmp(ReadWholeFile(files[i]))));
                    EXPECT_TRUE(compositions[i].wallpaper.Empty());
                }
            }
}

TEST_F(MonitorFiles, AreAllLeftAsTheyWereWhenOneMonitorsPictureCannotBeRead) {
    const std::string good = Write("good.bmp", NoisyBmp(200, 100, 5));
    const std::vector<std::string> files = {Write("keep1.bmp", {'o', 'l', 'd'}), Write("keep2.bmp", {'o', 'l', 'd'})};
    CompositionRequest request;
    request.drawPreview = false;
    EXPECT_THROW(ComposeMonitorFilesToBmp(
                     {good, (folder_ / "missing.bmp").string()},
                     {{.x = 0, .y = 0, .width = 200, .height = 100}, {.x = 200, .y = 0, .width = 200, .height = 100}},
                     request, files),
                 PictureError);
    for (const std::string& file : files) EXPECT_EQ(ReadWholeFile(file), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace orvane
