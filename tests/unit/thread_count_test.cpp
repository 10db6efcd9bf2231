// How many threads the program's work may take: the cores the process may
// run on, or the count ORVANE_THREADS names, or a test's override.

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "compose/rescaler/rescaler_threads.h"
#include "base/thread_count.h"
#include "base/usable_cores.h"

namespace orvane {
namespace {

TEST(ThreadCount, IsReadFromAWholeNumberOfAtLeastOneAndNothingElse) {
    struct Row {
        const char* text;
        std::optional<int> count;
    };
    const Row rows[] = {
        {"1", 1},        {"4", 4},          {"16", 16},      {"007", 7},     {"64", 64},
        {"65", 64},      {"99999999999", 64}, {"0", {}},     {"00", {}},     {"", {}},
        {"-2", {}},      {"+2", {}},        {" 2", {}},      {"2 ", {}},     {"2.5", {}},
        {"two", {}},     {"4x", {}},        {"0x10", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(ParseThreadCount(row.text), row.count) << '"' << row.text << '"';
}

// Each test starts without ORVANE_THREADS and leaves it as it found it:
// the suite also runs with it set.
class ThreadsToUseTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(kName)) saved_ = value;
        unsetenv(kName);
    }
    void TearDown() override {
        if (saved_)
            setenv(kName, saved_->c_str(), 1);
        else
            unsetenv(kName);
    }
    static void Set(const char* value) { setenv(kName, value, 1); }

    static constexpr const char* kName = "ORVANE_THREADS";

private:
    std::optional<std::string> saved_;
};

TEST_F(ThreadsToUseTest, AreTheUsableCoresUnlessTheEnvironmentNamesAWholeNumber) {
    EXPECT_EQ(ThreadsToUse(), UsableCores());
    Set("3");
    EXPECT_EQ(ThreadsToUse(), 3);
    EXPECT_EQ(DefaultRescalerThreads(), 3);
    for (const char* ignored : {"0", "-1", "many", ""}) {
        Set(ignored);
        EXPECT_EQ(ThreadsToUse(), UsableCores()) << '"' << ignored << '"';
    }
}

TEST_F(ThreadsToUseTest, AreAnOverridesCountWhileItLivesOnEveryThread) {
    Set("3");
    {
        const ThreadCountOverride outer(5);
        {
            const ThreadCountOverride inner(2);
            EXPECT_EQ(ThreadsToUse(), 2);
            int onAnotherThread = 0;
            std::thread([&] { onAnotherThread = ThreadsToUse(); }).join();
            EXPECT_EQ(onAnotherThread, 2);
        }
        EXPECT_EQ(ThreadsToUse(), 5);
    }
    EXPECT_EQ(ThreadsToUse(), 3);
}

// The count, on a thread allowed only some of the cores, as taskset or
// `start /affinity` allow them to a whole process.
struct CountsOnCores {
    int usable = 0;
    int toUse = 0;
    int rescaler = 0;
};

std::optional<CountsOnCores> CountOnCores(int cores) {
    std::optional<CountsOnCores> counts;
    std::thread([&] {
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < cores) return;
        cpu_set_t chosen;
        CPU_ZERO(&chosen);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &chosen);
                ++taken;
            }
        if (sched_setaffinity(0, sizeof chosen, &chosen) != 0) return;
        counts = CountsOnCores{UsableCores(), ThreadsToUse(), DefaultRescalerThreads()};
    }).join();
    return counts;
}

TEST_F(ThreadsToUseTest, AreTheCoresTheProcessMayRunOnNotThoseOfTheMachine) {
    for (int cores : {1, 2}) {
        SCOPED_TRACE(std::to_string(cores) + " cores allowed");
        const std::optional<CountsOnCores> counts = CountOnCores(cores);
        if (!counts) continue;  // a machine or a mask of fewer cores
        EXPECT_EQ(counts->usable, cores);
        EXPECT_EQ(counts->toUse, cores);
        EXPECT_EQ(counts->rescaler, cores);
    }
}

}  // namespace
}  // namespace orvane
