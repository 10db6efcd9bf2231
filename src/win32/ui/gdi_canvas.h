#pragma once

#include <windows.h>

#include "ui/canvas.h"
#include "win32/ui/dpi_scaling.h"

namespace orvane {

// A paint box's canvas on a device context the size of the box: the
// drawing's 96-dpi coordinates are scaled to the display, and nothing
// reaches outside the box.
class GdiCanvas final : public Canvas {
public:
    GdiCanvas(HDC dc, const DpiScale& scale) : dc_(dc), scale_(scale) {}
    void FillRectangle(const Bounds& area, ColorRef color) override;
    void DrawBitmap(const Bitmap& bitmap, int x, int y) override;

private:
    HDC dc_;
    DpiScale scale_;
};

}  // namespace orvane
