#pragma once

#include <windows.h>

#include "win32/ui/control_window.h"

namespace orvane {

// What a paint area (paint box, picture) draws and does on a click.
class PaintAreaContent {
public:
    // Draws on a buffer the size of the area, already filled with the
    // button-face colour and what the paint areas beneath it drew there.
    virtual void PaintContent(HDC dc, const RECT& client) = 0;
    virtual void ContentClicked() = 0;

protected:
    ~PaintAreaContent() = default;
};

// The window class of paint areas: drawn without flicker through a buffer,
// clicked when the left button goes down and up inside. The window's
// creation parameter is its PaintAreaContent.
inline constexpr const wchar_t* kPaintAreaClassName = L"OrvanePaintArea";
WNDCLASSEXW PaintAreaClass(HINSTANCE instance);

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
