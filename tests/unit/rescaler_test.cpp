#include "compose/rescaler/rescaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/worker_threads.h"

namespace orvane {
namespace {

using Line = std::vector<uint8_t>;

// One channel of a line before and after rescaling; the target length is
// the length of `expected`.
struct LineExample {
    Line source;
    Line expected;
};

const std::vector<LineExample> kLineExamples = {
    {{0, 100, 200}, {100}},
    {{0, 100, 200}, {33, 166}},
    {{0, 100, 200}, {0, 66, 133, 200}},
    {{0, 100, 200}, {0, 33, 100, 166, 200}},
    {{0, 100, 200}, {0, 0, 100, 100, 200, 200}},
    {{0, 255}, {0, 127, 255}},
    {{24, 24, 24}, {23, 23, 23, 23, 23, 23, 23}},
    {{254, 254, 254}, {254, 253, 254, 253, 254}},
};

std::string Describe(const Line& line) {
    std::string text;
    for (uint8_t value : line) text += (text.empty() ? "" : ", ") + std::to_string(value);
    return text;
}

std::string Describe(const LineExample& example) {
    return Describe(example.source) + " into " + std::to_string(example.expected.size()) + " pixels";
}

int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Bits32 ? 4 : 3; }

// The line with every value repeated over `k` bytes.
Line SpreadOverChannels(const Line& values, int k) {
    Line bytes;
    for (uint8_t value : values) bytes.insert(bytes.end(), size_t(k), value);
    return bytes;
}

// Rescales the spread line, followed by the copy of its last pixel that
// ResampleLine reads.
Line ResampleSpreadLine(const Line& values, int m, int k) {
    Line withCopy = values;
    withCopy.push_back(values.back());
    const Line source = SpreadOverChannels(withCopy, k);
    Line target(size_t(m) * size_t(k), 0xAB);
    ResampleLine(source.data(), int(values.size()), target.data(), m, k);
    return target;
}

// Pixel x, y of `bitmap` with `value` in every byte.
void SetGrey(Bitmap& bitmap, int x, int y, uint8_t value) {
    const int k = BytesPerPixel(bitmap.Format());
    for (int c = 0; c < k; ++c) bitmap.Row(y)[x * k + c] = value;
}

// A one-row bitmap (`vertical` false) or one-column bitmap holding `values`.
Bitmap LineBitmap(const Line& values, PixelFormat format, bool vertical) {
    const int n = int(values.size());
    Bitmap bitmap(vertical ? 1 : n, vertical ? n : 1, format);
    for (int i = 0; i < n; ++i) SetGrey(bitmap, vertical ? 0 : i, vertical ? i : 0, values[size_t(i)]);
    return bitmap;
}

// Every byte of every pixel of a one-row or one-column bitmap, as written
// by a line of `expected` values.
void ExpectLineBitmap(const Bitmap& bitmap, PixelFormat format, const Line& expected) {
    ASSERT_EQ(bitmap.Format(), format);
    const int k = BytesPerPixel(format);
    const bool vertical = bitmap.Width() == 1 && expected.size() > 1;
    ASSERT_EQ(vertical ? bitmap.Height() : bitmap.Width(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const uint8_t* pixel = vertical ? bitmap.Row(int(i)) : bitmap.Row(0) + i * size_t(k);
        for (int c = 0; c < k; ++c) EXPECT_EQ(pixel[c], expected[i]) << "pixel " << i << ", byte " << c;
    }
}

Bitmap GreyBitmap(int width, int height, const std::vector<Line>& rows) {
    Bitmap bitmap(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetGrey(bitmap, x, y, rows[size_t(y)][size_t(x)]);
    return bitmap;
}

std::string DescribePixels(const Bitmap& bitmap) {
    std::string text = std::to_string(bitmap.Width()) + " x " + std::to_string(bitmap.Height()) + ", " +
                       std::to_string(bitmap.BitsPerPixel()) + "-bit:";
    for (int y = 0; y < bitmap.Height(); ++y)
        text += " [" + Describe(Line(bitmap.Row(y), bitmap.Row(y) + bitmap.Stride())) + "]";
    return text;
}

void ExpectSameBitmap(const Bitmap& actual, const Bitmap& expected) {
    EXPECT_TRUE(actual == expected) << DescribePixels(actual) << "\nexpected " << DescribePixels(expected);
}

void FillWith(Bitmap& bitmap, uint8_t value) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (size_t i = 0; i < bitmap.Stride(); ++i) bitmap.Row(y)[i] = value;
}

TEST(ResampleLineTest, ReproducesTheWorkedExamplesInEveryChannelOfOneThreeAndFourBytePixels) {
    for (int k : {1, 3, 4}) {
        for (const LineExample& example : kLineExamples) {
            SCOPED_TRACE(Describe(example) + ", " + std::to_string(k) + " bytes per pixel");
            const int m = int(example.expected.size());
            EXPECT_EQ(ResampleSpreadLine(example.source, m, k), SpreadOverChannels(example.expected, k));
        }
    }
}

// Lines whose bytes differ when the step is taken as N / M instead of the
// reciprocal of M / N: the two round differently in the last bit.
TEST(ResampleLineTest, StepsByTheReciprocalOfTheScale) {
    const std::vector<LineExample> cases = {
        {Line(5, 255), Line(7, 255)},
        {Line(7, 255), {255, 254, 254, 254, 255}},
        {Line(11, 255), {254, 254, 254}},
        {Line(9, 254), {254, 254, 254, 253, 254, 254, 254}},
    };
    for (const LineExample& example : cases) {
        SCOPED_TRACE(Describe(example));
        EXPECT_EQ(ResampleSpreadLine(example.source, int(example.expected.size()), 1), example.expected);
    }
}

TEST(ResampleLineTest, RefusesAnEmptySourceOrTargetLineBeforeWritingAnything) {
    const Line source = {10, 20, 30, 30};
    for (auto [n, m] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(std::to_string(n) + " into " + std::to_string(m));
        Line target(4, 0xAB);
        try {
            ResampleLine(source.data(), n, target.data(), m, 1);
            ADD_FAILURE() << "no error raised";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), "Division by zero");
        }
        EXPECT_EQ(target, Line(4, 0xAB));
    }
}

