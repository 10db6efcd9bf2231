#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/codecs/bitmap.h"

namespace orvane {

class PngReader;

// Decodes a PNG file a few rows at a time, top row first, so that the whole
// picture never has to be held. The rows are those DecodePng gives: blue,
// green, red (Bits24), transparency shown over black. The steps come in
// order, as JpegScanlineReader's: ReadHeader, Start, ReadRows until the last
// row, Finish. An interlaced file is refused by Start, since its rows are
// complete only after the last of seven passes: DecodePng reads it whole.
// Every failure of the file's content, a truncated file included, raises
// Error with DecodePng's message.
class PngScanlineReader {
public:
    // Reads a file held in memory, which must outlive the reader.
    explicit PngScanlineReader(std::span<const uint8_t> file);
    PngScanlineReader(PngScanlineReader&&) noexcept;
    ~PngScanlineReader();
    PngScanlineReader(const PngScanlineReader&) = delete;
    PngScanlineReader& operator=(const PngScanlineReader&) = delete;

    // Reads the header and refuses a picture too large for a bitmap before
    // anything is allocated for it.
    void ReadHeader();
    bool Interlaced() const;
    // Prepares the rows; refuses an interlaced file.
    void Start();

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return PixelFormat::Bits24; }
    // Bytes of one decoded row: 3 per pixel, no padding.
    size_t RowBytes() const { return size_t(width_) * 3; }
    int NextRow() const { return nextRow_; }

    // Decodes the next `count` rows into rows[0] .. rows[count - 1]; there
    // must be that many left.
    void ReadRows(uint8_t* const* rows, int count);

    // Reads the rest of the file after the last row; a file that ends early
    // raises Error here.
    void Finish();

private:
    std::unique_ptr<PngReader> reader_;
    int width_ = 0;
    int height_ = 0;
    int nextRow_ = 0;
    int channels_ = 3;
    std::vector<uint8_t> alphaRow_;  // a row with its alpha, before it is shown over black
};

}  // namespace orvane
