#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/codecs/bitmap.h"
#include "platform/file_io.h"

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

}  // namespace orvane
