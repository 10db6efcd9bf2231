#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "compose/composition.h"
#include "base/error.h"
#include "base/file_io.h"
#include "image/picture_error.h"

namespace orvane {

// The composition of a JPEG file held in memory, made while the file is
// decoded: each scan line is row-rescaled (or stretched) as it comes and the
// decoded picture is never held whole. The result is
// byte for byte ComposeWallpaper's for the decoded picture.
Composition ComposeJpegWallpaper(std::span<const uint8_t> file, const CompositionRequest& request, int threads);
Composition ComposeJpegWallpaper(std::span<const uint8_t> file, const CompositionRequest& request);

// The composition of the picture file at `path`, read as LoadPicture reads
// it: a JPEG or a PNG that is not interlaced is decoded row by row while it
// is rescaled or stretched (a JPEG also read bit by bit), anything else
// decoded whole. A picture that cannot be read, decoded or held in memory
// raises PictureError, with the message LoadPicture gives for it; the
// other errors are those of ComposeWallpaper.
Composition ComposePictureFile(const std::string& path, const CompositionRequest& request);

// The same composition with the wallpaper written as a BMP file at
// `bmpPath` rather than returned: the wallpaper of a picture decoded row by
// row goes to the file a few rows at a time as it is made and is never held
// whole. The file is
// replaced only when everything succeeded. The result holds no wallpaper
// bitmap, only its size.
Composition ComposePictureFileToBmp(const std::string& path, const CompositionRequest& request,
                                    const std::string& bmpPath);

// The same composition, a centred wallpaper of a picture decoded row by
// row written through `write` as it is made: a BMP of the screen's size
// (the request's) with the wallpaper laid on it as the desktop lays it on
// one monitor, floor((screen - wallpaper) / 2) from the screen's left and
// top edges, cropped or with black around it; the result then holds no
// wallpaper bitmap. Any other wallpaper (tiled, of a palette format, of a
// picture decoded whole or turned upright) is returned whole, nothing
// written.
Composition ComposeWallpaperOnScreen(const std::string& path, const CompositionRequest& request,
                                     const PositionedWriter& write);

}  // namespace orvane
