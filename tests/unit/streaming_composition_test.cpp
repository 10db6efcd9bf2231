#include "compose/streaming_composition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/picture_files.h"
#include "compose/composition.h"
#include "support/exif_segment_builder.h"
#include "support/jpeg_test_encoder.h"
#include "support/webp_test_encoder.h"
#include "image/webp_codec.h"
#include "base/error.h"
#include "image/jpeg/jpeg_codec.h"
#include "image/bmp_codec.h"
#include "image/picture.h"
#include "image/upright_picture.h"
#include "base/file_io.h"
#include "base/worker_threads.h"

namespace orvane {
namespace {

using test::ErrorOf;

using test::BlankPicture;
using test::EncodeJpeg;
using test::JpegPicture;
using test::JpegSettings;

// Smooth gradients with noise on top: rescaled pixels then differ from
// their neighbours, and the compressed file still decodes to varied pixels.
JpegPicture NoisyGradient(int width, int height, J_COLOR_SPACE colorSpace, uint32_t seed) {
    JpegPicture picture = BlankPicture(width, height, colorSpace);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            for (int c = 0; c < picture.Components(); ++c)
                p[c] = uint8_t((x * (3 + c) + y * (5 - c)) % 200 + int(random() % 56));
        }
    return picture;
}

struct PictureCase {
    const char* name;
    std::vector<uint8_t> file;
};

std::vector<PictureCase> Pictures() {
    return {
        {"colour 300 x 200", EncodeJpeg(NoisyGradient(300, 200, JCS_RGB, 1), {.quality = 90})},
        {"colour 301 x 199, 4:2:0, progressive",
         EncodeJpeg(NoisyGradient(301, 199, JCS_RGB, 2), {.quality = 85, .subsample = true, .progressive = true})},
        {"greyscale 250 x 170", EncodeJpeg(NoisyGradient(250, 170, JCS_GRAYSCALE, 3), {.quality = 90})},
        {"CMYK 120 x 90", EncodeJpeg(NoisyGradient(120, 90, JCS_CMYK, 4), {.quality = 90})},
        {"tall 70 x 700", EncodeJpeg(NoisyGradient(70, 700, JCS_RGB, 5), {.quality = 80})},
        {"small 200 x 150", EncodeJpeg(NoisyGradient(200, 150, JCS_RGB, 6), {.quality = 80})},
    };
}

struct RequestCase {
    const char* name;
    CompositionRequest request;
};

CompositionRequest Request(int width, int height, bool noBorders = true, int displayBits = 32) {
    CompositionRequest request;
    request.screenWidth = width;
    request.screenHeight = height;
    request.size.noBorders = noBorders;
    request.displayBits = displayBits;
    return request;
}

std::vector<RequestCase> Requests() {
    CompositionRequest tiled = Request(1024, 768);
    tiled.autoMode = false;
    tiled.mode = DisplayMode::Tiled;
    CompositionRequest notEnlarged = Request(1024, 768);
    notEnlarged.size.enlargeToScreen = false;
    CompositionRequest noPreview = Request(160, 100);
    noPreview.drawPreview = false;
    const auto fast = [](CompositionRequest request) {
        request.highQuality = false;
        return request;
    };
    return {
        {"fast stretch, enlarged", fast(Request(1024, 768))},
        {"fast stretch, shrunk with borders, 16-bit display", fast(Request(160, 100, false, 16))},
        {"fast stretch, tiled at its own size", fast(tiled)},
        {"fast stretch, to a portrait screen, 24-bit display", fast(Request(90, 600, true, 24))},
        {"fast stretch, 15-bit display", fast(Request(640, 480, true, 15))},
        {"256-colour display", Request(640, 480, true, 8)},
        {"256-colour display, fast stretch, with borders", fast(Request(200, 150, false, 8))},
        {"enlarged to 1024 x 768", Request(1024, 768)},
        {"enlarged with borders", Request(1024, 768, false)},
        {"shrunk to 160 x 100", Request(160, 100)},
        {"shrunk with borders, 16-bit display", Request(160, 100, false, 16)},
        {"to a short wide screen", Request(300, 20)},
        {"to a portrait screen, 24-bit display", Request(90, 600, true, 24)},
        {"to a 15-bit display", Request(640, 480, true, 15)},
        {"tiled at its own size", tiled},
        {"kept at its own size", notEnlarged},
        {"without a preview", noPreview},
    };
}

void ExpectSameComposition(const Composition& actual, const Composition& expected) {
    EXPECT_EQ(actual.mode, expected.mode);
    EXPECT_EQ(actual.previewWidth, expected.previewWidth);
    EXPECT_EQ(actual.previewHeight, expected.previewHeight);
    EXPECT_EQ(actual.iconBackgroundColor, expected.iconBackgroundColor);
    EXPECT_EQ(actual.iconTextColor, expected.iconTextColor);
    EXPECT_EQ(actual.wallpaper.Width(), expected.wallpaper.Width());
    EXPECT_EQ(actual.wallpaper.Height(), expected.wallpaper.Height());
    EXPECT_TRUE(actual.wallpaper == expected.wallpaper) << "wallpaper";
    EXPECT_TRUE(actual.preview == expected.preview) << "preview";
}

TEST(StreamingComposition, GivesTheWholePicturesWallpaperPreviewAndColoursOnAnyNumberOfThreads) {
    for (const PictureCase& picture : Pictures()) {
        const Bitmap decoded = DecodeJpeg(picture.file);
        for (const RequestCase& request : Requests()) {
            SCOPED_TRACE(std::string(picture.name) + ", " + request.name);
            const Composition expected = ComposeWallpaper(decoded, request.request);
            for (int threads : {1, 2, 3, 4, 16}) {
                SCOPED_TRACE(std::to_string(threads) + " threads");
                ExpectSameComposition(ComposeJpegWallpaper(picture.file, request.request, threads), expected);
            }
        }
    }
}

TEST(StreamingComposition, GivesTheWholePicturesWallpaperWhenSomeOrAllHelperThreadsCannotStart) {
    struct FailedStartCase {
        int threads;
        int failedStarts;
    };
    const FailedStartCase cases[] = {{2, 1}, {3, 1}, {3, 2}};
    const std::vector<uint8_t> file = EncodeJpeg(NoisyGradient(300, 200, JCS_RGB, 8), {.quality = 90});
    const Bitmap decoded = DecodeJpeg(file);
    for (const RequestCase& request : {RequestCase{"enlarged", Request(1024, 768)},
                                       RequestCase{"shrunk", Request(160, 100)}}) {
        const Composition expected = ComposeWallpaper(decoded, request.request);
        for (const FailedStartCase& c : cases) {
            SCOPED_TRACE(std::string(request.name) + ", " + std::to_string(c.failedStarts) + " of " +
                         std::to_string(c.threads - 1) + " helpers not started");
            FailedThreadStarts failing(c.failedStarts);
            ExpectSameComposition(ComposeJpegWallpaper(file, request.request, c.threads), expected);
        }
    }
}

// Found by the fuzz target jpeg_compose: the fast stretch while decoding
// once stretched for the wallpaper's 16 bits a pixel (5-6-5) into a
// wallpaper made for a 15-bit display (5-5-5).
TEST(StreamingComposition, FastStretchToA15BitDisplay) {
    const std::vector<CompositionRequest> requests = [] {
        CompositionRequest enlarged = Request(640, 480, true, 15);
        CompositionRequest tiled = Request(640, 480, true, 15);
        tiled.autoMode = false;
        tiled.mode = DisplayMode::Tiled;
        for (CompositionRequest* request : {&enlarged, &tiled}) request->highQuality = false;
        return std::vector{enlarged, tiled};
    }();
    for (const PictureCase& picture : Pictures()) {
        const Bitmap decoded = DecodeJpeg(picture.file);
        for (const CompositionRequest& request : requests) {
            SCOPED_TRACE(std::string(picture.name) + (request.mode == DisplayMode::Tiled ? ", tiled" : ", enlarged"));
            ExpectSameComposition(ComposeJpegWallpaper(picture.file, request, 1), ComposeWallpaper(decoded, request));
        }
    }
}

TEST(StreamingComposition, ReportsABrokenFileAsTheDecoderDoesEvenWhenTheWallpaperSizeIsRefusedToo) {
    // A screen of no height gives no layout for a picture to be fitted.
    const std::vector<uint8_t> wide = EncodeJpeg(NoisyGradient(3000, 1, JCS_RGB, 7), {.quality = 80});
    const std::vector<uint8_t> large = EncodeJpeg(NoisyGradient(300, 200, JCS_RGB, 8), {.quality = 80});
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        CompositionRequest request;
    };
    const Case cases[] = {
        {"cut in the middle", {large.begin(), large.begin() + std::ptrdiff_t(large.size() / 2)}, Request(1024, 768)},
        {"missing the end-of-image marker", {large.begin(), large.end() - 2}, Request(160, 100)},
        {"cut, and on a screen of no height", {wide.begin(), wide.end() - 40}, Request(1024, 0, false)},
        {"whole, and on a screen of no height", wide, Request(1024, 0, false)},
        {"not a JPEG", std::vector<uint8_t>(100, 7), Request(1024, 768)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = ErrorOf([&] { ComposeWallpaper(DecodeJpeg(c.file), c.request); });
        EXPECT_NE(expected, "no error");
        EXPECT_EQ(ErrorOf([&] { ComposeJpegWallpaper(c.file, c.request, 2); }), expected);
    }
}

class PictureFileTest : public test::PictureFilesTest {};

TEST_F(PictureFileTest, ComposesEveryKindOfFileAndReportsErrorsAsLoadingTheWholePictureWould) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(NoisyGradient(300, 200, JCS_RGB, 9), {.quality = 90});
    const std::string files[] = {
        Write("upper.JPG", jpeg),
        Write("long.jpeg", jpeg),
        Write("cut.jpg", {jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 3)}),
        Write("jpeg-named.bmp", jpeg),
        Write("unknown.png", jpeg),
        (folder_ / "missing.jpg").string(),
    };
    for (const std::string& path : files) {
        for (bool highQuality : {true, false}) {
            SCOPED_TRACE(path + (highQuality ? ", high quality" : ", fast stretch"));
            CompositionRequest request = Request(1024, 768);
            request.highQuality = highQuality;
            std::optional<Composition> expected;
            const std::string expectedError =
                ErrorOf([&] { expected = ComposeWallpaper(LoadPicture(path), request); });
            std::optional<Composition> actual;
            EXPECT_EQ(ErrorOf([&] { actual = ComposePictureFile(path, request); }), expectedError);
            if (expected && actual) ExpectSameComposition(*actual, *expected);
        }
    }
}

