#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace orvane {

// Logs what is painted on it, "fill <width>x<height> <colour>" and
// "draw <width>x<height> at <x>,<y>" (colours in decimal), and keeps the
// last bitmap drawn.
class RecordingCanvas : public Canvas {
public:
    void FillRectangle(const Bounds& area, ColorRef color) override {
        calls.push_back("fill " + std::to_string(area.width) + "x" + std::to_string(area.height) + " " +
                        std::to_string(color));
    }
    void DrawBitmap(const Bitmap& bitmap, int x, int y) override {
        calls.push_back("draw " + std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height()) + " at " +
                        std::to_string(x) + "," + std::to_string(y));
        drawn = bitmap;
    }
    std::vector<std::string> calls;
    std::optional<Bitmap> drawn;
};

}  // namespace orvane
