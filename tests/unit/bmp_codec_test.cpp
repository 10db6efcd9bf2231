#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/bmp_file_builder.h"
#include "compose/composition.h"
#include "image/bmp_codec.h"
#include "base/error.h"

namespace orvane {
namespace {

using test::BmpFileBuilder;
using test::PaddedRows;

// Stores `value` as the pixel at (x, y) in the bitmap's own depth.
void SetPixelValue(Bitmap& bitmap, int x, int y, uint32_t value) {
    uint8_t* row = bitmap.Row(y);
    const int bits = bitmap.BitsPerPixel();
    if (bits < 8) {
        const int shift = 8 - bits - (x * bits) % 8;
        uint8_t& byte = row[x * bits / 8];
        const uint8_t mask = uint8_t(((1u << bits) - 1) << shift);
        byte = uint8_t((byte & ~mask) | ((value << shift) & mask));
        return;
    }
    for (int i = 0; i < bits / 8; ++i) row[x * bits / 8 + i] = uint8_t(value >> (8 * i));
}

// A bitmap whose pixels and palette entries all differ from their neighbours.
Bitmap Patterned(Bitmap bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            SetPixelValue(bitmap, x, y, uint32_t(x * 7919 + y * 104729 + 13) * 2654435761u);
    std::vector<PaletteEntry> palette = bitmap.Palette();
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = PaletteEntry{uint8_t(i * 3 + 1), uint8_t(i * 5 + 2), uint8_t(i * 11 + 3), 0};
    if (!palette.empty()) bitmap.SetPalette(palette);
    return bitmap;
}

std::vector<uint8_t> Row24(std::initializer_list<ColorRef> colors) {
    std::vector<uint8_t> row;
    for (ColorRef c : colors) row.insert(row.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    return row;
}

std::vector<uint8_t> RowBytes(const Bitmap& bitmap, int y, size_t count) {
    return std::vector<uint8_t>(bitmap.Row(y), bitmap.Row(y) + count);
}

// --- Round trips -----------------------------------------------------------

struct RoundTripCase {
    std::string name;
    std::function<Bitmap()> make;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class BmpRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BmpRoundTrip, GivesBackTheSamePixelsPaletteAndMasks) {
    const Bitmap original = Patterned(GetParam().make());
    const Bitmap decoded = DecodeBmp(EncodeBmp(original));
    EXPECT_EQ(decoded, original);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFileFormat, BmpRoundTrip,
    ::testing::Values(
        RoundTripCase{"Bits1", [] { return Bitmap(13, 3, PixelFormat::Bits1); }},
        RoundTripCase{"Bits4", [] { return Bitmap(5, 4, PixelFormat::Bits4); }},
        RoundTripCase{"Bits8", [] { return Bitmap(7, 3, PixelFormat::Bits8); }},
        RoundTripCase{"Bits15", [] { return Bitmap(3, 5, PixelFormat::Bits15); }},
        RoundTripCase{"Bits16", [] { return Bitmap(3, 2, PixelFormat::Bits16); }},
        RoundTripCase{"Bits24", [] { return Bitmap(5, 3, PixelFormat::Bits24); }},
        RoundTripCase{"Bits32", [] { return Bitmap(4, 3, PixelFormat::Bits32); }},
        RoundTripCase{"Custom16", [] { return Bitmap::WithMasks(3, 3, 16, {0x0F00, 0x00F0, 0x000F}); }},
        RoundTripCase{"Custom32",
                      [] { return Bitmap::WithMasks(2, 3, 32, {0x3FF00000, 0x000FFC00, 0x000003FF}); }}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(BmpRoundTrip, StoresDeviceBitmapsAsTheMatchingFileFormat) {
    const std::pair<int, PixelFormat> depths[] = {
        {15, PixelFormat::Bits15}, {16, PixelFormat::Bits16}, {24, PixelFormat::Bits24}, {32, PixelFormat::Bits32}};
    for (const auto& [deviceBits, fileFormat] : depths) {
        SCOPED_TRACE(deviceBits);
        const Bitmap device = Patterned(Bitmap(3, 2, PixelFormat::Device, deviceBits));
        const Bitmap decoded = DecodeBmp(EncodeBmp(device));
        EXPECT_EQ(decoded.Format(), fileFormat);
        EXPECT_EQ(decoded.Masks(), device.Masks());
        EXPECT_TRUE(std::ranges::equal(decoded.Pixels(), device.Pixels()));
    }
}

// --- Exact encoding --------------------------------------------------------

TEST(EncodeBmp, Writes24BitRowsBottomFirstWithZeroPadding) {
    Bitmap bitmap(3, 2, PixelFormat::Bits24);
    for (int y = 0; y < 2; ++y) {
        for (int i = 0; i < 9; ++i) bitmap.Row(y)[i] = uint8_t(0x10 * (y + 1) + i + 1);
        for (int i = 9; i < 12; ++i) bitmap.Row(y)[i] = 0xEE;  // stray padding must not be saved
    }
    const std::vector<uint8_t> expected{
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                  // file header
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,   // size .. compression
        24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // image size .. important
        0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0, 0, 0,  // bottom row
        0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0, 0, 0,  // top row
    };
    EXPECT_EQ(EncodeBmp(bitmap), expected);
}

TEST(EncodeBmp, Writes1BitFileWithFullColourTableAndZeroReservedBytes) {
    Bitmap bitmap(3, 2, PixelFormat::Bits1);
    bitmap.SetPalette({PaletteEntry{0x10, 0x20, 0x30, 0x77}});  // second entry missing: saved as zero
    bitmap.Row(0)[0] = 0b1010'0111;  // bits past the third pixel are saved as zero
    bitmap.Row(1)[0] = 0b0110'0000;
    bitmap.Row(1)[3] = 0xEE;
    const std::vector<uint8_t> expected{
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,                 // file header
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0,   // size .. compression
        8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // image size .. important
        0x10, 0x20, 0x30, 0, 0, 0, 0, 0,                               // colour table
        0b0110'0000, 0, 0, 0,                                          // bottom row
        0b1010'0000, 0, 0, 0,                                          // top row
    };
    EXPECT_EQ(EncodeBmp(bitmap), expected);
}

TEST(EncodeBmp, WritesMasksAfterTheHeaderOnlyForBitfieldFormats) {
    struct Case {
        Bitmap bitmap;
        uint32_t compression;
        std::vector<uint32_t> masks;
    };
    const Case cases[] = {
        {Bitmap(1, 1, PixelFormat::Bits15), 0, {}},
        {Bitmap(1, 1, PixelFormat::Bits16), 3, {0xF800, 0x07E0, 0x001F}},
        {Bitmap(1, 1, PixelFormat::Device, 15), 3, {0x7C00, 0x03E0, 0x001F}},
        {Bitmap::WithMasks(1, 1, 32, {0xFF, 0xFF00, 0xFF0000}), 3, {0xFF, 0xFF00, 0xFF0000}},
        {Bitmap(1, 1, PixelFormat::Device, 32), 0, {}},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n];
        const std::vector<uint8_t> file = EncodeBmp(c.bitmap);
        EXPECT_EQ(file[28], c.bitmap.BitsPerPixel());
        EXPECT_EQ(file[30], c.compression);
        EXPECT_EQ(file[10], 54 + 4 * c.masks.size());
        ASSERT_GE(file.size(), 54 + 4 * c.masks.size());
        for (size_t i = 0; i < c.masks.size(); ++i) {
            const uint8_t* field = file.data() + 54 + 4 * i;
            const uint32_t mask = field[0] | field[1] << 8 | field[2] << 16 | uint32_t(field[3]) << 24;
            EXPECT_EQ(mask, c.masks[i]);
        }
    }
}

TEST(EncodeBmp, RefusesAnEmptyBitmap) {
    EXPECT_THROW(EncodeBmp(Bitmap()), Error);
    EXPECT_THROW(EncodeBmp(Bitmap(0, 4, PixelFormat::Bits24)), Error);
    EXPECT_THROW(EncodeBmp(Bitmap(4, 0, PixelFormat::Bits8)), Error);
}

// --- Decoding --------------------------------------------------------------

TEST(DecodeBmp, ReadsTopDownAndBottomUpFilesAsTheSameBitmap) {
    const std::vector<uint8_t> top = Row24({MakeColor(1, 2, 3), MakeColor(4, 5, 6), MakeColor(7, 8, 9)});
    const std::vector<uint8_t> bottom = Row24({MakeColor(10, 11, 12), MakeColor(13, 14, 15), MakeColor(16, 17, 18)});
    const BmpFileBuilder bottomUp = BmpFileBuilder().Size(3, 2).Pixels(PaddedRows({bottom, top}));
    const BmpFileBuilder topDown = BmpFileBuilder().Size(3, -2).Pixels(PaddedRows({top, bottom}));

    const Bitmap fromBottomUp = DecodeBmp(bottomUp.Build());
    const Bitmap fromTopDown = DecodeBmp(topDown.Build());
    EXPECT_EQ(fromBottomUp, fromTopDown);
    EXPECT_EQ(fromTopDown.Format(), PixelFormat::Bits24);
    EXPECT_EQ(fromTopDown.PixelColor(0, 0), MakeColor(1, 2, 3));
    EXPECT_EQ(fromTopDown.PixelColor(2, 1), MakeColor(16, 17, 18));
}

TEST(DecodeBmp, KeepsPaddingBitsAndBytesOfTheFileOutOfTheBitmap) {
    const BmpFileBuilder file = BmpFileBuilder()
                                    .Size(3, 1)
                                    .BitCount(1)
                                    .Palette({{0, 0, 0, 0}, {255, 255, 255, 0}})
                                    .Pixels({0b1011'1111, 0xFF, 0xFF, 0xFF});
    Bitmap expected(3, 1, PixelFormat::Bits1);
    expected.SetPalette(file.palette);
    expected.Row(0)[0] = 0b1010'0000;
    EXPECT_EQ(DecodeBmp(file.Build()), expected);
}

TEST(DecodeBmp, ReadsCoreHeaderWithThreeBytePaletteEntries) {
    std::vector<PaletteEntry> palette(16);
    palette[1] = {0x10, 0x20, 0x30, 0};
    palette[15] = {0xA0, 0xB0, 0xC0, 0};
    const BmpFileBuilder file = BmpFileBuilder()
                                    .InfoSize(12)
                                    .Size(3, 2)
                                    .BitCount(4)
                                    .Palette(palette)
                                    .Pixels(PaddedRows({{0x00, 0x10}, {0x1F, 0x00}}));
    const Bitmap bitmap = DecodeBmp(file.Build());
    EXPECT_EQ(bitmap.Format(), PixelFormat::Bits4);
    EXPECT_EQ(bitmap.Palette(), palette);
    EXPECT_EQ(bitmap.PixelColor(0, 0), MakeColor(0x30, 0x20, 0x10));
    EXPECT_EQ(bitmap.PixelColor(1, 0), MakeColor(0xC0, 0xB0, 0xA0));
    EXPECT_EQ(bitmap.PixelColor(2, 1), MakeColor(0x30, 0x20, 0x10));
    EXPECT_EQ(bitmap.PixelColor(0, 1), 0u);
}

TEST(DecodeBmp, ReadsCoreHeader24BitFile) {
    const BmpFileBuilder file = BmpFileBuilder().InfoSize(12).Size(2, 1).Pixels(
        PaddedRows({Row24({MakeColor(1, 2, 3), MakeColor(200, 100, 50)})}));
    const Bitmap bitmap = DecodeBmp(file.Build());
    EXPECT_EQ(bitmap.Format(), PixelFormat::Bits24);
    EXPECT_EQ(bitmap.PixelColor(1, 0), MakeColor(200, 100, 50));
}

TEST(DecodeBmp, ReadsCoreHeaderSizesAsUnsigned) {
    // 1 bit a pixel keeps the file small: 625 pixels are 80 bytes a row.
    const int rows = 40000;
    std::vector<uint8_t> pixels(size_t(rows) * 80);
    pixels[0] = 0x80;  // the first pixel of the bottom row: the second colour
    const Bitmap bitmap = DecodeBmp(BmpFileBuilder()
                                        .InfoSize(12)
                                        .Size(625, rows)
                                        .BitCount(1)
                                        .Palette({{0, 0, 0, 0}, {255, 0, 0, 0}})
                                        .Pixels(pixels)
                                        .Build());
    EXPECT_EQ(bitmap.Height(), rows);
    EXPECT_EQ(bitmap.PixelColor(0, rows - 1), MakeColor(0, 0, 255));
    EXPECT_EQ(bitmap.PixelColor(0, 0), 0u);
}

TEST(DecodeBmp, KeepsAShortPaletteShortAndReadsIndexesPastItAsBlack) {
    const BmpFileBuilder file = BmpFileBuilder()
                                    .Size(2, 1)
                                    .BitCount(8)
                                    .ColorsUsed(2)
                                    .Palette({{1, 2, 3, 0}, {4, 5, 6, 0}})
                                    .Pixels(PaddedRows({{1, 200}}));
    const Bitmap bitmap = DecodeBmp(file.Build());
    EXPECT_EQ(bitmap.Palette().size(), 2u);
    EXPECT_EQ(bitmap.PixelColor(0, 0), MakeColor(6, 5, 4));
    EXPECT_EQ(bitmap.PixelColor(1, 0), 0u);
}

TEST(DecodeBmp, ReadsPixelsFromTheDataOffsetEvenWhenAGapPrecedesThem) {
    const BmpFileBuilder file =
        BmpFileBuilder().Pixels({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 3, 2, 1, 0}).PixelOffset(14 + 40 + 6);
    EXPECT_EQ(DecodeBmp(file.Build()).PixelColor(0, 0), MakeColor(1, 2, 3));
}

struct MaskCase {
    std::string name;
    uint32_t infoSize;
    uint32_t compression;
    uint16_t bitCount;
    std::vector<uint32_t> masks;
    std::vector<uint8_t> pixel;
    PixelFormat format;
    ColorRef color;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    const char* const formats[] = {"Bits1",  "Bits4",  "Bits8",  "Bits15", "Bits16",
                                   "Bits24", "Bits32", "Custom", "Device"};
    *os << c.name << ": " << c.infoSize << "-byte header, compression " << c.compression << ", " << c.bitCount
        << " bits, masks {" << std::hex;
    for (size_t i = 0; i < c.masks.size(); ++i) *os << (i ? ", " : "") << "0x" << c.masks[i];
    *os << "}, pixel {";
    for (size_t i = 0; i < c.pixel.size(); ++i) *os << (i ? ", " : "") << "0x" << int(c.pixel[i]);
    *os << "} -> " << formats[int(c.format)] << ", colour 0x" << c.color << std::dec;
}

class BmpColourMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(BmpColourMasks, PickTheFormatAndColours) {
    const MaskCase& c = GetParam();
    const BmpFileBuilder file = BmpFileBuilder()
                                    .InfoSize(c.infoSize)
                                    .BitCount(c.bitCount)
                                    .Compression(c.compression)
                                    .Masks(c.masks)
                                    .Pixels(PaddedRows({c.pixel}));
    const Bitmap bitmap = DecodeBmp(file.Build());
    EXPECT_EQ(bitmap.Format(), c.format);
    EXPECT_EQ(bitmap.BitsPerPixel(), c.bitCount);
    if (c.format == PixelFormat::Custom) {
        EXPECT_EQ(bitmap.Masks(), (ColorMasks{c.masks[0], c.masks[1], c.masks[2]}));
    }
    EXPECT_EQ(bitmap.PixelColor(0, 0), c.color);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BmpColourMasks,
    ::testing::Values(
        MaskCase{"Standard565After40ByteHeader", 40, 3, 16, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8},
                 PixelFormat::Bits16, MakeColor(255, 0, 0)},
        MaskCase{"Standard555Inside56ByteHeader", 56, 3, 16, {0x7C00, 0x03E0, 0x001F, 0}, {0xE0, 0x03},
                 PixelFormat::Bits15, MakeColor(0, 255, 0)},
        MaskCase{"Standard888Inside108ByteHeader", 108, 3, 32, {0xFF0000, 0xFF00, 0xFF, 0}, {0x33, 0x22, 0x11, 0},
                 PixelFormat::Bits32, MakeColor(0x11, 0x22, 0x33)},
        MaskCase{"Custom444After40ByteHeader", 40, 3, 16, {0x0F00, 0x00F0, 0x000F}, {0x5A, 0x0F},
                 PixelFormat::Custom, MakeColor(0xFF, 0x55, 0xAA)},
        MaskCase{"CustomWithAlphaInside124ByteHeader", 124, 6, 32, {0xFF000000, 0xFF0000, 0xFF00, 0xFF},
                 {0x80, 0x33, 0x22, 0x11}, PixelFormat::Custom, MakeColor(0x11, 0x22, 0x33)},
        MaskCase{"AlphaBitfieldsAfter40ByteHeader", 40, 6, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000},
                 {0x11, 0x22, 0x33, 0x80}, PixelFormat::Custom, MakeColor(0x11, 0x22, 0x33)},
        MaskCase{"Custom101010Inside52ByteHeader", 52, 3, 32, {0x3FF00000, 0x000FFC00, 0x000003FF},
                 {0x01, 0x00, 0xF8, 0x3F}, PixelFormat::Custom, MakeColor(0xFF, 0x80, 0x00)},
        MaskCase{"Rgb16IsFiveFiveFive", 40, 0, 16, {}, {0x1F, 0x00}, PixelFormat::Bits15, MakeColor(0, 0, 255)},
        MaskCase{"Rgb32IgnoresMasksInsideTheHeader", 108, 0, 32, {0xFF, 0xFF00, 0xFF0000, 0},
                 {0x33, 0x22, 0x11, 0}, PixelFormat::Bits32, MakeColor(0x11, 0x22, 0x33)}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// Masks say which bits hold the colour: the fourth byte of a 32-bit file
// with the standard masks (alpha, from many editors) is none of them, and
// must not reach a resampled wallpaper, whereas a plain 32-bit file keeps it.
TEST(DecodeBmp, DropsTheFourthByteOfA32BitFileWithStandardMasks) {
    const auto file = [](uint32_t compression, uint8_t fourth) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {uint8_t(10 * i), 0x22, 0x33, uint8_t(fourth + i)});
        return BmpFileBuilder()
            .InfoSize(40)
            .Size(2, 2)
            .BitCount(32)
            .Compression(compression)
            .Masks(compression == 3 ? std::vector<uint32_t>{0xFF0000, 0xFF00, 0xFF} : std::vector<uint32_t>{})
            .Pixels(pixels)
            .Build();
    };
    const Bitmap masked = DecodeBmp(file(3, 0x80));
    EXPECT_EQ(masked.Format(), PixelFormat::Bits32);
    EXPECT_EQ(RowBytes(masked, 1, 8), (std::vector<uint8_t>{0, 0x22, 0x33, 0, 10, 0x22, 0x33, 0}));
    EXPECT_EQ(RowBytes(DecodeBmp(file(0, 0x80)), 1, 8),
              (std::vector<uint8_t>{0, 0x22, 0x33, 0x80, 10, 0x22, 0x33, 0x81}));

    CompositionRequest request;
    request.screenWidth = 5;
    request.screenHeight = 5;
    request.autoMode = false;
    request.highQuality = true;
    request.drawPreview = false;
    const Composition opaque = ComposeWallpaper(DecodeBmp(file(3, 0xFF)), request);
    const Composition clear = ComposeWallpaper(DecodeBmp(file(3, 0x00)), request);
    EXPECT_EQ(opaque.wallpaper.Width(), 5);
    EXPECT_EQ(EncodeBmp(opaque.wallpaper), EncodeBmp(clear.wallpaper));
}

TEST(DecodeBmp, ReadsRle8RunsLiteralsAndDeltas) {
    const std::vector<uint8_t> data{
        2, 5,              // two pixels of 5
        0, 2, 1, 1,        // delta: one right, one row up
        1, 6,              // one pixel of 6
        0, 0,              // end of line
        0, 3, 7, 8, 9, 0,  // three literal pixels and a padding byte
        0, 1,              // end of bitmap
    };
    const BmpFileBuilder file =
        BmpFileBuilder().Size(4, 3).BitCount(8).Compression(1).Palette(std::vector<PaletteEntry>(256)).Pixels(data);
    const Bitmap bitmap = DecodeBmp(file.Build());
    EXPECT_EQ(RowBytes(bitmap, 0, 4), (std::vector<uint8_t>{7, 8, 9, 0}));
    EXPECT_EQ(RowBytes(bitmap, 1, 4), (std::vector<uint8_t>{0, 0, 0, 6}));
    EXPECT_EQ(RowBytes(bitmap, 2, 4), (std::vector<uint8_t>{5, 5, 0, 0}));
}

TEST(DecodeBmp, ReadsRle4AlternatingRunsAndOddLiterals) {
    const std::vector<uint8_t> data{
        5, 0x12,                    // five pixels: 1 2 1 2 1
        0, 0,                       // end of line
        0, 2, 1, 0,                 // delta: one right
        0, 5, 0x34, 0x56, 0x70, 0,  // five literal pixels and a padding byte
        0, 1,                       // end of bitmap
    };
    const BmpFileBuilder file =
        BmpFileBuilder().Size(6, 2).BitCount(4).Compression(2).Palette(std::vector<PaletteEntry>(16)).Pixels(data);
    const Bitmap bitmap = DecodeBmp(file.Build());
    EXPECT_EQ(RowBytes(bitmap, 0, 3), (std::vector<uint8_t>{0x03, 0x45, 0x67}));
    EXPECT_EQ(RowBytes(bitmap, 1, 3), (std::vector<uint8_t>{0x12, 0x12, 0x10}));
}

TEST(DecodeBmp, LeavesPixelsAtIndexZeroWhenRleDataEndsWithoutEndMark) {
    const BmpFileBuilder file = BmpFileBuilder()
                                    .Size(2, 2)
                                    .BitCount(8)
                                    .Compression(1)
                                    .ColorsUsed(2)
                                    .Palette({{0, 0, 0, 0}, {9, 9, 9, 0}})
                                    .Pixels({2, 1});
    const Bitmap bitmap = DecodeBmp(file.Build());
    EXPECT_EQ(RowBytes(bitmap, 1, 2), (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(RowBytes(bitmap, 0, 2), (std::vector<uint8_t>{0, 0}));
}

// --- Hostile files ---------------------------------------------------------

BmpFileBuilder Valid24Bit() { return BmpFileBuilder().Size(2, 2).Pixels(std::vector<uint8_t>(16)); }

BmpFileBuilder Valid8Bit() {
    return BmpFileBuilder().Size(2, 1).BitCount(8).Palette(std::vector<PaletteEntry>(256)).Pixels({0, 0, 0, 0});
}

BmpFileBuilder Rle8(std::vector<uint8_t> data) {
    return BmpFileBuilder()
        .Size(2, 2)
        .BitCount(8)
        .Compression(1)
        .Palette(std::vector<PaletteEntry>(256))
        .Pixels(std::move(data));
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> With(BmpFileBuilder file, const std::function<void(BmpFileBuilder&)>& change) {
    change(file);
    return file.Build();
}

struct HostileCase {
    std::string name;
    std::vector<uint8_t> file;
    std::string message;  // part of the expected error message
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name << ": " << c.file.size() << "-byte file, error with " << ::testing::PrintToString(c.message);
}

class HostileBmp : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileBmp, RaisesErrorWithAMessage) {
    const HostileCase& c = GetParam();
    try {
        DecodeBmp(c.file);
        FAIL() << "decoded without an error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

std::vector<HostileCase> HostileCases() {
    const std::vector<uint8_t> valid = Valid24Bit().Build();
    std::vector<uint8_t> wrongMagic = valid;
    wrongMagic[1] = 'A';
    return {
        {"Empty", {}, "Not a BMP file"},
        {"MagicOnly", {'B', 'M'}, "truncated"},
        {"WrongMagic", wrongMagic, "Not a BMP file"},
        {"FileHeaderOnly", Cut(valid, 14), "truncated"},
        {"TruncatedInfoHeader", Cut(valid, 30), "truncated"},
        {"UnknownHeaderSize", With(Valid24Bit(), [](auto& f) { f.infoSize = 64; }), "header size"},
        {"ZeroWidth", With(Valid24Bit(), [](auto& f) { f.width = 0; }), "must be positive"},
        {"NegativeWidth", With(Valid24Bit(), [](auto& f) { f.width = -2; }), "must be positive"},
        {"ZeroHeight", With(Valid24Bit(), [](auto& f) { f.height = 0; }), "must be positive"},
        {"SmallestIntHeight", With(Valid24Bit(), [](auto& f) { f.height = INT_MIN; }), "must be positive"},
        {"CoreHeaderZeroHeight", With(Valid24Bit(), [](auto& f) { f.infoSize = 12; f.height = 0; }),
         "must be positive"},
        {"HugeSizeInTinyFile", With(Valid24Bit(), [](auto& f) { f.width = 70000; f.height = 70000; }),
         "too large"},
        {"LargestSizeInTinyFile", With(Valid24Bit(), [](auto& f) { f.width = 16384; f.height = -16384; }),
         "truncated"},
        {"PixelOffsetPastTheEnd", With(Valid24Bit(), [](auto& f) { f.pixelOffset = 1000; }), "offset"},
        {"PixelOffsetInsideTheHeader", With(Valid24Bit(), [](auto& f) { f.pixelOffset = 20; }), "offset"},
        {"PixelDataOneByteShort", With(Valid24Bit(), [](auto& f) { f.pixels.pop_back(); }), "truncated"},
        {"PaletteOf300ColoursAt8Bits",
         With(Valid8Bit(), [](auto& f) { f.palette.resize(300); f.colorsUsed = 300; }), "300 colours"},
        {"PaletteLongerThanTheFile",
         With(Valid8Bit(), [](auto& f) { f.palette.resize(2); f.colorsUsed = 16; }), "palette"},
        {"CorePaletteLongerThanTheFile",
         With(Valid8Bit(), [](auto& f) { f.infoSize = 12; f.palette.resize(16); }), "palette"},
        {"UnsupportedDepth", With(Valid8Bit(), [](auto& f) { f.bitCount = 2; }), "depth"},
        {"OverlappingMasks",
         With(Valid24Bit(), [](auto& f) { f.bitCount = 16; f.compression = 3; f.masks = {0xF800, 0x0FE0, 0x001F}; }),
         "overlap"},
        {"ZeroMask",
         With(Valid24Bit(), [](auto& f) { f.bitCount = 32; f.compression = 3; f.masks = {0xFF0000, 0, 0xFF}; }),
         "zero"},
        {"MaskWithAGap",
         With(Valid24Bit(), [](auto& f) { f.bitCount = 16; f.compression = 3; f.masks = {0xF000, 0x0A00, 0x001F}; }),
         "single run"},
        {"MaskWiderThan16Bits",
         With(Valid24Bit(), [](auto& f) { f.bitCount = 16; f.compression = 3; f.masks = {0xFF0000, 0xFF00, 0xFF}; }),
         "16 bits"},
        {"MasksMissing",
         With(Valid24Bit(), [](auto& f) { f.bitCount = 16; f.compression = 3; f.pixels.clear(); f.pixelOffset = 54; }),
         "truncated"},
        {"MasksAt24Bits", With(Valid24Bit(), [](auto& f) { f.compression = 3; f.masks = {0xFF0000, 0xFF00, 0xFF}; }),
         "16 or 32"},
        {"JpegCompression", With(Valid24Bit(), [](auto& f) { f.compression = 4; }), "not supported"},
        {"PngCompression", With(Valid24Bit(), [](auto& f) { f.compression = 5; }), "not supported"},
        {"UnknownCompression", With(Valid24Bit(), [](auto& f) { f.compression = 7; }), "compression 7"},
        {"Rle8At4Bits", With(Rle8({0, 1}), [](auto& f) { f.bitCount = 4; f.palette.resize(16); }), "depth"},
        {"RleTopDown", With(Rle8({0, 1}), [](auto& f) { f.height = -2; }), "top row first"},
        {"RleLiteralTruncated", Rle8({0, 3, 1}).Build(), "truncated"},
        {"RleDeltaTruncated", Rle8({0, 2, 1}).Build(), "truncated"},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, HostileBmp, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// Some encoders pad each row's runs to a multiple of four pixels; the
// system's decoder drops what lies past the row or the image, and so do we.
TEST(BmpRle, DropsPixelsPastTheRowOrTheImage) {
    const Bitmap run = DecodeBmp(Rle8({3, 1, 0, 0, 2, 2, 0, 1}).Build());
    EXPECT_EQ(RowBytes(run, 1, 2), (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(RowBytes(run, 0, 2), (std::vector<uint8_t>{2, 2}));
    const Bitmap literal = DecodeBmp(Rle8({0, 3, 4, 5, 6, 0, 0, 1}).Build());
    EXPECT_EQ(RowBytes(literal, 1, 2), (std::vector<uint8_t>{4, 5}));
    const Bitmap pastTheEnd = DecodeBmp(Rle8({2, 1, 0, 0, 2, 1, 0, 0, 1, 1, 0, 2, 0, 255, 1, 1}).Build());
    EXPECT_EQ(RowBytes(pastTheEnd, 0, 2), (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(RowBytes(pastTheEnd, 1, 2), (std::vector<uint8_t>{1, 1}));
}

}  // namespace
}  // namespace orvane
