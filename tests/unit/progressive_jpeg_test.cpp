// A progressive file's scans decoded on several threads give libjpeg's own
// picture, bit for bit, and every file our decoder does not take, or
// stops on, is left to libjpeg with the same outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/case_names.h"
#include "support/jpeg_test_encoder.h"
#include "support/picture_files.h"
#include "image/jpeg/jpeg_entropy_bits.h"
#include "image/jpeg/jpeg_parallel_scans.h"
#include "image/jpeg/jpeg_progressive_layout.h"
#include "image/jpeg/jpeg_scan_budget.h"
#include "image/jpeg/jpeg_scanline_reader.h"
#include "base/error.h"
#include "base/thread_count.h"
#include "base/worker_threads.h"
#include "support/progressive_jpeg_writer.h"

namespace orvane {
namespace {

using test::BlankPicture;
using test::EncodeJpeg;
using test::FlatGreyProgressive;
using test::JpegPicture;
using test::JpegSettings;

// Smooth gradients, edges and some noise, so that every band has
// coefficients, with flat stretches for long runs of empty blocks.
JpegPicture Photo(int width, int height, J_COLOR_SPACE colorSpace, uint32_t seed = 1) {
    JpegPicture picture = BlankPicture(width, height, colorSpace);
    uint32_t noise = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < picture.Components(); ++c) {
                noise = noise * 1664525u + 1013904223u;
                const bool flat = x > width * 2 / 3;
                const int edge = ((x / 11 + y / 7) % 2) * 60;
                const int value = flat ? 90 + c * 40 : (x * (3 + c) + y * (5 - c)) / 2 + edge + int(noise >> 28);
                picture.Pixel(x, y)[c] = uint8_t(value);
            }
    return picture;
}

JpegPicture Flat(int width, int height) {
    JpegPicture picture = BlankPicture(width, height, JCS_RGB);
    for (size_t i = 0; i < picture.samples.size(); ++i) picture.samples[i] = uint8_t(100 + i % 3 * 50);
    return picture;
}

struct Outcome {
    Bitmap picture;
    std::string error;
    bool onThreads = false;
};

Outcome Decode(const std::vector<uint8_t>& file, int threads) {
    Outcome outcome;
    try {
        JpegScanlineReader reader(file);
        reader.SetScanThreads(threads);
        reader.ReadHeader();
        reader.Start();
        outcome.onThreads = reader.DecodedOnThreads();
        outcome.picture = DecodeUpright(reader);
    } catch (const Error& error) {
        outcome.error = error.what();
    }
    return outcome;
}

jpeg_scan_info Scan(std::initializer_list<int> components, int ss, int se, int ah, int al) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = int(components.size());
    int i = 0;
    for (int c : components) scan.component_index[i++] = c;
    scan.Ss = ss;
    scan.Se = se;
    scan.Ah = ah;
    scan.Al = al;
    return scan;
}

// Spectral selection alone: each band sent whole, DC of each component in
// a scan of its own.
std::vector<jpeg_scan_info> BandsOnly() {
    std::vector<jpeg_scan_info> scans;
    for (int c = 0; c < 3; ++c) scans.push_back(Scan({c}, 0, 0, 0, 0));
    for (int c = 0; c < 3; ++c) {
        scans.push_back(Scan({c}, 1, 2, 0, 0));
        scans.push_back(Scan({c}, 3, 20, 0, 0));
        scans.push_back(Scan({c}, 21, 63, 0, 0));
    }
    return scans;
}

// Successive approximation three bits deep, DC included, bands split.
std::vector<jpeg_scan_info> DeepRefinement() {
    std::vector<jpeg_scan_info> scans{Scan({0, 1, 2}, 0, 0, 0, 3)};
    for (int c = 0; c < 3; ++c) {
        scans.push_back(Scan({c}, 1, 9, 0, 3));
        scans.push_back(Scan({c}, 10, 63, 0, 3));
    }
    for (int bit = 3; bit > 0; --bit) {
        scans.push_back(Scan({0, 1, 2}, 0, 0, bit, bit - 1));
        for (int c = 2; c >= 0; --c) {
            scans.push_back(Scan({c}, 1, 9, bit, bit - 1));
            scans.push_back(Scan({c}, 10, 63, bit, bit - 1));
        }
    }
    return scans;
}

