#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "help/download_zone.h"
#include "base/file_io.h"

namespace orvane {
namespace {

struct MarkCase {
    const char* name;
    std::string text;
    std::optional<int> zone;
};

class MarksOfTheWeb : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarksOfTheWeb, NameTheirZone) { EXPECT_EQ(ZoneOfMark(GetParam().text), GetParam().zone); }

INSTANTIATE_TEST_SUITE_P(
    Table, MarksOfTheWeb,
    ::testing::Values(
        MarkCase{"Browser", "[ZoneTransfer]\r\nZoneId=3\r\nReferrerUrl=https://example.org/\r\n", 3},
        MarkCase{"ExtractedFromAZip", "[ZoneTransfer]\r\nZoneId=3\r\nReferrerUrl=C:\\Users\\a\\Downloads\\o.zip\r\n", 3},
        MarkCase{"Restricted", "[ZoneTransfer]\nZoneId=4\n", 4},
        MarkCase{"Intranet", "[ZoneTransfer]\nZoneId=1\n", 1},
        MarkCase{"SpacesAndLetterCase", "  [zonetransfer]  \n  zoneid = 3 \n", 3},
        MarkCase{"AnotherSection", "[Other]\nZoneId=3\n[ZoneTransfer]\nHostUrl=about:internet\n", std::nullopt},
        MarkCase{"NotANumber", "[ZoneTransfer]\nZoneId=three\n", std::nullopt},
        MarkCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The stream beside a file's data is, on a POSIX file system, a file whose
// name goes on after a colon, as Wine keeps it too.
TEST(DownloadZone, IsReadFromTheStreamBesideTheFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvane-zone-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string help = (folder / "OrvaneBg.chm").string();
    ReplaceFileContent(help, std::vector<uint8_t>{'I', 'T', 'S', 'F'});
    EXPECT_EQ(DownloadZone(help), std::nullopt);
    const std::string mark = "[ZoneTransfer]\r\nZoneId=3\r\n";
    ReplaceFileContent(help + ":Zone.Identifier", std::vector<uint8_t>(mark.begin(), mark.end()));
    EXPECT_EQ(DownloadZone(help), 3);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvane
