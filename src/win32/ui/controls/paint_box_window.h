#pragma once

#include "win32/ui/control_window.h"
#include "win32/ui/controls/paint_area_window.h"

namespace orvane {

// A paint box: its OnPaint draws on a GDI canvas clipped to the box.
class PaintBoxWindow final : public ControlWindow, private PaintAreaContent {
public:
    PaintBoxWindow(PaintBox& paintBox, const ControlWindowArgs& args);

private:
    void PaintContent(HDC dc, const RECT& client) override;
    void ContentClicked() override;
    PaintBox& paintBox_;
};

}  // namespace orvane
