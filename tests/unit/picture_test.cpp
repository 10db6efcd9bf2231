#include "image/picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/picture_files.h"
#include "support/case_names.h"
#include "base/error.h"
#include "support/png_test_encoder.h"
#include "support/webp_test_encoder.h"

namespace orvane {
namespace {

struct ExtensionCase {
    std::string path;
    bool picture;
};

class PictureExtensions : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(PictureExtensions, AreThoseOfTheDecodersInAnyLetterCaseAndOnlyInTheFileName) {
    EXPECT_EQ(HasPictureExtension(GetParam().path), GetParam().picture) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureExtensions,
    ::testing::Values(ExtensionCase{"C:\\Pictures\\sea.png", true}, ExtensionCase{"C:\\Pictures\\sea.PNG", true},
                      ExtensionCase{"/home/ann/sea.webp", true}, ExtensionCase{"C:\\sea.WEBP", true},
                      ExtensionCase{"C:\\sea.Webp", true}, ExtensionCase{"C:\\sea.jpg", true},
                      ExtensionCase{"C:\\sea.bmp", true}, ExtensionCase{"C:\\pictures.png\\sea", false},
                      ExtensionCase{"C:\\pictures.webp\\sea.txt", false}, ExtensionCase{"C:\\sea.png.txt", false},
                      ExtensionCase{"C:\\sea.apng", false}, ExtensionCase{"C:\\sea.gif", false},
                      ExtensionCase{"C:\\sea.web", false}),
    [](const ::testing::TestParamInfo<ExtensionCase>& info) { return test::CaseName(info.param.path); });

class LoadPictureTest : public test::PictureFilesTest {};

test::PngPicture GreyPng() {
    test::PngPicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.colorType = PNG_COLOR_TYPE_GRAY;
    picture.samples = {0, 100, 200, 50, 150, 250};
    return picture;
}

TEST_F(LoadPictureTest, DecodesPngAndWebpFilesByTheirExtension) {
    const Bitmap png = LoadPicture(Write("grey.PNG", test::EncodePng(GreyPng())));
    EXPECT_EQ(png.PixelColor(1, 0), MakeColor(100, 100, 100));
    EXPECT_EQ(png.PixelColor(2, 1), MakeColor(250, 250, 250));
    const test::RgbaPicture rgba{2, 1, {10, 20, 30, 255, 40, 50, 60, 255}};
    const Bitmap webp = LoadPicture(Write("two.WebP", test::EncodeWebpRgb(rgba, test::WebpKind::Lossless)));
    EXPECT_EQ(webp.PixelColor(1, 0), MakeColor(40, 50, 60));
}

// A picture of one kind named as another is decoded as its name says, and
// fails with the path in front of the decoder's message.
TEST_F(LoadPictureTest, ReportsAFailureWithThePathBeforeTheDecodersMessage) {
    const std::vector<uint8_t> png = test::EncodePng(GreyPng());
    const struct {
        std::string name;
        std::string message;
    } cases[] = {{"png-named.webp", ": WebP error: "}, {"png-named.jpg", ": JPEG error: "},
                 {"cut.png", ": PNG error: the file ends early"}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = png;
        if (c.name == "cut.png") bytes.resize(bytes.size() / 2);
        const std::string path = Write(c.name, bytes);
        try {
            LoadPicture(path);
            ADD_FAILURE() << c.name << " was decoded";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(path + c.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace orvane
