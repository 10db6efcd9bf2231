#include "image/webp_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <webp/decode.h>

#include "support/case_names.h"
#include "base/error.h"
#include "support/webp_test_encoder.h"

namespace orvane {
namespace {

using test::RgbaPicture;
using test::WebpKind;

// A smooth picture (lossy coding keeps it close) with transparent, opaque
// and half-transparent pixels; odd width, so that rows are padded.
RgbaPicture Pattern(int width = 37, int height = 21, int shift = 0) {
    RgbaPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = uint8_t(40 + x * 5 + shift);
            p[1] = uint8_t(200 - y * 6);
            p[2] = uint8_t(60 + (x + y) * 2);
            p[3] = x < 5 ? 0 : x > 30 ? 255 : uint8_t(x * 8 + y);
        }
    return picture;
}

uint8_t Shown(uint8_t sample, uint8_t alpha) { return uint8_t(std::lround(sample * alpha / 255.0)); }

// Blue, green, red rows packed: the bitmap's without the row padding.
std::vector<uint8_t> PackedBgr(const Bitmap& bitmap) {
    std::vector<uint8_t> bgr;
    for (int y = 0; y < bitmap.Height(); ++y) bgr.insert(bgr.end(), bitmap.Row(y), bitmap.Row(y) + 3 * bitmap.Width());
    return bgr;
}

// The picture's pixels over black (alpha taken when `withAlpha`), as
// blue, green, red rows packed.
std::vector<uint8_t> ExpectedBgr(const RgbaPicture& picture, bool withAlpha) {
    std::vector<uint8_t> bgr;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            const uint8_t alpha = withAlpha ? p[3] : 255;
            bgr.insert(bgr.end(), {Shown(p[2], alpha), Shown(p[1], alpha), Shown(p[0], alpha)});
        }
    return bgr;
}

// libwebp's own decoding, without alpha, as blue, green, red rows packed.
std::vector<uint8_t> LibwebpBgr(const std::vector<uint8_t>& file) {
    int width = 0, height = 0;
    uint8_t* decoded = WebPDecodeBGR(file.data(), file.size(), &width, &height);
    std::vector<uint8_t> bgr(decoded, decoded + size_t(width) * height * 3);
    WebPFree(decoded);
    return bgr;
}

TEST(WebpPictures, LosslessOnesDecodeExactly) {
    const RgbaPicture picture = Pattern();
    const Bitmap bitmap = DecodeWebp(test::EncodeWebpRgb(picture, WebpKind::Lossless));
    ASSERT_EQ(bitmap.Width(), picture.width);
    ASSERT_EQ(bitmap.Height(), picture.height);
    ASSERT_EQ(bitmap.Format(), PixelFormat::Bits24);
    EXPECT_EQ(PackedBgr(bitmap), ExpectedBgr(picture, false));
}

TEST(WebpPictures, LosslessOnesWithAlphaAreShownExactlyOverBlack) {
    const RgbaPicture picture = Pattern();
    EXPECT_EQ(PackedBgr(DecodeWebp(test::EncodeWebpRgba(picture, WebpKind::Lossless))), ExpectedBgr(picture, true));
}

// Lossy coding changes the pixels a little: they are libwebp's own, laid
// out in our rows, and near the picture's.
TEST(WebpPictures, LossyOnesDecodeAsLibwebpDecodesThemCloseToThePicture) {
    const RgbaPicture picture = Pattern();
    const std::vector<uint8_t> file = test::EncodeWebpRgb(picture, WebpKind::Lossy, 95);
    const std::vector<uint8_t> decoded = PackedBgr(DecodeWebp(file));
    EXPECT_EQ(decoded, LibwebpBgr(file));
    const std::vector<uint8_t> original = ExpectedBgr(picture, false);
    ASSERT_EQ(decoded.size(), original.size());
    int largest = 0;
    for (size_t i = 0; i < decoded.size(); ++i) largest = std::max(largest, std::abs(decoded[i] - original[i]));
    EXPECT_LE(largest, 16);
}

