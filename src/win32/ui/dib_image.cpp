#include "win32/ui/dib_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "win32/base/handles.h"

namespace orvane {
namespace {

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// DIB pixel (blue in the low byte) from a COLORREF (red in the low byte).
uint32_t PixelOf(COLORREF color) {
    return uint32_t(GetBValue(color)) | (uint32_t(GetGValue(color)) << 8) | (uint32_t(GetRValue(color)) << 16);
}

}  // namespace

DibImage DibImage::FromBitmap(const Bitmap& bitmap) {
    if (bitmap.Empty()) return DibImage(0, 0);
    Bitmap converted;
    const Bitmap* source = &bitmap;
    if (bitmap.Format() != PixelFormat::Bits32) {
        converted = bitmap;
        converted.ConvertTo(PixelFormat::Bits32);
        source = &converted;
    }
    DibImage image(source->Width(), source->Height());
    const size_t rowBytes = size_t(image.width_) * 4;
    for (int y = 0; y < image.height_; ++y)
        std::memcpy(image.pixels_.data() + size_t(y) * size_t(image.width_), source->Row(y), rowBytes);
    return image;
}

DibImage DibImage::FromGdiBitmap(HBITMAP bitmap) {
    BITMAP description{};
    if (!bitmap || !GetObjectW(bitmap, sizeof description, &description)) return DibImage(0, 0);
    DibImage image(description.bmWidth, std::abs(description.bmHeight));
    BITMAPINFO info = TopDown32(image.width_, image.height_);
    ReleaseDcScope screen(nullptr);
    if (!GetDIBits(screen.Get(), bitmap, 0, UINT(image.height_), image.pixels_.data(), &info, DIB_RGB_COLORS))
        return DibImage(0, 0);
    return image;
}

COLORREF DibImage::BottomLeftColor() const {
    if (pixels_.empty()) return 0;
    const uint32_t pixel = pixels_[size_t(height_ - 1) * size_t(width_)];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void DibImage::ReplaceColor(COLORREF from, COLORREF to) {
    const uint32_t match = PixelOf(from);
    const uint32_t replacement = PixelOf(to);
    for (uint32_t& pixel : pixels_)
        if ((pixel & 0xFFFFFF) == match) pixel = replacement;
}

bool DibImage::HasAlpha() const {
    return std::any_of(pixels_.begin(), pixels_.end(), [](uint32_t pixel) { return (pixel >> 24) != 0; });
}

void DibImage::FlattenOnto(COLORREF background) {
    const uint32_t ground = PixelOf(background);
    for (uint32_t& pixel : pixels_) {
        const uint32_t transparency = 255 - (pixel >> 24);
        uint32_t flat = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t below = ((ground >> shift) & 0xFF) * transparency;
            const uint32_t channel = ((pixel >> shift) & 0xFF) + (below + 127) / 255;
            flat |= std::min<uint32_t>(channel, 255) << shift;
        }
        pixel = flat;
    }
}

void DibImage::Draw(HDC dc, const RECT& target) const {
    if (pixels_.empty()) return;
    const BITMAPINFO info = TopDown32(width_, height_);
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    if (width != width_ || height != height_) {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
    }
    StretchDIBits(dc, target.left, target.top, width, height, 0, 0, width_, height_, pixels_.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace orvane
