#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "help/text_popups.h"

namespace orvane {
namespace {

struct PopupCase {
    const char* what;
    const char* file;
    int context;
    std::optional<std::string> expected;
};

void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.what << ": topic " << c.context << " of " << ::testing::PrintToString(c.file) << " -> "
        << (c.expected ? ::testing::PrintToString(*c.expected) : "none");
}

class TextPopups : public ::testing::TestWithParam<PopupCase> {};

TEST_P(TextPopups, FindTheTopicOfAContextNumber) {
    const PopupCase& c = GetParam();
    EXPECT_EQ(TextPopupTopic(c.file, c.context), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPopups,
    ::testing::Values(
        PopupCase{"one topic", ".topic 1\nThe options.\n", 1, "The options."},
        PopupCase{"the topic between others", ".topic 1\nOne\n.topic 2\nTwo\nlines\n.topic 3\nThree\n", 2,
                  "Two\nlines"},
        PopupCase{"10 is not 1", ".topic 10\nTen\n.topic 1\nOne\n", 1, "One"},
        PopupCase{"CR LF line ends", ".topic 1\r\nFirst\r\n\r\nSecond\r\n", 1, "First\n\nSecond"},
        PopupCase{"blank lines at the ends left out", ".topic 1\n\n  \nText\n\n.topic 2\nOther\n", 1, "Text"},
        PopupCase{"the directive in capitals, spaced", ".TOPIC   4  \nFour\n", 4, "Four"},
        PopupCase{"a topic with no text", ".topic 1\n.topic 2\nTwo\n", 1, ""},
        PopupCase{"no such topic", ".topic 1\nOne\n", 2, std::nullopt},
        PopupCase{"a symbol is not a number", ".topic IDH_OPTIONS\nOptions\n", 1, std::nullopt},
        PopupCase{"text before the first topic is no topic", "Preamble\n.topic 1\nOne\n", 1, "One"},
        PopupCase{".topics is not the directive", ".topics 1\nNo\n", 1, std::nullopt},
        PopupCase{"an empty file", "", 1, std::nullopt}),
    [](const ::testing::TestParamInfo<PopupCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The help compiled beside the program carries the pop-up of the context
// that the window's option controls ask for. The help viewer reads the file
// in the system's ANSI code page, the program's own pop-up as UTF-8: only
// ASCII reads the same both ways.
TEST(ShippedHelp, HasAnAsciiPopupForTheOptionsContext) {
    std::ifstream file(std::string(ORVANE_HELP_DIR) + "/popups.txt", std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    const std::string popups = content.str();
    const std::optional<std::string> options = TextPopupTopic(popups, 1);
    ASSERT_TRUE(options.has_value());
    EXPECT_GT(options->size(), 100u);
    for (unsigned char c : popups) EXPECT_TRUE(c < 0x80 && (c >= 0x20 || c == '\n' || c == '\r')) << int(c);
}

}  // namespace
}  // namespace orvane
