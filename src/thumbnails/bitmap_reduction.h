#pragma once

#include "image/bitmap.h"
#include "image/exif_orientation.h"
#include "image/picture_row_reader.h"
#include "thumbnails/thumbnail.h"

namespace orvane {

// The thumbnail of a started reader's picture, its rows reduced as they
// are read, turned upright, then the reader finished. `reader.Width()` and
// `Height()` may be a reduction of the picture's stored size,
// `storedWidth` x `storedHeight`, which the thumbnail's shape follows.
Thumbnail ReducedRows(PictureRowReader& reader, int storedWidth, int storedHeight, int side);

// The thumbnail of a picture decoded whole (any format), as stored with
// this orientation.
Thumbnail ReducedBitmap(const Bitmap& stored, Orientation orientation, int side);

}  // namespace orvane
