#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "compose/composition.h"

namespace orvane {

// The composition of a JPEG file held in memory with the high-quality
// rescaler, made while the file is decoded: each scan line is row-rescaled
// as it comes and the decoded picture is never held whole. The result is
// byte for byte ComposeWallpaper's for the decoded picture.
Composition ComposeJpegWallpaper(std::span<const uint8_t> file, const CompositionRequest& request, int threads);
Composition ComposeJpegWallpaper(std::span<const uint8_t> file, const CompositionRequest& request);

// The composition of the picture file at `path`, read as LoadPicture reads
// it: a JPEG file with the high-quality rescaler is read and decoded bit by
// bit while it is rescaled, anything else decoded whole. Errors are those
// of LoadPicture and ComposeWallpaper.
Composition ComposePictureFile(const std::string& path, const CompositionRequest& request);

}  // namespace orvane
