#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/jpeg/jpeg_progressive_layout.h"
#include "image/jpeg/jpeg_scan_budget.h"
#include "base/file_stream.h"

namespace orvane {

// The bytes of a file from some offset on, read one at a time: from memory,
// or from a file a chunk at a time.
class JpegByteReader {
public:
    explicit JpegByteReader(std::span<const uint8_t> bytes);
    // At most `limit` bytes of `file`, from `offset`; a failed read ends
    // the bytes.
    JpegByteReader(FileStream& file, uint64_t offset, uint64_t limit);

    // The next byte; -1 at the end.
    int Next() {
        if (at_ == window_.size() && !Refill()) return -1;
        return window_[at_++];
    }
    // False when the bytes end first.
    bool Skip(uint64_t count);

private:
    bool Refill();

    std::span<const uint8_t> window_;
    size_t at_ = 0;
    FileStream* file_ = nullptr;
    uint64_t offset_ = 0;  // in the file, of the next chunk
    uint64_t left_ = 0;    // in the file, not yet read
    std::vector<uint8_t> chunk_;
};

// Why libjpeg would refuse the file by `budget`, found before it decodes a
// scan: walks the markers as libjpeg reads them, from the data of the first
// scan (whose header libjpeg has read: `firstScan` holds its components,
// indices into `frame`) to the end of the image, and counts each scan as
// libjpeg counts it as it comes. `frame` holds the geometry libjpeg gives
// the frame: each component's id, sampling and blocks, and the MCUs of an
// interleaved scan. Empty when the file is within the budget as far as the
// walk can follow it; it stops, keeping what it has counted, where libjpeg
// would stop or refuse the file, so it never finds over the budget a file
// libjpeg would take.
std::string ScansOverBudget(JpegByteReader& bytes, const ProgressiveJpegLayout& frame,
                            const std::vector<int>& firstScan, JpegScanBudget budget);

}  // namespace orvane
