#include "image/exif_orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/exif_segment_builder.h"

namespace orvane {
namespace {

using test::ExifEntry;
using test::ExifSegment;
using test::OrientationSegment;

TEST(ExifOrientation, ReadsEveryOrientationInBothByteOrders) {
    for (bool bigEndian : {false, true})
        for (int value = 1; value <= 8; ++value)
            EXPECT_EQ(ExifOrientation(OrientationSegment(value, bigEndian)), Orientation(value))
                << value << (bigEndian ? " big-endian" : " little-endian");
}

struct MalformedCase {
    std::string name;
    std::vector<uint8_t> segment;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<MalformedCase> MalformedCases() {
    const std::vector<uint8_t> six = OrientationSegment(6);
    std::vector<uint8_t> badOrder = six;
    badOrder[6] = 'X';
    std::vector<uint8_t> badMagic = six;
    badMagic[8] = 41;
    std::vector<uint8_t> farDirectory = six;
    farDirectory[10] = 0xF0;  // the directory offset's low byte
    // An entry count of 0xFFFF with no orientation among the entries there are.
    std::vector<uint8_t> manyEntries = ExifSegment(false, {{0x010F, 2, 4, 0}});
    manyEntries[14] = 0xFF;
    manyEntries[15] = 0xFF;
    std::vector<uint8_t> notExif = six;
    notExif[0] = 'e';
    return {
        {"value 0", OrientationSegment(0)},
        {"value 9", OrientationSegment(9)},
        {"value 0x0106", OrientationSegment(0x0106)},
        {"LONG type", ExifSegment(false, {{0x0112, 4, 1, 6}})},
        {"two values", ExifSegment(false, {{0x0112, 3, 2, 6}})},
        {"no orientation tag", ExifSegment(true, {{0x010F, 2, 4, 0}})},
        {"no entries", ExifSegment(false, {})},
        {"unknown byte order", badOrder},
        {"TIFF magic 41", badMagic},
        {"directory past the end", farDirectory},
        {"entry count past the end", manyEntries},
        {"cut in the orientation entry", Truncated(six, six.size() - 8)},
        {"cut in the TIFF header", Truncated(six, 10)},
        {"header only", Truncated(six, 6)},
        {"XMP-like segment", notExif},
        {"empty", {}},
    };
}

class MalformedExif : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedExif, MeansAsStored) { EXPECT_EQ(ExifOrientation(GetParam().segment), Orientation::AsStored); }

INSTANTIATE_TEST_SUITE_P(Cases, MalformedExif, testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return test::CaseName(info.param.name); });

TEST(ExifOrientation, TellsExifSegmentsFromOthers) {
    EXPECT_TRUE(IsExifSegment(OrientationSegment(1)));
    const std::string xmp = "http://ns.adobe.com/xap/1.0/";
    EXPECT_FALSE(IsExifSegment(std::vector<uint8_t>(xmp.begin(), xmp.end())));
    EXPECT_FALSE(IsExifSegment(std::vector<uint8_t>{'E', 'x', 'i', 'f', 0}));
}

}  // namespace
}  // namespace orvane
