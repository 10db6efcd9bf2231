#include "image/picture_row_reader.h"

#include "image/upright_picture.h"

namespace orvane {
namespace {

Bitmap UprightBitmapFor(const PictureRowReader& reader) {
    const bool swaps = SwapsSides(reader.StoredOrientation());
    Bitmap bitmap(swaps ? reader.Height() : reader.Width(), swaps ? reader.Width() : reader.Height(), reader.Format());
    if (reader.Format() == PixelFormat::Bits8) bitmap.SetPalette(reader.Palette());
    return bitmap;
}

}  // namespace

Bitmap DecodeUpright(PictureRowReader& reader) {
    Bitmap upright = UprightBitmapFor(reader);
    if (reader.StoredOrientation() == Orientation::AsStored) {
        std::vector<uint8_t*> rows(size_t(upright.Height()));
        for (int y = 0; y < upright.Height(); ++y) rows[size_t(y)] = upright.Row(y);
        reader.ReadRows(rows.data(), upright.Height());
    } else {
        UprightRows place(upright, reader.StoredOrientation());
        std::vector<uint8_t> row(reader.RowBytes());
        uint8_t* rowPointer = row.data();
        for (int y = 0; y < reader.Height(); ++y) {
            reader.ReadRows(&rowPointer, 1);
            place.Place(y, row.data());
        }
    }
    reader.Finish();
    return upright;
}

}  // namespace orvane
