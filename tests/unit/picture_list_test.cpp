#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/scan_entry.h"
#include "picture_list/collection_rows.h"
#include "picture_list/picture_list.h"

namespace orvane {
namespace {

PictureRow Row(const std::string& folder, const std::string& name, uint64_t writeTime) {
    return {.name = name, .folder = folder, .path = folder + "\\" + name, .writeTime = writeTime};
}

std::vector<std::string> NamesInView(const PictureList& list) {
    std::vector<std::string> names;
    for (size_t i = 0; i < list.Count(); ++i) names.push_back(list.Row(i).name);
    return names;
}

std::vector<std::string> PathsInView(const PictureList& list) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < list.Count(); ++i) paths.push_back(list.Row(i).path);
    return paths;
}

class PictureListTest : public ::testing::Test {
protected:
    PictureListTest() {
        list.SetRows({Row("D:\\B", "zèbre.jpg", 30), Row("D:\\A", "Été.png", 10), Row("D:\\A", "école.jpg", 30),
                      Row("D:\\C", "Ecole.bmp", 20), Row("D:\\B", "arbre.webp", 40)});
    }
    PictureList list;
};

TEST_F(PictureListTest, SortsByNameAsTheSearchReadsItThenByFolderOrDateTiesByPathAndReversesWhenAskedAgain) {
    EXPECT_EQ(NamesInView(list), (std::vector<std::string>{"arbre.webp", "Ecole.bmp", "école.jpg", "Été.png",
                                                           "zèbre.jpg"}));
    list.SortBy(PictureSort::Name);
    EXPECT_TRUE(list.Descending());
    EXPECT_EQ(NamesInView(list), (std::vector<std::string>{"zèbre.jpg", "Été.png", "école.jpg", "Ecole.bmp",
                                                           "arbre.webp"}));
    list.SortBy(PictureSort::Folder);
    EXPECT_FALSE(list.Descending());
    EXPECT_EQ(PathsInView(list), (std::vector<std::string>{"D:\\A\\école.jpg", "D:\\A\\Été.png", "D:\\B\\arbre.webp",
                                                           "D:\\B\\zèbre.jpg", "D:\\C\\Ecole.bmp"}));
    list.SortBy(PictureSort::Date);
    EXPECT_EQ(PathsInView(list), (std::vector<std::string>{"D:\\A\\Été.png", "D:\\C\\Ecole.bmp", "D:\\A\\école.jpg",
                                                           "D:\\B\\zèbre.jpg", "D:\\B\\arbre.webp"}));
    list.SortBy(PictureSort::Date);
    EXPECT_EQ(PathsInView(list), (std::vector<std::string>{"D:\\B\\arbre.webp", "D:\\B\\zèbre.jpg",
                                                           "D:\\A\\école.jpg", "D:\\C\\Ecole.bmp", "D:\\A\\Été.png"}));
}

struct FilterCase {
    const char* filter;
    std::vector<std::string> names;
};

class PictureListFilter : public PictureListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PictureListFilter, KeepsTheNamesHoldingTheTextLetterCaseAndAccentsAside) {
    list.SetFilter(GetParam().filter);
    EXPECT_EQ(NamesInView(list), GetParam().names) << GetParam().filter;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureListFilter,
    ::testing::Values(FilterCase{"", {"arbre.webp", "Ecole.bmp", "école.jpg", "Été.png", "zèbre.jpg"}},
                      FilterCase{"ECOLE", {"Ecole.bmp", "école.jpg"}}, FilterCase{"écol", {"Ecole.bmp", "école.jpg"}},
                      FilterCase{"bre", {"arbre.webp", "zèbre.jpg"}}, FilterCase{"ZÈB", {"zèbre.jpg"}},
                      FilterCase{".JPG", {"école.jpg", "zèbre.jpg"}},
                      // the folder is not searched
                      FilterCase{"D:", {}}, FilterCase{"été.png ", {}}));

