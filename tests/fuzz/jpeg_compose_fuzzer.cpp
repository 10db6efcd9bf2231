// A JPEG composed while it is decoded, with the screen and options taken
// from the input's first bytes, either fails as the whole-picture path does
// or gives its exact composition: in memory on one thread or two, from a
// file, or from a file straight into a BMP file (the wallpaper written a
// batch of rows at a time).
//
// The target is kept fast by what it agrees to compose: screens up to
// 640 x 480, mostly far smaller; pictures up to 65,536 pixels as
// their frame header declares them (larger ones only while the decoder must
// refuse them); wallpapers and previews up to as many.
// Every branch of the streaming composition, the fit rule and the rescaler
// is reached with sizes this small but one: a wallpaper of a megabyte or
// more is allocated on a thread of its own, which the unit tests cover;
// larger sizes only cost time.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "compose/composition.h"
#include "compose/streaming_composition.h"
#include "image/bmp_codec.h"
#include "image/jpeg/jpeg_codec.h"
#include "image/jpeg/jpeg_scanline_reader.h"
#include "base/error.h"
#include "base/file_io.h"

namespace {

using namespace orvane;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

constexpr int kMaxScreenWidth = 640;
constexpr int kMaxScreenHeight = 480;
// The most pixels of a picture, wallpaper or preview composed here.
constexpr uint64_t kMaxPixels = uint64_t(1) << 16;

// How the composition is made, besides the whole-picture reference.
enum class Route { Memory, PictureFile, BmpFile, BmpFileFromBmp };

// Four bytes of settings:
//   0    the screen's width (see ScreenSide)
//   1    its height
//   2    bit 0 shrink, 1 enlarge, 2 no borders, 3 automatic mode, 4 tiled,
//        5 preview, 6 fast stretch (not high quality), 7 two threads
//   3    bits 0-2 the display's depth, bits 3-7 the route (29 picture
//        file, 30 BMP file, 31 BMP file from a BMP picture, the rest
//        memory: the file routes cost twice as much and reach little more)
struct Settings {
    CompositionRequest request;
    int threads = 1;
    Route route = Route::Memory;
};

constexpr size_t kSettingsBytes = 4;

// A side of the screen: three bytes in four give 1 to 48 pixels, the rest
// 49 up to `largest`. A composition costs about its wallpaper's pixels, and
// no branch needs a large screen (only large wallpapers, which pictures
// kept at their own size or fitted without borders also give), so small
// screens are the common case. Code 0 is a side of no pixels, for which the
// fit rule fails and the streaming path must still report a broken file as
// the decoder does (DecodeTheRest).
int ScreenSide(uint8_t code, int largest) {
    if (code == 0) return 0;
    if (code < 192) return 1 + code % 48;
    return 49 + (code - 192) * (largest - 49) / 63;
}

Settings SettingsFrom(const uint8_t* bytes) {
    Settings settings;
    CompositionRequest& request = settings.request;
    request.screenWidth = ScreenSide(bytes[0], kMaxScreenWidth);
    request.screenHeight = ScreenSide(bytes[1], kMaxScreenHeight);
    const uint8_t bits = bytes[2];
    request.size = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    request.autoMode = (bits & 8) != 0;
    request.mode = (bits & 16) != 0 ? DisplayMode::Tiled : DisplayMode::Centered;
    request.drawPreview = (bits & 32) != 0;
    request.highQuality = (bits & 64) == 0;
    settings.threads = (bits & 128) != 0 ? 2 : 1;
    static constexpr int kDepths[] = {32, 24, 16, 15, 8, 4, 1, 32};
    request.displayBits = kDepths[bytes[3] & 7];
    switch (bytes[3] >> 3) {
        case 29: settings.route = Route::PictureFile; break;
        case 30: settings.route = Route::BmpFile; break;
        case 31: settings.route = Route::BmpFileFromBmp; break;
        default: settings.route = Route::Memory; break;
    }
    return settings;
}

bool SameComposition(const Composition& a, const Composition& b) {
    return a.wallpaper == b.wallpaper && a.wallpaperWidth == b.wallpaperWidth &&
           a.wallpaperHeight == b.wallpaperHeight && a.wallpaperBits == b.wallpaperBits && a.preview == b.preview &&
           a.previewWidth == b.previewWidth && a.previewHeight == b.previewHeight && a.mode == b.mode &&
           a.iconBackgroundColor == b.iconBackgroundColor && a.iconTextColor == b.iconTextColor;
}

// A directory of this process's own for the files of the file routes, in
// memory where there is /dev/shm; empty between inputs, removed at exit.
const std::string& WorkDirectory() {
    static const std::string directory = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/orvane-fuzz-XXXXXX";
        Require(mkdtemp(pattern.data()) != nullptr);
        return pattern;
    }();
    static const bool removedAtExit = std::atexit([] { rmdir(directory.c_str()); }) == 0;
    (void)removedAtExit;
    return directory;
}

