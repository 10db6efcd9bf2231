#include "thumbnails/bitmap_reduction.h"

#include <algorithm>
#include <vector>

#include "image/upright_picture.h"
#include "thumbnails/area_average.h"
#include "thumbnails/thumbnail_size.h"

namespace orvane {
namespace {

// The reduced size in the stored picture's sides: the upright picture's
// fit to `side`, turned back, and never more than the rows given.
ThumbnailSize StoredTarget(int storedWidth, int storedHeight, Orientation orientation, int side, int rowsWidth,
                           int rowsHeight) {
    const bool swaps = SwapsSides(orientation);
    ThumbnailSize upright = swaps ? ThumbnailSizeFor(storedHeight, storedWidth, side)
                                  : ThumbnailSizeFor(storedWidth, storedHeight, side);
    ThumbnailSize stored = swaps ? ThumbnailSize{upright.height, upright.width} : upright;
    return {std::min(stored.width, rowsWidth), std::min(stored.height, rowsHeight)};
}

Thumbnail Upright(Bitmap reduced, Orientation orientation, int storedWidth, int storedHeight) {
    const bool swaps = SwapsSides(orientation);
    Thumbnail thumbnail;
    thumbnail.pictureWidth = swaps ? storedHeight : storedWidth;
    thumbnail.pictureHeight = swaps ? storedWidth : storedHeight;
    thumbnail.bitmap =
        orientation == Orientation::AsStored ? std::move(reduced) : UprightPicture(reduced, orientation);
    return thumbnail;
}

}  // namespace

Thumbnail ReducedRows(PictureRowReader& reader, int storedWidth, int storedHeight, int side) {
    const Orientation orientation = reader.StoredOrientation();
    const ThumbnailSize target =
        StoredTarget(storedWidth, storedHeight, orientation, side, reader.Width(), reader.Height());
    AreaAverage average(reader.Width(), reader.Height(), reader.Format(), reader.Palette(), target.width,
                        target.height);
    std::vector<uint8_t> row(reader.RowBytes());
    uint8_t* rowPointer = row.data();
    while (reader.NextRow() < reader.Height()) {
        reader.ReadRows(&rowPointer, 1);
        average.AddRow(row.data());
    }
    reader.Finish();
    return Upright(average.Take(), orientation, storedWidth, storedHeight);
}

Thumbnail ReducedBitmap(const Bitmap& stored, Orientation orientation, int side) {
    const int width = stored.Width();
    const int height = stored.Height();
    const ThumbnailSize target = StoredTarget(width, height, orientation, side, width, height);
    const bool direct = stored.Format() == PixelFormat::Bits24 || stored.Format() == PixelFormat::Bits8;
    AreaAverage average(width, height, direct ? stored.Format() : PixelFormat::Bits24, stored.Palette(),
                        target.width, target.height);
    std::vector<uint8_t> row(direct ? 0 : size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        if (direct) {
            average.AddRow(stored.Row(y));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const ColorRef color = stored.PixelColor(x, y);
            row[size_t(x) * 3] = uint8_t(color >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(color >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(color);
        }
        average.AddRow(row.data());
    }
    return Upright(average.Take(), orientation, width, height);
}

}  // namespace orvane
