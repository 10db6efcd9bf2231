// The list of pictures never shown again, as text and against a scan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/never_shown.h"

namespace orvane {
namespace {

TEST(NeverShown, ReadsBackWhatItWritesInTheSameOrderWhateverTheOrderOfMarking) {
    NeverShown first;
    NeverShown second;
    for (const char* path : {"C:\\b.jpg", "\\\\nas\\photos\\a.png", "D:\\x\\c.webp"}) first.Add(path);
    for (const char* path : {"D:\\x\\c.webp", "C:\\b.jpg", "\\\\nas\\photos\\a.png"}) second.Add(path);
    EXPECT_EQ(first.Encode(), second.Encode());
    const std::string text = first.Encode();
    const NeverShown read = NeverShown::Read(LinesOf(text));
    EXPECT_EQ(read.Encode(), text);
    EXPECT_EQ(read.LinesDropped(), 0u);
}

TEST(NeverShown, KeepsTheLinesThatArePathsOfADamagedText) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> kept;
        size_t dropped;
    };
    const Case cases[] = {
        {"empty", "", {}, 0},
        {"junk between", "C:\\a.jpg\n\x01\x02\nD:\\b.jpg\n", {"C:\\a.jpg", "D:\\b.jpg"}, 1},
        {"relative and wildcard", "a.jpg\nC:\\*.jpg\nC:\\ok.jpg\n", {"C:\\ok.jpg"}, 2},
        {"empty line, folder", "\nC:\\pics\\\nC:\\ok.jpg\n", {"C:\\ok.jpg"}, 2},
        {"cut inside the last line", "C:\\a.jpg\nC:\\b", {"C:\\a.jpg"}, 1},
        {"colon inside", "C:\\a:b.jpg\n", {}, 1},
    };
    for (const Case& c : cases) {
        const NeverShown read = NeverShown::Read(LinesOf(c.text));
        EXPECT_EQ(read.Size(), c.kept.size()) << c.what;
        for (const std::string& path : c.kept) EXPECT_TRUE(read.Contains(path)) << c.what << ": " << path;
        EXPECT_EQ(read.LinesDropped(), c.dropped) << c.what;
    }
}

TEST(NeverShown, DropsOnlyThePathsOfFoldersListedWithoutThem) {
    NeverShown list;
    for (const char* path : {"C:\\pics\\gone.jpg", "C:\\pics\\here.jpg", "C:\\pics\\sub\\gone.jpg", "E:\\away.jpg"})
        list.Add(path);
    // The scan listed C:\pics but not its subfolder (unreadable, or not
    // asked for) nor E:\.
    EXPECT_TRUE(list.DropMissing({"C:\\pics"}, {"C:\\pics\\here.jpg", "C:\\pics\\other.jpg"}));
    EXPECT_FALSE(list.Contains("C:\\pics\\gone.jpg"));
    EXPECT_TRUE(list.Contains("C:\\pics\\here.jpg"));
    EXPECT_TRUE(list.Contains("C:\\pics\\sub\\gone.jpg"));
    EXPECT_TRUE(list.Contains("E:\\away.jpg"));
    EXPECT_FALSE(list.DropMissing({"C:\\pics"}, {"C:\\pics\\here.jpg"}));
}

TEST(NeverShown, LeavesItsPicturesOutOfACollectionInItsOrder) {
    NeverShown list;
    list.Add("C:\\b.jpg");
    EXPECT_EQ(list.Without({"C:\\c.jpg", "C:\\b.jpg", "C:\\a.jpg"}), (std::vector<std::string>{"C:\\c.jpg", "C:\\a.jpg"}));
}

}  // namespace
}  // namespace orvane
