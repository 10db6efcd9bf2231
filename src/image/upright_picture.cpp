#include "image/upright_picture.h"

#include <cstring>

#include "base/error.h"

namespace orvane {

bool SwapsSides(Orientation orientation) { return orientation >= Orientation::Transposed; }

UprightRows::UprightRows(Bitmap& upright, Orientation orientation)
    : upright_(upright), orientation_(orientation),
      storedWidth_(SwapsSides(orientation) ? upright.Height() : upright.Width()),
      storedHeight_(SwapsSides(orientation) ? upright.Width() : upright.Height()),
      pixelBytes_(upright.BitsPerPixel() / 8) {
    if (upright.BitsPerPixel() % 8 != 0) throw Error("Only pictures of whole bytes per pixel can be turned upright");
}

// Stored pixel (x, y) of a W x H picture goes to upright pixel:
//   2 (W-1-x, y)      3 (W-1-x, H-1-y)      4 (x, H-1-y)
//   5 (y, x)          6 (H-1-y, x)          7 (H-1-y, W-1-x)     8 (y, W-1-x)
void UprightRows::Place(int y, const uint8_t* row) {
    const int w = storedWidth_, h = storedHeight_;
    const size_t bytes = size_t(pixelBytes_);
    auto put = [&](int x, int ux, int uy) { std::memcpy(upright_.Row(uy) + size_t(ux) * bytes, row + size_t(x) * bytes, bytes); };
    switch (orientation_) {
        case Orientation::AsStored: std::memcpy(upright_.Row(y), row, size_t(w) * bytes); return;
        case Orientation::MirroredLeftRight: for (int x = 0; x < w; ++x) put(x, w - 1 - x, y); return;
        case Orientation::HalfTurn: for (int x = 0; x < w; ++x) put(x, w - 1 - x, h - 1 - y); return;
        case Orientation::MirroredTopBottom: std::memcpy(upright_.Row(h - 1 - y), row, size_t(w) * bytes); return;
        case Orientation::Transposed: for (int x = 0; x < w; ++x) put(x, y, x); return;
        case Orientation::QuarterClockwise: for (int x = 0; x < w; ++x) put(x, h - 1 - y, x); return;
        case Orientation::Transversed: for (int x = 0; x < w; ++x) put(x, h - 1 - y, w - 1 - x); return;
        case Orientation::QuarterAnticlockwise: for (int x = 0; x < w; ++x) put(x, y, w - 1 - x); return;
    }
}

Bitmap UprightPicture(const Bitmap& stored, Orientation orientation) {
    const bool swaps = SwapsSides(orientation);
    Bitmap upright(swaps ? stored.Height() : stored.Width(), swaps ? stored.Width() : stored.Height(), stored.Format(),
                   stored.BitsPerPixel());
    if (!stored.Palette().empty()) upright.SetPalette(stored.Palette());
    UprightRows rows(upright, orientation);
    for (int y = 0; y < stored.Height(); ++y) rows.Place(y, stored.Row(y));
    return upright;
}

}  // namespace orvane
