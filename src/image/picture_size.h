#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// The sizes of picture the decoders take, checked on the header before
// anything is allocated for the picture:
// - at most kMaxBitmapPixels pixels;
// - at most 65,535 pixels a side, as JPEG allows: no camera, scanner or
//   panorama tool writes more;
// - at most 16,384 times wider than high: on the widest wallpaper made
//   (16,384 pixels) such a picture is still a line of a pixel;
// - at most 64 times higher than wide: the rows of a picture are resampled
//   first, each to the wallpaper's width, so a thinner one would cost
//   thousands of times the work its few pixels are worth (the thinnest
//   panoramas are a few dozen times longer than wide).
inline constexpr uint64_t kLongestPictureSide = 65535;
inline constexpr uint64_t kMostWidthToHeight = 16384;
inline constexpr uint64_t kMostHeightToWidth = 64;

// Empty when a picture of this size is taken; otherwise what is wrong with
// it, for the decoder's error ("a picture of 70000 x 1 pixels is ...").
std::string PictureSizeProblem(uint64_t width, uint64_t height);

}  // namespace orvane
