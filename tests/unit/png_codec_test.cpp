#include "image/png_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "base/error.h"
#include "support/png_test_encoder.h"

namespace orvane {
namespace {

using test::EncodePng;
using test::PngPicture;

// 13 x 11: an odd width pads every row, and eight rows and columns or more
// give each of the seven interlacing passes some pixels.
constexpr int kWidth = 13;
constexpr int kHeight = 11;

struct Bgr {
    uint8_t blue, green, red;
    bool operator==(const Bgr&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bgr& c) {
    return os << "(b " << int(c.blue) << ", g " << int(c.green) << ", r " << int(c.red) << ")";
}

// A sample of `bits` bits as 8 bits: 16-bit samples rounded to the nearest
// (v / 257 is never halfway), smaller ones spread over 0..255.
uint8_t To8Bits(unsigned value, int bits) {
    if (bits == 16) return uint8_t(std::lround(value / 257.0));
    return uint8_t(value * 255 / ((1u << bits) - 1));
}

// What a pixel shows over black, computed in floating point.
uint8_t Shown(uint8_t sample, uint8_t alpha) { return uint8_t(std::lround(sample * alpha / 255.0)); }

// Every pixel differs from its neighbours; over 8 bits the low byte varies
// too, so that a 16-bit sample cut rather than rounded shows.
unsigned PatternSample(int x, int y, int channel, int bits) {
    const unsigned high = unsigned(x * (19 + channel * 6) + y * (7 + channel * 11) + channel * 40) & 0xFF;
    if (bits == 16) return high << 8 | (unsigned(x * 29 + y * 13 + channel * 71) & 0xFF);
    return high >> (8 - bits);
}

// Alpha with fully transparent and fully opaque pixels among the others.
unsigned PatternAlpha(int x, int y, int bits) {
    if ((x + y) % 5 == 0) return 0;
    if ((x + y) % 5 == 1) return (1u << bits) - 1;
    return PatternSample(x, y, 3, bits);
}

struct PngCase {
    std::string name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    bool transparency = false;  // tRNS for types without an alpha channel
};

void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

// The picture of a case, and what decoding it must give.
struct Fixture {
    PngPicture picture;
    std::vector<Bgr> expected;
};

Fixture MakeFixture(const PngCase& c) {
    Fixture f;
    PngPicture& p = f.picture;
    p.width = kWidth;
    p.height = kHeight;
    p.colorType = c.colorType;
    p.bitDepth = c.bitDepth;
    p.interlaced = c.interlaced;
    const int bits = c.bitDepth;
    const bool colour = (c.colorType & PNG_COLOR_MASK_COLOR) != 0 && c.colorType != PNG_COLOR_TYPE_PALETTE;
    const bool alphaChannel = (c.colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < (1 << bits); ++i) {
            p.palette.push_back({uint8_t(i * 37 + 5), uint8_t(i * 91), uint8_t(255 - i * 13)});
            if (c.transparency) p.paletteAlpha.push_back(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : uint8_t(i * 53 + 20));
        }
    } else if (c.transparency) {
        p.hasTransparentColour = true;
        // The value the pixel at (3, 2) holds in each channel.
        p.transparentColour = {0, png_uint_16(PatternSample(3, 2, 0, bits)), png_uint_16(PatternSample(3, 2, 1, bits)),
                               png_uint_16(PatternSample(3, 2, 2, bits)), png_uint_16(PatternSample(3, 2, 0, bits))};
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Bgr shown;
            if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
                const unsigned index = unsigned(x + y * 3) % (1u << bits);
                p.samples.push_back(uint16_t(index));
                const png_color& entry = p.palette[index];
                const uint8_t alpha = p.paletteAlpha.empty() ? 255 : p.paletteAlpha[index];
                shown = {Shown(entry.blue, alpha), Shown(entry.green, alpha), Shown(entry.red, alpha)};
            } else {
                unsigned samples[3];
                for (int channel = 0; channel < (colour ? 3 : 1); ++channel) {
                    samples[channel] = PatternSample(x, y, channel, bits);
                    p.samples.push_back(uint16_t(samples[channel]));
                }
                if (!colour) samples[1] = samples[2] = samples[0];
                uint8_t alpha = 255;
                if (alphaChannel) {
                    const unsigned a = PatternAlpha(x, y, bits);
                    p.samples.push_back(uint16_t(a));
                    alpha = To8Bits(a, bits);
                } else if (c.transparency) {
                    const png_color_16& t = p.transparentColour;
                    const bool match = colour ? samples[0] == t.red && samples[1] == t.green && samples[2] == t.blue
                                              : samples[0] == t.gray;
                    alpha = match ? 0 : 255;
                }
                shown = {Shown(To8Bits(samples[2], bits), alpha), Shown(To8Bits(samples[1], bits), alpha),
                         Shown(To8Bits(samples[0], bits), alpha)};
            }
            f.expected.push_back(shown);
        }
    return f;
}

std::vector<Bgr> PixelsOf(const Bitmap& bitmap) {
    std::vector<Bgr> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const uint8_t* p = bitmap.Row(y) + 3 * x;
            pixels.push_back({p[0], p[1], p[2]});
        }
    return pixels;
}