TEST_F(PictureFileTest, WritesTheWallpaperFileAsTheHeldWallpaperWouldBeWritten) {
    for (const PictureCase& picture : Pictures()) {
        const std::string path = Write("picture.jpg", picture.file);
        for (const RequestCase& request : Requests()) {
            SCOPED_TRACE(std::string(picture.name) + ", " + request.name);
            const std::string out = (folder_ / "out.bmp").string();
            const Composition held = ComposePictureFile(path, request.request);
            const Composition written = ComposePictureFileToBmp(path, request.request, out);
            EXPECT_EQ(ReadWholeFile(out), EncodeBmp(held.wallpaper));
            EXPECT_TRUE(written.wallpaper.Empty());
            EXPECT_EQ(written.wallpaperWidth, held.wallpaper.Width());
            EXPECT_EQ(written.wallpaperHeight, held.wallpaper.Height());
            EXPECT_EQ(written.wallpaperBits, held.wallpaper.BitsPerPixel());
            EXPECT_EQ(written.iconBackgroundColor, held.iconBackgroundColor);
            EXPECT_TRUE(written.preview == held.preview);
        }
    }
}

// A WebP picture is decoded row by row while it is composed: the wallpaper
// file, preview and colours are those of the whole picture's, still or
// animated, opaque or not.
TEST_F(PictureFileTest, ComposesAWebpPictureAsTheWholePictureWouldBe) {
    test::RgbaPicture picture{230, 170, std::vector<uint8_t>(230 * 170 * 4)};
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = uint8_t(i * 7 + i / 331);
    const PictureCase files[] = {
        {"lossy", test::EncodeWebpRgb(picture, test::WebpKind::Lossy)},
        {"lossy with alpha", test::EncodeWebpRgba(picture, test::WebpKind::Lossy)},
        {"lossless with alpha", test::EncodeWebpRgba(picture, test::WebpKind::Lossless)},
        {"animation", test::EncodeWebpAnimation({picture, test::RgbaPicture{230, 170, std::vector<uint8_t>(230 * 170 * 4, 9)}})},
    };
    for (const PictureCase& file : files) {
        const std::string path = Write("picture.webp", file.file);
        const Bitmap whole = DecodeWebp(file.file);
        for (const RequestCase& request : Requests()) {
            SCOPED_TRACE(std::string(file.name) + ", " + request.name);
            const Composition expected = ComposeWallpaper(whole, request.request);
            ExpectSameComposition(ComposePictureFile(path, request.request), expected);
            const std::string out = (folder_ / "out.bmp").string();
            const Composition written = ComposePictureFileToBmp(path, request.request, out);
            EXPECT_EQ(ReadWholeFile(out), EncodeBmp(expected.wallpaper));
            EXPECT_EQ(written.iconBackgroundColor, expected.iconBackgroundColor);
            EXPECT_TRUE(written.preview == expected.preview);
        }
    }
}

