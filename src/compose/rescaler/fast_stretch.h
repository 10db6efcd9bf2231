#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "image/bitmap.h"

namespace orvane {

// The fast stretch one row at a time, for rows that pass by once: target
// row y is the stretch of source row SourceRow(y, ...).
class FastRowStretch {
public:
    FastRowStretch(int sourceWidth, int targetWidth, int displayBits);

    // The source row under the centre of target row `y`.
    static int SourceRow(int y, int sourceHeight, int targetHeight);

    // Writes the target row stretched from row `sourceRow` of `source`.
    void Stretch(const Bitmap& source, int sourceRow, uint8_t* out) const;

private:
    std::vector<int> columns_;
    int displayBits_;
};

// The fast stretch: every target pixel takes the one source pixel under its
// centre; rows and columns are dropped or repeated. The result has the
// display's own format at the given depth (15, 16, 24 or 32 bits).
Bitmap FastStretch(const Bitmap& source, int width, int height, int displayBits);

// The halftone stretch, for displays of 256 colours or fewer: every target
// pixel takes the mean colour of the source pixels whose centres lie in its
// area (the one under its centre when none does), in 24-bit colour, which
// the system then renders on the display's palette.
Bitmap HalftoneStretch(const Bitmap& source, int width, int height);

// The source pixels [first, last) that target pixel `i` of the halftone
// stretch averages along one axis. Both ends never decrease with `i`.
std::pair<int, int> HalftoneSpan(int i, int sourceLength, int targetLength);

}  // namespace orvane
