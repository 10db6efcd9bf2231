// The sizes of picture taken: the rule itself, then each decoder applying
// it to the size its header declares, before it allocates anything.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/bmp_file_builder.h"
#include "support/hostile_files.h"
#include "support/picture_files.h"
#include "image/picture.h"
#include "image/picture_size.h"

namespace orvane {
namespace {

struct SizeCase {
    uint64_t width;
    uint64_t height;
    std::string problem;  // empty when taken
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class PictureSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizes, AreTakenUpToTheLongestSideTheMostPixelsAndTheThinnestShapes) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(PictureSizeProblem(c.width, c.height), c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureSizes,
    ::testing::Values(SizeCase{1, 1, ""}, SizeCase{65535, 4096, ""}, SizeCase{4096, 65535, ""},
                      SizeCase{16384, 16384, ""}, SizeCase{16384, 1, ""}, SizeCase{65535, 4, ""},
                      SizeCase{1, 64, ""}, SizeCase{1024, 65535, ""}, SizeCase{0, 5, "the picture has no pixels"},
                      SizeCase{5, 0, "the picture has no pixels"},
                      SizeCase{65536, 2048, "a picture of 65536 x 2048 pixels is too large"},
                      SizeCase{2048, 65536, "a picture of 2048 x 65536 pixels is too large"},
                      SizeCase{16385, 16384, "a picture of 16385 x 16384 pixels is too large"},
                      SizeCase{uint64_t(1) << 32, uint64_t(1) << 32,
                               "a picture of 4294967296 x 4294967296 pixels is too large"},
                      SizeCase{16385, 1, "a picture of 16385 x 1 pixels is too thin to be shown"},
                      SizeCase{65535, 3, "a picture of 65535 x 3 pixels is too thin to be shown"},
                      SizeCase{1, 65, "a picture of 1 x 65 pixels is too thin to be shown"},
                      SizeCase{1023, 65535, "a picture of 1023 x 65535 pixels is too thin to be shown"}));

struct DeclaredSizeCase {
    std::string name;
    std::string fileName;
    std::vector<uint8_t> bytes;
    std::string expected;  // a part of the error's message
};

void PrintTo(const DeclaredSizeCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint8_t> BmpDeclaring(int width, int height) {
    return test::BmpFileBuilder().Size(2, 2).Pixels(std::vector<uint8_t>(16)).Size(width, height).Build();
}

std::vector<DeclaredSizeCase> DeclaredSizeCases() {
    const test::PngPicture png = test::GreyPng(8, 8);
    const std::vector<uint8_t> baseline = test::EncodeJpeg(test::NoisyJpegPicture(JCS_RGB), {.quality = 90});
    return {
        {"BmpOver65535Wide", "wide.bmp", BmpDeclaring(65536, 2), "too large"},
        {"BmpTooThin", "thin.bmp", BmpDeclaring(2, 130), "too thin"},
        {"BmpTooFlat", "flat.bmp", BmpDeclaring(32770, 2), "too thin"},
        {"PngOver65535Wide", "wide.png", test::PngDeclaring(png, 65536, 2), "too large"},
        {"PngTooThin", "thin.png", test::PngDeclaring(png, 1, 4096), "too thin"},
        {"PngTooFlat", "flat.png", test::PngDeclaring(png, 16385, 1), "too thin"},
        {"WebpTooThin", "thin.webp", test::LosslessWebpDeclaring(1, 4096, 1u << 20), "too thin"},
        {"JpegTooThin", "thin.jpg", test::JpegDeclaring(baseline, 0xC0, 8, 4096, 1u << 20), "too thin"},
        {"JpegTooFlat", "flat.jpg", test::JpegDeclaring(baseline, 0xC0, 16385, 1, 1u << 20), "too thin"},
    };
}

class DeclaredPictureSizes : public test::PictureFilesTest, public ::testing::WithParamInterface<DeclaredSizeCase> {};

TEST_P(DeclaredPictureSizes, AreRefusedByEveryDecoder) {
    const DeclaredSizeCase& c = GetParam();
    const std::string path = Write(c.fileName, c.bytes);
    EXPECT_NE(test::ErrorOf([&] { LoadPicture(path); }).find(c.expected), std::string::npos)
        << test::ErrorOf([&] { LoadPicture(path); });
}

INSTANTIATE_TEST_SUITE_P(Table, DeclaredPictureSizes, ::testing::ValuesIn(DeclaredSizeCases()),
                         [](const ::testing::TestParamInfo<DeclaredSizeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane
