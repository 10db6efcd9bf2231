#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "collection/picture_cycle.h"

namespace orvane {
namespace {

std::vector<std::string> Pictures(int count, const std::string& prefix = "p") {
    std::vector<std::string> pictures;
    for (int i = 0; i < count; ++i) pictures.push_back("C:\\Pictures\\" + prefix + std::to_string(i) + ".jpg");
    return pictures;
}

std::vector<std::string> Take(PictureCycle& cycle, RandomPick& pick, size_t count,
                              const PictureCycle::Pickable& pickable = {}) {
    std::vector<std::string> taken;
    for (size_t i = 0; i < count; ++i) taken.push_back(*cycle.Next(pick, pickable));
    return taken;
}

std::multiset<std::string> Counted(const std::vector<std::string>& pictures) {
    return {pictures.begin(), pictures.end()};
}

class CycleSizes : public ::testing::TestWithParam<int> {};

// Every picture once a cycle, three cycles running, and no cycle starting
// with the picture that ended the one before.
TEST_P(CycleSizes, ShowEachPictureOnceACycle) {
    const int n = GetParam();
    const std::vector<std::string> pictures = Pictures(n);
    RandomPick pick(12345u + uint32_t(n));
    PictureCycle cycle;
    cycle.Follow(pictures);
    std::string lastOfCycle;
    for (int round = 0; round < 3; ++round) {
        const std::vector<std::string> shown = Take(cycle, pick, size_t(n));
        EXPECT_EQ(Counted(shown), Counted(pictures)) << "cycle " << round;
        if (n > 1 && round > 0) {
            EXPECT_NE(shown.front(), lastOfCycle) << "cycle " << round;
        }
        lastOfCycle = shown.back();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CycleSizes, ::testing::Values(1, 2, 3, 7, 30, 101, 300));

TEST(PictureCycle, OrdersDifferFromCycleToCycleAndFollowTheGenerator) {
    const std::vector<std::string> pictures = Pictures(30);
    RandomPick first(7), second(7);
    PictureCycle a, b;
    a.Follow(pictures);
    b.Follow(pictures);
    const std::vector<std::string> one = Take(a, first, 30);
    EXPECT_EQ(one, Take(b, second, 30));
    EXPECT_NE(one, Take(a, first, 30));
    EXPECT_NE(one, pictures);
}

struct FolderChange {
    const char* name;
    size_t shownBefore;      // pictures shown before the change
    int removedFromFront;    // of the collection's order
    int added;
};

void PrintTo(const FolderChange& c, std::ostream* os) { *os << c.name; }

class FolderChangesMidCycle : public ::testing::TestWithParam<FolderChange> {};

// Pictures added join the current cycle, pictures removed leave it: the
// rest of the cycle shows exactly what is new or not shown yet.
TEST_P(FolderChangesMidCycle, JoinAndLeaveTheCurrentCycle) {
    const FolderChange& c = GetParam();
    std::vector<std::string> pictures = Pictures(20);
    RandomPick pick(99);
    PictureCycle cycle;
    cycle.Follow(pictures);
    const std::vector<std::string> before = Take(cycle, pick, c.shownBefore);

    std::vector<std::string> now(pictures.begin() + c.removedFromFront, pictures.end());
    for (const std::string& extra : Pictures(c.added, "new")) now.push_back(extra);
    cycle.Follow(now);

    std::vector<std::string> expected;
    for (const std::string& path : now)
        if (std::find(before.begin(), before.end(), path) == before.end()) expected.push_back(path);
    const std::vector<std::string> rest = Take(cycle, pick, expected.size());
    EXPECT_EQ(Counted(rest), Counted(expected));
    EXPECT_EQ(cycle.ShownCount(), cycle.Size());
    // The next picture starts a new cycle over the new collection.
    EXPECT_EQ(Counted(Take(cycle, pick, now.size())), Counted(now));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FolderChangesMidCycle,
    ::testing::Values(FolderChange{"NothingChanged", 5, 0, 0}, FolderChange{"ThreeAdded", 5, 0, 3},
                      FolderChange{"AddedAtTheStart", 0, 0, 4}, FolderChange{"AddedAtTheEnd", 20, 0, 2},
                      FolderChange{"FourRemoved", 8, 4, 0}, FolderChange{"RemovedAndAdded", 10, 6, 6},
                      FolderChange{"AllButOneRemoved", 3, 19, 0}),
    [](const ::testing::TestParamInfo<FolderChange>& info) { return std::string(info.param.name); });

TEST(PictureCycle, RestartingBeginsANewCycleAndAnEmptyCollectionGivesNothing) {
    const std::vector<std::string> pictures = Pictures(10);
    RandomPick pick(5);
    PictureCycle cycle;
    EXPECT_FALSE(cycle.Next(pick).has_value());
    cycle.Follow(pictures);
    Take(cycle, pick, 4);
    cycle.Restart();
    EXPECT_FALSE(cycle.Next(pick).has_value());
    cycle.Follow(pictures);
    EXPECT_EQ(Counted(Take(cycle, pick, 10)), Counted(pictures));
    cycle.Follow({});
    EXPECT_FALSE(cycle.Next(pick).has_value());
}

// Kept as text across a restart, the cycle goes on where it was.
TEST(PictureCycle, GoesOnWhereItWasAfterARestart) {
    const std::vector<std::string> pictures = Pictures(25);
    RandomPick pick(31337);
    PictureCycle cycle;
    cycle.Follow(pictures);
    std::vector<std::string> shown = Take(cycle, pick, 9);
    const std::string text = cycle.Encode();
    PictureCycle again = PictureCycle::Read(LinesOf(text), pictures);
    EXPECT_EQ(again.ShownCount(), 9u);
    RandomPick newSeed(4);
    for (const std::string& path : Take(again, newSeed, 16)) shown.push_back(path);
    EXPECT_EQ(Counted(shown), Counted(pictures));
}

// Read back with the collection of now, the cycle goes on as Follow would
// have it: pictures gone leave it, new ones join those to come.
TEST(PictureCycle, IsReadBackAsItGoesOnWithTheCollectionOfNow) {
    const std::vector<std::string> before = Pictures(10);
    RandomPick pick(99);
    PictureCycle cycle;
    cycle.Follow(before);
    const std::vector<std::string> shown = Take(cycle, pick, 4);
    const std::string text = cycle.Encode();

    std::vector<std::string> now;
    for (const std::string& path : before)
        if (path != shown[0]) now.push_back(path);
    now.push_back("C:\\Pictures\\new.jpg");
    PictureCycle again = PictureCycle::Read(LinesOf(text), now);
    EXPECT_EQ(again.Size(), now.size());
    EXPECT_EQ(again.ShownCount(), 3u);
    const std::vector<std::string> rest = Take(again, pick, now.size() - 3);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(std::count(rest.begin(), rest.end(), shown[i]), 0);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), "C:\\Pictures\\new.jpg"), 1);
}

