// The string table that the Windows program carries is written at build
// time from the compiled text table; here it is read back as the resource
// compiler reads it and compared with that table.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/texts/text_table.h"
#include "app/texts/texts.h"

namespace orvane {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The text of a resource-script string literal's inside: "" is a quote,
// and the backslash escapes \\, \n and \t.
std::string DecodeRcLiteral(const std::string& inside) {
    std::string text;
    for (size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c == '"') {
            EXPECT_TRUE(i + 1 < inside.size() && inside[i + 1] == '"') << "lone quote in " << inside;
            text += '"';
            ++i;
        } else if (c == '\\' && i + 1 < inside.size()) {
            const char escaped = inside[++i];
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            EXPECT_TRUE(escaped == 'n' || escaped == 't' || escaped == '\\') << "escape \\" << escaped;
        } else {
            text += c;
        }
    }
    return text;
}

std::map<int, std::string> StringTableEntries(const std::string& script) {
    std::map<int, std::string> entries;
    const std::regex entry(R"re(^\s*(\d+)\s*,\s*"(.*)"\s*$)re");
    std::istringstream lines(script);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (line == "BEGIN") inTable = true;
        if (line == "END") inTable = false;
        std::smatch match;
        if (inTable && std::regex_match(line, match, entry)) {
            const int number = std::stoi(match[1]);
            EXPECT_EQ(entries.count(number), 0u) << "string " << number << " twice";
            entries[number] = DecodeRcLiteral(match[2]);
        }
    }
    return entries;
}

TEST(StringTable, HoldsEveryTextOfTheTableLetterForLetterAndNothingElse) {
    const std::string script = ReadFile(ORVANE_STRING_TABLE_RC);
    ASSERT_FALSE(script.empty()) << "cannot read " << ORVANE_STRING_TABLE_RC;
    std::map<int, std::string> entries = StringTableEntries(script);

    for (int n = 1; n <= kTextCount; ++n) {
        for (const auto& [number, text] : {std::pair<int, std::string>{n, kTextTable[size_t(n)].french},
                                          std::pair<int, std::string>{kEnglishBase + n, kTextTable[size_t(n)].english}}) {
            const auto found = entries.find(number);
            if (text.empty()) {
                EXPECT_EQ(found, entries.end()) << "string " << number << " should be absent";
                continue;
            }
            if (found == entries.end()) {
                ADD_FAILURE() << "string " << number << " is missing";
                continue;
            }
            EXPECT_EQ(found->second, text) << "string " << number;
            entries.erase(found);
        }
    }
    for (const auto& [number, text] : entries) ADD_FAILURE() << "string " << number << " is not in the table: " << text;
}

// Without it the resource compiler reads the accents in the ANSI code page.
TEST(StringTable, IsReadAsUtf8) {
    const std::string script = ReadFile(ORVANE_STRING_TABLE_RC);
    EXPECT_NE(script.find("#pragma code_page(65001)"), std::string::npos);
}

TEST(Texts, AskTheirSourceForTheLanguageBasePlusTheTextNumber) {
    Texts texts;
    std::vector<int> asked;
    texts.SetSource([&asked](int number) {
        asked.push_back(number);
        return "text " + std::to_string(number);
    });
    texts.SelectLanguage(0x040C);
    EXPECT_EQ(texts.Text(TextId::ImageFolderGroup), "text 7");
    texts.SelectLanguage(0x0409);
    EXPECT_EQ(texts.Text(TextId::ImageFolderGroup), "text 1007");
    EXPECT_EQ(asked, (std::vector<int>{7, 1007}));

    texts.SetSource(nullptr);  // back to the compiled table
    EXPECT_EQ(texts.Text(TextId::Tiled), "&Tiled");
}

}  // namespace
}  // namespace orvane
