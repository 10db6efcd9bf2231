#include <gtest/gtest.h>

#include <vector>

#include "collection/random_pick.h"

namespace orvane {
namespace {

TEST(RandomPick, FromStateZeroPicksTheKnownSequenceForTenEntries) {
    RandomPick pick(0);
    std::vector<int> indexes;
    for (int i = 0; i < 6; ++i) indexes.push_back(pick.Next(10));
    EXPECT_EQ(indexes, (std::vector<int>{0, 0, 8, 2, 2, 6}));
}

TEST(RandomPick, AdvancesTheStateByTheLinearCongruentialRule) {
    RandomPick pick(0);
    pick.Next(1);
    EXPECT_EQ(pick.State(), 1u);
    pick.Next(1);
    EXPECT_EQ(pick.State(), 134775814u);
    RandomPick wrapping(0xFFFFFFFFu);
    wrapping.Next(1);
    EXPECT_EQ(wrapping.State(), uint32_t(0xFFFFFFFFu * 134775813u + 1u));
}

TEST(RandomPick, StaysWithinTheCountForLargeAndSingleEntryLists) {
    RandomPick pick(12345);
    for (int i = 0; i < 1000; ++i) {
        const int index = pick.Next(2147483647);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 2147483647);
        ASSERT_EQ(pick.Next(1), 0);
    }
}

}  // namespace
}  // namespace orvane
