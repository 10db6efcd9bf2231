#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include "collection/stored_picture_pick.h"
#include "platform/file_attributes.h"

namespace orvane {
namespace {

struct AttributesCase {
    const char* name;
    uint32_t attributes;
    bool placeholder;
};

std::ostream& operator<<(std::ostream& out, const AttributesCase& c) { return out << c.name; }

class CloudPlaceholderAttributes : public ::testing::TestWithParam<AttributesCase> {};

TEST_P(CloudPlaceholderAttributes, TellPlaceholdersFromFilesStoredHere) {
    EXPECT_EQ(IsCloudPlaceholder(GetParam().attributes), GetParam().placeholder);
}

INSTANTIATE_TEST_SUITE_P(
    Listing, CloudPlaceholderAttributes,
    ::testing::Values(AttributesCase{"normal", 0x80, false}, AttributesCase{"archive", 0x20, false},
                      AttributesCase{"hidden_read_only", 0x03, false},
                      AttributesCase{"always_keep_on_device_pinned", 0x80020, false},
                      AttributesCase{"unpinned_but_still_here", 0x100020, false},
                      AttributesCase{"online_only_recall_on_data_access", 0x500020, true},
                      AttributesCase{"recall_on_open", 0x40020, true}, AttributesCase{"offline", 0x1020, true},
                      AttributesCase{"sparse_and_reparse_yet_stored", 0x600, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PickableCase {
    std::vector<bool> onlineOnly;
    int count;
    std::vector<int> pickable;
};

class PickableIndicesTable : public ::testing::TestWithParam<PickableCase> {};

TEST_P(PickableIndicesTable, AreTheStoredPicturesOrAllWhenNoneIs) {
    EXPECT_EQ(PickableIndices(GetParam().onlineOnly, GetParam().count), GetParam().pickable);
}

INSTANTIATE_TEST_SUITE_P(
    Collections, PickableIndicesTable,
    ::testing::Values(PickableCase{{false, false, false}, 3, {0, 1, 2}},
                      PickableCase{{true, false, true, false}, 4, {1, 3}}, PickableCase{{true, true}, 2, {0, 1}},
                      // Indices the flags do not reach count as stored.
                      PickableCase{{true}, 3, {1, 2}}, PickableCase{{}, 2, {0, 1}}, PickableCase{{}, 0, {}}));

TEST(StoredPicturePick, DrawsExactlyTheSameSequenceAsBeforeWhenEveryPictureIsStored) {
    for (const uint32_t seed : {0u, 1u, 77u, 0xDEADBEEFu}) {
        RandomPick plain(seed), stored(seed);
        const std::vector<bool> local(7, false);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(PickStoredPicture(stored, local, 7), plain.Next(7));
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(PickDistinctStoredPictures(stored, local, 7, 3, {2, 5}), PickDistinct(plain, 7, 3, {2, 5}));
        EXPECT_EQ(stored.State(), plain.State());
    }
}

TEST(StoredPicturePick, NeverDrawsAPlaceholderWhileAPictureIsStoredAndReachesEveryStoredOne) {
    const std::vector<bool> onlineOnly{true, false, true, true, false, true};
    RandomPick pick(3);
    std::set<int> single, distinct;
    for (int i = 0; i < 200; ++i) single.insert(PickStoredPicture(pick, onlineOnly, 6));
    for (int i = 0; i < 100; ++i)
        for (const int index : PickDistinctStoredPictures(pick, onlineOnly, 6, 2)) distinct.insert(index);
    EXPECT_EQ(single, (std::set<int>{1, 4}));
    EXPECT_EQ(distinct, (std::set<int>{1, 4}));
}

TEST(StoredPicturePick, DistinctPicksAvoidTheTakenStoredPictureAndRepeatStoredOnesBeforeAnyPlaceholder) {
    const std::vector<bool> onlineOnly{false, true, false, false, true};
    RandomPick pick(9);
    for (int i = 0; i < 50; ++i) {
        const std::vector<int> two = PickDistinctStoredPictures(pick, onlineOnly, 5, 2, {0, 1});
        ASSERT_EQ(std::set<int>(two.begin(), two.end()), (std::set<int>{2, 3}));
        // Four monitors, three stored pictures: one comes twice.
        for (const int index : PickDistinctStoredPictures(pick, onlineOnly, 5, 4))
            ASSERT_FALSE(onlineOnly[size_t(index)]);
    }
}

TEST(StoredPicturePick, DrawsAmongAllWhenEveryPictureIsAPlaceholder) {
    RandomPick plain(5), stored(5);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(PickStoredPicture(stored, {true, true, true}, 3), plain.Next(3));
}

}  // namespace
}  // namespace orvane
