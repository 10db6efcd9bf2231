// Crafted files whose headers claim far more than they hold, composed as a
// wallpaper change composes them (1920 x 1080, every size option on), each
// in a process of its own that may add 512 MB to its address space, with
// any number of threads: each is refused or composed as expected, within
// the memory its case allows at its peak. Their times are measured by
// bench/hostile_files_bench.cpp.

#include <gtest/gtest.h>

#include <ostream>

#include "support/hostile_files.h"
#include "support/isolated_composition.h"
#include "support/picture_files.h"

namespace orvane {
namespace {

using test::HostileFile;
using test::HostileOutcome;

constexpr size_t kAddedAddressSpace = size_t(512) << 20;

struct HostileCase {
    HostileFile file;
    bool highQuality;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.file.fileName << " of " << c.file.bytes.size() << " bytes, " << (c.highQuality ? "high quality" : "fast");
}

std::vector<HostileCase> Cases() {
    std::vector<HostileCase> cases;
    for (const HostileFile& file : test::HostileFiles())
        for (bool highQuality : {true, false}) cases.push_back({file, highQuality});
    return cases;
}

class HostileFilesComposedAlone : public test::PictureFilesTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFilesComposedAlone, AreRefusedOrComposedWithinTheirShareOfMemory) {
    const HostileCase& c = GetParam();
    const std::string picture = Write(c.file.fileName, c.file.bytes);
    CompositionRequest request;
    request.screenWidth = 1920;
    request.screenHeight = 1080;
    request.highQuality = c.highQuality;
    const test::IsolatedRun run =
        test::ComposeIsolated(picture, request, (folder_ / "wallpaper.bmp").string(),
                              test::kAddressSpaceCanBeLimited ? kAddedAddressSpace : 0);

    const test::IsolatedEnd expected =
        c.file.outcome == HostileOutcome::Refused ? test::IsolatedEnd::Refused : test::IsolatedEnd::Composed;
    EXPECT_STREQ(test::NameOf(run.end), test::NameOf(expected));
    // The sanitizer's allocator touches memory the program only reserves and
    // keeps what is freed a while: its peaks are not the program's.
    if (test::kAddressSpaceCanBeLimited) {
        EXPECT_LT(run.addedPeakMegabytes, c.file.mostMegabytes);
    }
    EXPECT_EQ(std::filesystem::exists(folder_ / "wallpaper.bmp"), run.end == test::IsolatedEnd::Composed);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFilesComposedAlone, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return info.param.file.name + (info.param.highQuality ? "HighQuality" : "Fast");
                         });

// A real picture whose decoding needs more memory than can be had is one
// that cannot be read: refused like a damaged file, nothing written. This
// interlaced grey and alpha PNG is held whole with its alpha, then over
// black: 567 MB for 9000 x 9000 pixels.
class PictureBeyondTheMemory : public test::PictureFilesTest {};

TEST_F(PictureBeyondTheMemory, IsRefusedAsAPictureThatCannotBeRead) {
    if (!test::kAddressSpaceCanBeLimited)
        GTEST_SKIP() << "no limit of the address space can be set under the address sanitizer";
    const std::string picture = (folder_ / "huge.png").string();
    test::WriteGradientPng(picture, 9000, 9000, PNG_COLOR_TYPE_GRAY_ALPHA, true);
    CompositionRequest request;
    request.screenWidth = 1920;
    request.screenHeight = 1080;
    const std::string wallpaper = (folder_ / "wallpaper.bmp").string();

    const test::IsolatedRun run = test::ComposeIsolated(picture, request, wallpaper, kAddedAddressSpace);

    EXPECT_STREQ(test::NameOf(run.end), test::NameOf(test::IsolatedEnd::Refused));
    EXPECT_FALSE(std::filesystem::exists(wallpaper));
}

}  // namespace
}  // namespace orvane
