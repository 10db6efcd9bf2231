#pragma once

#include <cstdint>
#include <vector>

#include "image/jpeg/jpeg_entropy_bits.h"
#include "image/jpeg/jpeg_progressive_layout.h"

namespace orvane {

// The coefficient blocks of one component, 64 values each in natural
// (row by row) order: rows[r] points at the first block of block row r, a
// row of component.storedWidth blocks, as libjpeg keeps them.
struct ComponentBlocks {
    std::vector<int16_t*> rows;
};

// Decodes one scan of a progressive file into the coefficient blocks a row
// of MCUs at a time, so that the scans of a component can follow one
// another down the picture. What libjpeg would only warn about (bits that
// are no code, data that runs out, a value out of range, a coefficient
// past the band) makes the decoder fail instead.
class JpegScanDecoder {
public:
    JpegScanDecoder(const ProgressiveJpegLayout& layout, const JpegScanLayout& scan,
                    const std::vector<ComponentBlocks>& blocks);

    // Decodes MCU row `row`, which must be the next one; false when the
    // scan's data is not what the standard allows.
    bool DecodeRow(int row);

private:
    template <class DecodeBlock>
    bool ForEachBlock(int row, DecodeBlock decode);

    bool DcFirst(int16_t* block, int indexInScan);
    bool DcRefinement(int16_t* block);
    bool AcFirst(int16_t* block);
    bool AcRefinement(int16_t* block);

    const ProgressiveJpegLayout& layout_;
    const JpegScanLayout& scan_;
    const std::vector<ComponentBlocks>& blocks_;
    EntropyBits bits_;
    int dcPrediction_[4] = {};
    int endOfBandRun_ = 0;
};

}  // namespace orvane
