#pragma once

#include <optional>
#include <string_view>

namespace orvane {

// The threads the work of one change may run on at most: those a
// ThreadCountOverride sets, else those the environment variable
// ORVANE_THREADS names, else one per usable core (UsableCores). Each piece
// of work takes fewer when it cannot keep that many busy.
int ThreadsToUse();

// The count ORVANE_THREADS holds: a whole number of at least 1, in plain
// decimal digits, at most 64 (a larger one is taken as 64); nothing for any
// other text.
std::optional<int> ParseThreadCount(std::string_view text);

// While one lives, ThreadsToUse gives `count`, on every thread: the way
// tests run the program's work on a chosen number of threads.
class ThreadCountOverride {
public:
    explicit ThreadCountOverride(int count);
    ~ThreadCountOverride();
    ThreadCountOverride(const ThreadCountOverride&) = delete;
    ThreadCountOverride& operator=(const ThreadCountOverride&) = delete;

private:
    int previous_;
};

}  // namespace orvane