std::vector<jpeg_scan_info> GreyRefinement() {
    return {Scan({0}, 0, 0, 0, 1),  Scan({0}, 1, 5, 0, 2), Scan({0}, 6, 63, 0, 2),
            Scan({0}, 1, 63, 2, 1), Scan({0}, 0, 0, 1, 0), Scan({0}, 1, 63, 1, 0)};
}

// `count` scans (66 to 128) of a grey picture, in the standard's order:
// the DC in two, each AC coefficient first on its own, then the last bit
// of them all in as many bands as the count leaves.
std::vector<jpeg_scan_info> GreyScans(int count) {
    std::vector<jpeg_scan_info> scans{Scan({0}, 0, 0, 0, 1), Scan({0}, 0, 0, 1, 0)};
    for (int k = 1; k <= 63; ++k) scans.push_back(Scan({0}, k, k, 0, 1));
    const int bands = count - int(scans.size());
    for (int band = 0, ss = 1; band < bands; ++band) {
        const int se = ss + (63 - ss + 1) / (bands - band) - 1;
        scans.push_back(Scan({0}, ss, se, 1, 0));
        ss = se + 1;
    }
    return scans;
}

// A CMYK file whose Adobe marker, which says that its values are stored
// inverted, follows its first scan.
std::vector<uint8_t> AdobeMarkerAfterFirstScan() {
    std::vector<uint8_t> file = EncodeJpeg(Photo(64, 48, JCS_CMYK), {.quality = 90, .progressive = true});
    const uint8_t app14[] = {0xFF, 0xEE};
    const auto at = std::search(file.begin(), file.end(), std::begin(app14), std::end(app14));
    const std::vector<uint8_t> marker(at, at + 2 + (at[2] << 8 | at[3]));
    file.erase(at, at + std::ptrdiff_t(marker.size()));
    const uint8_t sos[] = {0xFF, 0xDA};
    const auto first = std::search(file.begin(), file.end(), std::begin(sos), std::end(sos));
    const auto second = std::search(first + 2, file.end(), std::begin(sos), std::end(sos));
    file.insert(second, marker.begin(), marker.end());
    return file;
}

