#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_names.h"
#include "collection/picture_names.h"

namespace orvane {
namespace {

struct NameCase {
    const char* name;
    bool picture;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.name) << (c.picture ? " is" : " is not") << " a picture";
}

class PictureFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PictureFileNames, PassOnlyWithABmpJpgJpegPngOrWebpExtensionInAnyCase) {
    EXPECT_EQ(IsPictureFileName(GetParam().name), GetParam().picture) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, PictureFileNames,
                         ::testing::Values(NameCase{"Photo.JPG", true}, NameCase{"photo.jpeg", true},
                                           NameCase{"a.Bmp", true}, NameCase{"holiday.summer.jpg", true},
                                           NameCase{"photo.jpe", false}, NameCase{"photo.gif", false},
                                           NameCase{"photo.png", true}, NameCase{"photo.jpg.bak", false},
                                           NameCase{"jpg", false}, NameCase{"photo.jpg ", false},
                                           NameCase{"photo.JPEG", true}, NameCase{".jpg", true},
                                           NameCase{"Photo.PNG", true}, NameCase{"photo.webp", true},
                                           NameCase{"photo.WebP", true}, NameCase{"photo.web", false},
                                           NameCase{"photo.pngx", false}, NameCase{"photo.webp.bak", false}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             return test::CaseName(info.param.name);
                         });

struct CaptionCase {
    const char* label;
    std::string name;
    std::string caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.label << ": " << ::testing::PrintToString(c.name) << " -> " << ::testing::PrintToString(c.caption);
}

class PictureCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(PictureCaptions, AreTheStemShortenedInTheMiddlePast30Characters) {
    EXPECT_EQ(PictureCaption(GetParam().name), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureCaptions,
    ::testing::Values(CaptionCase{"ShortStem", "Sunset.jpg", "Sunset"},
                      CaptionCase{"OnlyAnExtension", ".jpg", ".jpg"},
                      CaptionCase{"DotInTheStem", "holiday.summer.jpg", "holiday.summer"},
                      CaptionCase{"SemicolonInTheStem", "a;b.jpg", "a;b"},
                      CaptionCase{"StemOf30Kept", std::string(30, 'x') + ".jpg", std::string(30, 'x')},
                      CaptionCase{"StemOf31Cut", std::string(31, 'x') + ".jpg",
                                  std::string(14, 'x') + "\u2026" + std::string(15, 'x')},
                      // Names that differ only at the end stay apart.
                      CaptionCase{"EndsKept", "Holidays in Brittany, summer 2024 - 017.jpg",
                                  "Holidays in Br\u2026mmer 2024 - 017"},
                      CaptionCase{"AccentedEndsKept",
                                  "\u00e9t\u00e9 \u00e0 la mer, avec les enfants \u00e9t\u00e9.png",
                                  "\u00e9t\u00e9 \u00e0 la mer, \u2026les enfants \u00e9t\u00e9"},
                      // Characters, not bytes: 30 accented letters stay whole.
                      CaptionCase{"StemOf30AccentedLettersKept",
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.bmp",
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace orvane
