#pragma once

#include "platform/codecs/bitmap.h"

namespace orvane {

// The fast stretch: every target pixel takes the one source pixel under its
// centre; rows and columns are dropped or repeated. The result has the
// display's own format at the given depth (15, 16, 24 or 32 bits).
Bitmap FastStretch(const Bitmap& source, int width, int height, int displayBits);

// The halftone stretch, for displays of 256 colours or fewer: every target
// pixel takes the mean colour of the source pixels whose centres lie in its
// area (the one under its centre when none does), in 24-bit colour, which
// the system then renders on the display's palette.
Bitmap HalftoneStretch(const Bitmap& source, int width, int height);

}  // namespace orvane