// Files removed when the input is done with, however it ends.
struct FilesOfOneInput {
    std::vector<std::string> paths;
    ~FilesOfOneInput() {
        for (const std::string& path : paths) std::remove(path.c_str());
    }
    const std::string& Add(std::string path) { return paths.emplace_back(std::move(path)); }
};

// The composition by `route`; for the BMP-file routes the file written is
// put in `written`.
Composition Compose(std::span<const uint8_t> file, const Settings& settings, const Bitmap* decoded,
                    std::vector<uint8_t>& written) {
    const CompositionRequest& request = settings.request;
    if (settings.route == Route::Memory) return ComposeJpegWallpaper(file, request, settings.threads);
    const std::string& directory = WorkDirectory();
    FilesOfOneInput files;
    std::string picture;
    if (settings.route == Route::BmpFileFromBmp) {
        // Only a picture that decodes has a BMP of its own.
        if (!decoded) throw Error("no picture");
        picture = files.Add(directory + "/picture.bmp");
        ReplaceFileContent(picture, EncodeBmp(*decoded));
    } else {
        picture = files.Add(directory + "/picture.jpg");
        ReplaceFileContent(picture, file);
    }
    if (settings.route == Route::PictureFile) return ComposePictureFile(picture, request);
    const std::string bmp = files.Add(directory + "/wallpaper.bmp");
    Composition result = ComposePictureFileToBmp(picture, request, bmp);
    Require(result.wallpaper.Empty());
    written = ReadWholeFile(bmp);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kSettingsBytes) return -1;
    const Settings settings = SettingsFrom(data);
    const CompositionRequest& request = settings.request;
    const std::span<const uint8_t> file(data + kSettingsBytes, size - kSettingsBytes);
    // The size the frame header declares, read before anything is decoded:
    // larger pictures are left alone (those too large for any bitmap are
    // refused here by the reader), and so are those whose wallpaper or
    // preview would be larger (a picture of extreme
    // aspect fitted without borders), which the streaming path makes before
    // it decodes a row. The fit rule is run for every picture all the same.
    try {
        JpegScanlineReader header(file);
        header.ReadHeader();
        if (uint64_t(header.Width()) * uint64_t(header.Height()) > kMaxPixels) return -1;
        const WallpaperLayout layout = LayOutWallpaper(header.Width(), header.Height(), request);
        if (uint64_t(layout.width) * uint64_t(layout.height) > kMaxPixels) return -1;
        if (request.drawPreview &&
            uint64_t(layout.previewWidth) * uint64_t(layout.previewHeight) > kMaxPixels)
            return -1;
    } catch (const Error&) {
        // Refused as the other paths refuse it.
    }

    Bitmap picture;
    bool decoded = true;
    try {
        picture = DecodeJpeg(file);
    } catch (const Error&) {
        decoded = false;
    }
    Composition whole;
    bool composed = decoded;
    if (decoded) {
        try {
            whole = ComposeWallpaper(picture, request);
        } catch (const Error&) {
            composed = false;
        }
    }
    try {
        std::vector<uint8_t> written;
        Composition streamed = Compose(file, settings, decoded ? &picture : nullptr, written);
        Require(composed);
        if (settings.route == Route::BmpFile || settings.route == Route::BmpFileFromBmp) {
            Require(written == EncodeBmp(whole.wallpaper));
            streamed.wallpaper = whole.wallpaper;
        }
        Require(SameComposition(streamed, whole));
    } catch (const Error&) {
        Require(!composed);
    }
    return 0;
}
