#pragma once

#include <cstdint>
#include <span>

#include "image/bitmap.h"

namespace orvane {

// Decodes a JPEG file held in memory at full size, turned upright as its
// Exif orientation says: colour pictures into Bits24, greyscale ones into
// Bits8 with a 256-level grey palette. Every failure, a truncated file
// included, raises Error.
Bitmap DecodeJpeg(std::span<const uint8_t> file);

}  // namespace orvane
