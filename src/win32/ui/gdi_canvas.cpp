#include "win32/ui/gdi_canvas.h"

#include "win32/ui/dib_image.h"
#include "win32/base/handles.h"
#include "win32/base/system_error.h"

namespace orvane {

void GdiCanvas::FillRectangle(const Bounds& area, ColorRef color) {
    // ColorRef and COLORREF share their layout: red in the low byte.
    DeleteObjectPtr<HBRUSH> brush(CreateSolidBrush(COLORREF(color)));
    if (!brush) ThrowLastError("CreateSolidBrush");
    const RECT rect = scale_.Rect(area);
    FillRect(dc_, &rect, brush.get());
}

void GdiCanvas::DrawBitmap(const Bitmap& bitmap, int x, int y) {
    DibImage::FromBitmap(bitmap).Draw(dc_, scale_.Rect(Bounds{x, y, bitmap.Width(), bitmap.Height()}));
}

}  // namespace orvane