// A camera's photo stored sideways or mirrored, with its Exif orientation:
// the fit, the wallpaper, the preview and the colours are those of the
// upright picture, whichever way the file is composed.
TEST_F(PictureFileTest, TurnsAPictureUprightAsItsExifOrientationSaysBeforeComposingIt) {
    const PictureCase pictures[] = {
        {"colour 120 x 70", EncodeJpeg(NoisyGradient(120, 70, JCS_RGB, 11), {.quality = 90})},
        {"greyscale 70 x 50", EncodeJpeg(NoisyGradient(70, 50, JCS_GRAYSCALE, 12), {.quality = 90})},
    };
    const std::vector<RequestCase> requests = Requests();
    for (const PictureCase& picture : pictures) {
        const Bitmap stored = DecodeJpeg(picture.file);
        for (int value = 1; value <= 8; ++value) {
            const auto orientation = Orientation(value);
            const std::vector<uint8_t> file = test::WithApp1(picture.file, test::OrientationSegment(value, value % 2));
            const Bitmap upright = UprightPicture(stored, orientation);
            EXPECT_TRUE(DecodeJpeg(file) == upright) << picture.name << ", orientation " << value;
            const std::string path = Write("photo.jpg", file);
            for (size_t r = 0; r < requests.size(); r += 3) {
                const RequestCase& request = requests[r];
                SCOPED_TRACE(std::string(picture.name) + ", orientation " + std::to_string(value) + ", " +
                             request.name);
                const Composition expected = ComposeWallpaper(upright, request.request);
                ExpectSameComposition(ComposeJpegWallpaper(file, request.request, 2), expected);
                const std::string out = (folder_ / "out.bmp").string();
                const Composition written = ComposePictureFileToBmp(path, request.request, out);
                EXPECT_EQ(ReadWholeFile(out), EncodeBmp(expected.wallpaper));
                EXPECT_EQ(written.mode, expected.mode);
                EXPECT_EQ(written.wallpaperWidth, expected.wallpaper.Width());
                EXPECT_EQ(written.iconTextColor, expected.iconTextColor);
                EXPECT_TRUE(written.preview == expected.preview);
            }
        }
    }
}

