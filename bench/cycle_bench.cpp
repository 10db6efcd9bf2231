// What the shuffled cycle costs with a large collection: following a
// collection of N pictures (at start, and at each rescan), one change's
// draw with and without pictures it must pass over, and writing and
// reading the cycle's file content. Prints one JSON line, times in ms.
//
// usage: orvane-cycle-bench [N]   (100000 by default)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "collection/picture_cycle.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (count <= 0) return 2;
    std::vector<std::string> collection;
    for (int i = 0; i < count; ++i)
        collection.push_back("C:\\Users\\Ann\\OneDrive\\Pictures\\Camera Roll\\2024\\IMG_" + std::to_string(100000 + i) +
                             ".jpg");
    orvane::RandomPick pick(12345);
    orvane::PictureCycle cycle;

    auto started = Clock::now();
    cycle.Follow(collection);
    const double follow = Milliseconds(started);

    constexpr int kDraws = 200;
    started = Clock::now();
    for (int i = 0; i < kDraws; ++i) cycle.Next(pick);
    const double draw = Milliseconds(started) / kDraws;

    // One picture only online: every draw looks at each picture to come.
    const std::unordered_set<std::string> refused{collection[size_t(count / 2)]};
    const orvane::PictureCycle::Pickable stored = [&](const std::string& path) { return !refused.count(path); };
    started = Clock::now();
    for (int i = 0; i < kDraws; ++i) cycle.Next(pick, stored);
    const double drawPassingOver = Milliseconds(started) / kDraws;

    started = Clock::now();
    const std::string text = cycle.Encode();
    const double encode = Milliseconds(started);
    started = Clock::now();
    const orvane::PictureCycle read = orvane::PictureCycle::Read(orvane::LinesOf(text), collection);
    const double decode = Milliseconds(started);
    started = Clock::now();
    cycle.Follow(collection);
    const double followAgain = Milliseconds(started);

    std::printf("{\"pictures\": %d, \"follow_ms\": %.2f, \"follow_again_ms\": %.2f, \"draw_ms\": %.4f, "
                "\"draw_passing_over_ms\": %.2f, \"encode_ms\": %.2f, \"decode_ms\": %.2f, \"file_bytes\": %zu, "
                "\"read_back\": %zu}\n",
                count, follow, followAgain, draw, drawPassingOver, encode, decode, text.size(), read.Size());
    return read.Size() == size_t(count) ? 0 : 1;
}
