#include <gtest/gtest.h>

#include "collection/picture_names.h"

namespace orvane {
namespace {

struct NameCase {
    const char* name;
    bool picture;
};

class PictureFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PictureFileNames, PassOnlyWithABmpJpgOrJpegExtensionInAnyCase) {
    EXPECT_EQ(IsPictureFileName(GetParam().name), GetParam().picture) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, PictureFileNames,
                         ::testing::Values(NameCase{"Photo.JPG", true}, NameCase{"photo.jpeg", true},
                                           NameCase{"a.Bmp", true}, NameCase{"holiday.summer.jpg", true},
                                           NameCase{"photo.jpe", false}, NameCase{"photo.gif", false},
                                           NameCase{"photo.png", false}, NameCase{"photo.jpg.bak", false},
                                           NameCase{"jpg", false}, NameCase{"photo.jpg ", false},
                                           NameCase{"photo.JPEG", true}, NameCase{".jpg", true}));

struct CaptionCase {
    std::string name;
    std::string caption;
};

class PictureCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(PictureCaptions, AreTheStemCutTo27CharactersAndTwoDotsPast30) {
    EXPECT_EQ(PictureCaption(GetParam().name), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureCaptions,
    ::testing::Values(CaptionCase{"Sunset.jpg", "Sunset"}, CaptionCase{"holiday.summer.jpg", "holiday.summer"},
                      CaptionCase{"a;b.jpg", "a;b"},
                      CaptionCase{std::string(30, 'x') + ".jpg", std::string(30, 'x')},
                      CaptionCase{std::string(31, 'x') + ".jpg", std::string(27, 'x') + ".."},
                      // Characters, not bytes: 30 accented letters stay whole.
                      CaptionCase{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.bmp",
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}));

}  // namespace
}  // namespace orvane