TEST_F(PictureFileTest, LeavesTheOldWallpaperFileWhenThePictureBreaksOnTheWay) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(NoisyGradient(300, 200, JCS_RGB, 10), {.quality = 90});
    const std::string cut = Write("cut.jpg", {jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2)});
    const std::string out = Write("out.bmp", {1, 2, 3});
    for (bool highQuality : {true, false}) {
        CompositionRequest request = Request(1024, 768);
        request.highQuality = highQuality;
        EXPECT_THROW(ComposePictureFileToBmp(cut, request, out), PictureError);
        EXPECT_EQ(ReadWholeFile(out), (std::vector<uint8_t>{1, 2, 3}));
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"cut.jpg", "out.bmp"}));
}

// Whichever way a file is read, its failure says which file and why.
TEST_F(PictureFileTest, APictureThatCannotBeHadNamesItsFileAndItsFault) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(NoisyGradient(300, 200, JCS_RGB, 10), {.quality = 90});
    struct Case {
        std::string path;
        PictureFault fault;
    };
    const Case cases[] = {
        {(folder_ / "missing.jpg").string(), PictureFault::UnreadableFile},
        {(folder_ / "missing.bmp").string(), PictureFault::UnreadableFile},
        {Write("cut.jpg", {jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2)}), PictureFault::DamagedData},
        {Write("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'}), PictureFault::DamagedData},
        {Write("text.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'B', 'M', 'P'}), PictureFault::DamagedData},
    };
    for (const Case& picture : cases) {
        try {
            ComposePictureFile(picture.path, Request(1024, 768));
            ADD_FAILURE() << picture.path << " was composed";
        } catch (const PictureError& error) {
            EXPECT_EQ(error.Path(), picture.path);
            EXPECT_EQ(error.Fault(), picture.fault) << picture.path << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace orvane
