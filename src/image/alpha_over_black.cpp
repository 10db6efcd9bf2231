#include "image/alpha_over_black.h"

namespace orvane {

void BgraRowOverBlack(const uint8_t* bgra, uint8_t* bgr, size_t width) {
    for (size_t x = 0; x < width; ++x, bgra += 4, bgr += 3) {
        const unsigned alpha = bgra[3];
        bgr[0] = OverBlack(bgra[0], alpha);
        bgr[1] = OverBlack(bgra[1], alpha);
        bgr[2] = OverBlack(bgra[2], alpha);
    }
}

}  // namespace orvane