// The file is made when the case runs, not when the cases are listed in
// every test process.
struct Case {
    std::string name;
    std::function<std::vector<uint8_t>()> file;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A photograph-like picture encoded with `settings`.
Case Photographed(std::string name, int width, int height, J_COLOR_SPACE space, JpegSettings settings,
                  uint32_t seed = 1) {
    return {std::move(name), [=] { return EncodeJpeg(Photo(width, height, space, seed), settings); }};
}

std::vector<Case> TakenCases() {
    const JpegSettings progressive{.quality = 90, .progressive = true};
    const JpegSettings subsampled{.quality = 90, .subsample = true, .progressive = true};
    auto sampled = [](std::vector<std::pair<int, int>> sampling) {
        return JpegSettings{.quality = 85, .progressive = true, .sampling = std::move(sampling)};
    };
    return {
        Photographed("4:2:0 640x480", 640, 480, JCS_RGB, subsampled),
        Photographed("4:4:4 333x77", 333, 77, JCS_RGB, progressive),
        Photographed("4:2:2 97x61", 97, 61, JCS_RGB, sampled({{2, 1}, {1, 1}, {1, 1}})),
        Photographed("4:4:0 61x97", 61, 97, JCS_RGB, sampled({{1, 2}, {1, 1}, {1, 1}})),
        Photographed("4:1:1 203x45", 203, 45, JCS_RGB, sampled({{4, 1}, {1, 1}, {1, 1}})),
        Photographed("mixed 2x2 1x1 2x1", 71, 53, JCS_RGB, sampled({{2, 2}, {1, 1}, {2, 1}})),
        Photographed("1x1", 1, 1, JCS_RGB, subsampled),
        Photographed("7x9", 7, 9, JCS_RGB, subsampled),
        Photographed("17x33", 17, 33, JCS_RGB, subsampled),
        Photographed("grey 129x67", 129, 67, JCS_GRAYSCALE, progressive),
        Photographed("grey refined 45x200", 45, 200, JCS_GRAYSCALE, {.quality = 95, .scans = GreyRefinement()}),
        Photographed("quality 100", 150, 100, JCS_RGB, {.quality = 100, .subsample = true, .progressive = true}, 7),
        Photographed("quality 5", 150, 100, JCS_RGB, {.quality = 5, .subsample = true, .progressive = true}, 9),
        Photographed("bands only", 120, 90, JCS_RGB, {.quality = 90, .subsample = true, .scans = BandsOnly()}),
        Photographed("deep refinement", 120, 90, JCS_RGB,
                     {.quality = 97, .subsample = true, .scans = DeepRefinement()}),
        // Whole rows of empty blocks: end-of-band runs over many blocks.
        {"flat 1000x600",
         [] { return EncodeJpeg(Flat(1000, 600), {.quality = 75, .subsample = true, .progressive = true}); }},
        Photographed("cmyk", 64, 48, JCS_CMYK, progressive),
    };
}

class ProgressiveOnThreads : public testing::TestWithParam<Case> {};

TEST_P(ProgressiveOnThreads, GiveLibjpegsOwnPicture) {
    const std::vector<uint8_t> file = GetParam().file();
    ASSERT_TRUE(ReadProgressiveLayout(file));
    const Outcome alone = Decode(file, 1);
    ASSERT_EQ(alone.error, "");
    EXPECT_FALSE(alone.onThreads);
    for (int threads : {2, 3, 4, 5, 16}) {
        SCOPED_TRACE(threads);
        const Outcome apart = Decode(file, threads);
        ASSERT_EQ(apart.error, "");
        EXPECT_TRUE(apart.onThreads);
        EXPECT_TRUE(apart.picture == alone.picture);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProgressiveOnThreads, testing::ValuesIn(TakenCases()),
                         [](const auto& info) { return test::CaseName(info.param.name); });

// Without SetScanThreads the reader takes the program's thread count: one
// thread leaves the scans to libjpeg.
TEST(ProgressiveOnThreads, FollowTheProgramsThreadCount) {
    const std::vector<uint8_t> file =
        EncodeJpeg(Photo(120, 90, JCS_RGB), {.quality = 90, .subsample = true, .scans = DeepRefinement()});
    const Outcome alone = Decode(file, 1);
    for (int threads : {1, 2, 4, 16}) {
        SCOPED_TRACE(threads);
        const ThreadCountOverride count(threads);
        JpegScanlineReader reader(file);
        reader.ReadHeader();
        reader.Start();
        EXPECT_EQ(reader.DecodedOnThreads(), threads > 1);
        EXPECT_TRUE(DecodeUpright(reader) == alone.picture);
    }
}

// Files left to libjpeg: what they give depends on rules of libjpeg's own
// (smoothing of coefficients never sent, restart markers, arithmetic
// coding).
std::vector<Case> LeftCases() {
    return {
        Photographed("baseline", 64, 48, JCS_RGB, {.quality = 90, .subsample = true}),
        Photographed("restart markers", 64, 48, JCS_RGB, {.quality = 90, .progressive = true, .restartRows = 1}),
        Photographed("arithmetic", 64, 48, JCS_RGB, {.quality = 90, .progressive = true, .arithmetic = true}),
        Photographed("bands never sent", 64, 48, JCS_GRAYSCALE,
                     {.quality = 90, .scans = {Scan({0}, 0, 0, 0, 0), Scan({0}, 1, 5, 0, 0)}}),
        Photographed("bits never sent", 64, 48, JCS_GRAYSCALE,
                     {.quality = 90, .scans = {Scan({0}, 0, 0, 0, 0), Scan({0}, 1, 63, 0, 1)}}),
        // libjpeg reads the marker wherever it is, and gives the CMYK values
        // inverted; the threads' output would see only the header.
        {"cmyk adobe marker after the first scan", AdobeMarkerAfterFirstScan},
    };
}

class ProgressiveLeftToLibjpeg : public testing::TestWithParam<Case> {};

TEST_P(ProgressiveLeftToLibjpeg, GiveWhatLibjpegGivesAlone) {
    const std::vector<uint8_t> file = GetParam().file();
    EXPECT_FALSE(ReadProgressiveLayout(file));
    const Outcome alone = Decode(file, 1);
    const Outcome apart = Decode(file, 2);
    ASSERT_EQ(alone.error, "");
    EXPECT_FALSE(apart.onThreads);
    EXPECT_TRUE(apart.picture == alone.picture);
}

INSTANTIATE_TEST_SUITE_P(Files, ProgressiveLeftToLibjpeg, testing::ValuesIn(LeftCases()),
                         [](const auto& info) { return test::CaseName(info.param.name); });

// The whole file is read for the threads: one of a few megabytes more than
// its picture codes is streamed through libjpeg instead.
TEST(ProgressiveOnThreads, LeaveAFileMostlyOfOtherBytesToLibjpeg) {
    std::vector<uint8_t> file = EncodeJpeg(Photo(64, 48, JCS_RGB), {.quality = 90, .progressive = true});
    file.resize(file.size() + (size_t(5) << 20), 0x55);
    const Outcome apart = Decode(file, 2);
    ASSERT_EQ(apart.error, "");
    EXPECT_FALSE(apart.onThreads);
    EXPECT_TRUE(apart.picture == Decode(file, 1).picture);
}

// A scan must list its components in the frame's order: libjpeg refuses
// this file (found by the fuzzer), and the threads must not decode it.
TEST(ProgressiveOnThreads, RefuseAScanOfComponentsOutOfOrderAsLibjpegDoes) {
    std::vector<uint8_t> file = EncodeJpeg(Photo(40, 24, JCS_RGB), {.quality = 90, .scans = DeepRefinement()});
    // The first scan, DC of components 1, 2 and 3 in turn: swap the first two.
    const uint8_t sos[] = {0xFF, 0xDA, 0x00, 0x0C, 0x03};
    const auto at = std::search(file.begin(), file.end(), std::begin(sos), std::end(sos));
    ASSERT_NE(at, file.end());
    std::swap_ranges(at + 5, at + 7, at + 7);
    const Outcome alone = Decode(file, 1);
    ASSERT_NE(alone.error, "");
    EXPECT_FALSE(ReadProgressiveLayout(file));
    EXPECT_EQ(Decode(file, 2).error, alone.error);
}

// Cut short anywhere, or with a byte changed anywhere, a file gives on
// several threads exactly what it gives libjpeg alone: the same picture,
// or the same refusal.
TEST(ProgressiveOnThreads, DamagedFilesGiveWhatLibjpegGives) {
    const std::vector<uint8_t> file =
        EncodeJpeg(Photo(90, 70, JCS_RGB, 3), {.quality = 92, .subsample = true, .scans = DeepRefinement()});
    int takenAnyway = 0;
    for (size_t at = 2; at < file.size(); at += 1 + at / 40) {
        for (int damage = 0; damage < 3; ++damage) {
            std::vector<uint8_t> damaged = file;
            if (damage == 0) damaged.resize(at);
            if (damage == 1) damaged[at] ^= uint8_t(1 << (at % 8));
            if (damage == 2) damaged[at] = 0xFF;
            SCOPED_TRACE(testing::Message() << "damage " << damage << " at " << at);
            const Outcome alone = Decode(damaged, 1);
            const Outcome apart = Decode(damaged, 2);
            ASSERT_EQ(apart.error, alone.error);
            ASSERT_TRUE(apart.picture == alone.picture);
            takenAnyway += apart.onThreads ? 1 : 0;
        }
    }
    // Most changes of a coded bit still decode; those must come out right.
    EXPECT_GT(takenAnyway, 50);
}

// Crafted files that would cost much more than their size to decode on
// the threads, or come out other than libjpeg's picture: each is refused,
// or decoded, exactly as libjpeg alone does it.
struct HostileCase {
    std::string name;
    std::function<std::vector<uint8_t>()> file;
    bool refused = true;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::vector<HostileCase> HostileCases() {
    using test::CoefficientByCoefficient;
    using test::GreyScript;
    using test::SameBandAgain;
    return {
        // A few hundred bytes declaring 16384 x 16384 pixels in scans.
        {"cut scans on a huge frame", [] { return FlatGreyProgressive(16384, 16384, GreyScript(), 20); }},
        // Within the budget, but the first scan has a bit for 3,200 of its
        // 16,384 blocks.
        {"cut scans on a large frame", [] { return FlatGreyProgressive(1024, 1024, GreyScript(), 400); }},
        {"legal scans of end-of-band runs past the count",
         [] { return FlatGreyProgressive(512, 512, CoefficientByCoefficient(883)); }},
        {"legal scans of end-of-band runs past the blocks",
         [] { return FlatGreyProgressive(4096, 4096, CoefficientByCoefficient(60)); }},
        {"the same band sent again and again", [] { return FlatGreyProgressive(1024, 1024, SameBandAgain(200)); }},
        {"cmyk adobe marker after the first scan", AdobeMarkerAfterFirstScan, false},
    };
}

class HostileProgressiveFiles : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileProgressiveFiles, GiveWhatLibjpegAloneGives) {
    const std::vector<uint8_t> file = GetParam().file();
    const Outcome alone = Decode(file, 1);
    EXPECT_EQ(alone.error.empty(), !GetParam().refused) << alone.error;
    const Outcome apart = Decode(file, 2);
    EXPECT_EQ(apart.error, alone.error);
    EXPECT_TRUE(apart.picture == alone.picture);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileProgressiveFiles, testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return test::CaseName(info.param.name); });

// Scans up to the limit are a file like any other; one more is refused by
// libjpeg alone and on the threads alike.
TEST(ProgressiveScanBudget, TakesScansUpToTheLimitAndRefusesOneMoreOnEitherRoute) {
    for (int count : {kMaxJpegScans, kMaxJpegScans + 1}) {
        SCOPED_TRACE(count);
        const std::vector<uint8_t> file =
            EncodeJpeg(Photo(64, 48, JCS_GRAYSCALE), {.quality = 90, .scans = GreyScans(count)});
        const bool withinLimit = count <= kMaxJpegScans;
        const Outcome alone = Decode(file, 1);
        EXPECT_EQ(alone.error.empty(), withinLimit) << alone.error;
        const Outcome apart = Decode(file, 2);
        EXPECT_EQ(apart.error, alone.error);
        EXPECT_EQ(apart.onThreads, withinLimit);
        EXPECT_TRUE(apart.picture == alone.picture);
    }
}

// Crafted files over the budget are refused before libjpeg decodes a scan,
// on either route and from memory or disk alike: a first scan broken so
// that libjpeg refuses the file once it decodes that scan leaves the
// refusal as it is.
struct BudgetBombCase {
    std::string name;
    std::function<std::vector<uint8_t>()> file;
    bool fromDisk = false;
};

void PrintTo(const BudgetBombCase& c, std::ostream* os) { *os << c.name; }

size_t FindBytes(const std::vector<uint8_t>& file, std::initializer_list<uint8_t> bytes, size_t from = 0) {
    return size_t(std::search(file.begin() + std::ptrdiff_t(from), file.end(), bytes.begin(), bytes.end()) -
                  file.begin());
}

std::vector<uint8_t> InsertedBeforeSecondScan(std::vector<uint8_t> file, const std::vector<uint8_t>& bytes) {
    const size_t second = FindBytes(file, {0xFF, 0xDA}, FindBytes(file, {0xFF, 0xDA}) + 2);
    file.insert(file.begin() + std::ptrdiff_t(second), bytes.begin(), bytes.end());
    return file;
}

// A restart marker where none is due, inside the data of the first scan (of
// one component): libjpeg stops there, short of bits, and refuses the file.
std::vector<uint8_t> FirstScanBroken(std::vector<uint8_t> file) {
    const size_t at = FindBytes(file, {0xFF, 0xDA}) + 10 + 100;
    file.at(at) = 0xFF;
    file.at(at + 1) = 0xD0;
    return file;
}

std::vector<BudgetBombCase> BudgetBombCases() {
    using test::CoefficientByCoefficient;
    const auto legal = [] { return FlatGreyProgressive(4096, 4096, CoefficientByCoefficient(883)); };
    const auto bandTwice = [] {
        std::vector<test::FlatScan> scans = CoefficientByCoefficient(883);
        scans.insert(scans.begin() + 2, scans[1]);
        scans.pop_back();
        return FlatGreyProgressive(4096, 4096, scans);
    };
    return {
        {"legal scans", legal},
        {"one band sent twice", bandTwice},
        {"one band sent twice read from disk", bandTwice, true},
        {"a jfif marker among the scans",
         [=] { return InsertedBeforeSecondScan(legal(), {0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00}); }},
        {"an end of image inside a comment among the scans",
         [=] { return InsertedBeforeSecondScan(legal(), {0xFF, 0xFE, 0x00, 0x06, 0xFF, 0xD9, 0xFF, 0xD9}); }},
        {"a segment of length 0 among the scans",
         [=] { return InsertedBeforeSecondScan(legal(), {0xFF, 0xE5, 0x00, 0x00}); }},
    };
}

class ScanBudgetBombs : public test::PictureFilesTest, public testing::WithParamInterface<BudgetBombCase> {
protected:
    std::string DecodeError(const std::vector<uint8_t>& file, int threads) {
        if (!GetParam().fromDisk) return Decode(file, threads).error;
        const std::string path = Write("bomb.jpg", file);
        return test::ErrorOf([&] {
            JpegScanlineReader reader = JpegScanlineReader::FromFile(path);
            reader.SetScanThreads(threads);
            reader.ReadHeader();
            reader.Start();
            DecodeUpright(reader);
        });
    }
};

TEST_P(ScanBudgetBombs, AreRefusedBeforeLibjpegDecodesAScan) {
    const std::vector<uint8_t> intact = GetParam().file();
    const std::string refusal = Decode(intact, 1).error;
    ASSERT_NE(refusal, "");
    const std::vector<uint8_t> broken = FirstScanBroken(intact);
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(DecodeError(intact, threads), refusal);
        EXPECT_EQ(DecodeError(broken, threads), refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ScanBudgetBombs, testing::ValuesIn(BudgetBombCases()),
                         [](const auto& info) { return test::CaseName(info.param.name); });

// Scans libjpeg never reads cost nothing: the file decodes as it would
// without them.
struct UnreadScansCase {
    std::string name;
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>& file)> add;
};

void PrintTo(const UnreadScansCase& c, std::ostream* os) { *os << c.name; }

// Two hundred scan headers, each followed by a byte of data.
std::vector<uint8_t> ScanHeaders() {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 200; ++i) bytes.insert(bytes.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 1, 63, 0x00, 0});
    return bytes;
}

