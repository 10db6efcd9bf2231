#pragma once

#include <windows.h>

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

}  // namespace orvane
