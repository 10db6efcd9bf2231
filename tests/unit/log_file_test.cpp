#include "base/log_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace orvane {
namespace {

class ALogFile : public ::testing::Test {
protected:
    ALogFile() { std::filesystem::create_directories(folder_); }
    ~ALogFile() override { std::filesystem::remove_all(folder_); }

    static std::string Content(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("orvane-log-file-" + std::to_string(::getpid()));
    std::filesystem::path path_ = folder_ / "Orvane" / "Orvane.log";
};

TEST_F(ALogFile, IsMadeWithItsFolderOnlyOnTheFirstLine) {
    LogFile log(path_.string());
    EXPECT_FALSE(std::filesystem::exists(path_.parent_path()));
    log.Write("Could not save the picture cycle: disk full");
    EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(ALogFile, AppendsDatedLinesEndedByCrLf) {
    {
        LogFile log(path_.string());
        log.Write("first");
    }
    LogFile again(path_.string());
    again.Write("second");
    const std::regex twoLines(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d first\r\n)"
                              R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d second\r\n)");
    EXPECT_TRUE(std::regex_match(Content(path_), twoLines)) << Content(path_);
}

TEST_F(ALogFile, ALineThatWouldPassTheBoundMovesTheFullFileAsideAndStartsANewOne) {
    const std::string line(100, 'x');
    const uint64_t lineBytes = 19 + 1 + line.size() + 2;
    LogFile log(path_.string(), 3 * lineBytes);
    std::filesystem::path older = path_;
    older += ".1";
    std::ofstream(older) << "an older log";
    for (int i = 0; i < 3; ++i) log.Write(line);
    EXPECT_EQ(std::filesystem::file_size(path_), 3 * lineBytes);
    log.Write("after");
    EXPECT_EQ(std::filesystem::file_size(older), 3 * lineBytes);
    EXPECT_EQ(Content(path_).substr(20), "after\r\n");
}

TEST_F(ALogFile, ThatCannotBeWrittenCostsNothingAndThrowsNothing) {
    // A file where its folder should be: no one, not even root, writes there.
    std::ofstream(folder_ / "Orvane") << "not a folder";
    LogFile log(path_.string());
    EXPECT_NO_THROW(log.Write("lost"));
    EXPECT_EQ(Content(folder_ / "Orvane"), "not a folder");
}

TEST_F(ALogFile, InAReadOnlyFolderIsNotWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders";
    std::filesystem::create_directories(path_.parent_path());
    std::filesystem::permissions(path_.parent_path(), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
    LogFile log(path_.string());
    EXPECT_NO_THROW(log.Write("lost"));
    std::filesystem::permissions(path_.parent_path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace orvane
