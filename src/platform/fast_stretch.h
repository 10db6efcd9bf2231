#pragma once

#include "platform/bitmap.h"

namespace orvane {

// The fast stretch: every target pixel takes the one source pixel under its
// centre; rows and columns are dropped or repeated. The result has the
// display's own format at the given depth (15, 16, 24 or 32 bits).
Bitmap FastStretch(const Bitmap& source, int width, int height, int displayBits);

}  // namespace orvane
