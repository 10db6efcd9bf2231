#pragma once

#include <cstdint>

#include "image/bitmap.h"

// The straightforward area-averaging rescaler: every line walks its source
// pixels one after the other and columns are gathered pixel by pixel from a
// whole intermediate bitmap. Slow, but plainly the arithmetic the rescaler
// must keep; the fast one is checked against it byte for byte.
namespace orvane::reference {

bool ResampleBitmap(Bitmap& source, Bitmap& target);
bool ResampleBothAxes(const Bitmap& source, Bitmap& target);
bool ResampleRows(const Bitmap& source, Bitmap& target);
bool ResampleColumns(const Bitmap& source, Bitmap& target);
void ResampleLine(const uint8_t* source, int n, uint8_t* target, int m, int k);

}  // namespace orvane::reference
