#pragma once

#include <functional>
#include <vector>

#include "image/jpeg/jpeg_progressive_layout.h"
#include "image/jpeg/jpeg_scan_decoder.h"

namespace orvane {

// Makes the next rows of blocks ready to be decoded into (cleared, their
// row pointers in place) and says how many rows of MCUs are ready so far;
// -1 when it fails.
using BlockRowPreparer = std::function<int()>;

// Decodes every scan of a progressive file into `blocks` on `threads`
// threads at once. The calling thread first prepares the rows, while the
// others decode into those already prepared; then it decodes too. A scan
// waits, row of MCUs by row, only for the earlier scans of the same
// coefficients (its components, in its band), so that it follows them down
// the picture while other scans run beside them. False when preparing or
// decoding fails (no more rows are prepared then); the blocks are then
// left part-written. Threads that cannot be started only make fewer.
bool DecodeScansInParallel(const ProgressiveJpegLayout& layout, const std::vector<ComponentBlocks>& blocks,
                           int threads, const BlockRowPreparer& prepare);

}  // namespace orvane