class PngPictures : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngPictures, DecodeInto24BitsWithTransparencyShownOverBlack) {
    const Fixture fixture = MakeFixture(GetParam());
    const Bitmap bitmap = DecodePng(EncodePng(fixture.picture));
    ASSERT_EQ(bitmap.Width(), kWidth);
    ASSERT_EQ(bitmap.Height(), kHeight);
    ASSERT_EQ(bitmap.Format(), PixelFormat::Bits24);
    const std::vector<Bgr> pixels = PixelsOf(bitmap);
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i], fixture.expected[i]) << "pixel (" << i % kWidth << ", " << i / kWidth << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PngPictures,
    ::testing::Values(PngCase{"Grey1", PNG_COLOR_TYPE_GRAY, 1}, PngCase{"Grey2", PNG_COLOR_TYPE_GRAY, 2},
                      PngCase{"Grey4", PNG_COLOR_TYPE_GRAY, 4}, PngCase{"Grey8", PNG_COLOR_TYPE_GRAY, 8},
                      PngCase{"Grey16", PNG_COLOR_TYPE_GRAY, 16},
                      PngCase{"Grey8WithTransparentGrey", PNG_COLOR_TYPE_GRAY, 8, false, true},
                      PngCase{"Grey16WithTransparentGrey", PNG_COLOR_TYPE_GRAY, 16, false, true},
                      PngCase{"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
                      PngCase{"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
                      PngCase{"Palette1", PNG_COLOR_TYPE_PALETTE, 1}, PngCase{"Palette2", PNG_COLOR_TYPE_PALETTE, 2},
                      PngCase{"Palette4", PNG_COLOR_TYPE_PALETTE, 4}, PngCase{"Palette8", PNG_COLOR_TYPE_PALETTE, 8},
                      PngCase{"Palette4WithAlphas", PNG_COLOR_TYPE_PALETTE, 4, false, true},
                      PngCase{"Palette8WithAlphas", PNG_COLOR_TYPE_PALETTE, 8, false, true},
                      PngCase{"Rgb8", PNG_COLOR_TYPE_RGB, 8}, PngCase{"Rgb16", PNG_COLOR_TYPE_RGB, 16},
                      PngCase{"Rgb8WithTransparentColour", PNG_COLOR_TYPE_RGB, 8, false, true},
                      PngCase{"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8}, PngCase{"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
                      PngCase{"InterlacedGrey2", PNG_COLOR_TYPE_GRAY, 2, true},
                      PngCase{"InterlacedGreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true},
                      PngCase{"InterlacedPalette4WithAlphas", PNG_COLOR_TYPE_PALETTE, 4, true, true},
                      PngCase{"InterlacedRgb8", PNG_COLOR_TYPE_RGB, 8, true},
                      PngCase{"InterlacedRgb16", PNG_COLOR_TYPE_RGB, 16, true},
                      PngCase{"InterlacedRgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, true}),
    [](const ::testing::TestParamInfo<PngCase>& info) { return test::CaseName(info.param.name); });

TEST(PngPictures, IgnoreGammaAndColourProfileChunks) {
    const PngPicture picture = MakeFixture({"Rgb8", PNG_COLOR_TYPE_RGB, 8}).picture;
    const std::vector<uint8_t> plain = EncodePng(picture);
    // The same file with a gamma of 1/4 and an sRGB chunk before its data.
    std::vector<uint8_t> marked(plain.begin(), plain.begin() + 33);
    const auto appendChunk = [&marked](const char* type, std::vector<uint8_t> data) {
        std::vector<uint8_t> chunk(8 + data.size() + 4);
        test::PutBigEndian(chunk.data(), uint32_t(data.size()));
        std::copy(type, type + 4, chunk.begin() + 4);
        std::copy(data.begin(), data.end(), chunk.begin() + 8);
        const uLong crc = crc32(crc32(0, nullptr, 0), chunk.data() + 4, uInt(data.size() + 4));
        test::PutBigEndian(chunk.data() + 8 + data.size(), uint32_t(crc));
        marked.insert(marked.end(), chunk.begin(), chunk.end());
    };
    appendChunk("gAMA", {0, 0, 0x61, 0xA8});
    appendChunk("sRGB", {0});
    marked.insert(marked.end(), plain.begin() + 33, plain.end());
    EXPECT_EQ(DecodePng(marked), DecodePng(plain));
}

std::string ErrorOf(const std::vector<uint8_t>& file) {
    try {
        DecodePng(file);
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

std::vector<uint8_t> SmallPng() { return EncodePng(MakeFixture({"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8}).picture); }

// The small PNG with its header declaring another size.
std::vector<uint8_t> PngDeclaring(uint32_t width, uint32_t height) {
    return test::WithPngChunkChanged(SmallPng(), "IHDR", [&](uint8_t* data) {
        test::PutBigEndian(data, width);
        test::PutBigEndian(data + 4, height);
    });
}

struct BrokenPngCase {
    std::string name;
    std::function<std::vector<uint8_t>()> file;
    std::string message;  // a part of the error's message
};

void PrintTo(const BrokenPngCase& c, std::ostream* os) { *os << c.name; }

class BrokenPngFiles : public ::testing::TestWithParam<BrokenPngCase> {};

// Sizes past the limit are refused before anything is allocated for them:
// the sanitizer run of the tests caps single allocations.
TEST_P(BrokenPngFiles, RaiseAnErrorNamingTheFault) {
    const std::string message = ErrorOf(GetParam().file());
    EXPECT_EQ(message.rfind("PNG error: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenPngFiles,
    ::testing::Values(
        BrokenPngCase{"Empty", [] { return std::vector<uint8_t>(); }, "ends early"},
        BrokenPngCase{"Text", [] { return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '!', '!', '!'}; }, "Not a PNG file"},
        BrokenPngCase{"CutInItsData",
                      [] {
                          std::vector<uint8_t> file = SmallPng();
                          file.resize(file.size() - 40);
                          return file;
                      },
                      "ends early"},
        BrokenPngCase{"WithoutItsEnd",
                      [] {
                          std::vector<uint8_t> file = SmallPng();
                          file.resize(file.size() - 12);
                          return file;
                      },
                      "ends early"},
        BrokenPngCase{"DamagedData",
                      [] {
                          std::vector<uint8_t> file = SmallPng();
                          for (size_t i = 60; i < 80; ++i) file[i] ^= 0x5A;
                          return file;
                      },
                      ""},
        BrokenPngCase{"JustOverTheLimit", [] { return PngDeclaring(16385, 16384); }, "16385 x 16384 pixels is too large"},
        BrokenPngCase{"65536x65536", [] { return PngDeclaring(65536, 65536); }, "too large"},
                // Refused by libpng's limits as it reads the header.
        BrokenPngCase{"OneRowLongerThanTheLimit", [] { return PngDeclaring(1u << 29, 1); }, "Invalid IHDR"},
        BrokenPngCase{"LargestSidesAPngHolds", [] { return PngDeclaring(0x7FFFFFFF, 0x7FFFFFFF); }, "Invalid IHDR"},
        BrokenPngCase{"ZeroWidth", [] { return PngDeclaring(0, 11); }, "Invalid IHDR"}),
    [](const ::testing::TestParamInfo<BrokenPngCase>& info) { return test::CaseName(info.param.name); });

}  // namespace
}  // namespace orvane