// The walk may end on the copy of the last pixel for a rounding remainder
// (it does for 1 into 3, among many); it must still fill the whole target.
TEST(ResampleLineTest, FillsEveryTargetPixelForAllLengthsUpToSixtyFour) {
    for (int n = 1; n <= 64; ++n) {
        for (int m = 1; m <= 64; ++m) {
            const Line white(size_t(n), 255);
            Line target;
            ASSERT_NO_THROW(target = ResampleSpreadLine(white, m, 1)) << n << " into " << m;
            for (int d = 0; d < m; ++d)
                ASSERT_GE(target[size_t(d)], 254) << n << " into " << m << ", pixel " << d;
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

class ControlWordRestorer {
public:
    ~ControlWordRestorer() { SetControlWord(saved_); }

private:
    uint16_t saved_ = ControlWord();
};

std::vector<Line> RampLinesUpToForty() {
    std::vector<Line> results;
    for (int n = 1; n <= 40; ++n) {
        Line ramp;
        for (int i = 0; i < n; ++i) ramp.push_back(uint8_t((i * 97 + 31) % 256));
        for (int m = 1; m <= 40; ++m) results.push_back(ResampleSpreadLine(ramp, m, 1));
    }
    return results;
}

// Threads that Windows starts itself run the x87 unit at 53-bit precision,
// which changes about one byte in ten of these lines.
TEST(ResampleLineTest, GivesTheSameBytesWhenTheCallerRunsTheX87UnitAtDoublePrecision) {
    ControlWordRestorer restorer;
    const std::vector<Line> extended = RampLinesUpToForty();
    const uint16_t doublePrecision = uint16_t((ControlWord() & ~0x0300) | 0x0200);
    SetControlWord(doublePrecision);
    const std::vector<Line> fromDoublePrecision = RampLinesUpToForty();
    EXPECT_EQ(ControlWord(), doublePrecision);
    EXPECT_EQ(fromDoublePrecision, extended);
}
#endif

TEST(ResampleRowsTest, ReproducesTheWorkedExamplesAlongOneRowDirectlyAndThroughResampleBitmap) {
    for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits32}) {
        for (const LineExample& example : kLineExamples) {
            SCOPED_TRACE(Describe(example) + (format == PixelFormat::Bits32 ? ", 32-bit" : ", 24-bit"));
            const int m = int(example.expected.size());
            const Bitmap source = LineBitmap(example.source, format, false);
            Bitmap direct(m, 1, format);
            EXPECT_TRUE(ResampleRows(source, direct));
            ExpectLineBitmap(direct, format, example.expected);

            Bitmap convertible = source;
            Bitmap whole(m, 1, PixelFormat::Bits24);
            EXPECT_TRUE(ResampleBitmap(convertible, whole));
            ExpectLineBitmap(whole, format, example.expected);
        }
    }
}

TEST(ResampleColumnsTest, ReproducesTheWorkedExamplesAlongOneColumnDirectlyAndThroughResampleBitmap) {
    for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits32}) {
        for (const LineExample& example : kLineExamples) {
            SCOPED_TRACE(Describe(example) + (format == PixelFormat::Bits32 ? ", 32-bit" : ", 24-bit"));
            const int m = int(example.expected.size());
            const Bitmap source = LineBitmap(example.source, format, true);
            Bitmap direct(1, m, format);
            EXPECT_TRUE(ResampleColumns(source, direct));
            ExpectLineBitmap(direct, format, example.expected);

            Bitmap convertible = source;
            Bitmap whole(1, m, PixelFormat::Bits24);
            EXPECT_TRUE(ResampleBitmap(convertible, whole));
            ExpectLineBitmap(whole, format, example.expected);
        }
    }
}

