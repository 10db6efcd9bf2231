#pragma once

#include "platform/win32/control_window.h"
#include "platform/win32/paint_area_window.h"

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
