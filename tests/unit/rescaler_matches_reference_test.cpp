// The rescaler replays each line's walk from a plan, fuses the two passes
// and splits the rows over threads; every byte must still be the one the
// straightforward walk gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "compose/rescaler/rescaler.h"
#include "support/reference_rescaler.h"

namespace orvane {
namespace {

std::vector<uint8_t> Noise(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    // Extremes more often than chance, where truncation and the low 8 bits
    // of the result are most likely to go wrong.
    for (uint8_t& byte : bytes) {
        const uint32_t r = random();
        byte = (r & 7) == 0 ? 255 : (r & 7) == 1 ? 0 : uint8_t(r >> 8);
    }
    return bytes;
}

Bitmap NoisePicture(int width, int height, PixelFormat format, uint32_t seed) {
    Bitmap picture(width, height, format);
    const size_t rowBytes = size_t(width) * (format == PixelFormat::Bits32 ? 4 : 3);
    const std::vector<uint8_t> bytes = Noise(rowBytes * size_t(height), seed);
    for (int y = 0; y < height; ++y)
        std::copy_n(bytes.begin() + std::ptrdiff_t(rowBytes * size_t(y)), rowBytes, picture.Row(y));
    return picture;
}

TEST(RescalerMatchesReference, EveryLineLengthUpToFortyIntoEveryOtherForOneThreeAndFourBytePixels) {
    for (int k : {1, 3, 4}) {
        for (int n = 1; n <= 40; ++n) {
            std::vector<uint8_t> source = Noise(size_t(n + 1) * size_t(k), uint32_t(n * 100 + k));
            std::copy_n(source.end() - 2 * k, k, source.end() - k);  // the copy of the last pixel
            for (int m = 1; m <= 40; ++m) {
                std::vector<uint8_t> expected(size_t(m) * size_t(k), 0xAB);
                std::vector<uint8_t> actual(expected.size(), 0xCD);
                reference::ResampleLine(source.data(), n, expected.data(), m, k);
                ResampleLine(source.data(), n, actual.data(), m, k);
                ASSERT_EQ(actual, expected) << n << " into " << m << ", " << k << " bytes per pixel";
            }
        }
    }
}

struct SizeCase {
    const char* name;
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

const SizeCase kSizeCases[] = {
    {"shrinking both ways", 37, 29, 11, 7},
    {"shrinking slightly", 101, 57, 100, 56},
    {"shrinking a lot, more rows to a target row than a chunk holds", 300, 200, 7, 3},
    {"enlarging both ways", 7, 5, 23, 19},
    {"enlarging a lot", 3, 2, 40, 31},
    {"narrowing while growing taller", 40, 10, 13, 33},
    {"widening while growing shorter", 9, 40, 31, 6},
    {"one column into a block", 1, 17, 5, 3},
    {"one row into a block", 17, 1, 3, 5},
    {"one pixel into a block", 1, 1, 7, 9},
    {"a block into one pixel", 5, 9, 1, 1},
    {"one column taller", 1, 40, 1, 7},
    {"one row wider", 40, 1, 9, 1},
    {"the same width", 33, 20, 33, 7},
    {"the same height", 33, 20, 13, 20},
    {"odd widths on both sides", 45, 31, 27, 44},
};

TEST(RescalerMatchesReference, BitmapsOfEveryShapeIn24And32BitsOnAnyNumberOfThreads) {
    uint32_t seed = 1;
    for (const SizeCase& c : kSizeCases) {
        for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits32}) {
            SCOPED_TRACE(std::string(c.name) + (format == PixelFormat::Bits32 ? ", 32-bit" : ", 24-bit"));
            const Bitmap picture = NoisePicture(c.sourceWidth, c.sourceHeight, format, seed++);
            Bitmap referenceSource = picture;
            Bitmap expected(c.targetWidth, c.targetHeight, format);
            reference::ResampleBitmap(referenceSource, expected);
            // A target of another format is replaced; one of the source's
            // format is written in place, its old bytes padding included
            // gone.
            for (int threads : {1, 2, 3, 4, 16}) {
                for (bool sameFormat : {false, true}) {
                    Bitmap source = picture;
                    const PixelFormat other = format == PixelFormat::Bits24 ? PixelFormat::Bits32 : PixelFormat::Bits24;
                    Bitmap target(c.targetWidth, c.targetHeight, sameFormat ? format : other);
                    for (int y = 0; y < target.Height(); ++y) std::fill_n(target.Row(y), target.Stride(), uint8_t(0xAB));
                    ResampleBitmap(source, target, threads);
                    EXPECT_TRUE(target == expected) << threads << " threads" << (sameFormat ? ", in place" : "");
                }
            }
            Bitmap both(c.targetWidth, c.targetHeight, format);
            Bitmap referenceBoth(c.targetWidth, c.targetHeight, format);
            ResampleBothAxes(picture, both);
            reference::ResampleBothAxes(picture, referenceBoth);
            EXPECT_TRUE(both == referenceBoth) << "both axes";
        }
    }
}

TEST(RescalerMatchesReference, SingleAxisPassesOfNoisePictures) {
    const Bitmap picture = NoisePicture(53, 41, PixelFormat::Bits24, 99);
    for (int length : {1, 2, 17, 52, 53, 54, 129}) {
        SCOPED_TRACE("length " + std::to_string(length));
        Bitmap rows(length, 41, PixelFormat::Bits24), referenceRows(length, 41, PixelFormat::Bits24);
        ResampleRows(picture, rows);
        reference::ResampleRows(picture, referenceRows);
        EXPECT_TRUE(rows == referenceRows) << "rows";
        Bitmap columns(53, length, PixelFormat::Bits24), referenceColumns(53, length, PixelFormat::Bits24);
        ResampleColumns(picture, columns);
        reference::ResampleColumns(picture, referenceColumns);
        EXPECT_TRUE(columns == referenceColumns) << "columns";
    }
}

TEST(RescalerMatchesReference, PalettePicturesConvertedTo32BitsFirst) {
    Bitmap picture(61, 23, PixelFormat::Bits8);
    std::vector<PaletteEntry> palette(256);
    const std::vector<uint8_t> colours = Noise(256 * 3, 5);
    for (size_t i = 0; i < 256; ++i) palette[i] = {colours[3 * i], colours[3 * i + 1], colours[3 * i + 2], 0};
    picture.SetPalette(palette);
    const std::vector<uint8_t> indexes = Noise(size_t(61) * 23, 6);
    for (int y = 0; y < 23; ++y) std::copy_n(indexes.begin() + y * 61, 61, picture.Row(y));
    Bitmap referenceSource = picture;
    Bitmap expected(20, 30, PixelFormat::Bits24);
    reference::ResampleBitmap(referenceSource, expected);
    Bitmap source = picture;
    Bitmap target(20, 30, PixelFormat::Bits24);
    ResampleBitmap(source, target);
    EXPECT_TRUE(target == expected);
    EXPECT_TRUE(source == referenceSource);
}

TEST(RescalerMatchesReference, TheNumberOfThreadsNeverChangesABitmap) {
    const Bitmap picture = NoisePicture(257, 203, PixelFormat::Bits24, 11);
    for (auto [width, height] : {std::pair{100, 77}, std::pair{600, 500}, std::pair{257, 90}, std::pair{90, 203}}) {
        Bitmap first = picture;
        Bitmap expected(width, height, PixelFormat::Bits24);
        ResampleBitmap(first, expected, 1);
        for (int threads : {2, 3, 4, 7, 16, 64}) {
            Bitmap source = picture;
            Bitmap target(width, height, PixelFormat::Bits24);
            ResampleBitmap(source, target, threads);
            EXPECT_TRUE(target == expected) << width << " x " << height << " on " << threads << " threads";
        }
    }
}

#if defined(__i386__) || defined(__x86_64__)
uint16_t ControlWord() {
    uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

void SetControlWord(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word) : "memory"); }

