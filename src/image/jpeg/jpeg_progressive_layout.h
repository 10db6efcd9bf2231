#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// A Huffman table ready for decoding: codes of up to 9 bits are found in
// one look-up, longer ones by their length.
struct HuffmanTable {
    static constexpr int kFastBits = 9;
    // For each 9-bit prefix: the code's length in the high byte, its symbol
    // in the low one; a length of 0 means a longer code.
    std::array<uint16_t, 1 << kFastBits> fast{};
    // The largest code of each length (-1: none), and what to add to a code
    // of that length to find its symbol's index.
    std::array<int32_t, 17> largest{};
    std::array<int32_t, 17> offset{};
    std::array<uint8_t, 256> symbols{};
};

// Builds the table of a DHT definition: counts[l] codes of length l + 1.
// Nothing for a definition that does not describe a proper code.
std::optional<HuffmanTable> MakeHuffmanTable(std::span<const uint8_t, 16> counts, std::span<const uint8_t> symbols);

struct JpegComponentLayout {
    int id = 0;
    int h = 1;
    int v = 1;
    // Blocks that hold picture, and blocks stored: rounded up to whole
    // MCUs, as interleaved scans code them.
    int widthInBlocks = 0;
    int heightInBlocks = 0;
    int storedWidth = 0;
    int storedHeight = 0;
};

struct JpegScanLayout {
    // Indices into the frame's components, with each one's tables.
    std::vector<int> components;
    std::vector<std::shared_ptr<const HuffmanTable>> dcTables;
    std::vector<std::shared_ptr<const HuffmanTable>> acTables;
    int ss = 0;
    int se = 0;
    int ah = 0;
    int al = 0;
    // The entropy-coded bytes, up to the marker that ends them.
    std::span<const uint8_t> data;

    bool Dc() const { return ss == 0; }
    bool Refines() const { return ah != 0; }
};

// The structure of a progressive Huffman-coded JPEG file whose scans can be
// decoded apart from libjpeg: every scan with its tables and data, the
// frame's geometry as libjpeg computes it, and where the first scan starts.
struct ProgressiveJpegLayout {
    int width = 0;
    int height = 0;
    int maxH = 1;
    int maxV = 1;
    int mcusPerRow = 0;
    // Rows of MCUs of an interleaved scan: the unit every scan is decoded
    // and waited for in.
    int mcuRows = 0;
    std::vector<JpegComponentLayout> components;
    std::vector<JpegScanLayout> scans;
    // Offset of the first scan's SOS marker: what precedes it is the header.
    size_t headerBytes = 0;
    // Why libjpeg refuses the file, when its scans go over the budget of
    // JpegScanBudget; `scans` then end with the one that does, and nothing
    // after it is read.
    std::string overBudget;
};

// The blocks a scan codes: those of its component that hold picture, or,
// interleaved, every block of every MCU.
uint64_t BlocksInScan(const ProgressiveJpegLayout& layout, const JpegScanLayout& scan);

// The layout of `file`, or nothing when anything about it is not the plain
// case: not progressive, arithmetic coding, restart intervals, tables of
// quantisation defined between scans, a progression the standard does not
// allow, coefficients left unrefined at the end, a marker out of place
// (JFIF and Adobe markers among them once the scans have begun: libjpeg
// still reads them, and the Adobe one says how CMYK is stored), scan data
// too short for the blocks it covers, or a file that ends early. Those are
// left to libjpeg, which has rules of its own for them.
std::optional<ProgressiveJpegLayout> ReadProgressiveLayout(std::span<const uint8_t> file);

}  // namespace orvane
