#include "platform/win32/paint_box_window.h"

#include "platform/win32/paint_canvas_win32.h"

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