// Threads that Windows starts itself run the x87 unit at 53-bit precision;
// the caller and every thread the rescaler starts must still compute in
// 64-bit precision.
TEST(RescalerMatchesReference, GivesTheSameBytesOnEveryThreadWhenTheCallerRunsAtDoublePrecision) {
    const Bitmap picture = NoisePicture(700, 500, PixelFormat::Bits24, 21);
    Bitmap referenceSource = picture;
    Bitmap expected(259, 443, PixelFormat::Bits24);
    reference::ResampleBitmap(referenceSource, expected);

    const uint16_t saved = ControlWord();
    const uint16_t doublePrecision = uint16_t((saved & ~0x0300) | 0x0200);
    SetControlWord(doublePrecision);
    Bitmap results[2] = {Bitmap(259, 443, PixelFormat::Bits24), Bitmap(259, 443, PixelFormat::Bits24)};
    for (int threads : {1, 3}) {
        Bitmap source = picture;
        ResampleBitmap(source, results[threads == 1 ? 0 : 1], threads);
    }
    const uint16_t after = ControlWord();
    SetControlWord(saved);
    EXPECT_EQ(after, doublePrecision);
    EXPECT_TRUE(results[0] == expected) << "one thread";
    EXPECT_TRUE(results[1] == expected) << "three threads";
}
#endif

}  // namespace
}  // namespace orvane
