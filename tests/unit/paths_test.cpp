#include <gtest/gtest.h>

#include <string>

#include "base/paths.h"

namespace orvane {
namespace {

TEST(RootedFolder, MakesADriveLetterAloneTheDrivesRootAndKeepsEverythingElse) {
    EXPECT_EQ(RootedFolder("C:"), "C:\\");
    EXPECT_EQ(RootedFolder("d:"), "d:\\");
    for (const char* kept : {"C:\\", "C:\\Pictures", "C:Pictures", "\\\\server\\share", "", ":", "1:", "CD:"})
        EXPECT_EQ(RootedFolder(kept), kept) << kept;
}

struct PathParts {
    std::string path;
    std::string folder;               // FolderOf
    std::string folderWithSeparator;  // FolderWithSeparatorOf
    std::string fileName;             // FileNamePart
};

void PrintTo(const PathParts& parts, std::ostream* out) { *out << '"' << parts.path << '"'; }

class PartsOfAPath : public ::testing::TestWithParam<PathParts> {};

// The folder without its separator splits at backslashes and slashes only;
// the folder with its separator and the file name also at a drive's colon,
// and the two of them always make the path again.
TEST_P(PartsOfAPath, SplitAtTheLastSeparatorEachHelperTakes) {
    const PathParts& parts = GetParam();
    EXPECT_EQ(FolderOf(parts.path), parts.folder);
    EXPECT_EQ(FolderWithSeparatorOf(parts.path), parts.folderWithSeparator);
    EXPECT_EQ(FileNamePart(parts.path), parts.fileName);
    EXPECT_EQ(FolderWithSeparatorOf(parts.path) + FileNamePart(parts.path), parts.path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartsOfAPath,
    ::testing::Values(
        PathParts{"C:\\Users\\Ann\\AppData\\Local\\Orvane\\OrvaneBg.bmp", "C:\\Users\\Ann\\AppData\\Local\\Orvane",
                  "C:\\Users\\Ann\\AppData\\Local\\Orvane\\", "OrvaneBg.bmp"},
        PathParts{"C:\\OrvaneBg.bmp", "C:", "C:\\", "OrvaneBg.bmp"},
        PathParts{"C:OrvaneBg.bmp", "", "C:", "OrvaneBg.bmp"},
        PathParts{"C:\\dir:odd\\name", "C:\\dir:odd", "C:\\dir:odd\\", "name"},
        PathParts{"C:\\dir\\stream:name", "C:\\dir", "C:\\dir\\stream:", "name"},
        PathParts{"pictures/2026/a.jpg", "pictures/2026", "pictures/2026/", "a.jpg"},
        PathParts{"mixed/dir\\a.jpg", "mixed/dir", "mixed/dir\\", "a.jpg"},
        PathParts{"\\\\server\\share\\b c.png", "\\\\server\\share", "\\\\server\\share\\", "b c.png"},
        PathParts{"C:\\dir\\", "C:\\dir", "C:\\dir\\", ""},
        PathParts{"/a.jpg", "", "/", "a.jpg"},
        PathParts{"a.jpg", "", "", "a.jpg"},
        PathParts{"", "", "", ""}),
    [](const ::testing::TestParamInfo<PathParts>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace orvane
