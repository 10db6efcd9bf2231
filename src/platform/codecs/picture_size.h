#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// The sizes of picture the decoders take, checked on the header before
// anything is allocated for the picture:
// - at most kMaxBitmapPixels pixels;
// - at most 65,535 pixels a side, as JPEG allows: no camera, scanner or
//   panorama tool writes more;
// - a long side at most 64 times the short one: the thinnest panoramas
//   are a few dozen times wider than high. A thinner picture shows as a
//   line, and its few pixels would cost a wallpaper's worth of work for
//   each of its many rows (the rows are resampled first, each to the
//   wallpaper's width).
inline constexpr uint64_t kLongestPictureSide = 65535;
inline constexpr uint64_t kMostSideRatio = 64;

// Empty when a picture of this size is taken; otherwise what is wrong with
// it, for the decoder's error ("a picture of 70000 x 1 pixels is ...").
std::string PictureSizeProblem(uint64_t width, uint64_t height);

}  // namespace orvane
