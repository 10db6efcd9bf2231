#pragma once

#include "image/bitmap.h"

namespace orvane {

inline constexpr ColorRef kWhite = 0xFFFFFF;
inline constexpr ColorRef kBlack = 0;

// White label text over dark backgrounds (channel mean below 120), black
// over the others.
ColorRef IconTextColorFor(ColorRef background);

}  // namespace orvane
