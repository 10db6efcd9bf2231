#include "compose/rescaler/streaming_rescale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "compose/rescaler/extended_precision.h"
#include "base/error.h"
#include "base/worker_threads.h"
#include "support/reference_rescaler.h"

namespace orvane {
namespace {

Bitmap NoisePicture(int width, int height, PixelFormat format, uint32_t seed) {
    Bitmap picture(width, height, format);
    std::mt19937 random(seed);
    const size_t rowBytes = size_t(width) * (format == PixelFormat::Bits32 ? 4 : 3);
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < rowBytes; ++i) picture.Row(y)[i] = uint8_t(random());
    return picture;
}

// Streams the rows of `picture` into a target of the given size, the way a
// decoder hands them over; `failAt` makes filling that row raise an error.
Bitmap Stream(const Bitmap& picture, int width, int height, int threads, int failAt = -1) {
    const int k = picture.Format() == PixelFormat::Bits32 ? 4 : 3;
    Bitmap target(width, height, picture.Format());
    ExtendedPrecisionScope precision;
    const TwoPassPlan plan = MakeTwoPassPlan(picture.Width(), picture.Height(), width, height, k);
    RescaleStreamedRows(plan, target, threads, [&](uint8_t* const* rows, int first, int count) {
        for (int i = 0; i < count; ++i) {
            if (first + i == failAt) throw Error("broken row");
            std::memcpy(rows[i], picture.Row(first + i), plan.SourceRowBytes());
        }
    });
    return target;
}

struct StreamCase {
    const char* name;
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

TEST(StreamingRescale, GivesTheBytesOfTheWholePictureRescaleAcrossChunksOnAnyNumberOfThreads) {
    const StreamCase cases[] = {
        {"shrinking, many chunks", 97, 301, 41, 77},
        {"shrinking, target rows wider than a chunk", 50, 400, 20, 5},
        {"enlarging, a few source rows", 9, 5, 60, 130},
        {"only the rows", 120, 70, 45, 70},
        {"only the columns", 45, 200, 45, 33},
        {"one source row", 30, 1, 10, 40},
    };
    uint32_t seed = 1;
    for (const StreamCase& c : cases) {
        for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits32}) {
            SCOPED_TRACE(std::string(c.name) + (format == PixelFormat::Bits32 ? ", 32-bit" : ", 24-bit"));
            const Bitmap picture = NoisePicture(c.sourceWidth, c.sourceHeight, format, seed++);
            Bitmap source = picture;
            Bitmap expected(c.targetWidth, c.targetHeight, format);
            reference::ResampleBitmap(source, expected);
            for (int threads : {1, 2, 3, 4, 5, 16})
                EXPECT_TRUE(Stream(picture, c.targetWidth, c.targetHeight, threads) == expected) << threads << " threads";
        }
    }
}

TEST(StreamingRescale, StopsEveryThreadAndPassesOnAnErrorWhileFillingRows) {
    const Bitmap picture = NoisePicture(64, 300, PixelFormat::Bits24, 3);
    for (int threads : {1, 2, 3}) {
        for (int failAt : {0, 31, 32, 150, 299}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, failing at row " + std::to_string(failAt));
            try {
                Stream(picture, 20, 50, threads, failAt);
                ADD_FAILURE() << "no error";
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(), "broken row");
            }
        }
    }
}

// The calling thread takes over the share of helper threads that cannot
// start, and still stops on an error while filling rows.
TEST(StreamingRescale, GivesTheSameBytesAndErrorsWhenSomeOrAllHelperThreadsCannotStart) {
    struct FailedStartCase {
        int threads;
        int failedStarts;
    };
    const FailedStartCase cases[] = {{2, 1}, {3, 1}, {3, 2}, {5, 4}};
    const Bitmap picture = NoisePicture(97, 301, PixelFormat::Bits24, 7);
    const Bitmap expected = Stream(picture, 41, 77, 1);
    for (const FailedStartCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.failedStarts) + " of " + std::to_string(c.threads - 1) + " helpers not started");
        {
            FailedThreadStarts failing(c.failedStarts);
            EXPECT_TRUE(Stream(picture, 41, 77, c.threads) == expected);
        }
        FailedThreadStarts failing(c.failedStarts);
        try {
            Stream(picture, 41, 77, c.threads, 150);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), "broken row");
        }
    }
}

// Helpers beyond what a chunk's rows keep busy would only be woken for
// nothing: a small picture takes one thread however many are allowed, a
// photograph some, never more than allowed.
TEST(StreamingRescale, TakesNoMoreThreadsThanTheRowsKeepBusy) {
    const TwoPassPlan small = MakeTwoPassPlan(300, 200, 160, 100, 3);
    EXPECT_EQ(StreamedRescaleThreads(small, 16), 1);
    const TwoPassPlan photograph = MakeTwoPassPlan(6000, 4000, 1920, 1080, 3);
    const int threads = StreamedRescaleThreads(photograph, 64);
    EXPECT_GT(threads, 1);
    EXPECT_LT(threads, 64);
    for (int allowed : {1, 2}) EXPECT_EQ(StreamedRescaleThreads(photograph, allowed), allowed);
}

}  // namespace
}  // namespace orvane