// A lossy picture's alpha is kept exactly (apart from its colours).
TEST(WebpPictures, LossyOnesWithAlphaAreShownOverBlack) {
    const RgbaPicture picture = Pattern();
    const std::vector<uint8_t> file = test::EncodeWebpRgba(picture, WebpKind::Lossy, 95);
    int width = 0, height = 0;
    uint8_t* bgra = WebPDecodeBGRA(file.data(), file.size(), &width, &height);
    std::vector<uint8_t> expected;
    for (size_t i = 0; i < size_t(width) * height * 4; i += 4)
        expected.insert(expected.end(),
                        {Shown(bgra[i], bgra[i + 3]), Shown(bgra[i + 1], bgra[i + 3]), Shown(bgra[i + 2], bgra[i + 3])});
    WebPFree(bgra);
    EXPECT_EQ(PackedBgr(DecodeWebp(file)), expected);
    // The transparent columns at the left are black.
    const Bitmap bitmap = DecodeWebp(file);
    for (int y = 0; y < bitmap.Height(); ++y) EXPECT_EQ(bitmap.PixelColor(2, y), MakeColor(0, 0, 0)) << y;
}

TEST(WebpPictures, AnimationsShowTheirFirstFrame) {
    const RgbaPicture first = Pattern(37, 21, 0);
    const RgbaPicture second = Pattern(37, 21, 90);
    const Bitmap bitmap = DecodeWebp(test::EncodeWebpAnimation({first, second}));
    EXPECT_EQ(PackedBgr(bitmap), ExpectedBgr(first, true));
}

std::string ErrorOf(const std::vector<uint8_t>& file) {
    try {
        DecodeWebp(file);
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

std::vector<uint8_t> SmallWebp(WebpKind kind) { return test::EncodeWebpRgb(Pattern(), kind, 80); }

std::vector<uint8_t> Cut(std::vector<uint8_t> file, size_t removed) {
    file.resize(file.size() - removed);
    return file;
}

void Put24(std::vector<uint8_t>& file, size_t at, uint32_t value) {
    for (int i = 0; i < 3; ++i) file[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// An animation whose canvas (in its VP8X chunk: width - 1 and height - 1 in
// 24 bits each, at bytes 24 and 27) declares another size.
std::vector<uint8_t> AnimationDeclaring(uint32_t width, uint32_t height) {
    std::vector<uint8_t> file = test::EncodeWebpAnimation({Pattern(), Pattern(37, 21, 50)});
    Put24(file, 24, width - 1);
    Put24(file, 27, height - 1);
    return file;
}

struct BrokenWebpCase {
    std::string name;
    std::function<std::vector<uint8_t>()> file;
    std::string message;  // a part of the error's message
};

void PrintTo(const BrokenWebpCase& c, std::ostream* os) { *os << c.name; }

class BrokenWebpFiles : public ::testing::TestWithParam<BrokenWebpCase> {};

// Sizes past the limit are refused before anything is allocated for them:
// the sanitizer run of the tests caps single allocations.
TEST_P(BrokenWebpFiles, RaiseAnErrorNamingTheFault) {
    const std::string message = ErrorOf(GetParam().file());
    EXPECT_EQ(message.rfind("WebP error: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenWebpFiles,
    ::testing::Values(
        BrokenWebpCase{"Empty", [] { return std::vector<uint8_t>(); }, ""},
        BrokenWebpCase{"Text", [] { return std::vector<uint8_t>(40, 'x'); }, "not a WebP picture"},
        BrokenWebpCase{"LossyCutInItsData", [] { return Cut(SmallWebp(WebpKind::Lossy), 40); }, ""},
        BrokenWebpCase{"LosslessCutInItsData", [] { return Cut(SmallWebp(WebpKind::Lossless), 40); }, ""},
        BrokenWebpCase{"AnimationCutInItsSecondFrame",
                       [] { return Cut(test::EncodeWebpAnimation({Pattern(), Pattern(37, 21, 50)}), 30); }, ""},
        BrokenWebpCase{"AnimationJustOverTheLimit", [] { return AnimationDeclaring(16385, 16384); },
                       "16385 x 16384 pixels is too large"},
        BrokenWebpCase{"AnimationOf40000x40000", [] { return AnimationDeclaring(40000, 40000); }, "too large"},
        // Refused by libwebp itself: the canvas holds 2^32 pixels or more.
        BrokenWebpCase{"AnimationOfTheLargestCanvas", [] { return AnimationDeclaring(1u << 24, 1u << 24); }, ""}),
    [](const ::testing::TestParamInfo<BrokenWebpCase>& info) { return test::CaseName(info.param.name); });

}  // namespace
}  // namespace orvane
