// Hostile picture files met by a wallpaper change: each is skipped without a
// word, and the wallpaper file, the desktop and the settings stay as the
// last good change left them. Declared sizes past kMaxBitmapPixels are
// refused before anything is allocated for them (the sanitizer run of the
// tests caps single allocations to catch a missing check).

#include <climits>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/bmp_file_builder.h"
#include "support/hostile_files.h"
#include "support/jpeg_test_encoder.h"
#include "support/main_window_fixture.h"
#include "support/png_test_encoder.h"
#include "support/webp_test_encoder.h"

namespace orvane {
namespace {

using test::BmpFileBuilder;

std::vector<uint8_t> GoodJpeg() {
    test::JpegPicture picture = test::BlankPicture(64, 48, JCS_RGB);
    for (size_t i = 0; i < picture.samples.size(); ++i) picture.samples[i] = uint8_t(i * 7);
    return test::EncodeJpeg(picture, {.quality = 90});
}

// The JPEG with its frame header declaring another size.
std::vector<uint8_t> JpegDeclaring(uint16_t width, uint16_t height) {
    std::vector<uint8_t> file = GoodJpeg();
    for (size_t i = 0; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            file[i + 5] = uint8_t(height >> 8);
            file[i + 6] = uint8_t(height);
            file[i + 7] = uint8_t(width >> 8);
            file[i + 8] = uint8_t(width);
            break;
        }
    return file;
}

std::vector<uint8_t> GoodPng() {
    test::PngPicture picture;
    picture.width = 64;
    picture.height = 48;
    picture.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    for (int i = 0; i < 64 * 48 * 2; ++i) picture.samples.push_back(uint16_t(i * 7 % 256));
    return test::EncodePng(picture);
}

std::vector<uint8_t> PngDeclaring(uint32_t width, uint32_t height) {
    return test::WithPngChunkChanged(GoodPng(), "IHDR", [&](uint8_t* data) {
        test::PutBigEndian(data, width);
        test::PutBigEndian(data + 4, height);
    });
}

test::RgbaPicture WebpPicture(int shade) {
    test::RgbaPicture picture{64, 48, std::vector<uint8_t>(64 * 48 * 4)};
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = uint8_t(i * 3 + size_t(shade));
    return picture;
}

// A two-frame animation whose canvas (24-bit width - 1 and height - 1 at
// bytes 24 and 27 of its VP8X chunk) declares another size.
std::vector<uint8_t> WebpAnimationDeclaring(uint32_t width, uint32_t height) {
    std::vector<uint8_t> file = test::EncodeWebpAnimation({WebpPicture(0), WebpPicture(50)});
    for (int i = 0; i < 3; ++i) {
        file[24 + size_t(i)] = uint8_t((width - 1) >> (8 * i));
        file[27 + size_t(i)] = uint8_t((height - 1) >> (8 * i));
    }
    return file;
}

std::vector<uint8_t> Bmp(const std::function<void(BmpFileBuilder&)>& change) {
    BmpFileBuilder file = BmpFileBuilder().Size(2, 2).Pixels(std::vector<uint8_t>(16));
    change(file);
    return file.Build();
}

std::vector<uint8_t> Bmp8(const std::function<void(BmpFileBuilder&)>& change) {
    BmpFileBuilder file =
        BmpFileBuilder().Size(2, 1).BitCount(8).Palette(std::vector<PaletteEntry>(256)).Pixels({0, 1, 0, 0});
    change(file);
    return file.Build();
}

struct HostileCase {
    std::string name;
    std::string fileName;
    // Makes the entry at the path: by default a file of `bytes`.
    std::vector<uint8_t> bytes;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name << ": " << c.fileName;
    if (c.make)
        *os << " set up by a function";
    else
        *os << " of " << c.bytes.size() << " bytes";
}

// The crafted files that claim far more than they hold, met by a change.
std::vector<HostileCase> CraftedCases() {
    std::vector<HostileCase> cases;
    for (const test::HostileFile& file : test::HostileFiles())
        if (file.outcome == test::HostileOutcome::Refused) cases.push_back({file.name, file.fileName, file.bytes, {}});
    return cases;
}

std::vector<HostileCase> HostileCases() {
    const std::vector<uint8_t> jpeg = GoodJpeg();
    const std::vector<uint8_t> png = GoodPng();
    const std::vector<uint8_t> webp = test::EncodeWebpRgba(WebpPicture(0), test::WebpKind::Lossy);
    return {
        {"TruncatedJpeg", "cut.jpg", {jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2)}, {}},
        {"JpegWithoutItsEnd", "end.jpg", {jpeg.begin(), jpeg.end() - 2}, {}},
        {"JpegDeclaring65500x65500", "huge.jpg", JpegDeclaring(65500, 65500), {}},
        {"JpegDeclaringJustOverTheLimit", "over.jpg", JpegDeclaring(16385, 16384), {}},
        {"JpegDeclaringZeroWidth", "zero.jpg", JpegDeclaring(0, 48), {}},
        // Allowed, but its scan stops long before the last pixel.
        {"JpegDeclaringMorePixelsThanItsScanHolds", "short.jpg", JpegDeclaring(8000, 6000), {}},
        {"ZeroByteJpeg", "empty.jpg", {}, {}},
        {"TruncatedPng", "cut.png", {png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2)}, {}},
        {"PngWithoutItsEnd", "end.PNG", {png.begin(), png.end() - 12}, {}},
        {"PngDeclaringJustOverTheLimit", "over.png", PngDeclaring(16385, 16384), {}},
        {"PngDeclaringTheLargestSides", "huge.png", PngDeclaring(0x7FFFFFFF, 0x7FFFFFFF), {}},
        {"JpegNamedPng", "jpeg.png", jpeg, {}},
        {"TruncatedWebp", "cut.webp", {webp.begin(), webp.begin() + std::ptrdiff_t(webp.size() / 2)}, {}},
        {"WebpAnimationDeclaringJustOverTheLimit", "over.webp", WebpAnimationDeclaring(16385, 16384), {}},
        {"PngNamedWebp", "png.WEBP", png, {}},
        {"ZeroByteBmp", "empty.bmp", {}, {}},
        {"TextNamedJpeg", "text.JPG", {'h', 'e', 'l', 'l', 'o'}, {}},
        {"BmpOfZeroWidth", "w0.bmp", Bmp([](auto& f) { f.width = 0; }), {}},
        {"BmpOfNegativeWidth", "wneg.bmp", Bmp([](auto& f) { f.width = -2; }), {}},
        {"BmpOfZeroHeight", "h0.bmp", Bmp([](auto& f) { f.height = 0; }), {}},
        {"BmpOfSmallestIntHeight", "hmin.bmp", Bmp([](auto& f) { f.height = INT_MIN; }), {}},
        {"BmpOfEnormousSize", "big.bmp", Bmp([](auto& f) { f.width = INT_MAX; f.height = -INT_MAX; }), {}},
        {"BmpOfLargestSizeInATinyFile", "large.bmp", Bmp([](auto& f) { f.width = 16384; f.height = 16384; }), {}},
        {"RleBmpOfEnormousSize", "rle.bmp",
         Bmp8([](auto& f) { f.compression = 1; f.width = 70000; f.height = 70000; f.pixels = {0, 1}; }), {}},
        {"PaletteOf300ColoursAt8Bits", "p300.bmp",
         Bmp8([](auto& f) { f.palette.resize(300); f.colorsUsed = 300; }), {}},
        {"PaletteClaimingMoreThanItHolds", "pshort.bmp",
         Bmp8([](auto& f) { f.palette.resize(2); f.colorsUsed = 16; f.pixels.clear(); }), {}},
        {"OverlappingMasks", "masks.bmp",
         Bmp([](auto& f) { f.bitCount = 16; f.compression = 3; f.masks = {0xF800, 0x0FE0, 0x001F}; }), {}},
        {"FolderNamedLikeAJpeg", "x.jpg", {},
         [](const std::string& path) { std::filesystem::create_directory(std::filesystem::path(path)); }},
        {"MissingFile", "gone.jpg", {}, [](const std::string&) {}},
    };
}

