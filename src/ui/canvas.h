#pragma once

#include "image/bitmap.h"
#include "ui/control.h"

namespace orvane {

// Drawing surface of a paint box, clipped to the box.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void FillRectangle(const Bounds& area, ColorRef color) = 0;
    // Draws the bitmap at its own size with its top-left corner at (x, y).
    virtual void DrawBitmap(const Bitmap& bitmap, int x, int y) = 0;
};

}  // namespace orvane
