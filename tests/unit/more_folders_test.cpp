// The further picture folders as values: their stored form, paths compared
// as Windows compares them, the scan of several folders without a picture
// twice, and the dialog's list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "more_folders/folders_scan.h"
#include "more_folders/more_folders_list.h"
#include "more_folders/picture_folders.h"

namespace orvane {
namespace {

TEST(MoreFoldersStoredForm, ReadsEachFolderWithOrWithoutItsSubfolders) {
    struct Case {
        std::vector<std::string> stored;
        std::vector<PictureFolder> folders;
    };
    const Case cases[] = {
        {{}, {}},
        {{"D:\\Photos"}, {{"D:\\Photos", false}}},
        {{"D:\\Photos\\**"}, {{"D:\\Photos", true}}},
        {{"D:\\A\\**", "E:\\B"}, {{"D:\\A", true}, {"E:\\B", false}}},
        // Empty strings, and a folder named again in another case or with
        // another subfolder mark, are left out: the first counts.
        {{"", "D:\\A", "d:\\a\\**", "\\**", "D:\\a\\"}, {{"D:\\A", false}}},
        // A drive's root with its subfolders.
        {{"F:\\\\**"}, {{"F:\\", true}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoldersFromStored(c.stored), c.folders) << testing::PrintToString(c.stored);
    }
}

TEST(MoreFoldersStoredForm, WritesWhatItReadsBack) {
    const std::vector<PictureFolder> folders{{"D:\\A", true}, {"E:\\B c", false}, {"F:\\", true}};
    const std::vector<std::string> stored = StoredFolderStrings(folders);
    EXPECT_EQ(stored, (std::vector<std::string>{"D:\\A\\**", "E:\\B c", "F:\\\\**"}));
    EXPECT_EQ(FoldersFromStored(stored), folders);
}

TEST(SamePath, ComparesAsWindowsDoesLetterCaseAside) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"D:\\Photos", "d:\\PHOTOS", true},
        {"D:\\Photos", "D:\\Photos\\", true},
        {"D:/Photos/Été", "D:\\photos\\éTÉ", true},
        {"D:\\Photos", "D:\\Photo", false},
        {"D:\\Photos\\2024", "D:\\Photos", false},
        {"D:\\×", "D:\\÷", false},  // the signs have no case
    };
    for (const Case& c : cases) EXPECT_EQ(SamePath(c.a, c.b), c.same) << c.a << " | " << c.b;
}

class SeveralFolders : public ::testing::Test {
protected:
    SeveralFolders() {
        for (const char* file : {"D:\\Main\\a.jpg", "D:\\Main\\Sub\\b.jpg", "D:\\Main\\Sub\\Deep\\c.jpg",
                                 "E:\\Other\\d.jpg", "E:\\Other\\e.png"})
            files.AddFile(file);
    }
    std::vector<std::string> Paths(const std::vector<PictureFolder>& folders) {
        std::vector<std::string> paths;
        for (const ScanEntry& entry : ScanPictureFolders(files, folders)) paths.push_back(entry.path);
        return paths;
    }
    FakeFileSystem files;
};

TEST_F(SeveralFolders, TakesEveryPictureOnceWhateverTheFoldersShare) {
    struct Case {
        const char* what;
        std::vector<PictureFolder> folders;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"one folder, as a single scan",
         {{"D:\\Main", false}},
         {"D:\\Main\\a.jpg"}},
        {"two folders apart",
         {{"D:\\Main", false}, {"E:\\Other", false}},
         {"D:\\Main\\a.jpg", "E:\\Other\\d.jpg", "E:\\Other\\e.png"}},
        {"a folder nested in one taken with its subfolders",
         {{"D:\\Main", true}, {"d:\\main\\SUB", false}},
         {"D:\\Main\\a.jpg", "D:\\Main\\Sub\\b.jpg", "D:\\Main\\Sub\\Deep\\c.jpg"}},
        {"the nested folder first, the one holding it after",
         {{"D:\\Main\\Sub", false}, {"D:\\Main", true}},
         {"D:\\Main\\Sub\\b.jpg", "D:\\Main\\a.jpg", "D:\\Main\\Sub\\Deep\\c.jpg"}},
        {"one folder twice, in another case and with a final separator",
         {{"E:\\Other", false}, {"e:\\other\\", false}},
         {"E:\\Other\\d.jpg", "E:\\Other\\e.png"}},
        {"a missing folder among them",
         {{"X:\\Gone", true}, {"E:\\Other", false}, {"D:\\Main", false}},
         {"E:\\Other\\d.jpg", "E:\\Other\\e.png", "D:\\Main\\a.jpg"}},
        {"none there", {{"X:\\Gone", false}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths(c.folders), c.paths) << c.what;
}

TEST_F(SeveralFolders, CountsAsItGoesAndNamesEveryFolderListed) {
    std::vector<size_t> counts;
    std::vector<std::string> listed;
    ScanPictureFolders(files, {{"D:\\Main", false}, {"X:\\Gone", false}, {"E:\\Other", false}},
                       [&](size_t found) { counts.push_back(found); }, &listed);
    EXPECT_EQ(counts.back(), 3u);
    EXPECT_EQ(listed, (std::vector<std::string>{"D:\\Main", "E:\\Other"}));
}

TEST(MoreFoldersList, TakesEachFolderOnceAndNeverTheMainOne) {
    MoreFoldersList list("D:\\Main", {{"E:\\A", true}, {"e:\\a", false}, {"d:\\MAIN", false}});
    EXPECT_EQ(list.Folders(), (std::vector<PictureFolder>{{"E:\\A", true}}));
    EXPECT_FALSE(list.Add("D:\\Main\\"));
    EXPECT_FALSE(list.Add("E:\\a\\"));
    EXPECT_FALSE(list.Add(""));
    EXPECT_TRUE(list.Add("F:\\B"));
    list.SetIncludeSubfolders(1, true);
    list.Remove(0);
    list.Remove(7);  // no such row: nothing
    EXPECT_EQ(list.Folders(), (std::vector<PictureFolder>{{"F:\\B", true}}));
}

}  // namespace
}  // namespace orvane
