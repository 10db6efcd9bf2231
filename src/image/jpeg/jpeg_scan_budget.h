#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// What decoding a JPEG file's scans may cost, counted scan by scan as they
// come, by the same rule whether libjpeg decodes them alone or our threads
// do, so that both refuse the same files.
//
// The number of scans. Real encoders write a handful: libjpeg's scripts 6
// (grey) to 18 (CMYK), mozjpeg a selection of at most 64 it tries, scripts
// of successive approximation some twenty. Past kMaxJpegScans a file is
// refused.
//
// The blocks the scans cover, against the file's bytes. A scan costs some
// work for every block it covers, whatever its data: one end-of-band run
// covers up to 32,767 blocks in two or three bytes, so a few hundred
// kilobytes of such scans over a large picture would keep the decoder busy
// for minutes. In a Huffman-coded progressive file every component's DC is
// first sent by a scan that costs at least one bit a block (no code is
// shorter), so a file whose scans cover each block S times on average codes
// at most 8 x S blocks a byte. kMaxBlocksPerByte allows S = 16, well over
// what real encoders' scans cover (libjpeg's 6 at most), and bounds the
// work by the size of the file. Arithmetic coding has no such floor (a flat
// picture costs far less than a bit a block), so its files are held to the
// number of scans alone.
inline constexpr int kMaxJpegScans = 100;
inline constexpr uint64_t kMaxBlocksPerByte = 128;

class JpegScanBudget {
public:
    // A budget for a file of `fileBytes` bytes; `countBlocks` is false when
    // only the number of scans is limited.
    JpegScanBudget(uint64_t fileBytes, bool countBlocks);

    // Counts the next scan, which covers `blocks` blocks. Empty while the
    // file is within the budget; else why it is refused.
    std::string Spend(uint64_t blocks);

private:
    uint64_t fileBytes_;
    bool countBlocks_;
    int scans_ = 0;
    uint64_t blocks_ = 0;
};

}  // namespace orvane
