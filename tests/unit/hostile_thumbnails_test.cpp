// The crafted files of the picture readers' hostile table made into
// thumbnails, each in a process of its own that may add 512 MB to its
// address space: each is refused, or made, as its composition is, within
// the memory its case allows a wallpaper at its peak.

#include <gtest/gtest.h>

#include "image/picture_error.h"
#include "support/hostile_files.h"
#include "support/isolated_process.h"
#include "support/picture_files.h"
#include "thumbnails/thumbnail.h"

namespace orvane {
namespace {

using test::HostileFile;
using test::HostileOutcome;

constexpr size_t kAddedAddressSpace = size_t(512) << 20;

class HostileFilesAsThumbnails : public test::PictureFilesTest, public ::testing::WithParamInterface<HostileFile> {};

// 0 made, 1 refused as a picture, 2 any other end.
int MakeInThisProcess(const std::string& picture) {
    try {
        const Thumbnail thumbnail = MakeThumbnail(picture, 128);
        return thumbnail.bitmap.Width() <= 128 && thumbnail.bitmap.Height() <= 128 ? 0 : 2;
    } catch (const PictureError&) {
        return 1;
    } catch (...) {
        return 2;
    }
}

TEST_P(HostileFilesAsThumbnails, AreRefusedOrMadeWithinTheirShareOfMemory) {
    const HostileFile& file = GetParam();
    const std::string picture = Write(file.fileName, file.bytes);
    const test::ChildRun run = test::RunInChild([&] { return MakeInThisProcess(picture); },
                                                test::kAddressSpaceCanBeLimited ? kAddedAddressSpace : 0);
    ASSERT_TRUE(run.exitCode) << "crashed";
    EXPECT_EQ(*run.exitCode, file.outcome == HostileOutcome::Refused ? 1 : 0);
    if (test::kAddressSpaceCanBeLimited) {
        EXPECT_LT(run.addedPeakMegabytes, file.mostMegabytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFilesAsThumbnails, ::testing::ValuesIn(test::HostileFiles()),
                         [](const ::testing::TestParamInfo<HostileFile>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane
