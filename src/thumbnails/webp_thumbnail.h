#pragma once

#include <cstdint>
#include <span>

#include "thumbnails/thumbnail.h"

namespace orvane {

// The thumbnail of a WebP file held in memory. A still picture is made at
// the thumbnail's size by the decoder's own scaling, which averages the
// rows into the output as it decodes them; the first frame of an animation
// is decoded whole, then reduced. Transparency is shown over black. Every
// failure raises Error.
Thumbnail WebpThumbnail(std::span<const uint8_t> file, int side);

}  // namespace orvane
