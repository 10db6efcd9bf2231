#pragma once

#include <cstdint>
#include <span>

#include "image/bitmap.h"

namespace orvane {

// Decodes a WebP file held in memory, lossy or lossless, into Bits24 (blue,
// green, red); of an animation, its first frame as the animation shows it.
// Transparency is shown over black as OverBlack says; colour profiles are
// ignored. The declared size is refused before anything is allocated for
// it; every failure, a truncated file included, raises Error.
Bitmap DecodeWebp(std::span<const uint8_t> file);

}  // namespace orvane
