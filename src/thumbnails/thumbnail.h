#pragma once

#include <cstdint>
#include <string>

#include "image/bitmap.h"

namespace orvane {

// What a cached thumbnail is valid for: the picture's path, its size in
// bytes and its last write time (in the file system's own units).
struct ThumbnailKey {
    std::string path;
    uint64_t size = 0;
    int64_t modified = 0;
    bool operator==(const ThumbnailKey&) const = default;
};

// A thumbnail (Bits24, upright) and the upright size of the picture it
// was made from.
struct Thumbnail {
    Bitmap bitmap;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

// The picture at `path`, upright as its Exif orientation says, made no
// larger than side x side with its shape kept (a smaller picture keeps its
// size). It is read a few rows at a time, reduced as they arrive: JPEG by
// libjpeg's reduced transform first, WebP by its decoder's own scaling.
// A file that cannot be read or decoded raises PictureError naming it, as
// LoadPicture does (one of damaged data has a message starting with the
// path).
Thumbnail MakeThumbnail(const std::string& path, int side);

}  // namespace orvane
