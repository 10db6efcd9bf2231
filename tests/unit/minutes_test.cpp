#include <gtest/gtest.h>

#include "app/minutes.h"

namespace orvane {
namespace {

TEST(Minutes, ParseDecimalNumbersAndRefuseAnythingElse) {
    EXPECT_EQ(ParseMinutes("30"), 30);
    EXPECT_EQ(ParseMinutes("240"), 240);
    EXPECT_EQ(ParseMinutes("0"), 0);
    EXPECT_EQ(ParseMinutes("-5"), -5);
    EXPECT_EQ(ParseMinutes("  7"), 7);
    for (const char* bad : {"", " ", "abc", "1 2", "12a", "3.5", "99999999999", "7 "})
        EXPECT_FALSE(ParseMinutes(bad).has_value()) << '"' << bad << '"';
}

TEST(Minutes, GiveIntervalsASystemTimerKeeps) {
    EXPECT_EQ(IntervalForMinutes(30), 1800000u);
    EXPECT_EQ(IntervalForMinutes(240), 14400000u);  // four hours
    EXPECT_EQ(IntervalForMinutes(0), 0u);
    EXPECT_EQ(IntervalForMinutes(-10), 0u);
    EXPECT_EQ(IntervalForMinutes(35791), 2147460000u);
    EXPECT_LE(IntervalForMinutes(35791), 0x7FFFFFFFu);
    EXPECT_EQ(IntervalForMinutes(35792), 2147460000u);  // 2147520000 would be cut to 24.8 days
    EXPECT_EQ(IntervalForMinutes(2147483647), 2147460000u);
    EXPECT_EQ(BoundMinutes(35792), 35791);
    EXPECT_EQ(BoundMinutes(71582), 35791);
}

}  // namespace
}  // namespace orvane
