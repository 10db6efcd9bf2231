#pragma once

#include <cstdint>
#include <vector>

#include "image/bitmap.h"

namespace orvane {

// A Bits24 bitmap as a small JPEG file (colour, 4:4:4 so that the fine
// lines of a thumbnail keep their colour). Raises Error when libjpeg fails.
std::vector<uint8_t> EncodeThumbnailJpeg(const Bitmap& bitmap);

}  // namespace orvane
