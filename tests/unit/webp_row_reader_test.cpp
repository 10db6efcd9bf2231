#include "image/webp/webp_row_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/error.h"
#include "image/webp_codec.h"
#include "support/case_names.h"
#include "support/picture_files.h"
#include "support/webp_test_encoder.h"

namespace orvane {
namespace {

using test::RgbaPicture;
using test::WebpKind;

// Varied pixels with every opacity; `noise` makes a file too large for one
// piece of the reader's.
RgbaPicture Noisy(int width, int height, int shift, bool noise = false) {
    RgbaPicture picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245 + 12345;
            const uint8_t grain = noise ? uint8_t(seed >> 24) : 0;
            uint8_t* p = picture.Pixel(x, y);
            p[0] = uint8_t(x * 3 + shift + grain);
            p[1] = uint8_t(y * 5 - grain);
            p[2] = uint8_t((x + y) * 2 + shift);
            p[3] = uint8_t(x < 4 ? 0 : x * 7 + y);
        }
    return picture;
}

struct WebpFileCase {
    std::string name;
    std::vector<uint8_t> file;
};

void PrintTo(const WebpFileCase& c, std::ostream* os) { *os << c.name << " of " << c.file.size() << " bytes"; }

std::vector<WebpFileCase> Files() {
    const RgbaPicture small = Noisy(37, 21, 0);
    const RgbaPicture large = Noisy(701, 403, 9, true);
    std::vector<uint8_t> lossy = test::EncodeWebpRgb(small, WebpKind::Lossy, 80);
    return {
        {"lossy", lossy},
        {"lossy with alpha", test::EncodeWebpRgba(small, WebpKind::Lossy, 80)},
        {"lossless", test::EncodeWebpRgb(small, WebpKind::Lossless)},
        {"lossless with alpha", test::EncodeWebpRgba(small, WebpKind::Lossless)},
        {"large lossy, in many pieces", test::EncodeWebpRgb(large, WebpKind::Lossy, 100)},
        {"large lossy with alpha, in many pieces", test::EncodeWebpRgba(large, WebpKind::Lossy, 100)},
        {"large lossless with alpha, in many pieces", test::EncodeWebpRgba(large, WebpKind::Lossless)},
        {"animation", test::EncodeWebpAnimation({small, Noisy(37, 21, 80)})},
        {"large animation, in many pieces", test::EncodeWebpAnimation({large, Noisy(701, 403, 50, true)})},
        {"text", std::vector<uint8_t>(40, 'x')},
        {"empty", {}},
        {"lossy cut in its data", {lossy.begin(), lossy.end() - 40}},
        {"lossy cut in its header", {lossy.begin(), lossy.begin() + 20}},
    };
}

class WebpRowReaderFiles : public test::PictureFilesTest, public ::testing::WithParamInterface<WebpFileCase> {};

std::string Outcome(const std::function<Bitmap()>& decode, Bitmap& bitmap) {
    try {
        bitmap = decode();
    } catch (const Error& error) {
        return error.what();
    }
    return "decoded";
}

Bitmap ReadAllRows(WebpRowReader& reader) {
    reader.ReadHeader();
    reader.Start();
    return DecodeUpright(reader);
}

// Row by row, from memory or from its file, a WebP gives the pixels, or
// the error, of the whole picture's decoder.
TEST_P(WebpRowReaderFiles, GiveTheRowsOrTheErrorOfTheWholePicture) {
    const std::vector<uint8_t>& file = GetParam().file;
    Bitmap expected;
    const std::string expectedOutcome = Outcome([&] { return DecodeWebp(file); }, expected);

    Bitmap fromMemory;
    WebpRowReader memory{std::span<const uint8_t>(file)};
    EXPECT_EQ(Outcome([&] { return ReadAllRows(memory); }, fromMemory), expectedOutcome);
    EXPECT_TRUE(fromMemory == expected);

    Bitmap fromFile;
    WebpRowReader stream = WebpRowReader::FromFile(Write("picture.webp", file));
    EXPECT_EQ(Outcome([&] { return ReadAllRows(stream); }, fromFile), expectedOutcome);
    EXPECT_TRUE(fromFile == expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WebpRowReaderFiles, ::testing::ValuesIn(Files()),
                         [](const ::testing::TestParamInfo<WebpFileCase>& info) {
                             return test::CaseName(info.param.name);
                         });

}  // namespace
}  // namespace orvane
