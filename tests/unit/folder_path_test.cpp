#include <gtest/gtest.h>

#include "base/paths.h"

namespace orvane {
namespace {

TEST(RootedFolder, MakesADriveLetterAloneTheDrivesRootAndKeepsEverythingElse) {
    EXPECT_EQ(RootedFolder("C:"), "C:\\");
    EXPECT_EQ(RootedFolder("d:"), "d:\\");
    for (const char* kept : {"C:\\", "C:\\Pictures", "C:Pictures", "\\\\server\\share", "", ":", "1:", "CD:"})
        EXPECT_EQ(RootedFolder(kept), kept) << kept;
}

}  // namespace
}  // namespace orvane
