#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/tray_menu_layout.h"

namespace orvane {
namespace {

// The items besides the pictures in these layouts.
constexpr int kFixedItems = 9;

// Sizes of the columns of picture items.
std::vector<int> ColumnSizes(const TrayMenuLayout& layout) {
    std::vector<int> sizes;
    for (int n = layout.first; n <= layout.last; ++n) {
        if (sizes.empty() || layout.StartsColumn(n)) sizes.push_back(0);
        ++sizes.back();
    }
    return sizes;
}

TEST(TrayMenuLayout, Lists150PicturesOn1024x768InColumnsOf42) {
    const TrayMenuLayout layout = LayOutTrayMenu(1024, 768, 195, 18, 150, -1, kFixedItems);
    EXPECT_EQ(layout.columns, 5);
    EXPECT_EQ(layout.rows, 42);
    EXPECT_EQ(layout.capacity, 201);
    EXPECT_EQ(layout.first, 0);
    EXPECT_EQ(layout.last, 149);
    EXPECT_EQ(ColumnSizes(layout), (std::vector<int>{42, 42, 42, 24}));
}

struct RangeCase {
    int count, current, first, last;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.count << " pictures, " << (c.current < 0 ? "none current" : "current " + std::to_string(c.current))
        << " -> items " << c.first << " to " << c.last;
}

class TrayMenuRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TrayMenuRange, ShowsTheCapacityAroundTheCurrentPicture) {
    const RangeCase& c = GetParam();
    const TrayMenuLayout layout = LayOutTrayMenu(1024, 768, 195, 18, c.count, c.current, kFixedItems);
    EXPECT_EQ(layout.first, c.first);
    EXPECT_EQ(layout.last, c.last);
}

INSTANTIATE_TEST_SUITE_P(Table, TrayMenuRange,
                         ::testing::Values(RangeCase{500, 300, 200, 400}, RangeCase{500, 50, 0, 201},
                                           RangeCase{500, 480, 298, 499}, RangeCase{500, -1, 0, 201},
                                           RangeCase{202, 100, 0, 201}, RangeCase{202, -1, 0, 201},
                                           RangeCase{202, 201, 0, 201}, RangeCase{0, -1, 0, -1},
                                           RangeCase{1, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                             return "Pictures" + std::to_string(info.param.count) +
                                    (info.param.current < 0 ? "_NoCurrent"
                                                            : "_Current" + std::to_string(info.param.current));
                         });

TEST(TrayMenuLayout, Puts42PicturesInOneColumn) {
    const TrayMenuLayout layout = LayOutTrayMenu(1024, 768, 195, 18, 42, 0, kFixedItems);
    EXPECT_EQ(ColumnSizes(layout), (std::vector<int>{42}));
}

TEST(TrayMenuLayout, ListsNoPictureWhenTheScreenHoldsFewerCellsThanTheFixedItems) {
    const TrayMenuLayout layout = LayOutTrayMenu(200, 100, 195, 18, 50, 10, kFixedItems);
    EXPECT_LT(layout.capacity, 0);
    EXPECT_GT(layout.first, layout.last);
    const TrayMenuLayout noCurrent = LayOutTrayMenu(200, 100, 195, 18, 50, -1, kFixedItems);
    EXPECT_GT(noCurrent.first, noCurrent.last);
}

}  // namespace
}  // namespace orvane
