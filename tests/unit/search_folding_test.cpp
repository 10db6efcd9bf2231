#include <gtest/gtest.h>

#include <string>

#include "picture_list/search_folding.h"

namespace orvane {
namespace {

struct FoldCase {
    const char* text;
    const char* folded;
};

class SearchFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(SearchFolding, LowersCaseAndDropsTheAccentsOfLatinLetters) {
    EXPECT_EQ(FoldForSearch(GetParam().text), GetParam().folded) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SearchFolding,
    ::testing::Values(FoldCase{"", ""}, FoldCase{"Plage-2024.JPG", "plage-2024.jpg"},
                      FoldCase{"Été à Noël", "ete a noel"}, FoldCase{"ÉCOLE", "ecole"},
                      FoldCase{"Æsir Œuvre", "aesir oeuvre"}, FoldCase{"Straße", "strasse"},
                      FoldCase{"Ångström Øre", "angstrom ore"}, FoldCase{"Çà et là", "ca et la"},
                      FoldCase{"Þórður", "thordur"}, FoldCase{"ÿ Ÿ", "y y"},
                      FoldCase{"Łódź Šárka Ğ İ", "lodz sarka g i"}, FoldCase{"Ĳssel", "ijssel"},
                      // decomposed: a letter then its combining accent
                      FoldCase{"Cafe\xCC\x81", "cafe"},
                      FoldCase{"ΑΘΗΝΑ", "αθηνα"}, FoldCase{"МОСКВА Ёлка", "москва ёлка"},
                      FoldCase{"× ÷ 東京 😀", "× ÷ 東京 😀"},
                      // bytes that are no UTF-8 stay as they are
                      FoldCase{"A\xC3\x28Z", "a\xC3(z"}, FoldCase{"\xE9t\xE9", "\xE9t\xE9"},
                      FoldCase{"\xC0\xAF", "\xC0\xAF"}, FoldCase{"end\xE2\x82", "end\xE2\x82"}));

}  // namespace
}  // namespace orvane
