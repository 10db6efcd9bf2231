// Times the composition of the crafted files of tests/unit/support/hostile_files.h
// (1920 x 1080, every size option on, high quality and fast stretch), each
// in a process of its own as a change would meet it, and checks the goals:
// each is refused or composed in under 1 s with under 256 MB at its peak.
// Then composes the largest picture taken (16384 x 16384, 2^28 pixels) to
// show that a real picture at the bound still streams in a few MB.
//
//   orvane-hostile-bench [ROUNDS [FILE...]]   (3 rounds by default; median time)
//
// Each FILE given (such as the crafted JPEG files kept in the fuzz corpus)
// is measured too, and must be refused or composed within the same goals.
//
// Exits 1 when a goal is missed.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/hostile_files.h"
#include "support/isolated_composition.h"

namespace orvane {
namespace {

constexpr double kMostMilliseconds = 1000;
constexpr double kMostMegabytes = 256;

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Measured {
    test::IsolatedEnd end = test::IsolatedEnd::Crashed;
    double medianMilliseconds = 0;
    double peakMegabytes = 0;
};

Measured Measure(const std::filesystem::path& picture, bool highQuality, const std::filesystem::path& folder,
                 int rounds) {
    CompositionRequest request;
    request.screenWidth = 1920;
    request.screenHeight = 1080;
    request.highQuality = highQuality;
    Measured measured;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const test::IsolatedRun run =
            test::ComposeIsolated(picture.string(), request, (folder / "wallpaper.bmp").string(), 0);
        if (round == 0 || run.end != test::IsolatedEnd::Composed) measured.end = run.end;
        measured.peakMegabytes = std::max(measured.peakMegabytes, run.peakMegabytes);
        times.push_back(run.milliseconds);
    }
    std::sort(times.begin(), times.end());
    measured.medianMilliseconds = times[times.size() / 2];
    return measured;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    using namespace orvane;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvane-hostile-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);

    bool met = true;
    std::printf("| file | bytes | rescaler | outcome | median ms | peak MB |\n|---|---|---|---|---|---|\n");
    for (const test::HostileFile& file : test::HostileFiles()) {
        const std::filesystem::path picture = folder / file.fileName;
        WriteFile(picture, file.bytes);
        for (bool highQuality : {true, false}) {
            const Measured m = Measure(picture, highQuality, folder, rounds);
            const bool expected = m.end == (file.outcome == test::HostileOutcome::Refused ? test::IsolatedEnd::Refused
                                                                                       : test::IsolatedEnd::Composed);
            const bool ok = expected && m.medianMilliseconds < kMostMilliseconds && m.peakMegabytes < kMostMegabytes;
            met = met && ok;
            std::printf("| %s | %zu | %s | %s | %.0f | %.1f |%s\n", file.name.c_str(), file.bytes.size(),
                        highQuality ? "high quality" : "fast", test::NameOf(m.end), m.medianMilliseconds,
                        m.peakMegabytes, ok ? "" : " MISSED");
        }
    }

    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path picture = argv[i];
        for (bool highQuality : {true, false}) {
            const Measured m = Measure(picture, highQuality, folder, rounds);
            const bool ended = m.end == test::IsolatedEnd::Refused || m.end == test::IsolatedEnd::Composed;
            const bool ok = ended && m.medianMilliseconds < kMostMilliseconds && m.peakMegabytes < kMostMegabytes;
            met = met && ok;
            std::printf("| %s | %ju | %s | %s | %.0f | %.1f |%s\n", picture.filename().string().c_str(),
                        uintmax_t(std::filesystem::file_size(picture)), highQuality ? "high quality" : "fast",
                        test::NameOf(m.end), m.medianMilliseconds, m.peakMegabytes, ok ? "" : " MISSED");
        }
    }

    const std::filesystem::path largest = folder / "largest.png";
    test::WriteGradientPng(largest.string(), 16384, 16384, PNG_COLOR_TYPE_GRAY, false);
    for (bool highQuality : {true, false}) {
        const Measured m = Measure(largest, highQuality, folder, 1);
        const bool ok = m.end == test::IsolatedEnd::Composed;
        met = met && ok;
        std::printf("| the largest picture taken, 16384 x 16384 PNG | %ju | %s | %s | %.0f | %.1f |%s\n",
                    uintmax_t(std::filesystem::file_size(largest)), highQuality ? "high quality" : "fast",
                    test::NameOf(m.end), m.medianMilliseconds, m.peakMegabytes, ok ? "" : " MISSED");
    }
    std::filesystem::remove_all(folder);
    std::printf(met ? "Every goal met.\n" : "A goal was missed.\n");
    return met ? 0 : 1;
}