class HostilePictures : public MainWindowTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Every value of the settings and desktop keys, as text.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> values;
        for (const char* key : {kKey, kDesktop})
            for (const std::string& name : registry.ValueNames(kUser, key)) {
                const RegistryValue value = *registry.Get(kUser, key, name);
                values.push_back(std::string(key) + "\\" + name + "=" + std::to_string(int(value.type)) + ":" +
                                 value.text + ":" + std::to_string(value.number));
            }
        return values;
    }
};

TEST_P(HostilePictures, AreSkippedSilentlyLeavingTheWallpaperAndSettingsAsTheyWere) {
    const HostileCase& c = GetParam();
    const std::string good = WritePicture("good.bmp", 400, 300, MakeColor(10, 20, 30));
    TFormMain& form = Start();
    form.SetWallpaper(good, true);
    const std::vector<uint8_t> wallpaperBefore = ReadWholeFile(WallpaperFile());
    const std::vector<std::string> settingsBefore = Snapshot();
    const std::string hintBefore = form.NotifyIcon.Hint();
    desktop.calls.clear();

    const std::string path = windowsDir + "\\" + c.fileName;
    if (c.make)
        c.make(path);
    else
        ReplaceFileContent(path, c.bytes);
    form.SetWallpaper(path, true);

    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), wallpaperBefore);
    EXPECT_EQ(Snapshot(), settingsBefore);
    EXPECT_EQ(form.NotifyIcon.Hint(), hintBefore);
    EXPECT_FALSE(ChangeRunning(form));
    EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTray);
    for (const auto& entry : std::filesystem::directory_iterator(temporary))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Crafted, HostilePictures, ::testing::ValuesIn(CraftedCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Table, HostilePictures, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane
