#pragma once

#include <cstdint>

#include "image/bitmap.h"

namespace orvane {

// Area-averaging rescaling of 24- and 32-bit bitmaps. Every operation takes
// the source first and the target second; the target keeps its width and
// height. The arithmetic is 80-bit long double in a fixed order, so results
// are reproducible to the byte, whatever the number of threads.

// Scales `source` into `target`. A source of the target's size is copied as
// it is. Otherwise a source that is not Bits24 or Bits32 is first converted
// to Bits32 in place, and the target takes the source's format.
bool ResampleBitmap(Bitmap& source, Bitmap& target);
// The same on `threads` threads (at least one); the other operations use
// one per hardware thread.
bool ResampleBitmap(Bitmap& source, Bitmap& target, int threads);
// The same with the source left as it is: one that is not Bits24 or Bits32
// is rescaled from a Bits32 copy.
bool ResampleFrom(const Bitmap& source, Bitmap& target);
bool ResampleFrom(const Bitmap& source, Bitmap& target, int threads);

// Scales the rows, then the columns of the result, into `target`.
bool ResampleBothAxes(const Bitmap& source, Bitmap& target);

// Scales each row of `source` into the row of `target` with the same index;
// the two must have the same height and format.
bool ResampleRows(const Bitmap& source, Bitmap& target);

// Scales each column of `source` into the column of `target` with the same
// index; the two must have the same width and format.
bool ResampleColumns(const Bitmap& source, Bitmap& target);

// Scales one line of `n` pixels of `k` bytes each into `m` pixels. `source`
// holds n + 1 pixels: the line followed by a copy of its last pixel, which
// the walk may touch for a rounding remainder. A length of zero raises Error
// before anything is written.
void ResampleLine(const uint8_t* source, int n, uint8_t* target, int m, int k);

}  // namespace orvane
