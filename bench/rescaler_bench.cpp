// orvane-rescaler-bench: times the area-averaging rescaler alone, from a
// decoded picture in memory to the wallpaper size of a screen, on one and
// on two threads, and checks every result against the straightforward
// rescaler byte for byte.
//
//   orvane-rescaler-bench [--rounds N] [--screen WxH]... PICTURE...
//
// For each picture, screen and border option (the wallpaper size is the one
// the composition uses) it prints one line: the size, the median time of N
// rounds per thread count with the fastest round in brackets (the target
// bitmap is kept from round to round),
// the reference's time, and whether the bytes match, those of the wallpaper
// composed while decoding the file included. Then a verdict per goal: to
// 3840 x 2160 within 110 ms on two threads, to 1920 x 1080 within 70 ms.
// Last, per case, the composition of the file into a wallpaper file with
// the fast stretch beside high quality, alternating in each round: medians
// and the median of the same-round ratios, against the goal of a fast
// stretch at most 0.8 times high quality.
// Exit status 1 if any result differs or a goal is missed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "compose/composition.h"
#include "compose/rescaler/rescaler.h"
#include "compose/streaming_composition.h"
#include "base/file_io.h"
#include "image/picture.h"
#include "support/reference_rescaler.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Screen {
    int width;
    int height;
};

struct Options {
    int rounds = 7;
    std::vector<Screen> screens;
    std::vector<std::string> pictures;
};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--screen" && i + 1 < argc) {
            Screen screen{};
            if (std::sscanf(argv[++i], "%dx%d", &screen.width, &screen.height) != 2) throw std::runtime_error("bad --screen");
            options.screens.push_back(screen);
        } else {
            options.pictures.push_back(argument);
        }
    }
    if (options.screens.empty()) options.screens = {{1920, 1080}, {3840, 2160}};
    if (options.pictures.empty()) throw std::runtime_error("usage: orvane-rescaler-bench [--rounds N] [--screen WxH]... PICTURE...");
    return options;
}

// The median time of the fast rescaler on `threads` threads; every result
// must equal `expected`.
struct Timing {
    double median = 0;
    double fastest = 0;
};

Timing TimeFast(const orvane::Bitmap& picture, const orvane::Bitmap& expected, int threads, int rounds, bool& same) {
    std::vector<double> times;
    orvane::Bitmap source = picture;
    orvane::Bitmap target(expected.Width(), expected.Height(), orvane::PixelFormat::Bits24);
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        orvane::ResampleBitmap(source, target, threads);
        times.push_back(MillisecondsSince(start));
        same = same && target == expected;
    }
    return {Median(times), *std::min_element(times.begin(), times.end())};
}

struct Result {
    int screenWidth = 0;
    int width = 0;
    int height = 0;
    double twoThreads = 0;
    bool same = true;
};

Result BenchCase(const std::string& name, const std::vector<uint8_t>& file, const orvane::Bitmap& picture,
                 const orvane::CompositionRequest& request, int width, int height, int rounds) {
    orvane::Bitmap referenceSource = picture;
    orvane::Bitmap expected(width, height, orvane::PixelFormat::Bits24);
    const Clock::time_point start = Clock::now();
    orvane::reference::ResampleBitmap(referenceSource, expected);
    const double referenceTime = MillisecondsSince(start);

    Result result{request.screenWidth, width, height};
    const Timing one = TimeFast(picture, expected, 1, rounds, result.same);
    const Timing two = TimeFast(picture, expected, 2, rounds, result.same);
    result.twoThreads = two.median;
    const bool streamedSame = orvane::ComposeJpegWallpaper(file, request).wallpaper == expected;
    result.same = result.same && streamedSame;
    std::printf("%-28s %5dx%-5d -> %4dx%-4d  1 thread %6.1f (%5.1f) ms  2 threads %6.1f (%5.1f) ms  reference %7.1f ms  %s\n",
                name.c_str(), picture.Width(), picture.Height(), width, height, one.median, one.fastest, two.median,
                two.fastest, referenceTime,
                result.same ? "identical (streamed too)" : streamedSame ? "DIFFERENT" : "DIFFERENT when streamed");
    std::fflush(stdout);
    return result;
}