// However long the paths, a cycle of the collection is within what the
// collection explains.
TEST(PictureCycle, ACycleOfTheCollectionIsWithinItsLargestText) {
    std::vector<std::string> collection = Pictures(100);
    for (size_t i = 0; i < 5; ++i) collection.push_back("C:\\" + std::string(kMostPathBytes - 7, char('a' + i)) + ".jpg");
    PictureCycle cycle;
    cycle.Follow(collection);
    RandomPick pick(3);
    Take(cycle, pick, 50);
    const std::string text = cycle.Encode();
    EXPECT_LE(text.size(), PictureCycle::MostTextBytes(collection));
    EXPECT_EQ(PictureCycle::Read(LinesOf(text), collection).ShownCount(), 50u);
}

struct DamagedText {
    const char* name;
    std::string text;
};

void PrintTo(const DamagedText& c, std::ostream* os) { *os << c.name; }

class DamagedCycles : public ::testing::TestWithParam<DamagedText> {};

TEST_P(DamagedCycles, GiveANewCycleSilently) {
    const PictureCycle cycle = PictureCycle::Read(LinesOf(GetParam().text), {"a", "b"});
    EXPECT_EQ(cycle.Size(), 0u);
    EXPECT_EQ(cycle.ShownCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedCycles,
    ::testing::Values(DamagedText{"Empty", ""}, DamagedText{"OtherHeader", "Orvane picture cycle 2\n0\na\n"},
                      DamagedText{"CountNotANumber", "Orvane picture cycle 1\nx\na\n"},
                      DamagedText{"NegativeCount", "Orvane picture cycle 1\n-1\na\n"},
                      DamagedText{"CountBeyondThePictures", "Orvane picture cycle 1\n3\na\nb\n"},
                      DamagedText{"TwiceTheSamePicture", "Orvane picture cycle 1\n0\na\na\n"},
                      DamagedText{"AnEmptyLine", "Orvane picture cycle 1\n0\na\n\nb\n"},
                      DamagedText{"CutShort", "Orvane picture cycle 1\n1\na\nb"},
                      DamagedText{"NoCount", "Orvane picture cycle 1\n"}),
    [](const ::testing::TestParamInfo<DamagedText>& info) { return std::string(info.param.name); });

// Pictures stored only online wait while stored ones are left in the
// cycle; with none stored at all, the cycle's order rules alone.
TEST(PictureCycle, PicturesTheRuleRefusesWaitTheirTurn) {
    const std::vector<std::string> pictures = Pictures(12);
    std::set<std::string> online(pictures.begin(), pictures.begin() + 4);
    const PictureCycle::Pickable stored = [&](const std::string& path) { return !online.count(path); };
    RandomPick pick(77);
    PictureCycle cycle;
    cycle.Follow(pictures);
    const std::vector<std::string> first = Take(cycle, pick, 8, stored);
    EXPECT_EQ(Counted(first), Counted(std::vector<std::string>(pictures.begin() + 4, pictures.end())));
    // Only placeholders are left in this cycle: a new one starts among the
    // stored pictures.
    const std::string next = *cycle.Next(pick, stored);
    EXPECT_FALSE(online.count(next));

    online.insert(pictures.begin(), pictures.end());
    PictureCycle onlineOnly;
    onlineOnly.Follow(pictures);
    EXPECT_EQ(Counted(Take(onlineOnly, pick, 12, stored)), Counted(pictures));
}

// Asked for pickable pictures only, a cycle without any gives nothing and
// counts nothing as shown.
TEST(PictureCycle, GivesNothingWhenOnlyPickablePicturesWillDoAndNoneIs) {
    const std::vector<std::string> pictures = Pictures(5);
    RandomPick pick(8);
    PictureCycle cycle;
    cycle.Follow(pictures);
    const PictureCycle::Pickable none = [](const std::string&) { return false; };
    EXPECT_FALSE(cycle.Next(pick, none, true).has_value());
    EXPECT_EQ(cycle.ShownCount(), 0u);
    const PictureCycle::Pickable third = [&](const std::string& path) { return path == pictures[2]; };
    EXPECT_EQ(cycle.Next(pick, third, true), pictures[2]);
    EXPECT_EQ(cycle.Next(pick, third, true), pictures[2]);  // a new cycle, the only one it takes
}

// Several monitors take their pictures from the cycle, one after another:
// no picture twice while the cycle lasts.
TEST(PictureCycle, SeveralMonitorsTakeDistinctPicturesFromIt) {
    const std::vector<std::string> pictures = Pictures(9);
    RandomPick pick(3);
    PictureCycle cycle;
    cycle.Follow(pictures);
    std::vector<std::string> shown;
    for (int change = 0; change < 3; ++change)
        for (const std::string& path : Take(cycle, pick, 3)) shown.push_back(path);
    EXPECT_EQ(Counted(shown), Counted(pictures));
}

}  // namespace
}  // namespace orvane
