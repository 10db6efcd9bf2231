#include "win32/ui/controls/paint_box_window.h"

#include "win32/ui/paint_canvas.h"

namespace orvane {

PaintBoxWindow::PaintBoxWindow(PaintBox& paintBox, const ControlWindowArgs& args)
    : ControlWindow(paintBox, args), paintBox_(paintBox) {
    Create(kPaintAreaClassName, NavigationStyle(false), 0, static_cast<PaintAreaContent*>(this));
}

void PaintBoxWindow::PaintContent(HDC dc, const RECT&) {
    if (!paintBox_.OnPaint) return;
    GdiCanvas canvas(dc, Host().Scale());
    Host().Guarded([&] { paintBox_.OnPaint(canvas); });
}

void PaintBoxWindow::ContentClicked() {
    Host().Guarded([&] { paintBox_.Click(); });
}

}  // namespace orvane
