#pragma once

#include <optional>

#include "win32/ui/control_window.h"
#include "win32/ui/dib_image.h"
#include "win32/ui/controls/paint_areas.h"

namespace orvane {

// A picture from the program's bitmap resources, at its own size scaled to
// the display. The resources may hold it drawn for 150 % and 200 % too,
// under its number plus 100 and plus 200: the window draws the smallest
// drawing at least as large as the display needs (or the largest), shrunk
// or stretched smoothly to size. A transparent picture shows the window's
// colour through it: by its alpha when it has one (32 bits, premultiplied),
// otherwise where its pixels have the colour of its bottom-left pixel.
// A missing resource draws nothing.
class PictureWindow final : public ControlWindow, private PaintAreaContent {
public:
    PictureWindow(PictureControl& picture, const ControlWindowArgs& args);

private:
    // A drawing from the resources and the size it has at 96 dots per inch.
    struct Drawing {
        DibImage image;
        SIZE designSize;
    };

    void PaintContent(HDC dc, const RECT& client) override;
    void ContentClicked() override;
    const Drawing& DrawingFor(UINT dpi);

    std::optional<Drawing> drawing_;
    UINT drawingDpi_ = 0;
};

}  // namespace orvane