// The file composed into a wallpaper file, high quality or fast.
double TimeToBmp(const std::string& path, orvane::CompositionRequest request, bool highQuality,
                 const std::string& bmp) {
    request.highQuality = highQuality;
    const Clock::time_point start = Clock::now();
    orvane::ComposePictureFileToBmp(path, request, bmp);
    return MillisecondsSince(start);
}

// Whether the fast stretch took at most 0.8 times high quality's time.
bool BenchFastAgainstHighQuality(const std::string& name, const std::string& path,
                                 const orvane::CompositionRequest& request, int rounds) {
    const std::string bmp = (std::filesystem::temp_directory_path() / "orvane-rescaler-bench.bmp").string();
    std::vector<double> fast, high, ratios;
    for (int round = 0; round < rounds; ++round) {
        high.push_back(TimeToBmp(path, request, true, bmp));
        fast.push_back(TimeToBmp(path, request, false, bmp));
        ratios.push_back(fast.back() / high.back());
    }
    std::filesystem::remove(bmp);
    const double ratio = Median(ratios);
    std::printf("%-28s to a %dx%d screen%s: file high quality %6.1f ms, fast %6.1f ms, fast/high %.2f %s\n",
                name.c_str(), request.screenWidth, request.screenHeight, request.size.noBorders ? "" : " with borders",
                Median(high), Median(fast), ratio, ratio <= 0.8 ? "" : "MISSED");
    std::fflush(stdout);
    return ratio <= 0.8;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        std::vector<Result> results;
        std::vector<std::pair<std::string, orvane::CompositionRequest>> fileCases;
        for (const std::string& path : options.pictures) {
            const std::vector<uint8_t> file = orvane::ReadWholeFile(path);
            const orvane::Bitmap picture = orvane::LoadPicture(path);
            for (const Screen& screen : options.screens) {
                std::vector<std::pair<int, int>> done;
                for (bool noBorders : {true, false}) {
                    orvane::CompositionRequest request;
                    request.screenWidth = screen.width;
                    request.screenHeight = screen.height;
                    request.size.noBorders = noBorders;
                    const orvane::WallpaperLayout layout = orvane::LayOutWallpaper(picture.Width(), picture.Height(), request);
                    const std::pair<int, int> size{layout.width, layout.height};
                    if (std::find(done.begin(), done.end(), size) != done.end()) continue;
                    done.push_back(size);
                    if (layout.width == picture.Width() && layout.height == picture.Height()) continue;
                    fileCases.push_back({path, request});
                    results.push_back(BenchCase(BaseName(path), file, picture, request, layout.width, layout.height,
                                                options.rounds));
                }
            }
        }
        bool allMet = true;
        for (const auto& [screenWidth, limit] : {std::pair{3840, 110.0}, std::pair{1920, 70.0}}) {
            double worst = 0;
            bool any = false;
            for (const Result& result : results)
                if (result.screenWidth == screenWidth) {
                    worst = std::max(worst, result.twoThreads);
                    any = true;
                }
            if (!any) continue;
            const bool met = worst <= limit;
            allMet = allMet && met;
            std::printf("%s rescaler alone for a %d-wide screen on two threads: worst %.1f ms (goal <= %.0f ms)\n",
                        met ? "MET   " : "MISSED", screenWidth, worst, limit);
        }
        bool fastMet = true;
        for (const auto& [path, request] : fileCases)
            fastMet = BenchFastAgainstHighQuality(BaseName(path), path, request, options.rounds) && fastMet;
        std::printf("%s fast stretch at most 0.8 x high quality in every case\n", fastMet ? "MET   " : "MISSED");
        allMet = allMet && fastMet;
        bool allSame = true;
        for (const Result& result : results) allSame = allSame && result.same;
        std::printf("%s byte-identical to the reference in every case\n", allSame ? "MET   " : "MISSED");
        return allSame && allMet ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvane-rescaler-bench: %s\n", error.what());
        return 2;
    }
}
