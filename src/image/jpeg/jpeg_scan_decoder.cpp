#include "image/jpeg/jpeg_scan_decoder.h"

#include <algorithm>

namespace orvane {
namespace {

// Where the k-th coefficient in zig-zag order sits in a block.
constexpr int kNatural[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                              12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                              35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                              58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

constexpr int kBlockValues = 64;

// A value shifted by the scan's point transform, when it fits a coefficient.
bool Scaled(int value, int al, int16_t& coefficient) {
    const int64_t scaled = int64_t(value) * (int64_t(1) << al);
    if (scaled < INT16_MIN || scaled > INT16_MAX) return false;
    coefficient = int16_t(scaled);
    return true;
}

// A correction bit for a coefficient already known not to be zero: it adds
// to the coefficient's magnitude when set and not set before.
void Correct(int16_t& coefficient, uint32_t bit, int p1) {
    if (bit && (coefficient & p1) == 0) coefficient = int16_t(coefficient >= 0 ? coefficient + p1 : coefficient - p1);
}

}  // namespace

JpegScanDecoder::JpegScanDecoder(const ProgressiveJpegLayout& layout, const JpegScanLayout& scan,
                                 const std::vector<ComponentBlocks>& blocks)
    : layout_(layout), scan_(scan), blocks_(blocks), bits_(scan.data) {}

// Visits the blocks of MCU row `row` in the order the scan codes them: a
// scan of one component codes its blocks row by row, only those that hold
// picture; an interleaved one codes whole MCUs, each component's blocks of
// the MCU in turn.
template <class DecodeBlock>
bool JpegScanDecoder::ForEachBlock(int row, DecodeBlock decode) {
    if (scan_.components.size() == 1) {
        const int c = scan_.components[0];
        const JpegComponentLayout& component = layout_.components[size_t(c)];
        const int end = std::min((row + 1) * component.v, component.heightInBlocks);
        for (int y = row * component.v; y < end; ++y) {
            int16_t* block = blocks_[size_t(c)].rows[size_t(y)];
            for (int x = 0; x < component.widthInBlocks; ++x, block += kBlockValues)
                if (!decode(block, 0)) return false;
        }
        return true;
    }
    for (int mcu = 0; mcu < layout_.mcusPerRow; ++mcu) {
        for (size_t i = 0; i < scan_.components.size(); ++i) {
            const int c = scan_.components[i];
            const JpegComponentLayout& component = layout_.components[size_t(c)];
            for (int y = 0; y < component.v; ++y) {
                int16_t* block = blocks_[size_t(c)].rows[size_t(row * component.v + y)] +
                                 size_t(mcu) * component.h * kBlockValues;
                for (int x = 0; x < component.h; ++x, block += kBlockValues)
                    if (!decode(block, int(i))) return false;
            }
        }
    }
    return true;
}

bool JpegScanDecoder::DecodeRow(int row) {
    bool decoded = false;
    if (scan_.Dc() && !scan_.Refines())
        decoded = ForEachBlock(row, [this](int16_t* block, int i) { return DcFirst(block, i); });
    else if (scan_.Dc())
        decoded = ForEachBlock(row, [this](int16_t* block, int) { return DcRefinement(block); });
    else if (!scan_.Refines())
        decoded = ForEachBlock(row, [this](int16_t* block, int) { return AcFirst(block); });
    else
        decoded = ForEachBlock(row, [this](int16_t* block, int) { return AcRefinement(block); });
    return decoded && !bits_.Overran();
}

bool JpegScanDecoder::DcFirst(int16_t* block, int indexInScan) {
    const int size = DecodeSymbol(bits_, *scan_.dcTables[size_t(indexInScan)]);
    // A difference has at most 11 bits in an 8-bit picture.
    if (size < 0 || size > 11) return false;
    int& prediction = dcPrediction_[indexInScan];
    if (size > 0) prediction += Extend(bits_.Get(size), size);
    return Scaled(prediction, scan_.al, block[0]);
}

bool JpegScanDecoder::DcRefinement(int16_t* block) {
    if (bits_.Get(1)) block[0] = int16_t(block[0] | (1 << scan_.al));
    return true;
}

bool JpegScanDecoder::AcFirst(int16_t* block) {
    if (endOfBandRun_ > 0) {
        --endOfBandRun_;
        return true;
    }
    const HuffmanTable& table = *scan_.acTables[0];
    for (int k = scan_.ss; k <= scan_.se; ++k) {
        const int symbol = DecodeSymbol(bits_, table);
        if (symbol < 0) return false;
        const int run = symbol >> 4;
        const int size = symbol & 15;
        if (size != 0) {
            k += run;
            if (k > scan_.se) return false;
            if (!Scaled(Extend(bits_.Get(size), size), scan_.al, block[kNatural[k]])) return false;
        } else if (run == 15) {
            k += 15;  // sixteen zeros
        } else {
            // The end of this band and of the next 2^run - 1 + (run bits) blocks'.
            endOfBandRun_ = (1 << run) - 1;
            if (run > 0) endOfBandRun_ += int(bits_.Get(run));
            break;
        }
    }
    return true;
}

// Refines the band by one bit: coefficients already non-zero get a
// correction bit each; zero ones stay zero unless a code makes one ±1.
bool JpegScanDecoder::AcRefinement(int16_t* block) {
    const int p1 = 1 << scan_.al;
    int k = scan_.ss;
    if (endOfBandRun_ == 0) {
        const HuffmanTable& table = *scan_.acTables[0];
        for (; k <= scan_.se; ++k) {
            const int symbol = DecodeSymbol(bits_, table);
            if (symbol < 0) return false;
            int zeros = symbol >> 4;
            const int size = symbol & 15;
            int newValue = 0;
            if (size != 0) {
                if (size != 1) return false;
                newValue = bits_.Get(1) ? p1 : -p1;
            } else if (zeros != 15) {
                endOfBandRun_ = 1 << zeros;
                if (zeros > 0) endOfBandRun_ += int(bits_.Get(zeros));
                break;
            }
            // Skip `zeros` zero coefficients, correcting the non-zero ones
            // on the way, up to the zero that becomes newValue.
            for (; k <= scan_.se; ++k) {
                int16_t& coefficient = block[kNatural[k]];
                if (coefficient != 0)
                    Correct(coefficient, bits_.Get(1), p1);
                else if (--zeros < 0)
                    break;
            }
            if (newValue != 0) {
                if (k > scan_.se) return false;
                block[kNatural[k]] = int16_t(newValue);
            }
        }
    }
    if (endOfBandRun_ > 0) {
        for (; k <= scan_.se; ++k) {
            int16_t& coefficient = block[kNatural[k]];
            if (coefficient != 0) Correct(coefficient, bits_.Get(1), p1);
        }
        --endOfBandRun_;
    }
    return true;
}

}  // namespace orvane