struct FormatCase {
    std::string name;
    Bitmap source;
};

// Two pixels, black then white, in formats that are not plain 24 or 32 bits.
std::vector<FormatCase> BlackThenWhiteInIndirectFormats() {
    std::vector<FormatCase> cases;
    Bitmap palette8(2, 1, PixelFormat::Bits8);
    palette8.SetPalette({{0, 0, 0, 0}, {0, 0, 0, 0}, {255, 255, 255, 0}});
    palette8.Row(0)[0] = 0;
    palette8.Row(0)[1] = 2;
    cases.push_back({"8-bit palette", palette8});
    for (PixelFormat format : {PixelFormat::Bits15, PixelFormat::Bits16}) {
        Bitmap packed(2, 1, format);
        packed.Row(0)[2] = 0xFF;
        packed.Row(0)[3] = format == PixelFormat::Bits15 ? 0x7F : 0xFF;
        cases.push_back({format == PixelFormat::Bits15 ? "15-bit" : "16-bit", packed});
    }
    // Red and blue swapped, and a fourth byte the conversion drops.
    Bitmap custom = Bitmap::WithMasks(2, 1, 32, {0x0000FF, 0x00FF00, 0xFF0000});
    const uint8_t customBytes[8] = {0, 0, 0, 0x77, 255, 255, 255, 0x77};
    for (int i = 0; i < 8; ++i) custom.Row(0)[i] = customBytes[i];
    cases.push_back({"custom 32-bit masks", custom});
    return cases;
}

TEST(ResampleBitmapTest, CopiesASourceOfTheTargetSizeExactlyInTheSourceFormat) {
    std::vector<FormatCase> cases = BlackThenWhiteInIndirectFormats();
    cases.push_back({"24-bit", LineBitmap({7, 8}, PixelFormat::Bits24, false)});
    cases.push_back({"32-bit", LineBitmap({7, 8}, PixelFormat::Bits32, false)});
    for (FormatCase& formatCase : cases) {
        SCOPED_TRACE(formatCase.name);
        const Bitmap original = formatCase.source;
        Bitmap target(2, 1, formatCase.source.Format() == PixelFormat::Bits24 ? PixelFormat::Bits32
                                                                                 : PixelFormat::Bits24);
        EXPECT_TRUE(ResampleBitmap(formatCase.source, target));
        ExpectSameBitmap(target, original);
        ExpectSameBitmap(formatCase.source, original);
    }
}

TEST(ResampleBitmapTest, ConvertsOtherSourceFormatsToBits32InPlaceBeforeResampling) {
    for (FormatCase& formatCase : BlackThenWhiteInIndirectFormats()) {
        SCOPED_TRACE(formatCase.name);
        Bitmap target(3, 1, PixelFormat::Bits24);
        EXPECT_TRUE(ResampleBitmap(formatCase.source, target));
        EXPECT_EQ(formatCase.source.Format(), PixelFormat::Bits32);
        ASSERT_EQ(target.Format(), PixelFormat::Bits32);
        const uint8_t expected[12] = {0, 0, 0, 0, 127, 127, 127, 0, 255, 255, 255, 0};
        EXPECT_EQ(Line(target.Row(0), target.Row(0) + 12), Line(expected, expected + 12));
    }
}

