// What a start removes beside the wallpaper file: the temporary files that
// writes of the program's own files left behind, and nothing else.

#include "desktop/own_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

class LeftoverOwnFiles : public ::testing::Test {
protected:
    LeftoverOwnFiles() { std::filesystem::create_directories(folder_); }
    ~LeftoverOwnFiles() override { std::filesystem::remove_all(folder_); }

    void Create(const std::string& name) const { std::ofstream(folder_ / name) << name; }

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("orvane-own-files-" + std::to_string(::getpid()));
};

TEST_F(LeftoverOwnFiles, AreRemovedForEveryFileOfOursWhateverTheMonitorsAndOthersStay) {
    struct Entry {
        std::string name;
        bool removed;
    };
    const std::vector<Entry> entries = {
        {"OrvaneBg.bmp.tmp1", true},
        {"OrvaneBg-1.bmp.tmp42", true},
        {"OrvaneBg-2.bmp.tmp16777215", true},
        {"OrvaneBg-12.bmp.tmp7", true},  // no such monitor file, nor any monitor
        {"PictureCycle.txt.tmp123", true},
        {"WallpaperHistory.txt.tmp9", true},
        {"OrvaneBg.bmp", false},
        {"OrvaneBg-1.bmp", false},
        {"PictureCycle.txt", false},
        {"WallpaperHistory.txt", false},
        {"OrvaneBg.bmp.tmpx", false},
        {"notes.tmp1", false},
        {"notes.txt.tmp1", false},
        {".tmp1", false},
        {"PictureCycle.txt.tmp", false},
        {"PictureCycle.txt.tmp1x", false},
        {"picturecycle.txt.tmp1", false},
        {"WallpaperHistory.txt.tmp.tmp2", false},
        {"OrvaneBg-0.bmp.tmp1", false},
        {"OrvaneBg-01.bmp.tmp1", false},
        {"OrvaneBg-.bmp.tmp1", false},
        {"OrvaneBg-x.bmp.tmp1", false},
        {"OrvaneBg-1x.bmp.tmp1", false},
        {"OrvaneBg-1234567890.bmp.tmp1", false},
        {"OrvaneBg-1.jpg.tmp1", false},
        {"MyOrvaneBg-1.bmp.tmp1", false},
    };
    for (const Entry& entry : entries) Create(entry.name);
    std::filesystem::create_directories(folder_ / "PictureCycle.txt.tmp5");  // a folder, not a file

    RemoveLeftoverTemporaryOwnFiles((folder_ / "OrvaneBg.bmp").string());

    for (const Entry& entry : entries)
        EXPECT_EQ(std::filesystem::exists(folder_ / entry.name), !entry.removed) << entry.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "PictureCycle.txt.tmp5"));
}

TEST_F(LeftoverOwnFiles, OfAFolderThatDoesNotExistAreNoError) {
    EXPECT_NO_THROW(RemoveLeftoverTemporaryOwnFiles((folder_ / "missing" / "OrvaneBg.bmp").string()));
}

}  // namespace
}  // namespace orvane
