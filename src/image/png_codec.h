#pragma once

#include <cstdint>
#include <span>

#include "image/bitmap.h"

namespace orvane {

// Decodes a PNG file held in memory into Bits24 (blue, green, red), whatever
// its colour type (grey, grey with alpha, palette, RGB, RGBA), bit depth or
// interlacing. 16-bit samples are scaled to 8 bits, rounded; transparency
// (an alpha channel or a tRNS chunk) is shown over black as OverBlack says.
// Gamma and colour-profile chunks are ignored: the samples are taken as
// they are stored. The declared size is refused before anything is
// allocated for it; every failure, a truncated file included, raises Error.
Bitmap DecodePng(std::span<const uint8_t> file);

}  // namespace orvane
