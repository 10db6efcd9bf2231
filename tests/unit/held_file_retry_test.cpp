#include "base/held_file_retry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {
namespace {

constexpr uint32_t kHeld = 32;
constexpr uint32_t kDenied = 5;

// A step that fails with each code in turn, then succeeds.
struct StepCase {
    std::string name;
    std::vector<uint32_t> failures;
    uint32_t result;  // the code told at the end
    int tries;
};

class TryingWhileHeld : public ::testing::TestWithParam<StepCase> {};

TEST_P(TryingWhileHeld, TriesAgainOnlyWhileTheFileIsHeldAndAFewTimes) {
    int tries = 0;
    std::vector<std::chrono::milliseconds> pauses;
    const uint32_t result = TryWhileHeld(
        [&]() -> uint32_t {
            const size_t failure = size_t(tries++);
            return failure < GetParam().failures.size() ? GetParam().failures[failure] : 0;
        },
        [](uint32_t code) { return code == kHeld; },
        [&](std::chrono::milliseconds pause) { pauses.push_back(pause); });
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(tries, GetParam().tries);
    // A pause between two tries, none after the last.
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(size_t(tries - 1), kHeldFilePause));
}

const std::vector<uint32_t> kAlwaysHeld(20, kHeld);

INSTANTIATE_TEST_SUITE_P(
    Table, TryingWhileHeld,
    ::testing::Values(StepCase{"SucceedingAtOnce", {}, 0, 1},
                      StepCase{"HeldTwiceThenFree", {kHeld, kHeld}, 0, 3},
                      StepCase{"FailingForAnotherReason", {kDenied, kDenied}, kDenied, 1},
                      StepCase{"HeldThenFailingForAnotherReason", {kHeld, kDenied}, kDenied, 2},
                      StepCase{"HeldAllAlong", kAlwaysHeld, kHeld, kHeldFileTries}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane
