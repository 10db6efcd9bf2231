#include "base/thread_count.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "base/usable_cores.h"

namespace orvane {
namespace {

// The work of one change keeps no more threads than this busy: a larger
// count is taken as this one.
constexpr int kMostThreads = 64;

std::atomic<int> overriddenCount{0};  // 0: none

}  // namespace

std::optional<int> ParseThreadCount(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count = std::min(count * 10 + (c - '0'), kMostThreads + 1);
    }
    if (count < 1) return std::nullopt;
    return std::min(count, kMostThreads);
}

int ThreadsToUse() {
    if (const int overridden = overriddenCount.load(); overridden > 0) return overridden;
    if (const char* setting = std::getenv("ORVANE_THREADS"))
        if (const std::optional<int> count = ParseThreadCount(setting)) return *count;
    return UsableCores();
}

ThreadCountOverride::ThreadCountOverride(int count) : previous_(overriddenCount.load()) {
    overriddenCount.store(count < 1 ? 1 : count);
}

ThreadCountOverride::~ThreadCountOverride() { overriddenCount.store(previous_); }

}  // namespace orvane
