#include "base/text_lines.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace orvane {
namespace {

struct LinesCase {
    const char* name;
    std::string text;
    uint64_t mostBytes;
    size_t longest;
    std::vector<std::string> lines;  // those given before the end or the error
    bool damaged;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class FileLinesTable : public ::testing::TestWithParam<LinesCase> {
protected:
    ~FileLinesTable() override { std::filesystem::remove(path_); }
    std::string path_ = (std::filesystem::temp_directory_path() / ("orvane-lines-" + std::to_string(::getpid())))
                            .string();
};

// Read from a file and from memory, the same lines come, and the same
// damage is found.
TEST_P(FileLinesTable, GiveEachLineWithinItsLengthOrFindTheTextDamaged) {
    const LinesCase& c = GetParam();
    std::ofstream(path_, std::ios::binary) << c.text;
    for (const bool fromFile : {true, false}) {
        std::vector<std::string> lines;
        bool damaged = false;
        try {
            std::optional<FileLines> file;
            LineSource source = LinesOf(c.text);
            if (fromFile) {
                file.emplace(path_, c.mostBytes);
                source = file->Source();
            }
            while (const std::optional<std::string_view> line = source(c.longest)) lines.emplace_back(*line);
        } catch (const Error&) {
            damaged = true;
        }
        if (!fromFile && c.text.size() > c.mostBytes) continue;  // the bound is the file's
        EXPECT_EQ(lines, c.lines) << (fromFile ? "file" : "memory");
        EXPECT_EQ(damaged, c.damaged) << (fromFile ? "file" : "memory");
    }
}

const std::string kLong(200000, 'y');

INSTANTIATE_TEST_SUITE_P(
    Table, FileLinesTable,
    ::testing::Values(LinesCase{"Empty", "", 100, 10, {}, false},
                      LinesCase{"EmptyLines", "\n\n", 100, 10, {"", ""}, false},
                      LinesCase{"LinesOfTheLongestLength", "abc\ndef\n", 100, 3, {"abc", "def"}, false},
                      LinesCase{"ALineTooLong", "abc\ndefg\nh\n", 100, 3, {"abc"}, true},
                      LinesCase{"CutShort", "abc\nde", 100, 3, {"abc"}, true},
                      LinesCase{"LongLinesAcrossPieces", kLong + "\nz\n", 300000, 200000, {kLong, "z"}, false},
                      LinesCase{"ALongLineTooLong", kLong + "\n", 300000, 199999, {}, true},
                      LinesCase{"AFileBeyondItsBound", "abc\n", 3, 10, {}, true},
                      LinesCase{"AFileOfItsBound", "abc\n", 4, 10, {"abc"}, false}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(FileLines, RaiseErrorForAMissingFile) {
    EXPECT_THROW(FileLines("/nonexistent/orvane/lines.txt", 100), Error);
}

}  // namespace
}  // namespace orvane
