#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "image/bitmap.h"
#include "base/file_io.h"

namespace orvane {

// Decodes a Windows BMP file held in memory. Every failure raises Error.
Bitmap DecodeBmp(std::span<const uint8_t> file);

// Encodes a bitmap as a Windows BMP file: 14-byte file header, 40-byte
// information header, masks or colour table where the format has them,
// uncompressed rows bottom row first, each padded to 4 bytes.
std::vector<uint8_t> EncodeBmp(const Bitmap& bitmap);

// The same file given to `write` a piece at a time, a few rows at once, so
// that no second copy of a large bitmap is made.
void WriteBmp(const Bitmap& bitmap, const ByteWriter& write);

// The same file made one row at a time, rows in any order, for a bitmap
// never held whole: `sample` gives the width, format and palette (its
// pixels are not read). The headers are written at once.
class BmpRowWriter {
public:
    BmpRowWriter(const Bitmap& sample, int height, const PositionedWriter& write);

    // Row y of the bitmap, top row 0, in the sample's format.
    void WriteRow(int y, const uint8_t* row);
    // Rows [first, end) in one piece of the file; row(y) gives row y.
    void WriteRows(int first, int end, const std::function<const uint8_t*(int y)>& row);

private:
    const PositionedWriter& write_;
    int height_;
    size_t stride_;
    size_t rowBytes_ = 0;
    int spareBits_ = 0;
    uint64_t pixelOffset_ = 0;
    std::vector<uint8_t> rows_;

    void Place(int y, const uint8_t* row, uint8_t* out) const;
};

}  // namespace orvane