TEST_F(PictureListTest, KeepsTheSelectionThroughFilteringWhileItsRowStaysInView) {
    list.SelectPath("D:\\A\\école.jpg");
    ASSERT_EQ(list.Selected(), 2u);
    list.SetFilter("ecole");
    EXPECT_EQ(list.Selected(), 1u);
    EXPECT_EQ(list.Chosen(), "D:\\A\\école.jpg");
    list.SortBy(PictureSort::Name);  // descending
    EXPECT_EQ(list.Selected(), 0u);
    list.SetFilter("zebre");
    EXPECT_EQ(list.Selected(), std::nullopt);
    EXPECT_EQ(list.Chosen(), std::nullopt);
    list.SetFilter("");
    EXPECT_EQ(list.Selected(), std::nullopt) << "a row filtered out is no longer selected";
    list.Select(3);
    EXPECT_EQ(list.Chosen(), "D:\\C\\Ecole.bmp");
}

TEST_F(PictureListTest, ANewCollectionKeepsTheFilterTheSortAndTheSelectedPicture) {
    list.SortBy(PictureSort::Folder);
    list.SetFilter("e");
    list.SelectPath("D:\\B\\zèbre.jpg");
    list.SetRows({Row("D:\\B", "zèbre.jpg", 30), Row("D:\\A", "new.jpg", 50), Row("D:\\A", "Été.png", 10)});
    EXPECT_EQ(PathsInView(list), (std::vector<std::string>{"D:\\A\\Été.png", "D:\\A\\new.jpg", "D:\\B\\zèbre.jpg"}));
    EXPECT_EQ(list.Chosen(), "D:\\B\\zèbre.jpg");
    EXPECT_EQ(list.KeyAt(*list.Selected()), 0u);
    list.SetRows({Row("D:\\A", "Été.png", 10)});
    EXPECT_EQ(list.Chosen(), std::nullopt);
}

TEST(PictureListRows, TakeEachEntrysNameFolderSizeDateAndCloudMarkInTheCollectionsOrder) {
    const std::vector<PictureRow> rows = RowsOfCollection(
        {{.name = "a.jpg", .path = "D:\\P\\Sub\\a.jpg", .onlineOnly = true, .size = 1234, .writeTime = 99},
         {.name = "b.png", .path = "\\\\server\\share\\b.png", .size = 5, .writeTime = 7}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].folder, "D:\\P\\Sub");
    EXPECT_EQ(rows[0].bytes, 1234u);
    EXPECT_EQ(rows[0].writeTime, 99u);
    EXPECT_TRUE(rows[0].marks.onlineOnly);
    EXPECT_EQ(rows[1].name, "b.png");
    EXPECT_EQ(rows[1].folder, "\\\\server\\share");
    EXPECT_FALSE(rows[1].marks.onlineOnly);
    EXPECT_EQ(rows[1].width, 0);
}

// Thousands of rows, every one of them found by its own number.
TEST(PictureListMany, FindsEachOfTwentyThousandRowsByItsNumberAndKeepsTheirKeys) {
    std::vector<PictureRow> rows;
    for (int i = 0; i < 20000; ++i) rows.push_back(Row("D:\\P", "Photo-" + std::to_string(100000 + i) + ".JPG", 0));
    PictureList list;
    list.SetRows(rows);
    list.SortBy(PictureSort::Name, true);
    ASSERT_EQ(list.Count(), 20000u);
    EXPECT_EQ(list.Row(0).name, "Photo-119999.JPG");
    for (int i = 0; i < 20000; i += 997) {
        list.SetFilter("photo-" + std::to_string(100000 + i) + ".");
        ASSERT_EQ(list.Count(), 1u) << i;
        EXPECT_EQ(list.KeyAt(0), PictureList::Key(i));
    }
    list.SetFilter("-1000");
    EXPECT_EQ(list.Count(), 100u);
}

}  // namespace
}  // namespace orvane
