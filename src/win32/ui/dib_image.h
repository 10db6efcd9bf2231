#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "image/bitmap.h"

namespace orvane {

// Pixels as StretchDIBits reads them: 32 bits (blue, green, red, unused),
// top row first.
class DibImage {
public:
    // Any pixel format of the program's bitmaps.
    static DibImage FromBitmap(const Bitmap& bitmap);
    // A GDI bitmap, e.g. one loaded from the resources.
    static DibImage FromGdiBitmap(HBITMAP bitmap);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    // The colour of the bottom-left pixel, the transparent one of a
    // transparent picture without alpha.
    COLORREF BottomLeftColor() const;
    void ReplaceColor(COLORREF from, COLORREF to);
    // Whether any pixel has its fourth byte set: a 32-bit picture with
    // alpha. Pictures of fewer bits per pixel come with zero there.
    bool HasAlpha() const;
    // Puts a picture whose colours are premultiplied by their alpha over
    // `background`, which leaves it opaque.
    void FlattenOnto(COLORREF background);
    // Draws the whole image into `target`, smoothed when stretched.
    void Draw(HDC dc, const RECT& target) const;

private:
    DibImage(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace orvane
