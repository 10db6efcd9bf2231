#pragma once

#include <optional>
#include <string>

#include "image/exif_orientation.h"
#include "screen_shape/picture_shape.h"

namespace orvane {

// The size a picture file is seen at, read from its header without
// decoding it: a JPEG's Exif turn of 90° or 270° swaps its sides (a phone
// photo held upright is portrait). Nothing for a file that is no picture
// of a kind the program shows, whose header is damaged or that cannot be
// read.
std::optional<Dimensions> ReadPictureDimensions(const std::string& path);

// The size seen once the stored rows are turned upright.
Dimensions UprightDimensions(Dimensions stored, Orientation orientation);

}  // namespace orvane
