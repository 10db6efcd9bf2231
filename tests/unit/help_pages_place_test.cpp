#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "help/help_pages_place.h"

namespace orvane {
namespace {

struct PlaceCase {
    const char* name;
    std::optional<int> zone;
    bool onNetworkPath;
    HelpPagesPlace place;
};

class HelpPagesPlaces : public ::testing::TestWithParam<PlaceCase> {};

// Only a local file of the local machine's zone is shown by the viewer; a
// mark of any other zone, or a share, which is the intranet's, sends the
// pages to the browser.
TEST_P(HelpPagesPlaces, FollowTheZoneAndTheFilesPlace) {
    EXPECT_EQ(WhereHelpPagesShow(GetParam().zone, GetParam().onNetworkPath), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HelpPagesPlaces,
    ::testing::Values(PlaceCase{"LocalWithoutMark", std::nullopt, false, HelpPagesPlace::Viewer},
                      PlaceCase{"LocalMachineMark", 0, false, HelpPagesPlace::Viewer},
                      PlaceCase{"IntranetMark", 1, false, HelpPagesPlace::Browser},
                      PlaceCase{"TrustedSitesMark", 2, false, HelpPagesPlace::Browser},
                      PlaceCase{"InternetMark", 3, false, HelpPagesPlace::Browser},
                      PlaceCase{"RestrictedMark", 4, false, HelpPagesPlace::Browser},
                      PlaceCase{"UnknownZoneMark", 7, false, HelpPagesPlace::Browser},
                      PlaceCase{"ShareWithoutMark", std::nullopt, true, HelpPagesPlace::Browser},
                      PlaceCase{"ShareWithLocalMachineMark", 0, true, HelpPagesPlace::Browser},
                      PlaceCase{"ShareWithInternetMark", 3, true, HelpPagesPlace::Browser}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
