// orvane-thumbnails-bench: the cost of a thumbnail beside the full decode
// of the same file, and the size of its entry in the cache.
//
//   orvane-thumbnails-bench [--rounds N] [--side S] [PICTURE...]
//
// Without pictures it writes its own into a temporary folder: a 24 MP
// JPEG (6000 x 4000, baseline and progressive) and a 4000 x 3000 PNG, of a
// photo-like mix of gradients and noise. For each picture it prints the
// median time of N rounds of MakeThumbnail and of LoadPicture, their
// ratio, the peak memory each adds in a process of its own, and the bytes of the thumbnail's cache entry, with what 50,000
// such entries would take. A thumbnail is made on one thread (many are
// made at once); the full decode of a progressive JPEG uses several.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "image/picture.h"
#include "support/isolated_process.h"
#include "support/jpeg_test_encoder.h"
#include "support/png_test_encoder.h"
#include "thumbnails/thumbnail.h"
#include "thumbnails/thumbnail_entry.h"

namespace {

using Clock = std::chrono::steady_clock;

double MedianMilliseconds(int rounds, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Red, green, blue samples of a picture that compresses as a photo does:
// broad gradients with a little noise.
std::vector<uint8_t> PhotoLike(int width, int height) {
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    uint32_t state = 7;
    size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245 + 12345;
            const int noise = int(state >> 28) - 8;
            rgb[i++] = uint8_t(std::clamp(x * 255 / width + noise, 0, 255));
            rgb[i++] = uint8_t(std::clamp(y * 255 / height + noise, 0, 255));
            rgb[i++] = uint8_t(std::clamp(((x / 97 + y / 61) % 2) * 120 + 60 + noise, 0, 255));
        }
    return rgb;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::string> WriteOwnPictures(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> big = PhotoLike(6000, 4000);
    const orvane::test::JpegPicture jpeg{6000, 4000, JCS_RGB, big};
    const std::string baseline = (folder / "24mp.jpg").string();
    const std::string progressive = (folder / "24mp-progressive.jpg").string();
    WriteFile(baseline, orvane::test::EncodeJpeg(jpeg, {.quality = 90, .subsample = true}));
    WriteFile(progressive, orvane::test::EncodeJpeg(jpeg, {.quality = 90, .subsample = true, .progressive = true}));
    orvane::test::PngPicture png;
    png.width = 4000;
    png.height = 3000;
    const std::vector<uint8_t> medium = PhotoLike(4000, 3000);
    png.samples.assign(medium.begin(), medium.end());
    const std::string pngPath = (folder / "12mp.png").string();
    WriteFile(pngPath, orvane::test::EncodePng(png));
    return {baseline, progressive, pngPath};
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    int side = 128;
    std::vector<std::string> pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--side" && i + 1 < argc) side = std::max(1, std::atoi(argv[++i]));
        else pictures.push_back(argument);
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane-thumbnails-bench";
    if (pictures.empty()) pictures = WriteOwnPictures(folder);
    try {
        for (const std::string& picture : pictures) {
            orvane::Thumbnail thumbnail;
            const double made = MedianMilliseconds(rounds, [&] { thumbnail = orvane::MakeThumbnail(picture, side); });
            const double decoded = MedianMilliseconds(rounds, [&] { orvane::LoadPicture(picture); });
            const size_t entry =
                orvane::EncodeThumbnailEntry({picture, 1, 1}, thumbnail).size() - picture.size();
            const double madeMegabytes = orvane::test::RunInChild([&] {
                orvane::MakeThumbnail(picture, side);
                return 0;
            }, 0).addedPeakMegabytes;
            const double decodedMegabytes = orvane::test::RunInChild([&] {
                orvane::LoadPicture(picture);
                return 0;
            }, 0).addedPeakMegabytes;
            std::printf("%s (%d x %d): thumbnail %d x %d in %.1f ms, %.1f MB; full decode %.1f ms, %.1f MB; "
                        "time ratio %.3f, memory ratio %.3f; entry %zu bytes + path, 50,000 entries %.1f MB\n",
                        std::filesystem::path(picture).filename().string().c_str(), thumbnail.pictureWidth,
                        thumbnail.pictureHeight, thumbnail.bitmap.Width(), thumbnail.bitmap.Height(), made,
                        madeMegabytes, decoded, decodedMegabytes, made / decoded, madeMegabytes / decodedMegabytes,
                        entry, double(entry + 60) * 50000 / (1 << 20));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