std::vector<uint8_t> Segment(uint8_t marker, const std::vector<uint8_t>& body) {
    const size_t length = body.size() + 2;
    std::vector<uint8_t> segment(4 + body.size());
    segment[0] = 0xFF;
    segment[1] = marker;
    segment[2] = uint8_t(length >> 8);
    segment[3] = uint8_t(length);
    std::copy(body.begin(), body.end(), segment.begin() + 4);
    return segment;
}

std::vector<UnreadScansCase> UnreadScansCases() {
    return {
        {"scans after the end of the image",
         [](std::vector<uint8_t> file) {
             const std::vector<uint8_t> bomb =
                 FlatGreyProgressive(4096, 4096, test::CoefficientByCoefficient(883));
             file.insert(file.end(), bomb.begin() + 2, bomb.end());
             return file;
         }},
        {"scan headers inside a comment",
         [](const std::vector<uint8_t>& file) { return InsertedBeforeSecondScan(file, Segment(0xFE, ScanHeaders())); }},
        {"scan headers inside an exif segment",
         [](const std::vector<uint8_t>& file) { return InsertedBeforeSecondScan(file, Segment(0xE1, ScanHeaders())); }},
        {"scan headers inside a table segment",
         [](const std::vector<uint8_t>& file) {
             // A DHT segment of one table, with the headers among its symbols.
             std::vector<uint8_t> body{0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
             const std::vector<uint8_t> symbols = ScanHeaders();
             body.insert(body.end(), symbols.begin(), symbols.begin() + 16 * 11 + 9);
             body[16] = uint8_t(16 * 11 + 9);
             return InsertedBeforeSecondScan(file, Segment(0xC4, body));
         }},
    };
}

class UnreadScans : public testing::TestWithParam<UnreadScansCase> {};

TEST_P(UnreadScans, AreNotCountedAgainstTheBudget) {
    const std::vector<uint8_t> plain = FlatGreyProgressive(64, 64, test::GreyScript());
    const Outcome expected = Decode(plain, 1);
    ASSERT_EQ(expected.error, "");
    const std::vector<uint8_t> file = GetParam().add(plain);
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        const Outcome outcome = Decode(file, threads);
        ASSERT_EQ(outcome.error, "");
        EXPECT_TRUE(outcome.picture == expected.picture);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadScans, testing::ValuesIn(UnreadScansCases()),
                         [](const auto& info) { return test::CaseName(info.param.name); });

// Helper threads that cannot be started leave the scans to fewer threads,
// the calling one at least, and the picture as it was.
TEST(ProgressiveOnThreads, GiveLibjpegsPictureWhenThreadsCannotStart) {
    const std::vector<uint8_t> file =
        EncodeJpeg(Photo(120, 90, JCS_RGB), {.quality = 90, .subsample = true, .scans = DeepRefinement()});
    const Outcome alone = Decode(file, 1);
    ASSERT_EQ(alone.error, "");
    for (int failures : {1, 2, 5}) {
        SCOPED_TRACE(failures);
        const FailedThreadStarts failing(failures);
        const Outcome apart = Decode(file, 3);
        ASSERT_EQ(apart.error, "");
        EXPECT_TRUE(apart.onThreads);
        EXPECT_TRUE(apart.picture == alone.picture);
    }
}

// Once a scan fails, the rows still to come are not made ready: on a huge
// picture that would clear gigabytes for nothing.
TEST(ProgressiveOnThreads, StopPreparingRowsOnceAScanFails) {
    const std::vector<uint8_t> file =
        EncodeJpeg(Photo(8, 8 * 500, JCS_GRAYSCALE), {.quality = 90, .progressive = true});
    std::optional<ProgressiveJpegLayout> layout = ReadProgressiveLayout(file);
    ASSERT_TRUE(layout);
    layout->scans[0].data = {};  // fails in its first row
    const JpegComponentLayout& component = layout->components[0];
    const size_t rowValues = size_t(component.storedWidth) * 64;
    std::vector<int16_t> values(rowValues * size_t(component.storedHeight));
    std::vector<ComponentBlocks> blocks(1);
    blocks[0].rows.resize(size_t(component.storedHeight));
    int ready = 0;
    const auto prepare = [&] {
        // Slow enough that the decoding thread gets ahead.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        blocks[0].rows[size_t(ready)] = values.data() + size_t(ready) * rowValues;
        return ++ready;
    };
    EXPECT_FALSE(DecodeScansInParallel(*layout, blocks, 2, prepare));
    EXPECT_LT(ready, layout->mcuRows);
}

// libjpeg refuses a table whose codes of some length do not fit in that
// many bits, the all-ones code included; so does ours.
TEST(HuffmanTable, IsMadeOnlyOfCodesThatFit) {
    struct Row {
        std::array<uint8_t, 16> counts;
        bool made;
    };
    const Row rows[] = {
        {{1, 1, 1}, true},        // 0, 10, 110
        {{0, 3}, true},           // 00, 01, 10
        {{1, 2}, false},          // 0, 10, 11: all ones
        {{2}, false},             // 0, 1
        {{0, 4}, false},          // past two bits
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},  // no code at all
        {{0, 0, 0, 0, 0, 0, 0, 0, 255}, true},
    };
    const std::vector<uint8_t> symbols(256, 7);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.counts));
        EXPECT_EQ(MakeHuffmanTable(row.counts, symbols).has_value(), row.made);
    }
}

// Codes up to nine bits long are found in one look-up, longer ones by
// their length: both give each symbol its own code.
TEST(HuffmanTable, DecodesShortAndLongCodes) {
    // One code of each length from 1 to 13: 0, 10, 110, ..., 1111111111110.
    std::array<uint8_t, 16> counts{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<uint8_t> symbols;
    for (int i = 0; i < 13; ++i) symbols.push_back(uint8_t(0x10 + i));
    const auto table = MakeHuffmanTable(counts, symbols);
    ASSERT_TRUE(table);
    for (int i = 0; i < 13; ++i) {
        std::vector<int> bits(size_t(i), 1);
        bits.push_back(0);
        std::vector<uint8_t> bytes(4, 0);
        for (size_t b = 0; b < bits.size(); ++b) bytes[b / 8] |= uint8_t(bits[b] << (7 - b % 8));
        // A coded 0xFF byte is followed by 0x00.
        std::vector<uint8_t> data;
        for (uint8_t byte : bytes) {
            data.push_back(byte);
            if (byte == 0xFF) data.push_back(0);
        }
        EntropyBits reader(data);
        EXPECT_EQ(DecodeSymbol(reader, *table), 0x10 + i) << i;
    }
}

}  // namespace
}  // namespace orvane