TEST(ResampleBitmapTest, GivesTheTargetTheFormatOfA24Or32BitSource) {
    for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits32}) {
        for (PixelFormat targetFormat : {PixelFormat::Bits8, PixelFormat::Bits24, PixelFormat::Bits32}) {
            Bitmap source = LineBitmap({0, 255}, format, false);
            Bitmap target(3, 1, targetFormat);
            EXPECT_TRUE(ResampleBitmap(source, target));
            ExpectLineBitmap(target, format, {0, 127, 255});
            EXPECT_EQ(source.Format(), format);
        }
    }
}

TEST(ResampleBitmapTest, ResamplesTheFourthByteOfA32BitPixelLikeItsColourBytes) {
    Bitmap source(3, 1, PixelFormat::Bits32);
    const uint8_t bytes[12] = {254, 0, 24, 0, 254, 0, 24, 100, 254, 0, 24, 200};
    for (int i = 0; i < 12; ++i) source.Row(0)[i] = bytes[i];
    Bitmap target(5, 1, PixelFormat::Bits32);
    EXPECT_TRUE(ResampleBitmap(source, target));
    const uint8_t blue[5] = {254, 253, 254, 253, 254};
    const uint8_t fourth[5] = {0, 33, 100, 166, 200};
    for (int x = 0; x < 5; ++x) {
        SCOPED_TRACE("pixel " + std::to_string(x));
        EXPECT_EQ(target.Row(0)[4 * x], blue[x]);
        EXPECT_EQ(target.Row(0)[4 * x + 1], 0);
        EXPECT_EQ(target.Row(0)[4 * x + 3], fourth[x]);
    }
}

TEST(ResampleBitmapTest, ResamplesOnlyTheRowsWhenOnlyTheWidthDiffers) {
    Bitmap source = GreyBitmap(3, 2, {{0, 100, 200}, {254, 254, 254}});
    Bitmap target(5, 2, PixelFormat::Bits24);
    EXPECT_TRUE(ResampleBitmap(source, target));
    ExpectSameBitmap(target, GreyBitmap(5, 2, {{0, 33, 100, 166, 200}, {254, 253, 254, 253, 254}}));
    Bitmap rows(5, 2, PixelFormat::Bits24);
    ResampleRows(source, rows);
    ExpectSameBitmap(target, rows);
}

TEST(ResampleBitmapTest, ResamplesOnlyTheColumnsWhenOnlyTheHeightDiffers) {
    Bitmap source = GreyBitmap(2, 3, {{0, 254}, {100, 254}, {200, 254}});
    Bitmap target(2, 5, PixelFormat::Bits24);
    EXPECT_TRUE(ResampleBitmap(source, target));
    ExpectSameBitmap(target, GreyBitmap(2, 5, {{0, 254}, {33, 253}, {100, 254}, {166, 253}, {200, 254}}));
    Bitmap columns(2, 5, PixelFormat::Bits24);
    ResampleColumns(source, columns);
    ExpectSameBitmap(target, columns);
}

// Opposite ramps: the middle comes out as 99 or 100 depending on which pass
// runs first, because the second pass averages what the first truncated.
class OppositeRampsTest : public ::testing::Test {
protected:
    Bitmap RowsThenColumns(const Bitmap& source, int width, int height) {
        Bitmap intermediate(width, source.Height(), PixelFormat::Bits24);
        Bitmap result(width, height, PixelFormat::Bits24);
        ResampleRows(source, intermediate);
        ResampleColumns(intermediate, result);
        return result;
    }
    Bitmap ColumnsThenRows(const Bitmap& source, int width, int height) {
        Bitmap intermediate(source.Width(), height, PixelFormat::Bits24);
        Bitmap result(width, height, PixelFormat::Bits24);
        ResampleColumns(source, intermediate);
        ResampleRows(intermediate, result);
        return result;
    }

    const Bitmap wide_ = GreyBitmap(3, 2, {{0, 100, 200}, {200, 100, 0}});
    const Bitmap tall_ = GreyBitmap(2, 3, {{0, 200}, {100, 100}, {200, 0}});
};

