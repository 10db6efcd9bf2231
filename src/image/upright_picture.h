#pragma once

#include <cstdint>

#include "image/bitmap.h"
#include "image/exif_orientation.h"

namespace orvane {

// Whether the upright picture's width is the stored picture's height.
bool SwapsSides(Orientation orientation);

// Turns a picture's rows, as they are decoded, into the upright picture
// without holding the stored one: each stored row goes straight to its
// place. Works on pictures of whole bytes per pixel (8, 24 or 32 bits).
class UprightRows {
public:
    // `upright` has the upright size and the stored picture's format.
    UprightRows(Bitmap& upright, Orientation orientation);

    // Places row y of the stored picture.
    void Place(int y, const uint8_t* row);

private:
    Bitmap& upright_;
    Orientation orientation_;
    int storedWidth_;
    int storedHeight_;
    int pixelBytes_;
};

// The upright picture of a stored one.
Bitmap UprightPicture(const Bitmap& stored, Orientation orientation);

}  // namespace orvane
