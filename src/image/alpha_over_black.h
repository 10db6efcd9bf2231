#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane {

// Transparency is shown over black. A colour sample c of a pixel of opacity
// a (0 transparent, 255 opaque) becomes c x a / 255 rounded to the nearest
// integer: (c x a + 127) / 255 in integers, exact since c x a / 255 is never
// halfway between two integers (255 is odd).
constexpr uint8_t OverBlack(unsigned sample, unsigned alpha) { return uint8_t((sample * alpha + 127) / 255); }

// One row of `width` pixels given as blue, green, red, alpha, written as
// blue, green, red over black.
void BgraRowOverBlack(const uint8_t* bgra, uint8_t* bgr, size_t width);

}  // namespace orvane
