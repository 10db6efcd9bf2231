#pragma once

#include "platform/win32/control_window.h"
#include "platform/win32/dib_image.h"
#include "platform/win32/paint_area_window.h"

namespace orvane {

// A picture from the program's bitmap resources, at its own size scaled to
// the display. A transparent picture shows the window's colour where its
// pixels have the colour of its bottom-left pixel. A missing resource draws
// nothing.
class PictureWindow final : public ControlWindow, private PaintAreaContent {
public:
    PictureWindow(PictureControl& picture, const ControlWindowArgs& args);

private:
    void PaintContent(HDC dc, const RECT& client) override;
    void ContentClicked() override;
    DibImage image_;
};

}  // namespace orvane