TEST_F(OppositeRampsTest, NarrowingWhileGrowingTallerResamplesTheRowsFirst) {
    Bitmap source = wide_;
    Bitmap target(2, 3, PixelFormat::Bits24);
    EXPECT_TRUE(ResampleBitmap(source, target));
    ExpectSameBitmap(target, GreyBitmap(2, 3, {{33, 166}, {99, 99}, {166, 33}}));
    ExpectSameBitmap(target, RowsThenColumns(wide_, 2, 3));
    EXPECT_NE(target, ColumnsThenRows(wide_, 2, 3));

    Bitmap direct(2, 3, PixelFormat::Bits24);
    EXPECT_TRUE(ResampleBothAxes(wide_, direct));
    ExpectSameBitmap(direct, target);
}

TEST_F(OppositeRampsTest, WideningWhileGrowingShorterResamplesTheRowsFirst) {
    Bitmap source = tall_;
    Bitmap target(3, 2, PixelFormat::Bits24);
    EXPECT_TRUE(ResampleBitmap(source, target));
    ExpectSameBitmap(target, GreyBitmap(3, 2, {{33, 100, 166}, {166, 100, 33}}));
    ExpectSameBitmap(target, RowsThenColumns(tall_, 3, 2));
    EXPECT_NE(target, ColumnsThenRows(tall_, 3, 2));

    Bitmap direct(3, 2, PixelFormat::Bits24);
    EXPECT_TRUE(ResampleBothAxes(tall_, direct));
    ExpectSameBitmap(direct, target);
}

struct EmptyLineCase {
    std::string name;
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

TEST(ResampleBitmapTest, GivesTheSameBytesWhenSomeOrAllThreadsCannotStart) {
    struct FailedStartCase {
        int threads;
        int failedStarts;
    };
    const FailedStartCase cases[] = {{2, 1}, {3, 1}, {3, 2}, {4, 3}};
    // Large enough to be split over four threads.
    Bitmap source(420, 300, PixelFormat::Bits24);
    for (int y = 0; y < source.Height(); ++y)
        for (int i = 0; i < 3 * source.Width(); ++i) source.Row(y)[i] = uint8_t((i * 7 + y * 13) ^ (i * y));
    Bitmap expected(250, 190, PixelFormat::Bits24);
    ResampleBitmap(source, expected, 1);
    for (const FailedStartCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.failedStarts) + " of " + std::to_string(c.threads - 1) + " threads not started");
        Bitmap target(250, 190, PixelFormat::Bits24);
        FailedThreadStarts failing(c.failedStarts);
        ResampleBitmap(source, target, c.threads);
        EXPECT_TRUE(target == expected);
    }
}

TEST(ResampleBitmapTest, RefusesAnEmptyLineAndLeavesTheTargetAsItWas) {
    const std::vector<EmptyLineCase> cases = {
        {"rows from zero width", 0, 2, 3, 2},
        {"rows into zero width", 3, 2, 0, 2},
        {"columns from zero height", 2, 0, 2, 3},
        {"columns into zero height", 2, 3, 2, 0},
        {"both axes from nothing", 0, 0, 2, 2},
        {"both axes into nothing", 2, 2, 0, 0},
    };
    for (const EmptyLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap source(c.sourceWidth, c.sourceHeight, PixelFormat::Bits24);
        FillWith(source, 50);
        Bitmap target(c.targetWidth, c.targetHeight, PixelFormat::Bits32);
        FillWith(target, 0xAB);
        const Bitmap original = target;
        EXPECT_THROW(ResampleBitmap(source, target), Error);
        ExpectSameBitmap(target, original);
    }
}

TEST(ResampleRowsTest, RefusesAnEmptyRowAndLeavesTheTargetAsItWas) {
    const Bitmap source(0, 2, PixelFormat::Bits24);
    Bitmap target(3, 2, PixelFormat::Bits24);
    FillWith(target, 0xAB);
    const Bitmap original = target;
    EXPECT_THROW(ResampleRows(source, target), Error);
    ExpectSameBitmap(target, original);
}

TEST(ResampleColumnsTest, RefusesAnEmptyColumnAndLeavesTheTargetAsItWas) {
    const Bitmap source(2, 0, PixelFormat::Bits24);
    Bitmap target(2, 3, PixelFormat::Bits24);
    FillWith(target, 0xAB);
    const Bitmap original = target;
    EXPECT_THROW(ResampleColumns(source, target), Error);
    ExpectSameBitmap(target, original);
}

}  // namespace
}  // namespace orvane
